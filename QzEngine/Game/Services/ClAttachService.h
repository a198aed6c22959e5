#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

class ClScriptObj;

// Keeps its owner riding on a carrier at an offset in the carrier's frame,
// in the carrier's sector, until scripts remove it.
class ClAttachService final : public ClTimerService
{
public:
    static constexpr int scType = 6;

    ClAttachService() : ClTimerService(scType), mpScriptOwner(nullptr), mpAttachToObj(nullptr), mOffset(0, 0, 0) {}

    void process(float dt) override;

    ClScriptObj* mpScriptOwner;
    ClScriptObj* mpAttachToObj;
    ClVector3d mOffset;
};
