#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

// Hangs on a cinematic actor's bone and samples a weapon trail from the blade
// it stands for each time the bone moves, at most every 20 ms.
class ClWeapTrailAttach final : public ClAttributeObj
{
public:
    static constexpr float scSampleInterval = 20.0f; // milliseconds
    static constexpr float scBladeBase = 0.2f;

    void updateMatrix(const ClMatrix& matrix) override;

    int mWeaponTrailIndex = -1;
    float mBladeLength = 0.0f;
    float mSampleTimer = 0.0f;
};
