#pragma once
#include <vector>

#include "QzEngine/Graphics/Shader/ClShaderSystem.h"

// The reference counts of every registered phase's pass infos, in phase and
// slot order: equal lists mean the same registrations are held.
inline std::vector<int> passInfoCounts()
{
    std::vector<int> counts;
    for (int slot = 0; slot < ClShaderSystem::getNumPhases(); ++slot)
    {
        for (const ClShaderPassInfo& info : ClShaderSystem::getRegisteredPhase(slot)->maPassInfos)
        {
            counts.push_back(info.mRefCount);
        }
    }
    return counts;
}
