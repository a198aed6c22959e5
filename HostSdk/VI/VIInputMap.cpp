/*
 * Keeps the one input map in use and replaces it from text. The built-in text goes through the
 * same parser as a loaded one, on the first call that needs the map. A load parses into a copy and
 * stores it only on success, so readers see the old map or the complete new one. The window and
 * the gamepad code read the map again whenever they need it.
 */
#include "HostSdk/VI/VIInputMap.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "HostSdk/PAD/WPAD.h"

namespace
{
// current() drops the parser's error for this text, so a line the parser rejects would end the
// built-in map at that point without a message.
const char scDefaultMap[] = "# The keyboard and mouse are remote port 0 with a Nunchuk; the mouse is\n"
                            "# the pointer, its left button A and its right button B.\n"
                            "key Up UP\n"
                            "key Down DOWN\n"
                            "key Left LEFT\n"
                            "key Right RIGHT\n"
                            "key W STICK_UP\n"
                            "key S STICK_DOWN\n"
                            "key A STICK_LEFT\n"
                            "key D STICK_RIGHT\n"
                            "key Left_Shift WALK\n"
                            "key Space A\n"
                            "key E B\n"
                            "key C C\n"
                            "key Z Z\n"
                            "key 1 1\n"
                            "key 2 2\n"
                            "key Return PLUS\n"
                            "key Backspace MINUS\n"
                            "key Escape HOME\n"
                            "key R SHAKE\n"
                            "# Each game controller is the next free port.\n"
                            "gamepads classic\n";

// A target's name as written in the map, matched exactly and in upper case, with the binding it
// stands for. The binding's scancode is a placeholder 0 that parse() fills in on a copy.
struct Target
{
    const char* mpName;
    VIHostKeyBinding mBinding;
};
const Target scTargets[] = {
    {"A", {0, WPAD_BUTTON_A, 0, 0, false, false}},         {"B", {0, WPAD_BUTTON_B, 0, 0, false, false}},
    {"1", {0, WPAD_BUTTON_1, 0, 0, false, false}},         {"2", {0, WPAD_BUTTON_2, 0, 0, false, false}},
    {"PLUS", {0, WPAD_BUTTON_PLUS, 0, 0, false, false}},   {"MINUS", {0, WPAD_BUTTON_MINUS, 0, 0, false, false}},
    {"HOME", {0, WPAD_BUTTON_HOME, 0, 0, false, false}},   {"UP", {0, WPAD_BUTTON_UP, 0, 0, false, false}},
    {"DOWN", {0, WPAD_BUTTON_DOWN, 0, 0, false, false}},   {"LEFT", {0, WPAD_BUTTON_LEFT, 0, 0, false, false}},
    {"RIGHT", {0, WPAD_BUTTON_RIGHT, 0, 0, false, false}}, {"C", {0, WPAD_BUTTON_C, 0, 0, false, false}},
    {"Z", {0, WPAD_BUTTON_Z, 0, 0, false, false}},         {"STICK_UP", {0, 0, 0, 1, false, false}},
    {"STICK_DOWN", {0, 0, 0, -1, false, false}},           {"STICK_LEFT", {0, 0, -1, 0, false, false}},
    {"STICK_RIGHT", {0, 0, 1, 0, false, false}},           {"SHAKE", {0, 0, 0, 0, true, false}},
    {"WALK", {0, 0, 0, 0, false, true}},
};

// At most this many key bindings: a map is a short text.
constexpr size_t scMaxKeys = 64;

// Changes `map` as it goes, even when a later line fails, so a caller that must keep its map
// passes a copy. Null text counts as empty: it succeeds and changes nothing.
bool parse(const char* text, VIHostInputMap& map, std::string& error)
{
    std::istringstream lines(text ? text : "");
    std::string line;
    int number = 0;
    bool anyKey = false;
    while (std::getline(lines, line))
    {
        // Blank and comment lines count too, so the number in an error matches the file.
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
        {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::string what, a, b, extra;
        if (!(words >> what))
        {
            continue;
        }
        // Missing words stay empty, so the tests below can count them: an empty b means at most
        // two words, a filled extra means too many.
        words >> a >> b >> extra;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (what == "gamepads" && b.empty() && (a == "classic" || a == "nunchuk"))
        {
            map.mbGamepadsClassic = a == "classic";
            continue;
        }
        if (what != "key" || b.empty() || !extra.empty())
        {
            error = where + "expected \"key SCANCODE TARGET\" or \"gamepads classic|nunchuk\"";
            return false;
        }
        // The words are split at spaces, so a key name's own spaces are written as '_'.
        std::replace(a.begin(), a.end(), '_', ' ');
        const SDL_Scancode scancode = SDL_GetScancodeFromName(a.c_str());
        if (scancode == SDL_SCANCODE_UNKNOWN)
        {
            error = where + "no key is called \"" + a + "\"";
            return false;
        }
        const Target* target = nullptr;
        for (const Target& t : scTargets)
        {
            target = b == t.mpName ? &t : target;
        }
        if (!target)
        {
            error = where + "\"" + b + "\" is not a button, stick direction, WALK or SHAKE";
            return false;
        }
        // The first valid key line drops the keys the map came with; the later ones add to it. A
        // text with only "gamepads nunchuk" thus keeps the old keys, while one with just "key
        // Space B" leaves a single binding.
        if (!anyKey)
        {
            map.mKeys.clear();
            anyKey = true;
        }
        // Counts only this text's keys, since the inherited ones are gone by now; the 65th is
        // refused. Naming a key twice adds two bindings, so one key can drive two targets.
        if (map.mKeys.size() >= scMaxKeys)
        {
            error = where + "more than " + std::to_string(scMaxKeys) + " keys";
            return false;
        }
        VIHostKeyBinding binding = target->mBinding;
        binding.mScancode = scancode;
        map.mKeys.push_back(binding);
    }
    return true;
}

// The defaults are parsed once, on the first call. The reference stays good for the whole run, but
// a load replaces the contents, so pointers into mKeys must not be kept across one.
VIHostInputMap& current()
{
    static VIHostInputMap sMap = []
    {
        VIHostInputMap map;
        std::string ignored;
        parse(scDefaultMap, map, ignored);
        return map;
    }();
    return sMap;
}
} // namespace

const VIHostInputMap& VIHostGetInputMap()
{
    return current();
}

bool VIHostLoadInputMap(const char* text, std::string& error)
{
    // Starting from the map in use, not the defaults, lets settings from an earlier load survive
    // where the new text does not mention them.
    VIHostInputMap map = current();
    if (!parse(text, map, error))
    {
        return false;
    }
    current() = map;
    return true;
}

const char* VIHostDefaultInputMap()
{
    return scDefaultMap;
}
