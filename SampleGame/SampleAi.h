#pragma once
#include <string>
#include <utility>
#include <vector>

#include "support/StateMachineWriter.h"

class AiConstantsWriter;
class ScriptImageBuilder;

// The sample goblin's AI: "Loiter" and "Combat" replace each other when the
// current action reaches its maximum time (2 s and 1 s); the input
// "INP_BEHAVIOR_DISTRACTED" (a script's request) pushes "Distracted", which
// returns after 0.5 s. Each behavior type has a one-state action blob.
struct SampleGoblinAi
{
    StateMachineWriter mBehaviors;
    // By behavior type name, the collection item each blob is bound under.
    std::vector<std::pair<std::string, StateMachineWriter>> maActions;
};

// The ids come from the constants the sample disc binds.
SampleGoblinAi QzSampleGoblinAi(const AiConstantsWriter& constants);

// The animations the player's unarmed actions play (-1: none).
struct SamplePlayerAnims
{
    int mIdle = -1, mWalk = -1, mRun = -1, mAttack = -1, mBlock = -1, mParry = -1, mHit = -1;
    // Jumps and ledges.
    int mWindup = -1, mAscent = -1, mDescent = -1, mLand = -1, mHang = -1, mHold = -1, mHangDown = -1,
        mHangLeft = -1, mHangRight = -1, mClimb = -1;
    // Ladders.
    int mGetOnLadder = -1, mLadder = -1, mGetOffLadder = -1;
    // Thrown on its back, on the ground for a while: what a kill move finishes.
    int mKnockedDown = -1;
};

// The player's unarmed action blob: "Loco" walks and runs; INP_ATTACK1
// swings ("Attack", back at its 0.6 s maximum); INP_BLOCK holds "Block",
// which a moved stick turns into the "Ready" stance (both end when the block
// input does); INP_TAKEHIT (a deflected blow) from any of them, or
// INP_TAKEDAMAGE (a blow that hurts) in a swing, a guard or the recovery,
// plays "TakeHit" (0.5 s, stunned as long), after which "Face" turns to the
// stick for 0.2 s. Walking or standing, a hurt child keeps its way.
// INP_JUMP winds up (0.15 s) and jumps ("Windup", "Jump"), landing on
// INP_LANDING ("Land", 0.2 s); a ledge within reach of the hands while
// winding up or in the air (INP_LEDGE_AVAILABLE) is grabbed ("Hang"), and
// INP_CLIMB_UP on a climbable one climbs onto its top ("Climb", 1 s).
// Walking at a ladder's foot (INP_LADDER_AVAILABLE) gets on ("GetOnLadder",
// 0.6 s), climbs ("Ladder") and at the top (INP_LADDER_TOP) gets off
// ("GetOffLadder", 0.6 s).
// INP_ATTACK2 from "Loco" plays the kill move ("Killmove", 1 s) on the
// nearest enemy.
StateMachineWriter QzSamplePlayerUnarmedActions(const AiConstantsWriter& constants, const SamplePlayerAnims& anims);

// The level script's side: a brain ("ClAiScriptObj") that attaches to the
// goblin on "PostInit", and handlers on the goblin's class that answer each
// behavior it enters by placing the crate (Loiter: at `at`; Combat: 1 m along
// x; Distracted: 1 m along y). The first combat asks the brain for the
// distraction (and moves the goblin's script to state 1), entering the
// distraction withdraws the request. The crate's
// class must bind "sauSetPosition"; the brain's reference is returned.
int QzAddSampleGoblinBrain(ScriptImageBuilder& b, const AiConstantsWriter& constants, int goblinCls, int goblin,
                           const std::string& crateClass, int crate, float atX, float atY, float atZ);
