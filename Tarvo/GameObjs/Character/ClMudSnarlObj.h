#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

// A place and heading a script pins a character to. After every collision
// tick the character is put back there, unless a cinematic possesses it, and
// it never keeps a velocity.
struct ClCharacterAnchor
{
    // Script parameters: position (vector), rotation (vector); the heading is
    // the rotation's third component.
    void sauAnchor();
    void hold(ClCharacterObj& character) const;

    ClVector3d mAnchorPos{0.0f, 0.0f, 0.0f};
    float mAnchorHeading = 0.0f;
};

// The goblin Mudsnarl: a character held at its anchor.
class ClMudSnarlObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;

    ClMudSnarlObj();

    static void registerScriptMethods();

    void activate() override;
    void tickCollision(float deltaSec) override;
    void sauAnchor() { mAnchor.sauAnchor(); }

    ClCharacterAnchor mAnchor;
};
