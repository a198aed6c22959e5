/*
 * Joins each behavior type's name to the object that runs it and to the factory for its
 * per-character record. sRows feeds two paths: staticInitialize turns it into the table in
 * sRegistry, from which getStateCode answers by id, while behaviorInstanceAllocator works from the
 * rows directly. The registry has to be filled before a state machine asks for code, because
 * before that, and again after staticTerminate, its count is 0 and lookups give null. The code
 * objects are static and common to all characters, so whatever differs between characters belongs
 * in the records.
 */
#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"

#include "Tarvo/AI/Behaviors/ClBehaviorAltCom.h"
#include "Tarvo/AI/Behaviors/ClBehaviorBoss.h"
#include "Tarvo/AI/Behaviors/ClBehaviorCliff.h"
#include "Tarvo/AI/Behaviors/ClBehaviorCombat.h"
#include "Tarvo/AI/Behaviors/ClBehaviorControlled.h"
#include "Tarvo/AI/Behaviors/ClBehaviorController.h"
#include "Tarvo/AI/Behaviors/ClBehaviorConversation.h"
#include "Tarvo/AI/Behaviors/ClBehaviorDefend.h"
#include "Tarvo/AI/Behaviors/ClBehaviorDistract.h"
#include "Tarvo/AI/Behaviors/ClBehaviorDumbwaiter.h"
#include "Tarvo/AI/Behaviors/ClBehaviorFall.h"
#include "Tarvo/AI/Behaviors/ClBehaviorFollow.h"
#include "Tarvo/AI/Behaviors/ClBehaviorGetHealth.h"
#include "Tarvo/AI/Behaviors/ClBehaviorGroup.h"
#include "Tarvo/AI/Behaviors/ClBehaviorJump.h"
#include "Tarvo/AI/Behaviors/ClBehaviorLadder.h"
#include "Tarvo/AI/Behaviors/ClBehaviorLink.h"
#include "Tarvo/AI/Behaviors/ClBehaviorLoiter.h"
#include "Tarvo/AI/Behaviors/ClBehaviorNettleWall.h"
#include "Tarvo/AI/Behaviors/ClBehaviorNone.h"
#include "Tarvo/AI/Behaviors/ClBehaviorObjective.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerControl.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerMonocle.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPostLink.h"
#include "Tarvo/AI/Behaviors/ClBehaviorReact.h"
#include "Tarvo/AI/Behaviors/ClBehaviorRoofScramble.h"
#include "Tarvo/AI/Behaviors/ClBehaviorSearch.h"
#include "Tarvo/AI/Behaviors/ClBehaviorSleep.h"
#include "Tarvo/AI/Behaviors/ClBehaviorTakeDamage.h"
#include "Tarvo/AI/Behaviors/ClBehaviorTether.h"
#include "Tarvo/AI/Behaviors/ClBehaviorWireScramble.h"
#include "Tarvo/AI/Behaviors/ClBehaviorZoo.h"
#include "Tarvo/StateMachine/ClStateRegistry.h"

namespace
{
// One object per behavior type, also where types share a class, kept for the
// program's lifetime.
struct ClBehaviorCodes
{
    // Each member is the target of exactly one row in sRows, so a new behavior needs a member
    // here, a row there and a higher number in the static_assert.
    ClBehaviorLoiter mLoiter;
    ClBehaviorTakeDamage mTakeDamage;
    ClBehaviorDefend mDefend;
    ClBehaviorCombat mCombat;
    // This and the next two members are separate objects of one class. Their addresses differ, so
    // the pointer that getStateCode returns still tells the three types apart, although their rows
    // also share one record type.
    ClBehaviorPlayerControl mPlayerUnarmed;
    ClBehaviorPlayerControl mPrimaryWeapon;
    ClBehaviorPlayerControl mNet;
    ClBehaviorPlayerRanged mAimedWeapon;
    ClBehaviorPlayerMonocle mMonocle;
    ClBehaviorObjective mObjective;
    ClBehaviorFollow mFollow;
    ClBehaviorAltCom mAltcom;
    ClBehaviorSleep mSleep;
    ClBehaviorZoo mZoo;
    ClBehaviorGetHealth mGetHealth;
    ClBehaviorControlled mControlled;
    ClBehaviorController mController;
    ClBehaviorLink mLink;
    ClBehaviorGroup mGroup;
    ClBehaviorSearch mSearch;
    ClBehaviorReact mReact;
    ClBehaviorCliff mCliff;
    ClBehaviorPostLink mPostLink;
    ClBehaviorJump mJump;
    ClBehaviorFall mFall;
    ClBehaviorLadder mLadder;
    ClBehaviorNettleWall mNettleWall;
    ClBehaviorWireScramble mWireScramble;
    ClBehaviorRoofScramble mRoofScramble;
    // The class name and the table name, BEHAVIOR_DISTRACTED, differ in form. Lookup goes by the
    // name in the row, so the member and class names play no part in it.
    ClBehaviorDistract mDistracted;
    ClBehaviorBoss mBoss;
    ClBehaviorDumbwaiter mDumbwaiter;
    ClBehaviorTether mTether;
    ClBehaviorConversation mConversation;
    // An ordinary entry with code and a record type of its own: a state of this type is ticked
    // like others, unlike a state whose type has no code at all.
    ClBehaviorNone mNone;
};
// Static storage keeps these addresses valid from one level to the next, so a rebuilt table can
// point at the same objects again. One object serves every character in a state of its type, so a
// field changed in it would change for all of them.
ClBehaviorCodes sCodes;

// Each row holds the type's table and name, the factory for its record and the address of its
// code. The id follows from the name, not from the row's position, so rows may be reordered
// freely. The record type and the code have to stay matched within a row: the state machine hands
// out records as plain ClStateInstanceData pointers, so a mismatch would not show when compiling.
ClStateRegistryRow sRows[] = {
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_LOITER"}, &createRecord<ClBehaviorLoiterInstanceData>, &sCodes.mLoiter},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_TAKE_DAMAGE"},
     &createRecord<ClBehaviorTakeDamageInstanceData>,
     &sCodes.mTakeDamage},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_DEFEND"}, &createRecord<ClBehaviorDefendInstanceData>, &sCodes.mDefend},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_COMBAT"}, &createRecord<ClBehaviorCombatInstanceData>, &sCodes.mCombat},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_PLAYER_UNARMED"},
     &createRecord<ClBehaviorPlayerControlInstanceData>,
     &sCodes.mPlayerUnarmed},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_PRIMARY_WEAPON"},
     &createRecord<ClBehaviorPlayerControlInstanceData>,
     &sCodes.mPrimaryWeapon},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_NET"}, &createRecord<ClBehaviorPlayerControlInstanceData>, &sCodes.mNet},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_AIMED_WEAPON"},
     &createRecord<ClBehaviorPlayerRangedInstanceData>,
     &sCodes.mAimedWeapon},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_MONOCLE"},
     &createRecord<ClBehaviorPlayerMonocleInstanceData>,
     &sCodes.mMonocle},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_OBJECTIVE"},
     &createRecord<ClBehaviorObjectiveInstanceData>,
     &sCodes.mObjective},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_FOLLOW"}, &createRecord<ClBehaviorFollowInstanceData>, &sCodes.mFollow},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_ALTCOM"}, &createRecord<ClBehaviorAltComInstanceData>, &sCodes.mAltcom},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_SLEEP"}, &createRecord<ClBehaviorSleepInstanceData>, &sCodes.mSleep},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_ZOO"}, &createRecord<ClBehaviorZooInstanceData>, &sCodes.mZoo},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_GET_HEALTH"},
     &createRecord<ClBehaviorGetHealthInstanceData>,
     &sCodes.mGetHealth},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_CONTROLLED"},
     &createRecord<ClBehaviorControlledInstanceData>,
     &sCodes.mControlled},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_CONTROLLER"},
     &createRecord<ClBehaviorControllerInstanceData>,
     &sCodes.mController},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_LINK"}, &createRecord<ClBehaviorLinkInstanceData>, &sCodes.mLink},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_GROUP"}, &createRecord<ClBehaviorGroupInstanceData>, &sCodes.mGroup},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_SEARCH"}, &createRecord<ClBehaviorSearchInstanceData>, &sCodes.mSearch},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_REACT"}, &createRecord<ClBehaviorReactInstanceData>, &sCodes.mReact},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_CLIFF"}, &createRecord<ClBehaviorCliffInstanceData>, &sCodes.mCliff},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_POST_LINK"},
     &createRecord<ClBehaviorPostLinkInstanceData>,
     &sCodes.mPostLink},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_JUMP"}, &createRecord<ClBehaviorJumpInstanceData>, &sCodes.mJump},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_FALL"}, &createRecord<ClBehaviorFallInstanceData>, &sCodes.mFall},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_LADDER"}, &createRecord<ClBehaviorLadderInstanceData>, &sCodes.mLadder},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_NETTLE_WALL"},
     &createRecord<ClBehaviorNettleWallInstanceData>,
     &sCodes.mNettleWall},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_WIRE_SCRAMBLE"},
     &createRecord<ClBehaviorWireScrambleInstanceData>,
     &sCodes.mWireScramble},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_ROOF_SCRAMBLE"},
     &createRecord<ClBehaviorRoofScrambleInstanceData>,
     &sCodes.mRoofScramble},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_DISTRACTED"},
     &createRecord<ClBehaviorDistractInstanceData>,
     &sCodes.mDistracted},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_BOSS"}, &createRecord<ClBehaviorBossInstanceData>, &sCodes.mBoss},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_DUMBWAITER"},
     &createRecord<ClBehaviorDumbwaiterInstanceData>,
     &sCodes.mDumbwaiter},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_TETHER"}, &createRecord<ClBehaviorTetherInstanceData>, &sCodes.mTether},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_CONVERSATION"},
     &createRecord<ClBehaviorConversationInstanceData>,
     &sCodes.mConversation},
    {{ClAiConstants::eBehaviorTypes, "BEHAVIOR_NONE"}, &createRecord<ClBehaviorNoneInstanceData>, &sCodes.mNone},
};
// Taken from the array itself, so the count given to the registry and to the allocator follows the
// rows.
constexpr int scNumRows = static_cast<int>(sizeof(sRows) / sizeof(sRows[0]));
// Stops the build when a row is added or dropped without this number being changed as well. It
// does not notice a row that points at the wrong member.
static_assert(scNumRows == 35);

// The table and its count belong together: mNumStates bounds each read of mpaTable, so the two are
// set and cleared as a pair.
struct ClBehaviorRegistry
{
    // Indexed by behavior type id; a slot may hold null where an id has no code.
    InStateCode** mpaTable = nullptr;
    int mNumStates = 0;
};
ClBehaviorRegistry sRegistry;
} // namespace

void ClBehaviorStackMachineData::staticInitialize()
{
    // The table is the return value and its length comes back through the last argument, so one
    // call sets both halves of the registry.
    sRegistry.mpaTable = QzFillStateRegistry(ClAiConstants::eBehaviorTypes, sRows, scNumRows, sRegistry.mNumStates);
}

void ClBehaviorStackMachineData::staticTerminate()
{
    // Puts back the null table and the zero count without freeing anything here. Later calls of
    // getStateCode then fail the range test and answer null instead of reading the old table.
    sRegistry = ClBehaviorRegistry{};
}

InStateCode* ClBehaviorStackMachineData::getStateCode(int type)
{
    // The type comes from level data, hence both bounds. With a count of 40, id 39 is looked up
    // while -1 and 40 give null; with a count of 0 the table pointer is not touched at all.
    return type >= 0 && type < sRegistry.mNumStates ? sRegistry.mpaTable[type] : nullptr;
}

int ClBehaviorStackMachineData::getNumStateCodes()
{
    // This is the length of the id table, which may exceed the number of rows, so it is not the
    // number of behaviors that have code.
    return sRegistry.mNumStates;
}

ClStateInstanceData* ClBehaviorStackMachineData::behaviorInstanceAllocator(const ClStateData* pStateData)
{
    // Searches sRows rather than sRegistry, so a state's record does not depend on the type having
    // a slot in the table.
    return QzCreateStateRecord(sRows, scNumRows, pStateData);
}
