#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMath/QzBE.h"

// The first parameter of an animation trigger (a projectile type, a particle
// id, a charge state): false when the trigger's data are too short to hold it.
inline bool QzFirstTriggerParam(const ClAnimTriggerData* trigger, int& value)
{
    const ClTriggerParams* const params = trigger ? trigger->mpTriggerParams.get() : nullptr;
    if (!params || trigger->mTriggerDataSize.get() < sizeof(QzBE<int32_t>))
    {
        return false;
    }
    value = reinterpret_cast<const QzBE<int32_t>*>(params)->get();
    return true;
}
