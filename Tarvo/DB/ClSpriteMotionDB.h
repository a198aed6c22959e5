/*
 * Declares the flight motion row and the table that finds it by name. The row keeps its name in
 * its own fixed array, and its numbers are plain column values.
 */
#pragma once
#include "Tarvo/DB/ClDBTable.h"

// A named flight motion.
class ClSpriteMotionRecord : public ClDBRecord
{
public:
    static constexpr int scNameSize = 64;

    // Holds at most 63 characters and the terminating zero, which the strcmp in the lookup needs.
    char mName[scNameSize];
    int mMotionType;
    float mFMinDeltaTheta;
    float mFMaxDeltaTheta;
    float mFMaxSpeed;
    float mFSwarmTargetRadius;
    float mFSwarmTargetMinTime;
    float mFSwarmTargetMaxTime;
    float mFObjectiveApproachSpeed;
    float mFMinZOffset;
    float mFMaxZOffset;
    float mFMinBeckonedZOffset;
    float mFMaxBeckonedZOffset;
    float mFStartClimbThreshhold;
    float mFStartGlideThreshhold;
    float mFTerminalSpeed;
    float mFClimbingSpeed;
    float mFFlapAccel;
    float mFGravAccel;
};

// The "SpriteMotionDB" table.
class ClSpriteMotionDB : public ClDBTable<ClSpriteMotionRecord>
{
public:
    ClSpriteMotionDB();

    static ClSpriteMotionDB& instance();

    // Exactly that name (case counts); null for a null name.
    const ClSpriteMotionRecord* getRecordByName(const char* name) const;
};
