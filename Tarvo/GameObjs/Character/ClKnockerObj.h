#pragma once
#include "Tarvo/GameObjs/Character/ClMudSnarlObj.h"

// The knocker: a character held at its anchor, as Mudsnarl is.
class ClKnockerObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;

    ClKnockerObj();

    static void registerScriptMethods();

    void activate() override;
    void tickCollision(float deltaSec) override;
    void sauAnchor() { mAnchor.sauAnchor(); }

    ClCharacterAnchor mAnchor;
};
