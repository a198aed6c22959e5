#pragma once

#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClDB.h"

class ClDialogManager;
class ClScriptObj;
class InDialogNode;

// The conversations of a level, through the one dialog manager. Every call
// does nothing, or answers false, 0 or null, before the first initialize.
class QzDialogManagement
{
public:
    enum DIALOG_STATUS
    {
        DSTATUS_NULL = 0,
        DSTATUS_PLAYER_SWITCH = 0x1,
        DSTATUS_UPDATE_LOGIC = 0x100,
        DSTATUS_OPTION_SELECTED = 0x200,
        DSTATUS_CONV_OPEN = 0x400,
        DSTATUS_CONV_CLOSING = 0x800,
        DSTATUS_CONV_SHORTLINE = 0x1000,
        DSTATUS_CONV_ABORTED = 0x2000
    };
    enum DIALOG_SPEAKER
    {
        DSPEAKER_PLAYER = 0,
        DSPEAKER_NPC = 1
    };

    // Level initialisation: makes the manager on the first call.
    static void initialize();
    // After a level loaded: builds the conversation graphs and the dialog camera.
    static void postLoadInit();
    // Before loading and when unloading: closes a conversation and drops the graphs.
    static void reset();
    static void tick(float dt, float missionDt);

    // Refused while HUD input is locked.
    static bool activate(ClScriptObj* trigger, ClScriptObj* npc);
    static void deactivate();
    static bool isActivated();
    // The player confirmed a line or picked an option; false without a conversation.
    static bool flagActiveDialogInputUpdate();
    static void setSelectedStringIndex(int index);
    static void enableDefaultCamera(bool enable);
    static void enableSpriteCaptureFilter(bool enable);
    static bool isUsingSpriteCaptureFilter();

    // For the nodes.
    static void registerNode(InDialogNode* node);
    static void registerHeadNode(InDialogNode* node);
    // The newest node of that id; null for id 0.
    static InDialogNode* getByID(unsigned int id);
    static void setActiveDialogString(SYMBOL id);
    static void playActiveDialogCue(int bank, int cue);
    static void triggerDialogAnim(DIALOG_SPEAKER speaker);
    static void showDialogOptionsWidget(ClDB::ClArray<const char*>* options);
    static void hideDialogOptionsWidget();

    // Null before the first initialize.
    static ClDialogManager* getManager();
};
