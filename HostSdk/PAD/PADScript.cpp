/*
 * Turns a text script of controller input into scheduled port states. The loader cuts the text
 * into lines and hands each one that is neither blank nor a comment to the step parser, which
 * reads a frame, a port and then words that build up one state. Steps gather in an array first and
 * go to WPADHostScheduleState only after the whole text has passed, so a bad line schedules
 * nothing.
 */
#include "HostSdk/PAD/WPAD.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The flag picks the state field a mask goes into, as the two button sets reuse the same bits:
// 0x0001 is left on the remote and up on the Classic Controller.
struct ButtonName
{
    const char* mName;
    uint32_t mMask;
    bool mClassic;
};

const ButtonName scaButtons[] = {
    {"a", WPAD_BUTTON_A, false},
    {"b", WPAD_BUTTON_B, false},
    {"1", WPAD_BUTTON_1, false},
    {"2", WPAD_BUTTON_2, false},
    {"plus", WPAD_BUTTON_PLUS, false},
    {"minus", WPAD_BUTTON_MINUS, false},
    {"home", WPAD_BUTTON_HOME, false},
    {"up", WPAD_BUTTON_UP, false},
    {"down", WPAD_BUTTON_DOWN, false},
    {"left", WPAD_BUTTON_LEFT, false},
    {"right", WPAD_BUTTON_RIGHT, false},
    {"c", WPAD_BUTTON_C, false},
    {"z", WPAD_BUTTON_Z, false},
    {"cl_up", WPAD_CL_BUTTON_UP, true},
    {"cl_down", WPAD_CL_BUTTON_DOWN, true},
    {"cl_left", WPAD_CL_BUTTON_LEFT, true},
    {"cl_right", WPAD_CL_BUTTON_RIGHT, true},
    {"cl_a", WPAD_CL_BUTTON_A, true},
    {"cl_b", WPAD_CL_BUTTON_B, true},
    {"cl_x", WPAD_CL_BUTTON_X, true},
    {"cl_y", WPAD_CL_BUTTON_Y, true},
    {"cl_plus", WPAD_CL_BUTTON_PLUS, true},
    {"cl_minus", WPAD_CL_BUTTON_MINUS, true},
    {"cl_home", WPAD_CL_BUTTON_HOME, true},
    {"cl_r", WPAD_CL_TRIGGER_R, true},
    {"cl_l", WPAD_CL_TRIGGER_L, true},
    {"cl_zr", WPAD_CL_TRIGGER_ZR, true},
    {"cl_zl", WPAD_CL_TRIGGER_ZL, true},
};

// Reads exactly `count` comma-separated finite numbers.
bool readFloats(const char* text, float* out, int count)
{
    // For "0.5,-0.25" and a count of 2, strtof stops at the comma, the comma is stepped over, and
    // the second number ends at the terminator. "0.5" fails for want of a comma, and "1,2,3" fails
    // on the text left over. Numbers read before a failure stay in `out`.
    const char* p = text;
    for (int i = 0; i < count; ++i)
    {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        // strtof accepts "inf" and "nan", so these need a test of their own.
        if (end == p || !std::isfinite(out[i]))
        {
            return false;
        }
        p = end;
        if (i + 1 < count)
        {
            if (*p != ',')
            {
                return false;
            }
            ++p;
        }
    }
    return *p == '\0';
}

bool readInt(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    // Trailing text is refused, so "12x" and "0x10" both fail. `out` is written even then, so
    // callers use it only on true.
    return end != text && *end == '\0' && out >= low && out <= high;
}

// `outOfRange` is set for a known word whose value goes past its range.
bool applyWord(const char* word, WPADHostState& state, bool& outOfRange)
{
    const char* value = std::strchr(word, '=');
    if (!value)
    {
        // Words apply from left to right, so "none" also wipes what earlier words of the line set.
        if (std::strcmp(word, "none") == 0)
        {
            state = WPADHostState();
            return true;
        }
        const struct
        {
            const char* mName;
            uint8_t mDevType;
            uint8_t mFormat;
        } kinds[] = {{"remote", WPAD_DEV_CORE, WPAD_FMT_CORE_ACC_DPD},
                     {"nunchuk", WPAD_DEV_NUNCHUK, WPAD_FMT_NUNCHUK_ACC_DPD},
                     {"classic", WPAD_DEV_CLASSIC, WPAD_FMT_CLASSIC_ACC_DPD}};
        for (const auto& kind : kinds)
        {
            if (std::strcmp(word, kind.mName) == 0)
            {
                // The kind words are what marks the port connected; buttons and sticks alone leave
                // it unconnected. They also set the data format, so a "format=" word has to come
                // after them to last.
                state.mConnected = true;
                state.mDevType = kind.mDevType;
                state.mDataFormat = kind.mFormat;
                return true;
            }
        }
        for (const ButtonName& button : scaButtons)
        {
            if (std::strcmp(word, button.mName) == 0)
            {
                (button.mClassic ? state.mClassicButtons : state.mButtons) |= button.mMask;
                return true;
            }
        }
        return false;
    }
    char key[16];
    const size_t keyLength = size_t(value - word);
    // Refused before the copy, as the key and its terminator must fit: 15 characters at most.
    if (keyLength >= sizeof(key))
    {
        return false;
    }
    std::memcpy(key, word, keyLength);
    key[keyLength] = '\0';
    ++value;
    long number = 0;
    if (std::strcmp(key, "error") == 0 && readInt(value, -128, 127, number))
    {
        state.mError = static_cast<int8_t>(number);
        return true;
    }
    if (std::strcmp(key, "format") == 0 && readInt(value, 0, 255, number))
    {
        state.mDataFormat = static_cast<uint8_t>(number);
        return true;
    }
    if (std::strcmp(key, "pointer") == 0 && readFloats(value, state.mPointer, 2))
    {
        state.mPointerValid = 2;
        return true;
    }
    // Sticks and triggers read as far as they can go, no further.
    const struct
    {
        const char* mKey;
        float* mpOut;
        int mCount;
        float mLow, mHigh;
    } vectors[] = {
        {"acc", state.mAcc, 3, -HUGE_VALF, HUGE_VALF},          {"stick", state.mStick, 2, -1.0f, 1.0f},
        {"fsacc", state.mNunchukAcc, 3, -HUGE_VALF, HUGE_VALF}, {"lstick", state.mLeftStick, 2, -1.0f, 1.0f},
        {"rstick", state.mRightStick, 2, -1.0f, 1.0f},          {"triggers", state.mTriggers, 2, 0.0f, 1.0f}};
    // The table points into the caller's `state`, so readFloats writes straight there.
    // "stick=1.5,0" is stored first, then 1.5 against the limit of 1 sets `outOfRange` and the
    // word fails. The infinite limits of the accelerations can't be passed, as readFloats takes
    // finite numbers only.
    for (const auto& vector : vectors)
    {
        if (std::strcmp(key, vector.mKey) == 0)
        {
            if (!readFloats(value, vector.mpOut, vector.mCount))
            {
                return false;
            }
            for (int i = 0; i < vector.mCount; ++i)
            {
                outOfRange = outOfRange || vector.mpOut[i] < vector.mLow || vector.mpOut[i] > vector.mHigh;
            }
            return !outOfRange;
        }
    }
    return false;
}

} // namespace

// `frame`, `chan` and `state` are filled as the line is read, so they form a whole step only when
// the result is true. `reason` is written only on failure.
bool WPADHostParseStep(const char* line, uint32_t& frame, int32_t& chan, WPADHostState& state, char* reason,
                       size_t size)
{
    char buffer[512];
    const size_t length = std::strlen(line);
    if (length >= sizeof(buffer))
    {
        std::snprintf(reason, size, "longer than %zu characters", sizeof(buffer) - 1);
        return false;
    }
    // strtok_r writes terminators into the text it splits, so it works on a copy; the extra byte
    // is the terminator.
    std::memcpy(buffer, line, length + 1);
    char* save = nullptr;
    // Carriage return counts as a separator, so lines ending in "\r\n" parse like the others.
    char* word = strtok_r(buffer, " \t\r", &save);
    long number = 0;
    if (!word || !readInt(word, 0, 0x7FFFFFFF, number))
    {
        std::snprintf(reason, size, "the frame \"%s\" is not a whole number", word ? word : "");
        return false;
    }
    frame = static_cast<uint32_t>(number);
    word = strtok_r(nullptr, " \t\r", &save);
    if (!word || !readInt(word, 0, WPAD_MAX_CONTROLLERS - 1, number))
    {
        std::snprintf(reason, size, "the port \"%s\" is not 0 to %d", word ? word : "", WPAD_MAX_CONTROLLERS - 1);
        return false;
    }
    chan = static_cast<int32_t>(number);
    // Each step starts from an empty port; nothing carries over from the port's previous step.
    state = WPADHostState();
    while ((word = strtok_r(nullptr, " \t\r", &save)) != nullptr)
    {
        bool outOfRange = false;
        if (!applyWord(word, state, outOfRange))
        {
            if (outOfRange)
            {
                std::snprintf(reason, size, "\"%s\" is out of range (sticks -1 to 1, triggers 0 to 1)", word);
            }
            else
            {
                std::snprintf(reason, size, "unknown word \"%s\"", word);
            }
            return false;
        }
    }
    return true;
}

bool WPADHostLoadScript(const char* text, WPADHostScriptError* error)
{
    WPADHostScriptError local;
    WPADHostScriptError& e = error ? *error : local;
    e = WPADHostScriptError();
    if (!text)
    {
        return false;
    }
    struct Step
    {
        uint32_t mFrame;
        int32_t mChan;
        WPADHostState mState;
    };
    constexpr uint32_t scMaxSteps = 256;
    // Static, so all calls share the array and two loads must not run at the same time.
    static Step steps[scMaxSteps];
    uint32_t count = 0;
    // Kept per port: after frame 20 on port 0, frame 15 fails there but is fine on port 1. An
    // equal frame passes.
    uint32_t lastFrame[WPAD_MAX_CONTROLLERS] = {};
    const char* line = text;
    for (uint32_t number = 1; *line; ++number)
    {
        const char* end = std::strchr(line, '\n');
        const size_t length = end ? size_t(end - line) : std::strlen(line);
        char copy[512];
        const size_t kept = length < sizeof(copy) ? length : sizeof(copy) - 1;
        std::memcpy(copy, line, kept);
        copy[kept] = '\0';
        const char* first = copy + std::strspn(copy, " \t\r");
        if (length >= sizeof(copy))
        {
            e.mLine = number;
            std::snprintf(e.maReason, sizeof(e.maReason), "longer than %zu characters", sizeof(copy) - 1);
        }
        else if (*first && *first != '#')
        {
            // Tested before `steps[count]` is touched, as 256 is one past the end of the array.
            if (count == scMaxSteps)
            {
                e.mLine = number;
                std::snprintf(e.maReason, sizeof(e.maReason), "more than %u steps", scMaxSteps);
            }
            else if (!WPADHostParseStep(first, steps[count].mFrame, steps[count].mChan, steps[count].mState, e.maReason,
                                        sizeof(e.maReason)))
            {
                e.mLine = number;
            }
            else if (steps[count].mFrame < lastFrame[steps[count].mChan])
            {
                e.mLine = number;
                std::snprintf(e.maReason, sizeof(e.maReason),
                              "frame %u comes after frame %u: a port's steps go in frame order", steps[count].mFrame,
                              lastFrame[steps[count].mChan]);
            }
            else
            {
                lastFrame[steps[count].mChan] = steps[count].mFrame;
            }
            ++count;
        }
        // Lines count from 1, so a nonzero number doubles as the failure flag.
        if (e.mLine)
        {
            if (!error)
            {
                std::fprintf(stderr, "WPAD: script line %u: %s\n", e.mLine, e.maReason);
            }
            return false;
        }
        line += length + (end ? 1 : 0);
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // A refusal here leaves mLine at 0, which sets it apart from a bad line.
        if (!WPADHostScheduleState(steps[i].mFrame, steps[i].mChan, steps[i].mState))
        {
            std::snprintf(e.maReason, sizeof(e.maReason), "more steps than the script has room for");
            return false;
        }
    }
    return true;
}
