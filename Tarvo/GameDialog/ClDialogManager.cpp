/*
 * Runs one conversation at a time over nodes made from the conversation table. activate asks the
 * head nodes which of them accepts the character, takes the first real node from it and opens the
 * widget and camera. From then on tick drives everything through status bits: a node asks to move
 * on, the next tick runs its logic, and an ending is marked in one tick and carried out in a later
 * one. Script events go to the trigger object, so they are sent before deactivate clears it.
 */
#include "Tarvo/GameDialog/ClDialogManager.h"

#include <cstring>
#include <new>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameDialog/ClDialogBranchLogicNode.h"
#include "Tarvo/GameDialog/ClDialogDecisionNode.h"
#include "Tarvo/GameDialog/ClDialogStartLogicNode.h"
#include "Tarvo/GameDialog/ClDialogStringTableNode.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameUI2/ClDialogWidget.h"

namespace
{
constexpr float scPi = 3.14159265f;

// The numbers are compared with the record's myType, so they must stay in step with the
// conversation table.
enum eNodeType
{
    TYPE_BRANCH = 0,
    TYPE_DECISION = 1,
    TYPE_START = 2,
    TYPE_STRING = 3
};

ClAiConstantId sTakeDamage{ClAiConstants::eBehaviorTypes, "BEHAVIOR_TAKE_DAMAGE"};
ClAiConstantId sInputIO{ClAiConstants::eInputs, "INP_IO"};
ClAiConstantId sInputSpeak{ClAiConstants::eInputs, "INP_CONVERSATION_SPEAK"};
ClAiConstantId sInputSpeakShort{ClAiConstants::eInputs, "INP_CONVERSATION_SPEAK_SHORT"};

// Constructs the node in memory from ClMemory. A failed allocation gives null, which build
// reports.
template <typename T> InDialogNode* makeNode()
{
    void* memory = ClMemory::allocate(sizeof(T), alignof(T));
    return memory ? new (memory) T() : nullptr;
}

InDialogNode* makeNode(int type)
{
    switch (type)
    {
    case TYPE_BRANCH:
        return makeNode<ClDialogBranchLogicNode>();
    case TYPE_DECISION:
        return makeNode<ClDialogDecisionNode>();
    case TYPE_START:
        return makeNode<ClDialogStartLogicNode>();
    case TYPE_STRING:
        return makeNode<ClDialogStringTableNode>();
    default:
        return nullptr;
    }
}

// The playable characters: the characters the players bind.
template <typename F> void forEachPlayerCharacter(F&& f)
{
    const unsigned int players = QzPlayerManagement::getMaxPlayers();
    // Player numbers start at 1, so the upper bound is included. Players without a character, or
    // with an object of another kind, are passed over.
    for (unsigned int i = 1; i <= players; ++i)
    {
        const ClPlayer* player = QzPlayerManagement::findPlayer(i);
        if (ClCharacterObj* character = player ? ClCharacterObj::dynamicCast(player->getCharacter()) : nullptr)
        {
            f(*character);
        }
    }
}

void setPlayableAlpha(bool adjust)
{
    forEachPlayerCharacter(
        [adjust](ClCharacterObj& character)
        {
            if (ClDrawAttrib* draw = static_cast<ClDrawAttrib*>(character.findAttribute(eAttribDraw)))
            {
                draw->enableAlphaAdjust(adjust);
                // Switching the adjustment off also makes the character opaque, as it may be half
                // faded at that moment. Switching it on again leaves the alpha alone.
                if (!adjust)
                {
                    draw->mState.setAlpha(1.0f);
                }
            }
        });
}
} // namespace

// The two camera places mirror each other: x and the turn change sign, y and z are the same.
ClDialogManager::ClDialogManager()
    : mStatus(QzDialogManagement::DSTATUS_NULL), mvRightPos(1.4f, -8.3f, 3.5f), mvLeftPos(-1.4f, -8.3f, 3.5f),
      mfRightZRot(65.0f), mfLeftZRot(-65.0f), mpActiveNode(nullptr), mWidgetName("dialog"), mpNodeList(nullptr),
      mpHeadNodeList(nullptr), mpTriggerScriptObj(nullptr), mpNpcScriptObj(nullptr), mSfxHandle(0),
      mSelectedIndex(mcSEL_NONE), mbUseDefaultCamera(true), mbDefaultCameraActive(false), mbFilterSpriteCapture(false)
{
}

// Kept apart from the conversation state because activate reads mbUseDefaultCamera without setting
// it: a choice made beforehand lasts for one conversation. Failed activations and deactivate
// restore the defaults so that it does not carry over to the next.
void ClDialogManager::resetModeFlags()
{
    mbUseDefaultCamera = true;
    mbDefaultCameraActive = false;
    mbFilterSpriteCapture = false;
}

void ClDialogManager::resetConversationState()
{
    stopActiveDialogCue();
    mStatus = QzDialogManagement::DSTATUS_NULL;
    mpActiveNode = nullptr;
    mpTriggerScriptObj = nullptr;
    mpNpcScriptObj = nullptr;
    mSelectedIndex = mcSEL_NONE;
}

void ClDialogManager::build()
{
    const ClConversationDB& db = ClConversationDB::instance();
    const uint32_t count = db.getRecordCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        const ClConversationRecord* record = db.getRecordByIndex(static_cast<int>(i));
        if (!record)
        {
            continue;
        }
        InDialogNode* node = makeNode(record->myType);
        if (node)
        {
            node->buildFromRecord(record);
        }
        else if (record->myType >= TYPE_BRANCH && record->myType <= TYPE_STRING)
        {
            ClDevConsole::printf("ClDialogManager: {rERROR}: no memory for conversation node %d\n", record->myID);
        }
    }
    // A second pass, once every record has its node, so that getByID can find any registered node
    // whatever the order of the records.
    for (ClNodeCell* cell = mpNodeList; cell; cell = cell->mpNext)
    {
        cell->mpNode->onPostBuild();
    }
    mDialogCamera.buildFromRecord(ClCameraDB::instance().getRecordByName("DialogCamera"));
}

void ClDialogManager::reset()
{
    // Ends the conversation while the nodes are still listed. The lists are then only forgotten:
    // nodes and cells are not destroyed or freed here.
    deactivate();
    mpNodeList = nullptr;
    mpHeadNodeList = nullptr;
}

void ClDialogManager::addCell(ClNodeCell* cell, InDialogNode* node)
{
    cell->mpNode = node;
    // New cells go to the front, so searches meet the node registered last first.
    cell->mpNext = mpNodeList;
    mpNodeList = cell;
}

void ClDialogManager::registerNode(InDialogNode* node)
{
    ClNodeCell* cell = static_cast<ClNodeCell*>(ClMemory::allocate(sizeof(ClNodeCell), 16));
    if (!node || !cell)
    {
        return;
    }
    addCell(cell, node);
}

void ClDialogManager::registerHeadNode(InDialogNode* node)
{
    ClHeadCell* cell = static_cast<ClHeadCell*>(ClMemory::allocate(sizeof(ClHeadCell), 16));
    if (!node || !cell)
    {
        return;
    }
    // The head cell contains an ordinary cell, so one allocation puts the node on both lists:
    // getByID finds it like any other, and getDialog walks the separate mpNextHead chain.
    addCell(&cell->mCell, node);
    cell->mpNextHead = mpHeadNodeList;
    mpHeadNodeList = cell;
}

InDialogNode* ClDialogManager::getByID(uint32_t id) const
{
    // An id of 0 stands for no node and ends the search before it begins.
    for (const ClNodeCell* cell = mpNodeList; id != 0 && cell; cell = cell->mpNext)
    {
        if (cell->mpNode->mID == id)
        {
            return cell->mpNode;
        }
    }
    return nullptr;
}

InDialogNode* ClDialogManager::getDialog(ClScriptObj* npc) const
{
    for (const ClHeadCell* head = mpHeadNodeList; head; head = head->mpNextHead)
    {
        // Heads are asked in turn and the first to accept wins; those after it are not asked. As
        // cells are added at the front, the head registered last has precedence.
        if (head->mCell.mpNode->onInitialize(npc))
        {
            return head->mCell.mpNode;
        }
    }
    return nullptr;
}

ClDialogWidget* ClDialogManager::getWidget() const
{
    // Looked up by name at each use and not kept. The result can be null, and every caller here
    // checks for that.
    return QzHudManagement::getNamedElement<ClDialogWidget>(mWidgetName);
}

ClCharacterObj* ClDialogManager::getNpcCharacter() const
{
    return mpNpcScriptObj && mpNpcScriptObj->isKindOf(&ClCharacterObj::msRTTI)
               ? static_cast<ClCharacterObj*>(mpNpcScriptObj)
               : nullptr;
}

bool ClDialogManager::activate(ClScriptObj* trigger, ClScriptObj* npc)
{
    InDialogNode* start = getDialog(npc);
    if (!start)
    {
        resetModeFlags();
        return false;
    }
    resetConversationState();
    // The start node only chooses: what its logic returns becomes the active node, and null means
    // that there is nothing to say.
    mpActiveNode = start->updateLogic();
    if (!mpActiveNode)
    {
        resetModeFlags();
        return false;
    }
    ClDialogWidget* widget = getWidget();
    // Without the widget no line could be shown, so the node just chosen is dropped and the
    // conversation does not open.
    if (!widget)
    {
        mpActiveNode = nullptr;
        resetModeFlags();
        return false;
    }
    widget->onActivateDialog();
    widget->setString(ClUtf8Ptr(""));
    // Assigned, not added, and so it must come before the node's onActivate: showing a string or
    // options sets further status bits, which a later assignment would wipe. The widget is opened
    // and emptied first for the same reason, since the node may write its text there.
    mStatus = QzDialogManagement::DSTATUS_CONV_OPEN;
    if (start->getAttribs() & ClDialogStartLogicNode::scAttribPlayerSwitch)
    {
        mStatus |= QzDialogManagement::DSTATUS_PLAYER_SWITCH;
    }
    mpActiveNode->onActivate();
    mpTriggerScriptObj = trigger;
    ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
    if (npc && npc->isKindOf(&ClCharacterObj::msRTTI))
    {
        mpNpcScriptObj = npc;
        if (player && player->mpAI)
        {
            player->mpAI->mpConversationTarget = npc;
            ClVector3d target(0.0f, 0.0f, 0.0f);
            const ClAttributeObj* targetObject = nullptr;
            // The player turns only when a place to face is found; otherwise the heading stays.
            if (ClAI::calcTargetPos(player, QzMakeSymbol("NAV_CONVERSATION"), target, &targetObject, nullptr))
            {
                player->setHeading(ClMathUtil::computeHeading(player->mLocation.mPosition, target));
            }
        }
    }
    if (player)
    {
        for (ClWeaponObj* weapon : player->mpWeapon)
        {
            if (weapon)
            {
                weapon->deactivate();
            }
        }
    }
    // Comes after the player has been turned, because the camera places are tested and set
    // relative to the player.
    if (mbUseDefaultCamera)
    {
        activateDialogCamera();
    }
    return true;
}

void ClDialogManager::deactivate()
{
    ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
    if (player && player->mpAI)
    {
        player->mpAI->mpConversationTarget = nullptr;
    }
    // Must come before resetModeFlags, which clears the flag that tells whether the dialog camera
    // is still pushed.
    deactivateDialogCamera();
    if (ClDialogWidget* widget = getWidget())
    {
        widget->onDeactivateDialog();
    }
    resetModeFlags();
    resetConversationState();
}

void ClDialogManager::sendEvent(const char* name) const
{
    // Without a trigger, or when it has no object header, the event is dropped.
    if (mpTriggerScriptObj && mpTriggerScriptObj->mpObjHeader)
    {
        ClScript::handleEvent(mpTriggerScriptObj->mpObjHeader, name);
    }
}

void ClDialogManager::tick(float)
{
    using S = QzDialogManagement;
    // Tested before closing, so an aborted conversation reports only the abort: no option, player
    // switch or closed event follows.
    if (mStatus & S::DSTATUS_CONV_ABORTED)
    {
        mStatus &= ~uint32_t(S::DSTATUS_CONV_ABORTED | S::DSTATUS_CONV_OPEN);
        sendEvent("onConversationAborted");
        deactivate();
        return;
    }
    if (mStatus & S::DSTATUS_CONV_CLOSING)
    {
        mStatus &= ~uint32_t(S::DSTATUS_CONV_CLOSING | S::DSTATUS_CONV_OPEN);
        // The order for the script is option, player switch, closed. All three need the trigger
        // and the status bits, so deactivate comes last.
        if ((mStatus & S::DSTATUS_OPTION_SELECTED) && mpTriggerScriptObj && mpTriggerScriptObj->mpObjHeader)
        {
            ClScript::handleEvent(mpTriggerScriptObj->mpObjHeader, "onConversationOptionFired", 1,
                                  ClScriptParam(mSelectedIndex));
        }
        if (mStatus & S::DSTATUS_PLAYER_SWITCH)
        {
            sendEvent("onConversationPlayerSwitch");
        }
        sendEvent("onConversationClosed");
        deactivate();
        return;
    }
    if (!(mStatus & S::DSTATUS_CONV_OPEN) || !mpActiveNode)
    {
        return;
    }
    // A speaker who is being hurt ends the conversation. Without the constants
    // the behaviour is not known, and nothing aborts.
    const int takeDamage = sTakeDamage.get();
    const ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
    const ClCharacterObj* npc = getNpcCharacter();
    if (takeDamage != 0 &&
        ((player && player->getCurBehaviorType() == takeDamage) || (npc && npc->getCurBehaviorType() == takeDamage)))
    {
        mStatus |= S::DSTATUS_CONV_ABORTED;
        // The camera goes back at once, while the events wait for the next tick. The later
        // deactivate calls this again, which does nothing because the camera is no longer marked
        // active.
        deactivateDialogCamera();
        if (ClDialogWidget* widget = getWidget())
        {
            widget->onAbortDialog();
        }
        return;
    }
    if (mStatus & S::DSTATUS_UPDATE_LOGIC)
    {
        // Cleared before the logic runs, so one request moves the conversation on at most one
        // node.
        mStatus &= ~uint32_t(S::DSTATUS_UPDATE_LOGIC);
        InDialogNode* next = mpActiveNode->updateLogic();
        // No next node ends the conversation. Camera and widget are dismissed now, and the closing
        // branch above sends the events at the next tick.
        if (!next)
        {
            mStatus |= S::DSTATUS_CONV_CLOSING;
            deactivateDialogCamera();
            if (ClDialogWidget* widget = getWidget())
            {
                widget->onDeactivateDialog();
            }
            return;
        }
        // A node that returns itself stays active without a second onActivate, so its line does
        // not start over.
        if (next != mpActiveNode)
        {
            mpActiveNode = next;
            mpActiveNode->onActivate();
        }
    }
    // The display is updated before the flag is read, so a node that flags itself there, as the
    // branch node does, has its logic run at the next tick. Clearing the flag afterwards makes
    // each request count once, including one set by input between ticks.
    mpActiveNode->updateDisplay();
    if (mpActiveNode->getStatus())
    {
        mStatus |= S::DSTATUS_UPDATE_LOGIC;
    }
    mpActiveNode->clearUpdatedFlag();
}

bool ClDialogManager::flagActiveDialogInputUpdate()
{
    // With no active node nothing is flagged and the player gets no input; the result tells the
    // caller so.
    if (!mpActiveNode)
    {
        return false;
    }
    mpActiveNode->setUpdatedFlag();
    if (ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter())
    {
        player->setInput(sInputIO.get());
    }
    return true;
}

void ClDialogManager::setActiveDialogString(SYMBOL id)
{
    if (ClDialogWidget* widget = getWidget())
    {
        widget->setString(id);
    }
    const char* text = QzStringRegistry::get(id);
    // The bounded count stops at the limit, so long texts are not read to their end. A text of
    // exactly scShortLineLength bytes is not short, and a missing text counts as not short.
    // triggerDialogAnim reads the bit, so the string has to be set before the animation is
    // triggered.
    if (text && strnlen(text, scShortLineLength) < scShortLineLength)
    {
        mStatus |= QzDialogManagement::DSTATUS_CONV_SHORTLINE;
    }
    else
    {
        mStatus &= ~uint32_t(QzDialogManagement::DSTATUS_CONV_SHORTLINE);
    }
}

void ClDialogManager::playActiveDialogCue(int bank, int cue)
{
    // -1 for either number means no cue. The test comes before the stop, so such a call leaves a
    // cue that is already playing alone.
    if (bank == -1 || cue == -1)
    {
        return;
    }
    stopActiveDialogCue();
    ClAudio::ClCueParameters params{};
    params.mBankID = bank;
    params.mCueID = cue;
    params.mIs3D = false;
    const int handle = ClAudio::allocateCue(params);
    if (handle)
    {
        ClAudio::keyOnCue(handle);
        mSfxHandle = handle;
    }
}

void ClDialogManager::stopActiveDialogCue()
{
    if (mSfxHandle)
    {
        ClAudio::keyOffCue(mSfxHandle);
        ClAudio::freeCue(mSfxHandle);
    }
}

void ClDialogManager::triggerDialogAnim(QzDialogManagement::DIALOG_SPEAKER speaker)
{
    // Any speaker other than the NPC means the player. An NPC that is not a character gives null
    // and nothing is animated.
    ClCharacterObj* target = speaker == QzDialogManagement::DSPEAKER_NPC
                                 ? getNpcCharacter()
                                 : ClCharacterManager::getFirstHumanControlledCharacter();
    if (!target)
    {
        return;
    }
    target->setInput(sInputSpeak.get());
    // A short line gets this input in addition to the general one, not in its place.
    if (mStatus & QzDialogManagement::DSTATUS_CONV_SHORTLINE)
    {
        target->setInput(sInputSpeakShort.get());
    }
}

void ClDialogManager::showDialogOptionsWidget(ClDB::ClArray<const char*>* options)
{
    if (ClDialogWidget* widget = getWidget())
    {
        widget->setStringTable(options);
        widget->showOptionsWidget();
    }
    // Set when the options appear, not when one is picked. It makes the closing tick report
    // mSelectedIndex, which is mcSEL_NONE until a choice is stored.
    mStatus |= QzDialogManagement::DSTATUS_OPTION_SELECTED;
}

void ClDialogManager::hideDialogOptionsWidget()
{
    if (ClDialogWidget* widget = getWidget())
    {
        widget->hideOptionsWidget();
    }
    // Once the options are hidden, closing the conversation no longer fires the option event.
    mStatus &= ~uint32_t(QzDialogManagement::DSTATUS_OPTION_SELECTED);
}

// Sweeps an ellipsoid of radius 0.75 from a point above the player to the wanted camera place and
// reports whether the way is free. Without a player the place counts as blocked, so the dialog
// camera is not used.
bool ClDialogManager::isCameraPositionClear(const ClVector3d& offset, float zRotationDegrees) const
{
    const ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
    if (!player)
    {
        return false;
    }
    ClMatrix frame = player->mLocation.mMatrix;
    // The two turns add up: 65 degrees gives 245 in all, and -65 gives 115.
    frame.rotateZLocal(scPi);
    frame.rotateZLocal(zRotationDegrees * scPi / 180.0f);
    const ClVector3d& at = player->mLocation.mPosition;
    ClCollisionArg arg;
    // The sweep starts straight above the player, raised by the offset's z: for a player at z 10
    // and an offset of 3.5, at 13.5.
    arg.setSegment(ClVector3d(at.x, at.y, at.z + offset.z), frame.transform4x3(offset));
    arg.mRadius = 0.75f;
    arg.mRadiusXY = 0.75f;
    arg.mRadiusZ = 0.75f;
    arg.mSectorIndex = player->mSectorIndex;
    arg.mObjectInclusionMask = 0xFFFFFFFFu;
    arg.mObjectExclusionMask = 7;
    arg.mExclusionFlagMask = 2;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    return !ClCollisionManager::smManager.isSweptEllipsoidCollisionAll(arg);
}

void ClDialogManager::activateDialogCamera()
{
    mbDefaultCameraActive = false;
    if (ClCamComponent_RelativePositionFixedOffset* relative =
            mDialogCamera.getCamComponent<ClCamComponent_RelativePositionFixedOffset>(
                QzMakeSymbol(ClCamComponent_RelativePositionFixedOffset::scName)))
    {
        const ClVector3d* positions[2] = {&mvRightPos, &mvLeftPos};
        const float angles[2] = {mfRightZRot, mfLeftZRot};
        // The right place is tried first and the left one only when the right is blocked. If both
        // are blocked the flag stays false, nothing is pushed, and the conversation goes on with
        // the camera as it was.
        for (int i = 0; i < 2 && !mbDefaultCameraActive; ++i)
        {
            if (isCameraPositionClear(*positions[i], angles[i]))
            {
                mbDefaultCameraActive = true;
                relative->setLocalOffsetPosition(*positions[i]);
                // The angles are kept in degrees and the component is given radians: 65 becomes
                // about 1.134.
                relative->setLocalRotation(ClVector3d(0.0f, 0.0f, angles[i] * scPi / 180.0f));
            }
        }
    }
    if (ClCamComponent_CameraSettings* settings = mDialogCamera.getCamComponent<ClCamComponent_CameraSettings>(
            QzMakeSymbol(ClCamComponent_CameraSettings::scName)))
    {
        settings->mFOV = scDialogFieldOfView;
    }
    if (!mbDefaultCameraActive)
    {
        return;
    }
    // The same camera stack is pushed for every conversation, so a link left from an earlier push
    // is cleared first.
    mDialogCamera.mpPrevStack = nullptr;
    mDialogCamera.setCameraSubjectOnComponents(ClCharacterManager::getFirstHumanControlledCharacter());
    setPlayableAlpha(false);
    ClCameraMgr::getGameCamera()->pushComponentStack(&mDialogCamera);
}

void ClDialogManager::deactivateDialogCamera()
{
    // tick and deactivate can both get here for one conversation. The flag makes each push match a
    // single pop and leaves the camera alone if none was pushed.
    if (!mbDefaultCameraActive)
    {
        return;
    }
    mbDefaultCameraActive = false;
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    camera->popComponentStack(&mDialogCamera, false);
    camera->mbSectorUpdated = true;
    // The game camera is advanced by a tenth of a second right after the pop instead of waiting
    // for its next regular tick. Fading of the player characters is handed back only after that.
    camera->tick(0.1f);
    setPlayableAlpha(true);
}
