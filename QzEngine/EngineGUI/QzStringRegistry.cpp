#include "QzEngine/EngineGUI/QzStringRegistry.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClStringRegistryData
{
    unsigned int mCapacity;
};
ClStringRegistryData sData;
} // namespace

void QzStringRegistry::initialize(unsigned int collectionCount)
{
    ClDevConsole::printf("QzStringRegistry: Initialize (%u collections)\n", collectionCount);
    sData.mCapacity = collectionCount;
}

unsigned int QzStringRegistry::getCapacity()
{
    return sData.mCapacity;
}
