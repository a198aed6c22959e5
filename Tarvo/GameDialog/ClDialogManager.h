#pragma once
#include <cstdint>

#include "QzMath/ClHashedString.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"

class ClCharacterObj;
class ClDialogWidget;
class ClScriptObj;
class InDialogNode;

// Runs the one open conversation: the node graph of every conversation of the
// level, the dialog box, the dialog camera beside the player, the speakers'
// animation and the script events that tell how a conversation ended.
class ClDialogManager
{
public:
    static constexpr int mcSEL_NONE = -1;
    // Lines shorter than this are short lines.
    static constexpr unsigned int scShortLineLength = 10;
    static constexpr float scDialogFieldOfView = 30.0f;

    ClDialogManager();

    void build();
    void reset();
    void tick(float dt);
    bool activate(ClScriptObj* trigger, ClScriptObj* npc);
    void deactivate();
    bool flagActiveDialogInputUpdate();

    void registerNode(InDialogNode* node);
    void registerHeadNode(InDialogNode* node);
    InDialogNode* getByID(uint32_t id) const;
    // The newest start node that applies to the NPC.
    InDialogNode* getDialog(ClScriptObj* npc) const;

    void setActiveDialogString(SYMBOL id);
    void playActiveDialogCue(int bank, int cue);
    void stopActiveDialogCue();
    void triggerDialogAnim(QzDialogManagement::DIALOG_SPEAKER speaker);
    void showDialogOptionsWidget(ClDB::ClArray<const char*>* options);
    void hideDialogOptionsWidget();

    void activateDialogCamera();
    void deactivateDialogCamera();
    bool isCameraPositionClear(const ClVector3d& offset, float zRotationDegrees) const;

    ClDialogWidget* getWidget() const;
    ClCharacterObj* getNpcCharacter() const;

    struct ClNodeCell
    {
        InDialogNode* mpNode;
        ClNodeCell* mpNext;
    };
    struct ClHeadCell
    {
        ClNodeCell mCell;
        ClHeadCell* mpNextHead;
    };

    uint32_t mStatus;
    ClCamComponentStack mDialogCamera;
    ClVector3d mvRightPos;
    ClVector3d mvLeftPos;
    float mfRightZRot;
    float mfLeftZRot;
    InDialogNode* mpActiveNode;
    ClHashedString mWidgetName;
    ClNodeCell* mpNodeList;
    ClHeadCell* mpHeadNodeList;
    ClScriptObj* mpTriggerScriptObj;
    ClScriptObj* mpNpcScriptObj;
    int mSfxHandle;
    int mSelectedIndex;
    bool mbUseDefaultCamera;
    bool mbDefaultCameraActive;
    bool mbFilterSpriteCapture;

private:
    void resetModeFlags();
    void resetConversationState();
    void sendEvent(const char* name) const;
    void addCell(ClNodeCell* cell, InDialogNode* node);
};
