/*
 * Supplies flight motions by name from a table whose columns mostly carry a default. There is no
 * finishing step, so a row holds just what its columns or their defaults give. The lookup compares
 * text directly, without a symbol made beforehand.
 */
#include "Tarvo/DB/ClSpriteMotionDB.h"

#include <cstring>

namespace
{
using M = ClSpriteMotionRecord;

// Lower and upper bounds are separate columns with separate defaults: a row that gives only
// F_MIN_Z_OFFSET as 4.0 is paired with the default maximum of 7.0. Change such defaults together.
// The terminal speed defaults to a negative value, the climbing speed to a positive one.
constexpr ClDBColumn<M> scaMotionColumns[] = {
    column<&M::mID>("ID", -1),
    column<&M::mName>("NAME"),
    column<&M::mMotionType>("MOTION_TYPE"),
    column<&M::mFMinDeltaTheta>("F_MIN_DELTA_THETA"),
    column<&M::mFMaxDeltaTheta>("F_MAX_DELTA_THETA", 2.0),
    column<&M::mFMaxSpeed>("F_MAX_SPEED", 5.0),
    column<&M::mFSwarmTargetRadius>("F_SWARM_TARGET_RADIUS", 2.0),
    column<&M::mFSwarmTargetMinTime>("F_SWARM_TARGET_MIN_TIME", 1.0),
    column<&M::mFSwarmTargetMaxTime>("F_SWARM_TARGET_MAX_TIME", 2.0),
    column<&M::mFObjectiveApproachSpeed>("F_OBJECTIVE_APPROACH_SPEED", 3.0),
    column<&M::mFMinZOffset>("F_MIN_Z_OFFSET", 3.0),
    column<&M::mFMaxZOffset>("F_MAX_Z_OFFSET", 7.0),
    column<&M::mFMinBeckonedZOffset>("F_MIN_BECKONED_Z_OFFSET", 1.5),
    column<&M::mFMaxBeckonedZOffset>("F_MAX_BECKONED_Z_OFFSET", 2.5),
    column<&M::mFStartClimbThreshhold>("F_START_CLIMB_THRESHHOLD", 0.8),
    column<&M::mFStartGlideThreshhold>("F_START_GLIDE_THRESHHOLD", 0.5),
    column<&M::mFTerminalSpeed>("F_TERMINAL_SPEED", -1.2),
    column<&M::mFClimbingSpeed>("F_CLIMBING_SPEED", 2.3),
    column<&M::mFFlapAccel>("F_FLAP_ACCEL", 60.0),
    column<&M::mFGravAccel>("F_GRAV_ACCEL", 4.0),
};

ClSpriteMotionDB sSpriteMotionDB;
} // namespace

ClSpriteMotionDB::ClSpriteMotionDB() : ClDBTable("SpriteMotionDB", scaMotionColumns)
{
}

ClSpriteMotionDB& ClSpriteMotionDB::instance()
{
    return sSpriteMotionDB;
}

const ClSpriteMotionRecord* ClSpriteMotionDB::getRecordByName(const char* name) const
{
    // The row's name is an array inside the record and so never a null pointer; only the argument
    // needs the test.
    return name ? findRow([name](const ClSpriteMotionRecord& row) { return std::strcmp(row.mName, name) == 0; })
                : nullptr;
}
