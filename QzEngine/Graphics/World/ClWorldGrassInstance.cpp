#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"

#include "QzMachine/Dev/QzCallLog.h"

namespace
{
struct ClGrassData
{
    uint32_t mTickCount;
};
ClGrassData sData;
} // namespace

void ClWorldGrassInstance::tick(float)
{
    ++sData.mTickCount;
}

uint32_t ClWorldGrassInstance::getTickCount()
{
    return sData.mTickCount;
}

void ClWorldGrassInstance::draw(const uint8_t*, const ClCamera&, unsigned int, unsigned int)
{
    QzCallLog::record("ClWorldGrassInstance::draw");
}
