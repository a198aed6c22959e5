#pragma once
#include "Tarvo/GameObjs/ClObjectStats.h"

// A character's hit points, its follow, vision and projectile ranges, its
// faction and its spell immunities.
class ClCharacterStats : public ClObjectStats
{
public:
    void setSpellImmunities(int immunities) { mSpellImmunities = immunities; }

    float mCloseFollowRange = 0.0f;
    float mFarFollowRange = 0.0f;
    float mExtremeFollowRange = 0.0f;
    float mVisionRange = 0.0f;
    float mVisionCone = 0.0f;
    float mProjectileRange = 0.0f;
    int mFaction = 0;
    int mSpellImmunities = 0;
    float mSpellChargeTimer = 0.0f;
};
