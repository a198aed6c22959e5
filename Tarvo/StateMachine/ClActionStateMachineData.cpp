/*
 * Ties each action type's name to the shared object that runs it and to the function that makes
 * its per-machine record. One static table of rows feeds two paths: staticInitialize turns it into
 * an array indexed by type id, from which getStateCode answers, and actionInstanceAllocator goes
 * through the rows themselves to make a record. The code objects last as long as the program,
 * while the indexed array is set up and dropped by the static calls, so codes can be looked up
 * only between staticInitialize and staticTerminate.
 */
#include "Tarvo/StateMachine/ClActionStateMachineData.h"

#include <cstring>
#include <new>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/Actions/ClActionAttack.h"
#include "Tarvo/AI/Actions/ClActionAutoTraverse.h"
#include "Tarvo/AI/Actions/ClActionBlock.h"
#include "Tarvo/AI/Actions/ClActionBlockReact.h"
#include "Tarvo/AI/Actions/ClActionCliff.h"
#include "Tarvo/AI/Actions/ClActionControl.h"
#include "Tarvo/AI/Actions/ClActionDead.h"
#include "Tarvo/AI/Actions/ClActionDrown.h"
#include "Tarvo/AI/Actions/ClActionDying.h"
#include "Tarvo/AI/Actions/ClActionFace.h"
#include "Tarvo/AI/Actions/ClActionFaceAnchor.h"
#include "Tarvo/AI/Actions/ClActionFall.h"
#include "Tarvo/AI/Actions/ClActionFallOffLadder.h"
#include "Tarvo/AI/Actions/ClActionGetOffLadder.h"
#include "Tarvo/AI/Actions/ClActionGetOffRoof.h"
#include "Tarvo/AI/Actions/ClActionGetOnLadder.h"
#include "Tarvo/AI/Actions/ClActionGetOnWire.h"
#include "Tarvo/AI/Actions/ClActionHang.h"
#include "Tarvo/AI/Actions/ClActionHangClimb.h"
#include "Tarvo/AI/Actions/ClActionHangDrop.h"
#include "Tarvo/AI/Actions/ClActionJump.h"
#include "Tarvo/AI/Actions/ClActionJumpAttack.h"
#include "Tarvo/AI/Actions/ClActionJumpTarget.h"
#include "Tarvo/AI/Actions/ClActionJumpWindup.h"
#include "Tarvo/AI/Actions/ClActionKillmove.h"
#include "Tarvo/AI/Actions/ClActionLadder.h"
#include "Tarvo/AI/Actions/ClActionLand.h"
#include "Tarvo/AI/Actions/ClActionLink.h"
#include "Tarvo/AI/Actions/ClActionLurk.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "Tarvo/AI/Actions/ClActionNone.h"
#include "Tarvo/AI/Actions/ClActionPanic.h"
#include "Tarvo/AI/Actions/ClActionPlayAnim.h"
#include "Tarvo/AI/Actions/ClActionReturn.h"
#include "Tarvo/AI/Actions/ClActionRoofScramble.h"
#include "Tarvo/AI/Actions/ClActionSlide.h"
#include "Tarvo/AI/Actions/ClActionTakeHit.h"
#include "Tarvo/AI/Actions/ClActionTurn.h"
#include "Tarvo/AI/Actions/ClActionUserFace.h"
#include "Tarvo/AI/Actions/ClActionUserFaceDigital.h"
#include "Tarvo/AI/Actions/ClActionUserLoco.h"
#include "Tarvo/AI/Actions/ClActionUserLocoProne.h"
#include "Tarvo/AI/Actions/ClActionWireScramble.h"
#include "Tarvo/AI/Actions/ClActionZoo.h"
#include "Tarvo/StateMachine/ClStateRegistry.h"

namespace
{
// One object per action type, kept for the program's lifetime.
struct ClActionCodes
{
    // Held by value, so the registry can point at these members without owning or freeing them.
    // One object serves all machines that are in its type of state, so anything that differs
    // between characters belongs in the instance record and not in a member of the code. The order
    // of the members has no effect on lookup, because the rows name them one by one.
    ClActionPlayAnim mActionPlayAnim;
    ClActionUserLoco mActionUserLoco;
    ClActionUserFace mActionUserFace;
    ClActionUserFaceDigital mActionUserFaceDigital;
    ClActionJump mActionJump;
    ClActionJumpTarget mActionJumpTarget;
    ClActionFall mActionFall;
    ClActionLand mActionLand;
    ClActionAttack mActionAttack;
    ClActionKillmove mActionKillmove;
    ClActionTakeHit mActionTakeHit;
    ClActionBlock mActionBlock;
    ClActionBlockReact mActionBlockReact;
    ClActionDying mActionDying;
    ClActionDead mActionDead;
    ClActionCliff mActionCliff;
    ClActionZoo mActionZoo;
    ClActionJumpAttack mActionJumpAttack;
    ClActionControl mActionControl;
    ClActionFallOffLadder mActionFallOffLadder;
    ClActionReturn mActionReturn;
    ClActionHang mActionHang;
    ClActionUserLocoProne mActionUserLocoProne;
    ClActionHangClimb mActionHangClimb;
    ClActionLink mActionLink;
    ClActionJumpWindup mActionJumpWindup;
    ClActionHangDrop mActionHangDrop;
    ClActionDrown mActionDrown;
    ClActionTurn mActionTurn;
    ClActionFace mActionFace;
    ClActionNav mActionNav;
    ClActionPanic mActionPanic;
    ClActionLadder mActionLadder;
    ClActionGetOnLadder mActionGetOnLadder;
    ClActionGetOffLadder mActionGetOffLadder;
    ClActionSlide mActionSlide;
    ClActionAutoTraverse mActionAutoTraverse;
    ClActionWireScramble mActionWireScramble;
    ClActionGetOnWire mActionGetOnWire;
    ClActionRoofScramble mActionRoofScramble;
    ClActionGetOffRoof mActionGetOffRoof;
    ClActionLurk mActionLurk;
    ClActionFaceAnchor mActionFaceAnchor;
    // ACTION_NONE has a code and a record like the other types. A state of this type therefore
    // still sends its entry and exit messages and restarts the timer, which a state without a code
    // does not.
    ClActionNone mActionNone;
};
// The rows below keep the addresses of this object's members. Those addresses stay fixed, so the
// indexed array can be filled again without building the codes anew.
ClActionCodes sCodes;

// A row joins three things: the type's name in the action type table, the function that creates
// its record, and its code object. Nothing in the row's type checks that they belong together. A
// row that paired one action's record with another action's code would still compile, and that
// code would then cast the record to the wrong class. A new action needs its header, a member in
// ClActionCodes, a row here and a higher count in the assertion below.
ClStateRegistryRow sRows[] = {
    {{ClAiConstants::eActionTypes, "ACTION_PLAY_ANIM"},
     &createRecord<ClActionPlayAnimInstanceData>,
     &sCodes.mActionPlayAnim},
    {{ClAiConstants::eActionTypes, "ACTION_USER_LOCO"},
     &createRecord<ClActionUserLocoInstanceData>,
     &sCodes.mActionUserLoco},
    {{ClAiConstants::eActionTypes, "ACTION_USER_FACE"},
     &createRecord<ClActionUserFaceInstanceData>,
     &sCodes.mActionUserFace},
    {{ClAiConstants::eActionTypes, "ACTION_USER_FACE_DIGITAL"},
     &createRecord<ClActionUserFaceDigitalInstanceData>,
     &sCodes.mActionUserFaceDigital},
    {{ClAiConstants::eActionTypes, "ACTION_JUMP"}, &createRecord<ClActionJumpInstanceData>, &sCodes.mActionJump},
    {{ClAiConstants::eActionTypes, "ACTION_JUMP_TARGET"},
     &createRecord<ClActionJumpTargetInstanceData>,
     &sCodes.mActionJumpTarget},
    {{ClAiConstants::eActionTypes, "ACTION_FALL"}, &createRecord<ClActionFallInstanceData>, &sCodes.mActionFall},
    {{ClAiConstants::eActionTypes, "ACTION_LAND"}, &createRecord<ClActionLandInstanceData>, &sCodes.mActionLand},
    {{ClAiConstants::eActionTypes, "ACTION_ATTACK"}, &createRecord<ClActionAttackInstanceData>, &sCodes.mActionAttack},
    {{ClAiConstants::eActionTypes, "ACTION_KILLMOVE"},
     &createRecord<ClActionKillmoveInstanceData>,
     &sCodes.mActionKillmove},
    {{ClAiConstants::eActionTypes, "ACTION_TAKEHIT"},
     &createRecord<ClActionTakeHitInstanceData>,
     &sCodes.mActionTakeHit},
    {{ClAiConstants::eActionTypes, "ACTION_BLOCK"}, &createRecord<ClActionBlockInstanceData>, &sCodes.mActionBlock},
    {{ClAiConstants::eActionTypes, "ACTION_BLOCKREACT"},
     &createRecord<ClActionBlockReactInstanceData>,
     &sCodes.mActionBlockReact},
    {{ClAiConstants::eActionTypes, "ACTION_DYING"}, &createRecord<ClActionDyingInstanceData>, &sCodes.mActionDying},
    {{ClAiConstants::eActionTypes, "ACTION_DEAD"}, &createRecord<ClActionDeadInstanceData>, &sCodes.mActionDead},
    {{ClAiConstants::eActionTypes, "ACTION_CLIFF"}, &createRecord<ClActionCliffInstanceData>, &sCodes.mActionCliff},
    {{ClAiConstants::eActionTypes, "ACTION_ZOO"}, &createRecord<ClActionZooInstanceData>, &sCodes.mActionZoo},
    {{ClAiConstants::eActionTypes, "ACTION_JUMP_ATTACK"},
     &createRecord<ClActionJumpAttackInstanceData>,
     &sCodes.mActionJumpAttack},
    {{ClAiConstants::eActionTypes, "ACTION_CONTROL"},
     &createRecord<ClActionControlInstanceData>,
     &sCodes.mActionControl},
    {{ClAiConstants::eActionTypes, "ACTION_FALL_OFF_LADDER"},
     &createRecord<ClActionFallOffLadderInstanceData>,
     &sCodes.mActionFallOffLadder},
    {{ClAiConstants::eActionTypes, "ACTION_RETURN"}, &createRecord<ClActionReturnInstanceData>, &sCodes.mActionReturn},
    {{ClAiConstants::eActionTypes, "ACTION_HANG"}, &createRecord<ClActionHangInstanceData>, &sCodes.mActionHang},
    {{ClAiConstants::eActionTypes, "ACTION_USER_LOCO_PRONE"},
     &createRecord<ClActionUserLocoProneInstanceData>,
     &sCodes.mActionUserLocoProne},
    {{ClAiConstants::eActionTypes, "ACTION_HANG_CLIMB"},
     &createRecord<ClActionHangClimbInstanceData>,
     &sCodes.mActionHangClimb},
    {{ClAiConstants::eActionTypes, "ACTION_LINK"}, &createRecord<ClActionLinkInstanceData>, &sCodes.mActionLink},
    {{ClAiConstants::eActionTypes, "ACTION_JUMP_WINDUP"},
     &createRecord<ClActionJumpWindupInstanceData>,
     &sCodes.mActionJumpWindup},
    {{ClAiConstants::eActionTypes, "ACTION_HANG_DROP"},
     &createRecord<ClActionHangDropInstanceData>,
     &sCodes.mActionHangDrop},
    {{ClAiConstants::eActionTypes, "ACTION_DROWN"}, &createRecord<ClActionDrownInstanceData>, &sCodes.mActionDrown},
    {{ClAiConstants::eActionTypes, "ACTION_TURN"}, &createRecord<ClActionTurnInstanceData>, &sCodes.mActionTurn},
    {{ClAiConstants::eActionTypes, "ACTION_FACE"}, &createRecord<ClActionFaceInstanceData>, &sCodes.mActionFace},
    {{ClAiConstants::eActionTypes, "ACTION_NAV"}, &createRecord<ClActionNavInstanceData>, &sCodes.mActionNav},
    {{ClAiConstants::eActionTypes, "ACTION_PANIC"}, &createRecord<ClActionPanicInstanceData>, &sCodes.mActionPanic},
    {{ClAiConstants::eActionTypes, "ACTION_LADDER"}, &createRecord<ClActionLadderInstanceData>, &sCodes.mActionLadder},
    {{ClAiConstants::eActionTypes, "ACTION_GET_ON_LADDER"},
     &createRecord<ClActionGetOnLadderInstanceData>,
     &sCodes.mActionGetOnLadder},
    {{ClAiConstants::eActionTypes, "ACTION_GET_OFF_LADDER"},
     &createRecord<ClActionGetOffLadderInstanceData>,
     &sCodes.mActionGetOffLadder},
    {{ClAiConstants::eActionTypes, "ACTION_SLIDE"}, &createRecord<ClActionSlideInstanceData>, &sCodes.mActionSlide},
    {{ClAiConstants::eActionTypes, "ACTION_AUTO_TRAVERSE"},
     &createRecord<ClActionAutoTraverseInstanceData>,
     &sCodes.mActionAutoTraverse},
    {{ClAiConstants::eActionTypes, "ACTION_WIRE_SCRAMBLE"},
     &createRecord<ClActionWireScrambleInstanceData>,
     &sCodes.mActionWireScramble},
    {{ClAiConstants::eActionTypes, "ACTION_GET_ON_WIRE"},
     &createRecord<ClActionGetOnWireInstanceData>,
     &sCodes.mActionGetOnWire},
    {{ClAiConstants::eActionTypes, "ACTION_ROOF_SCRAMBLE"},
     &createRecord<ClActionRoofScrambleInstanceData>,
     &sCodes.mActionRoofScramble},
    {{ClAiConstants::eActionTypes, "ACTION_GET_OFF_ROOF"},
     &createRecord<ClActionGetOffRoofInstanceData>,
     &sCodes.mActionGetOffRoof},
    {{ClAiConstants::eActionTypes, "ACTION_LURK"}, &createRecord<ClActionLurkInstanceData>, &sCodes.mActionLurk},
    {{ClAiConstants::eActionTypes, "ACTION_FACE_ANCHOR"},
     &createRecord<ClActionFaceAnchorInstanceData>,
     &sCodes.mActionFaceAnchor},
    {{ClAiConstants::eActionTypes, "ACTION_NONE"}, &createRecord<ClActionNoneInstanceData>, &sCodes.mActionNone},
};
// Derived from the array itself, so the loops that receive it cannot run past the last row when
// rows are added or removed.
constexpr int scNumRows = static_cast<int>(sizeof(sRows) / sizeof(sRows[0]));
// Stops the build when a row is added or dropped without this number being changed too. It counts
// rows only: a repeated name or a mismatched record goes unnoticed here.
static_assert(scNumRows == 44);

// The array and its length must change together, because getStateCode relies on the length alone
// before it reads the array. The default values describe an empty registry, which answers null for
// any id.
struct ClActionRegistry
{
    // Indexed by type id, not by row position. Its entries point into sCodes, and an entry is null
    // where no row gave that id a code.
    InStateCode** mpaTable = nullptr;
    // The number of slots in the array, which is also the first id that is out of range.
    int mNumStates = 0;
};
// Static and shared by all ClActionStateMachineData objects, so one fill serves the whole set of
// action blobs.
ClActionRegistry sRegistry;
} // namespace

void ClActionStateMachineData::staticInitialize()
{
    // The fill returns the array and reports its length through the last argument, so both halves
    // of the registry are renewed by this one call. Until it has run, the count is 0 and lookups
    // give null.
    sRegistry.mpaTable = QzFillStateRegistry(ClAiConstants::eActionTypes, sRows, scNumRows, sRegistry.mNumStates);
}

void ClActionStateMachineData::staticTerminate()
{
    // Only forgets the array: nothing is freed here, and the code objects live on. Putting the
    // count back to 0 along with the pointer makes later lookups answer null instead of reading an
    // array from the level before.
    sRegistry = ClActionRegistry{};
}

InStateCode* ClActionStateMachineData::getStateCode(int type)
{
    // Both bounds are tested before the array is read, so a null array is never indexed while the
    // count is 0. With a count of 50, id 49 reads the last slot, while 50 and -1 give null. An id
    // in range can still give null, so callers have to test the result.
    return type >= 0 && type < sRegistry.mNumStates ? sRegistry.mpaTable[type] : nullptr;
}

int ClActionStateMachineData::getNumStateCodes()
{
    // This is the length of the array and not the number of actions that have a code; ids left
    // without one are counted as well.
    return sRegistry.mNumStates;
}

ClStateInstanceData* ClActionStateMachineData::actionInstanceAllocator(const ClStateData* pStateData)
{
    // Works from the rows because the indexed array holds only code objects, not the functions
    // that create records. A null result is normal for a decision state, so it does not by itself
    // mean that memory ran out.
    return QzCreateStateRecord(sRows, scNumRows, pStateData);
}
