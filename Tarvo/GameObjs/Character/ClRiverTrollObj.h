#pragma once
#include "Tarvo/GameObjs/Character/ClMudSnarlObj.h"

class ClActionLinkInstanceData;

// A large creature rooted to its anchor: it keeps no velocity, moves only
// along its facing line while it faces its anchor, is targeted only by
// playable characters and picks a human player in front of its anchor
// direction first.
class ClRiverTrollObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr float scSearchRadius = 100.0f;
    static constexpr float scSearchHeight = 10.0f;
    static constexpr float scFrontCone = 1.0471976f;
    static constexpr float scOutsideConePenalty = 5.0f;
    static constexpr float scLinkSteerOffset = 1.3962634f;

    ClRiverTrollObj();

    static void registerScriptMethods();

    // Gravity off and invulnerable to scripts' damage once active.
    void activate() override;
    bool isTargetable(const ClCharacterObj* by) const override;
    ClAttributeObj* findTargetCustom() override;
    // In a linked move the link action steers toward 80 degrees off the
    // anchor heading, on the partner's side.
    void tickAction(float deltaSec) override;
    void steerLink(ClActionLinkInstanceData& link, const ClVector3d& partnerPos) const;
    void tickCollision(float deltaSec) override;
    void sauAnchor() { mAnchor.sauAnchor(); }

    ClCharacterAnchor mAnchor;
};
