#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"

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
