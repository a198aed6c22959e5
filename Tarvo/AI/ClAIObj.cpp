/*
 * Drives one character's AI with a stack machine of behaviors and, for each behavior state that
 * has the data, an action machine of its own. All of them share one input set. Each tick first
 * raises inputs that describe the situation (control, objective, tether, conversation), then ticks
 * targeting and behaviors and lets the behavior machine evaluate. Tables indexed by the current
 * behavior and action states answer block, evade and combat chances. Target lists and the tether
 * limit what may be targeted. The constructor must obtain the inputs before setup, which does
 * nothing without them.
 */
#include "Tarvo/AI/ClAIObj.h"

#include <cmath>
#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClGroupAiScriptObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/GameAssets/ClActionStateAsset.h"
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/StateMachine/ClActionStateMachineData.h"

namespace
{
using C = ClAiConstants;

ClAiConstantId sPlayerControl{C::eInputs, "INP_PLAYER_CONTROL"};
ClAiConstantId sDoObjective{C::eInputs, "INP_DO_OBJECTIVE"};
ClAiConstantId sObjectiveNav{C::eInputs, "INP_OBJECTIVE_NAV"};
ClAiConstantId sObjectiveLeft{C::eInputs, "INP_OBJECTIVE_LEFT"};
ClAiConstantId sAttack1{C::eInputs, "INP_ATTACK1"};
ClAiConstantId sHasTether{C::eInputs, "INP_HAS_TETHER"};
ClAiConstantId sCloseTether{C::eInputs, "INP_CLOSE_TETHER"};
ClAiConstantId sFarTether{C::eInputs, "INP_FAR_TETHER"};
ClAiConstantId sTetherRight{C::eInputs, "INP_TETHER_TORIGHT"};
ClAiConstantId sTetherLeft{C::eInputs, "INP_TETHER_TOLEFT"};
ClAiConstantId sTetherRear{C::eInputs, "INP_TETHER_TOREAR"};
ClAiConstantId sConversation{C::eInputs, "INP_CONVERSATION_ENABLED"};
ClAiConstantId sLinkAttack{C::eInputs, "INP_LINK_ATTACK"};
ClAiConstantId sLinkVictim{C::eInputs, "INP_LINK_VICTIM"};

// The input of each objective type, by type.
ClAiConstantId saObjectiveInputs[ClObjectiveObj::OBJECTIVE_MAX] = {
    {C::eInputs, "INP_OBJECTIVE_WALK_TO"},       {C::eInputs, "INP_OBJECTIVE_RUN_TO"},
    {C::eInputs, "INP_OBJECTIVE_SIDESTEP"},      {C::eInputs, "INP_OBJECTIVE_WAIT"},
    {C::eInputs, "INP_OBJECTIVE_CROUCH"},        {C::eInputs, "INP_OBJECTIVE_TAUNT"},
    {C::eInputs, "INP_OBJECTIVE_JUMP"},          {C::eInputs, "INP_OBJECTIVE_SHOOT"},
    {C::eInputs, "INP_OBJECTIVE_SHOOT_THIS"},    {C::eInputs, "INP_OBJECTIVE_ATTACK"},
    {C::eInputs, "INP_OBJECTIVE_ATTACK_THIS"},   {C::eInputs, "INP_OBJECTIVE_CHARGE"},
    {C::eInputs, "INP_OBJECTIVE_SLEEP"},         {C::eInputs, "INP_OBJECTIVE_ALARM"},
    {C::eInputs, "INP_OBJECTIVE_BLOCK"},         {C::eInputs, "INP_OBJECTIVE_SALUTE"},
    {C::eInputs, "INP_OBJECTIVE_SPRITE_FLY_TO"},
};

// Returns zeroed raw memory, or null after printing a message. No constructor runs here, so
// objects are built in the block with placement new, while pointer arrays can be used directly
// because their slots start out null.
template <typename T> T* allocateZeroed(unsigned int count, const char* what, const ClCharacterObj* character)
{
    void* block = ClMemory::allocate(count * sizeof(T), 16);
    if (!block)
    {
        ClDevConsole::printf("ClAIObj: {rERROR}: no level memory for the %s of %s; it has no AI\n", what,
                             character && character->mpObjName ? character->mpObjName : "a character");
        return nullptr;
    }
    std::memset(block, 0, count * sizeof(T));
    return static_cast<T*>(block);
}
} // namespace

ClAIObj::ClAIObj(ClCharacterObj* pCharacter) : mpCharacter(nullptr)
{
    // reset also clears the character pointer, so the pointer is stored only afterwards.
    reset();
    mpCharacter = pCharacter;
    if (auto* block = allocateZeroed<ClAiInputs>(1, "inputs", pCharacter))
    {
        mpInputs = new (block) ClAiInputs();
        // Inputs that failed to get their own storage are dropped, which makes setup return early
        // instead of running machines on them.
        if (!mpInputs->isAllocated())
        {
            mpInputs = nullptr;
        }
    }
    setup();
}

// Only forgets what the pointers refer to; nothing is freed or destroyed here.
void ClAIObj::reset()
{
    mBehaviorStackMachine.initialize();
    mpCharacter = nullptr;
    mpInputs = nullptr;
    mpObjective = nullptr;
    mpTetherObj = nullptr;
    mPaused = false;
    mCloseTetherDist = 0.0f;
    mFarTetherDist = 0.0f;
    mTetherAffectsTargeting = false;
    mpConversationTarget = nullptr;
    mConsiderTargetList.clear();
    mIgnoreTargetList.clear();
}

// Builds the machines from the character's asset collection: first the behavior machine from
// "ai_smt", then an action machine for each behavior state, then the chance tables. A failure in
// the behavior data ends setup, while a missing action asset only leaves that state's slot null.
void ClAIObj::setup()
{
    if (!mpCharacter || mpCharacter->mCollectionName == SYMBOL_NULL || !mpInputs)
    {
        return;
    }
    mBehaviorStackMachine.mpInputs = mpInputs;
    mBehaviorStackMachine.mpCharacterObj = mpCharacter;
    const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(mpCharacter->mCollectionName);
    ClBehaviorStateAsset* behaviors = collection ? collection->getAsset<ClBehaviorStateAsset>("ai_smt") : nullptr;
    ClBehaviorStackMachineData* data = behaviors ? behaviors->getData() : nullptr;
    if (!data)
    {
        ClDevConsole::printf("{rERROR}: Could not find an AI state machine for this character (%s)\n",
                             mpCharacter->mpObjName ? mpCharacter->mpObjName : "");
        return;
    }
    if (!mBehaviorStackMachine.setup(data, &ClBehaviorStackMachineData::behaviorInstanceAllocator))
    {
        return;
    }
    const unsigned int numStates = static_cast<unsigned int>(data->mNumStates);
    if (numStates == 0)
    {
        return;
    }
    // One slot for each behavior state, indexed by its position in the data. The zeroed slots
    // matter: a state skipped below must read as having no machine.
    mapActionStateMachines = allocateZeroed<ClActionStateMachine*>(numStates, "action machines", mpCharacter);
    if (!mapActionStateMachines)
    {
        // The behavior machine is already set up at this point, so it is initialized again rather
        // than left running without its action machines.
        mBehaviorStackMachine.initialize();
        return;
    }
    for (unsigned int i = 0; i < numStates; ++i)
    {
        const int type = data->getState(static_cast<int>(i))->mType.get();
        if (type == 0)
        {
            continue;
        }
        // The behavior type's name is also the name of its action asset, looked up in the same
        // collection as "ai_smt".
        const char* typeName = C::idToString(C::eBehaviorTypes, type);
        ClActionStateAsset* asset = typeName ? collection->getAsset<ClActionStateAsset>(typeName) : nullptr;
        ClActionStateMachineData* actions = asset ? asset->getData() : nullptr;
        if (!actions)
        {
            continue;
        }
        auto* block = allocateZeroed<ClActionStateMachine>(1, "action machine", mpCharacter);
        if (!block)
        {
            continue;
        }
        auto* machine = new (block) ClActionStateMachine();
        machine->initialize();
        machine->mpCharacterObj = mpCharacter;
        // The machine is stored only when its setup succeeds, so a non-null slot is a usable
        // machine. It gets the same input object as the behavior machine, so an input raised once
        // is seen by both levels.
        if (machine->setup(actions, &ClActionStateMachineData::actionInstanceAllocator))
        {
            machine->mpInputs = mpInputs;
            mapActionStateMachines[i] = machine;
        }
    }
    // The character starts on the first machine that exists. If state 0 has none and states 1 and
    // 2 do, it is the one of state 1.
    for (unsigned int i = 0; i < numStates; ++i)
    {
        if (mapActionStateMachines[i])
        {
            mpCharacter->mpCurActionStateMachine = mapActionStateMachines[i];
            break;
        }
    }
    using M = ClCharacterManager;
    const auto table = [this](M::TableType type)
    {
        const M::ClCharacterTableElement* element = M::getTables(mpCharacter, type);
        return element ? element->mpTable : nullptr;
    };
    // Block, evade and combat are arrays with one table for each behavior state; the link timeouts
    // are a single table. A missing element gives null, which the lookups answer with their "no
    // value" result.
    mapBlockTables = static_cast<ClAiTable**>(table(M::BLOCK_TABLE));
    mapEvadeTables = static_cast<ClAiTable**>(table(M::EVADE_TABLE));
    mapCombatTables = static_cast<ClAiTable**>(table(M::COMBAT_TABLE));
    mpLinkTimeoutTable = static_cast<const ClLinkTimeoutTable*>(table(M::LINKTIMEOUT_TABLE));
}

// The order matters: the script runs first and may change the objective or tether, tickCondition
// turns them into inputs, and tickDecision acts on those inputs. Under human control the script is
// not ticked, but the other two steps still run.
void ClAIObj::tick(float dt)
{
    if (mpScriptObj && mpCharacter && !mpCharacter->isHumanControlled())
    {
        mpScriptObj->tick(dt);
    }
    tickCondition(dt);
    tickDecision(dt);
}

void ClAIObj::frameInit(float)
{
    mBehaviorStackMachine.handleStateEnter();
}

// Raises inputs from the present state and clears none itself. Without a character there is
// nothing to raise them on.
void ClAIObj::tickCondition(float)
{
    ClCharacterObj* c = mpCharacter;
    if (!c)
    {
        return;
    }
    if (c->isHumanControlled())
    {
        c->setInput(sPlayerControl.get());
    }
    if (mpObjective)
    {
        c->setInput(sDoObjective.get());
        const int type = mpObjective->mType;
        // The type indexes saObjectiveInputs, so it is checked against the array's size. An
        // unknown type still raises the general objective input above.
        if (type >= 0 && type < ClObjectiveObj::OBJECTIVE_MAX)
        {
            c->setInput(saObjectiveInputs[type].get());
        }
        switch (type)
        {
        case ClObjectiveObj::OBJECTIVE_WALK_TO:
        case ClObjectiveObj::OBJECTIVE_RUN_TO:
            if (mpObjective->mUseNavMesh)
            {
                c->setInput(sObjectiveNav.get());
            }
            break;
        case ClObjectiveObj::OBJECTIVE_SIDESTEP:
            // Direction 0 raises the left input; for other values the absence of that input is the
            // signal.
            if (mpObjective->mDir == 0)
            {
                c->setInput(sObjectiveLeft.get());
            }
            break;
        case ClObjectiveObj::OBJECTIVE_SHOOT:
        case ClObjectiveObj::OBJECTIVE_SHOOT_THIS:
        case ClObjectiveObj::OBJECTIVE_ATTACK:
        case ClObjectiveObj::OBJECTIVE_ATTACK_THIS:
            // The attack inputs follow INP_ATTACK1 in order; an id outside the set is ignored.
            if (mpInputs)
            {
                // The attack type is an offset: 0 raises INP_ATTACK1 itself and 2 raises the id
                // two places after it. Reordering those inputs in the constants would change which
                // attack is asked for.
                mpInputs->setInput(static_cast<unsigned int>(sAttack1.get() + mpObjective->mAttackType), true);
            }
            break;
        default:
            break;
        }
    }
    if (mpTetherObj)
    {
        c->setInput(sHasTether.get());
        const ClVector3d& tether = mpTetherObj->mLocation.mPosition;
        const ClVector3d& me = c->mLocation.mPosition;
        // The rings are tested around the tether object, with the character as the point measured.
        setRingInputs(c, tether, mCloseTetherDist, sCloseTether.get(), mFarTetherDist, sFarTether.get());
        const float dx = tether.x - me.x;
        const float dy = tether.y - me.y;
        const ClMatrix& m = c->mLocation.mMatrix;
        // Forward and right are the negated rows 1 and 0 of the character's matrix, so dropping a
        // sign would swap front with rear or right with left.
        const ClVector3d forward = m.getRow1() * -1.0f;
        const ClVector3d right = m.getRow0() * -1.0f;
        const float f = forward.x * dx + forward.y * dy;
        const float s = right.x * dx + right.y * dy;
        // The larger component decides. With s = 3 and f = 1 the tether is to the right; with s =
        // 1 and f = -2 it is to the rear; with s = 1 and f = 2 it lies ahead and no direction
        // input is raised. A tie counts as front or rear.
        if (std::fabs(s) > std::fabs(f))
        {
            c->setInput(s > 0.0f ? sTetherRight.get() : sTetherLeft.get());
        }
        else if (f < 0.0f)
        {
            c->setInput(sTetherRear.get());
        }
    }
    if (mpConversationTarget)
    {
        c->setInput(sConversation.get());
    }
}

// Compares squared horizontal distances, which avoids a square root. The rings are independent:
// with distances 2 and 5, a character 1 away raises both inputs, one 3 away raises only the far
// one, and one exactly on a ring does not count as inside it.
void ClAIObj::setRingInputs(ClCharacterObj* character, const ClVector3d& centre, float closeDist, int closeInput,
                            float farDist, int farInput)
{
    const ClVector3d& me = character->mLocation.mPosition;
    const float dx = centre.x - me.x;
    const float dy = centre.y - me.y;
    const float r2 = dx * dx + dy * dy;
    if (r2 < closeDist * closeDist)
    {
        character->setInput(closeInput);
    }
    if (r2 < farDist * farDist)
    {
        character->setInput(farInput);
    }
}

void ClAIObj::tickDecision(float dt)
{
    // Targeting stops for a dead character, but its behavior machine goes on ticking below.
    if (mpCharacter && mpCharacter->mpTargeting && mpCharacter->isAlive())
    {
        mpCharacter->mpTargeting->tick(dt);
    }
    mBehaviorStackMachine.tick(dt);
    const ClActionStateMachine* actions = mpCharacter ? mpCharacter->mpCurActionStateMachine : nullptr;
    // An action state marked as mutex keeps the behavior from being evaluated until the action
    // machine leaves it. The link inputs override that, so a linked attack can interrupt either
    // side. mutex can be true only when a character exists, which is why the input tests need no
    // null check.
    const bool mutex = actions && actions->mpCurState && actions->mpCurState->mIsMutexState.get() != 0;
    if (!mutex || mpCharacter->isInputSet(sLinkAttack.get()) || mpCharacter->isInputSet(sLinkVictim.get()))
    {
        mBehaviorStackMachine.evaluate();
    }
}

// Resets the machine to the character's initial action state before making it current, so a
// behavior entered again doesn't resume an old action. A behavior without a machine sets the
// current machine to null, and tickDecision then sees no mutex state.
void ClAIObj::switchActionStateMachines(int behaviorStateIndex)
{
    ClActionStateMachine* machine = getActionStateMachine(behaviorStateIndex);
    if (machine)
    {
        machine->reset(mpCharacter ? mpCharacter->mpInitialActionState : nullptr);
    }
    if (mpCharacter)
    {
        mpCharacter->mpCurActionStateMachine = machine;
    }
}

// Gives null for an index outside the behavior data as well as for a state without a machine, so
// callers need just one test.
ClActionStateMachine* ClAIObj::getActionStateMachine(int behaviorStateIndex) const
{
    const ClStateMachineData* data = mBehaviorStackMachine.mpStateMachineData;
    return mapActionStateMachines && data && behaviorStateIndex >= 0 && behaviorStateIndex < data->mNumStates
               ? mapActionStateMachines[behaviorStateIndex]
               : nullptr;
}

// An empty stack reports 0, the same value setup skips as a state without a type.
int ClAIObj::getCurBehaviorType() const
{
    const ClStateData* top = mBehaviorStackMachine.getTop();
    return top ? top->mType.get() : 0;
}

// A null objective ends the present one. The pointer is stored before the event goes out, so a
// script handler that reads it finds the new value. Timer and counter restart on each call, even
// when the same objective is set again.
bool ClAIObj::setObjective(ClObjectiveObj* objective)
{
    mpObjective = objective;
    if (mpScriptObj)
    {
        mpScriptObj->handleAiEvent(objective ? "OnAiNewObjective" : "OnAiObjectiveDone");
    }
    mObjectiveTimer = 0.0f;
    mObjectiveCounter = 0;
    return true;
}

// Null removes the tether, since each use tests the pointer first. The far distance serves both
// the ring inputs and, when affectsTargeting is set, the limit in canTargetThisObj.
void ClAIObj::setTetherObj(const ClScriptObj* tether, float closeDist, float farDist, bool affectsTargeting)
{
    mpTetherObj = tether;
    mCloseTetherDist = closeDist;
    mFarTetherDist = farDist;
    mTetherAffectsTargeting = affectsTargeting;
}

void ClAIObj::prepForDestroy()
{
    // The script is told first, while the character and its header still exist. If its handler
    // takes the member out itself, the native removal below meets a character that is no longer in
    // the group.
    if (mpGroupScriptObj && mpGroupScriptObj->mpObjHeader && mpCharacter)
    {
        ClScript::handleEvent(mpGroupScriptObj->mpObjHeader, "RemoveMember", 1,
                              ClScriptParam(mpCharacter->mpObjHeader));
    }
    // A script that does not handle the event must not leave the group
    // holding a character that is going.
    if (mpGroupScriptObj && mpCharacter)
    {
        mpGroupScriptObj->removeMember(mpCharacter);
    }
}

// The current behavior state selects both the table and the action machine, that machine's current
// state gives the row, and iAction is the column. Anything missing or out of range gives -1, which
// the three checks below turn into a refusal.
int ClAIObj::tableValue(ClAiTable* const* tables, int iAction) const
{
    const ClStateData* behavior = mBehaviorStackMachine.mpCurState;
    if (!tables || !behavior)
    {
        return -1;
    }
    const int index = behavior->mStateIndex.get();
    const ClActionStateMachine* actions = getActionStateMachine(index);
    const ClAiTable* table = tables[index];
    if (!actions || !actions->mpCurState || !table)
    {
        return -1;
    }
    const int row = actions->mpCurState->mStateIndex.get();
    if (row < 0 || row >= table->mNumRows || iAction < 0 || iAction >= table->mNumCols)
    {
        return -1;
    }
    // Rows are stored one after another: with 4 columns, row 2 and action 3 read element 2 * 4 + 3
    // = 11.
    return table->mpData[row * table->mNumCols + iAction];
}

bool ClAIObj::checkBlockTable(int iAction)
{
    const int v = tableValue(mapBlockTables, iAction);
    // The value is a percentage: 30 passes when the random remainder is below 30, and 100 always
    // passes. No random number is drawn when the table has no value.
    return v >= 0 && QzRand() % 100 < v;
}

bool ClAIObj::checkEvadeTable(int iAction)
{
    const int v = tableValue(mapEvadeTables, iAction);
    return v >= 0 && QzRand() % 100 < v;
}

// Values from 1 to 100 are percentages, as in the other two checks. Above 100 the table hands the
// decision to the caller: 101 returns passed unchanged, while 100 returns true whatever passed is.
// Zero, like a missing value, refuses.
bool ClAIObj::checkCombatTable(int iAction, bool passed)
{
    const int v = tableValue(mapCombatTables, iAction);
    if (v <= 0)
    {
        return false;
    }
    return v > 100 ? passed : QzRand() % 100 < v;
}

// Reads the group's script data directly: a count word right after the object header, then one
// reference word for each member. Returns how many entries of members were written; entries past
// that number are left untouched.
int ClAIObj::getHeadshotGroupMembers(ClScriptObj* (&members)[scMaxHeadshotGroupMembers]) const
{
    const ClScriptObj* const group = mpHeadshotGroupObj;
    if (!group || !group->mpObjHeader)
    {
        return 0;
    }
    const int dataRef = ClScript::ptrToRef(group->mpObjHeader) + static_cast<int>(sizeof(ClObjHeader));
    const auto* countWord = static_cast<const QzBE<int32_t>*>(ClScript::refToPtr(dataRef));
    int count = countWord ? countWord->get() : 0;
    if (count < 0)
    {
        ClDevConsole::printf("ClAIObj: {rERROR}: headshot group of %d members refused\n", count);
        return 0;
    }
    // The caller's array has a fixed size, so a larger count is cut down before the loop writes
    // into it.
    if (count > scMaxHeadshotGroupMembers)
    {
        ClDevConsole::printf("ClAIObj: {rERROR}: headshot group of %d members, the first %d read\n", count,
                             scMaxHeadshotGroupMembers);
        count = scMaxHeadshotGroupMembers;
    }
    for (int i = 0; i < count; ++i)
    {
        // The count takes the first word, which shifts members by one: member 0 is at offset 4 and
        // member 2 at offset 12.
        const auto* word = static_cast<const QzBE<int32_t>*>(ClScript::refToPtr(dataRef + 4 * (i + 1)));
        if (!word)
        {
            ClDevConsole::printf("ClAIObj: {rERROR}: headshot group runs past the script image\n");
            return i;
        }
        const ClObjHeader* const header = ClScript::refToHeader(word->get());
        // A member whose reference gives no header is kept as null so that positions match the
        // script's; callers have to test each entry.
        members[i] = header ? ClScript::getNativeObject(header) : nullptr;
    }
    return count;
}

// Finds the row by its id, then reads the column from the parallel data array. With 2 columns, a
// match at row 3 and column 1 reads element 7. The first matching row wins, and -1.0 stands for no
// table, no such column or no such id.
float ClAIObj::getLinkTimeout(int id, int column) const
{
    const ClLinkTimeoutTable* table = mpLinkTimeoutTable;
    if (!table || column < 0 || column >= table->mNumCols)
    {
        return -1.0f;
    }
    for (int row = 0; row < table->mNumRows; ++row)
    {
        if (table->mpRowLookup[row] == static_cast<unsigned int>(id))
        {
            return table->mpRowData[row * table->mNumCols + column];
        }
    }
    return -1.0f;
}

// Applies the filters in turn, and the first that objects refuses the target. The lists hold
// script headers, so an object that is not a script object skips them and meets only the tether
// and character rules.
bool ClAIObj::canTargetThisObj(const ClAttributeObj* pObj) const
{
    if (!pObj)
    {
        return false;
    }
    if (pObj->isKindOf(&ClScriptObj::msRTTI))
    {
        const ClObjHeader* header = static_cast<const ClScriptObj*>(pObj)->mpObjHeader;
        // Tested before the consider list, so an object on both lists is refused.
        if (mIgnoreTargetList.contains(header))
        {
            return false;
        }
        // An empty consider list means no restriction; with one entry or more it becomes the
        // complete set of allowed script objects.
        if (mConsiderTargetList.mNumTargets > 0 && !mConsiderTargetList.contains(header))
        {
            return false;
        }
    }
    if (mpTetherObj && mTetherAffectsTargeting)
    {
        const ClVector3d d = mpTetherObj->mLocation.mPosition - pObj->mLocation.mPosition;
        // Measured from the tether to the target, not from the character, and with height
        // included, unlike the ring inputs. With a far distance of 10, an offset of (6, 0, 8)
        // gives 100 and is still allowed.
        if (d.x * d.x + d.y * d.y + d.z * d.z > mFarTetherDist * mFarTetherDist)
        {
            return false;
        }
    }
    // A playable character run by the AI leaves capturable objects and sprite parts alone; under
    // human control the same character may target them.
    if (mpCharacter && mpCharacter->isPlayable() && !mpCharacter->isHumanControlled() &&
        (pObj->isKindOf(&ClCapturableObj::msRTTI) || pObj->isKindOf(&ClSpriteSubObj::msRTTI)))
    {
        return false;
    }
    return true;
}

// For both lists at once, the result is true when at least one of them accepted the entry.
bool ClAIObj::addToTargetList(ClObjHeader* pObjHeader, AiTargetListType type)
{
    bool added = false;
    if (type == TARGET_LIST_TYPE_CONSIDER || type == TARGET_LIST_TYPE_ALL)
    {
        added = mConsiderTargetList.add(pObjHeader);
    }
    if (type == TARGET_LIST_TYPE_IGNORE || type == TARGET_LIST_TYPE_ALL)
    {
        // add stands on the left of the || on purpose: the other way round, a success on the
        // consider list would skip adding to the ignore list.
        added = mIgnoreTargetList.add(pObjHeader) || added;
    }
    return added;
}

void ClAIObj::removeFromTargetList(ClObjHeader* pObjHeader, AiTargetListType type)
{
    if (type == TARGET_LIST_TYPE_CONSIDER || type == TARGET_LIST_TYPE_ALL)
    {
        mConsiderTargetList.remove(pObjHeader);
    }
    if (type == TARGET_LIST_TYPE_IGNORE || type == TARGET_LIST_TYPE_ALL)
    {
        mIgnoreTargetList.remove(pObjHeader);
    }
}

void ClAIObj::clearTargetList(AiTargetListType type)
{
    if (type == TARGET_LIST_TYPE_CONSIDER || type == TARGET_LIST_TYPE_ALL)
    {
        mConsiderTargetList.clear();
    }
    if (type == TARGET_LIST_TYPE_IGNORE || type == TARGET_LIST_TYPE_ALL)
    {
        mIgnoreTargetList.clear();
    }
}

bool ClAIObj::isInTargetList(AiTargetListType type, const ClObjHeader* pObjHeader) const
{
    switch (type)
    {
    case TARGET_LIST_TYPE_CONSIDER:
        return mConsiderTargetList.contains(pObjHeader);
    case TARGET_LIST_TYPE_IGNORE:
        return mIgnoreTargetList.contains(pObjHeader);
    case TARGET_LIST_TYPE_ALL:
        // For both lists, membership in either one is enough.
        return mConsiderTargetList.contains(pObjHeader) || mIgnoreTargetList.contains(pObjHeader);
    default:
        return false;
    }
}

int ClAIObj::getNumTargetListEntries(AiTargetListType type) const
{
    switch (type)
    {
    case TARGET_LIST_TYPE_CONSIDER:
    // Asking for all counts the consider list alone. getTargetListEntry makes the same choice, so
    // a loop over this count reads matching entries; the ignore list must be asked for by its own
    // type.
    case TARGET_LIST_TYPE_ALL:
        return mConsiderTargetList.mNumTargets;
    case TARGET_LIST_TYPE_IGNORE:
        return mIgnoreTargetList.mNumTargets;
    default:
        return 0;
    }
}

ClObjHeader* ClAIObj::getTargetListEntry(AiTargetListType type, int index) const
{
    const ClTargetList<scMaxTargets>* list = nullptr;
    if (type == TARGET_LIST_TYPE_CONSIDER || type == TARGET_LIST_TYPE_ALL)
    {
        list = &mConsiderTargetList;
    }
    else if (type == TARGET_LIST_TYPE_IGNORE)
    {
        list = &mIgnoreTargetList;
    }
    // An unknown type or an index outside the filled part gives null, so slots past mNumTargets
    // are never handed out.
    return list && index >= 0 && index < list->mNumTargets ? list->maTargets[index] : nullptr;
}
