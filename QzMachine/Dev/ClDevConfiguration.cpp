/*
 * Keeps named development settings as integers or text in fixed arrays. apply splits one KEY=VALUE
 * text, decides the value's type, reserves bytes for it and enters the variable; get and
 * getElementCount look it up by name. hostAddSetting runs apply at once and remembers the accepted
 * texts, and initialize empties the store and applies them again. Values are only appended:
 * replacing a key points it at new bytes, and the old ones are reclaimed when the store is
 * emptied.
 */
#include "QzMachine/Dev/ClDevConfiguration.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"

namespace
{
struct ClVariable
{
    int mElementCount;
    int mUnused;
    const void* mpValue;
    char maName[ClDevConfiguration::scNameLength];
};

struct ClConfigurationData
{
    int mVariableCount;
    ClVariable maVariables[ClDevConfiguration::scVariableCount];
    alignas(4) uint8_t maValueStorage[ClDevConfiguration::scValueStorage];
    uint8_t* mpValueCursor;
    int mHostSettingCount;
    const char* mapHostSettings[ClDevConfiguration::scHostSettingCount];
};
ClConfigurationData sData;

ClVariable* find(const char* name)
{
    if (!name)
    {
        return nullptr;
    }
    for (int i = 0; i < sData.mVariableCount; ++i)
    {
        if (QzStricmp(sData.maVariables[i].maName, name, ClDevConfiguration::scNameLength) == 0)
        {
            return &sData.maVariables[i];
        }
    }
    return nullptr;
}

// Comma-separated decimal integers, each within 32 bits; the count, or 0 when
// the text is anything else.
int parseIntegers(const char* text, int32_t* out, int max)
{
    int count = 0;
    const char* p = text;
    while (true)
    {
        char* end = nullptr;
        // strtoll reports a range error through errno but does not clear it on success.
        errno = 0;
        const long long value = std::strtoll(p, &end, 10);
        // The text 1,2,-3 gives 3 numbers, while a trailing comma or two commas in a row give 0
        // because no digits follow. The space test is there because strtoll would skip leading
        // blanks.
        if (end == p || *p == ' ' || errno != 0 || value < INT32_MIN || value > INT32_MAX || count >= max ||
            (*end != ',' && *end != 0))
        {
            return 0;
        }
        out[count++] = static_cast<int32_t>(value);
        if (*end == 0)
        {
            return count;
        }
        p = end + 1;
    }
}

// Room for a value in the storage, 4-byte aligned; null when it is full.
uint8_t* reserve(unsigned int size)
{
    const uintptr_t offset = uintptr_t(sData.mpValueCursor - sData.maValueStorage);
    // Rounds up to a multiple of 4: from offset 5, a value of 6 bytes starts at 8 and leaves the
    // cursor at 14. When the value does not fit, the cursor stays put.
    const uintptr_t aligned = (offset + 3u) & ~uintptr_t(3u);
    if (aligned + size > uintptr_t(ClDevConfiguration::scValueStorage))
    {
        return nullptr;
    }
    sData.mpValueCursor = sData.maValueStorage + aligned + size;
    return sData.maValueStorage + aligned;
}

bool apply(const char* assignment)
{
    const char* equals = assignment ? std::strchr(assignment, '=') : nullptr;
    const size_t nameLength = equals ? size_t(equals - assignment) : 0;
    if (nameLength == 0 || nameLength >= size_t(ClDevConfiguration::scNameLength))
    {
        ClDevConsole::printf("ClDevConfiguration: {rERROR}: setting \"%s\" is not KEY=VALUE with a key of 1 to %d "
                             "characters\n",
                             assignment ? assignment : "", ClDevConfiguration::scNameLength - 1);
        return false;
    }
    char name[ClDevConfiguration::scNameLength] = {};
    std::memcpy(name, assignment, nameLength);
    const char* text = equals + 1;

    constexpr int scMaxIntegers = ClDevConfiguration::scValueStorage / 4;
    // Being static, this 4 KB array stays off the stack but is shared by all calls, so two threads
    // must not run apply at the same time.
    static int32_t saIntegers[scMaxIntegers];
    const int integers = parseIntegers(text, saIntegers, scMaxIntegers);
    size_t textLength = std::strlen(text);
    // Quotes force text: 12 in quotes fails as an integer and is stored as the two characters 1
    // and 2.
    if (integers == 0 && textLength >= 2 && text[0] == '"' && text[textLength - 1] == '"')
    {
        ++text;
        textLength -= 2;
    }
    // A string reads as an integer too where a caller expects one: at least one
    // zeroed word.
    const unsigned int size = integers ? unsigned(integers) * 4u : unsigned(textLength + 1 < 4 ? 4 : textLength + 1);

    // Both capacity checks come before the variable is touched, so a setting that does not fit
    // leaves the earlier value in force.
    ClVariable* variable = find(name);
    if (!variable && sData.mVariableCount >= ClDevConfiguration::scVariableCount)
    {
        ClDevConsole::printf("ClDevConfiguration: {rERROR}: no room for %s: %d variables at most\n", name,
                             ClDevConfiguration::scVariableCount);
        return false;
    }
    uint8_t* value = reserve(size);
    if (!value)
    {
        ClDevConsole::printf("ClDevConfiguration: {rERROR}: no room for the value of %s: %d bytes of values at "
                             "most\n",
                             name, ClDevConfiguration::scValueStorage);
        return false;
    }
    // Supplies the terminator and the padding: the text ab takes 4 bytes, a, b, 0, 0.
    std::memset(value, 0, size);
    if (integers)
    {
        std::memcpy(value, saIntegers, size);
    }
    else
    {
        std::memcpy(value, text, textLength);
    }
    if (!variable)
    {
        variable = &sData.maVariables[sData.mVariableCount++];
        std::memcpy(variable->maName, name, sizeof(name));
    }
    variable->mElementCount = integers ? integers : 1;
    variable->mUnused = 0;
    variable->mpValue = value;
    return true;
}

void clearStore()
{
    // The old bytes stay, as apply zeroes each value's room before use. A pointer from get must
    // not be kept across this.
    sData.mVariableCount = 0;
    sData.mpValueCursor = sData.maValueStorage;
}
} // namespace

void ClDevConfiguration::initialize()
{
    clearStore();
    for (int i = 0; i < sData.mHostSettingCount; ++i)
    {
        apply(sData.mapHostSettings[i]);
    }
}

const void* ClDevConfiguration::get(const char* name)
{
    const ClVariable* variable = find(name);
    return variable ? variable->mpValue : nullptr;
}

int ClDevConfiguration::getElementCount(const char* name)
{
    const ClVariable* variable = find(name);
    return variable ? variable->mElementCount : 0;
}

bool ClDevConfiguration::hostAddSetting(const char* assignment)
{
    if (sData.mHostSettingCount >= scHostSettingCount)
    {
        ClDevConsole::printf("ClDevConfiguration: {rERROR}: %d settings at most\n", scHostSettingCount);
        return false;
    }
    // Before the first initialize the cursor is still null, and reserve computes its offset from
    // it.
    if (sData.mpValueCursor == nullptr)
    {
        clearStore();
    }
    if (!apply(assignment))
    {
        return false;
    }
    // Only an accepted text is remembered. The pointer is read again at every initialize, so the
    // string must stay valid until hostClearSettings.
    sData.mapHostSettings[sData.mHostSettingCount++] = assignment;
    return true;
}

void ClDevConfiguration::hostClearSettings()
{
    sData.mHostSettingCount = 0;
}
