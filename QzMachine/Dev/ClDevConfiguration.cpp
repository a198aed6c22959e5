#include "QzMachine/Dev/ClDevConfiguration.h"

#include <cstdint>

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

// The store keeps room for a parsed configuration file; nothing on this console
// parses one, so it stays empty.
struct ClConfigurationData
{
    int mVariableCount;
    ClVariable maVariables[ClDevConfiguration::scVariableCount];
    uint8_t maValueStorage[ClDevConfiguration::scValueStorage];
    uint8_t* mpValueCursor;
};
ClConfigurationData sData;

const ClVariable* find(const char* name)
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
} // namespace

void ClDevConfiguration::initialize()
{
    sData.mVariableCount = 0;
    sData.mpValueCursor = sData.maValueStorage;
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
