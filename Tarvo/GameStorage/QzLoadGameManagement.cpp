/*
 * Sets up the storage flows and routes input, write requests and frame ticks to them. initialize
 * installs the callbacks, write validators, result listener and dialogs; after that, tick queues
 * waiting writes and starts the processor at the head of the queue, while handleUiEvent passes
 * dialog answers to that same processor. The write validators hand their requests to one writer
 * each, and autosave requests go to the autosave manager, which tick drives before it reads the
 * queue. The dialogs are shared by name, so an answer belongs to whichever processor is current
 * when it arrives.
 */
#include "Tarvo/GameStorage/QzLoadGameManagement.h"

#include <initializer_list>
#include <strings.h>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/MachineConfiguration/Impl/ClVideoConfiguration_Base.h"
#include "QzMachine/MachineConfiguration/Impl_WII/ClHardwareConfiguration_WII.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMachine/MachineProfile/Impl/ClProfileStore.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/GameStorage/ClAutoSave.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/GameStorage/ClLoadGame.h"
#include "Tarvo/GameStorage/ClNewGame.h"
#include "Tarvo/GameStorage/ClNotice.h"
#include "Tarvo/GameStorage/ClWriteProcessor.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/GameUI2/Themes/ClStorageTheme.h"
#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace QzLoadGameManagement
{
namespace
{
constexpr unsigned int scSelectMask = 4;
constexpr unsigned int scBackMask = 8;

ClFunctionListener<QzStorage::ClResult> sStorageListener(&handleStorageResult);
ClFunctionListener<ClQuestUpdated> sQuestUpdateListener(&handleQuestUpdate);

// The dialog buttons: they report to handleUiEvent.
struct ClStorageActions
{
    ClStorageEventAction mMessageAccept;
    ClStorageEventAction mConfirmationAccept;
    ClStorageEventAction mConfirmationBack;
};
// Static because the dialogs are given the addresses of its members; buildDialogs refills it in
// place, so those addresses stay the same when the dialogs are rebuilt.
ClStorageActions sActions;

void registerElement(const char* name, InHudElement* element)
{
    QzHudManagement::registerNamedElement(ClHashedString(name), element, QzHudManagement::eManager1);
}

int profileInt(const ClProfileStore* store, const ClHashedString& key)
{
    return store->getEntry(key);
}
} // namespace

// Made to be called again for each level: staticInit adds the result listener while its flag is
// clear, and dialogInit builds new dialogs when the memory generation has changed.
void initialize()
{
    QzSetupCallbacks();
    staticInit();
    dialogInit();
    // Ends the lock that startNewGame takes before its level change; while it holds, handleUiEvent
    // drops its events.
    QzHudManagement::unlockUI();
    QzQuestManagement::registerUpdateListener(&sQuestUpdateListener);
}

void QzSetupCallbacks()
{
    ClProfileManager_Base::instance()->setMergeFunction(&QzMergeCallback);
}

void staticInit()
{
    // Without the flag each level would add the same listener once more. hostReset removes the
    // listener and clears the flag, so the next call adds it again. The validators lie outside the
    // guard and are set on every call.
    if ((sLoadGameManagementData.mFlags & Data::scFlagListenerRegistered) == 0)
    {
        InStorageManager::instance()->addResultListener(&sStorageListener);
        sLoadGameManagementData.mFlags |= Data::scFlagListenerRegistered;
    }
    ClProfileManager_Base::instance()->setWriteValidator(&QzSetWriteProfileValidator);
    ClVideoConfiguration_Base::instance()->setWriteValidator(&QzSetWriteVideoValidator);
    ClHardwareConfiguration_WII::instance()->setWriteValidator(&QzSetWriteHardwareValidator);
}

// Built once for the heap in use, in memory no frame rollback takes.
struct ClStorageDialogs
{
    InHudElement* mpNameField;
    InHudElement* mpMessage;
    InHudElement* mpConfirmation;
    InHudElement* mpActivity;
    InHudElement* mpActivityMessage;
};

ClStorageDialogs buildDialogs()
{
    ClMenuTheme::setActive(&ClStorageTheme::instance());
    const ClMenuTheme& theme = ClStorageTheme::instance();
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    // The actions join fresh chains.
    sActions = ClStorageActions();
    sActions.mMessageAccept.setEvent(ClStorageEventAction::E_ACCEPT, 0);
    sActions.mMessageAccept.setMask(scSelectMask);
    sActions.mConfirmationAccept.setEvent(ClStorageEventAction::E_ACCEPT, 0);
    sActions.mConfirmationAccept.setMask(scSelectMask);
    sActions.mConfirmationBack.setEvent(ClStorageEventAction::E_BACK, 0);
    sActions.mConfirmationBack.setMask(scBackMask);
    InHudElement* message = theme.assembleMessageDialog("", 0.8f, 0.6f);
    // The message dialog is assembled without an action, so accept is attached to its trigger
    // decorator afterwards; the confirmation takes its two actions as arguments instead.
    if (ClTriggerDecorator* trigger = theme.findOrCreateTriggerDecorator(message))
    {
        trigger->addAction(&sActions.mMessageAccept);
    }
    InHudElement* activity = theme.assembleEmptyDialog(0.8f, 0.6f, false, nullptr);
    // The activity dialog counts as built only together with its text: if either part is missing,
    // null is stored for it.
    ClTextWidget* activityText = activity ? theme.assembleText("") : nullptr;
    if (activityText)
    {
        activity->getWidget()->addChild(activityText->getTopLayer(), nullptr);
    }
    return ClStorageDialogs{factory.createStringInputWidget(), message,
                            theme.assembleConfirmationDialog("", &sActions.mConfirmationAccept,
                                                             &sActions.mConfirmationBack, 0.8f, 0.6f),
                            activityText ? activity : nullptr, factory.createStorageActivityMessageWidget()};
}

void dialogInit()
{
    static ClStorageDialogs sDialogs = {};
    static unsigned int sGeneration = 0;
    // A changed generation means the elements of the old heap can no longer be used, so their
    // pointers are overwritten and not released. With sGeneration 0 and the host at 1, the first
    // call builds; a second call at 1 goes straight to registering.
    if (sGeneration != ClMemory::hostGetGeneration())
    {
        sGeneration = ClMemory::hostGetGeneration();
        const bool kept = ClGameHudElementFactory::pushRunMemory();
        sDialogs = buildDialogs();
        // Popped only when the push returned true, which keeps the two calls paired.
        if (kept)
        {
            ClGameHudElementFactory::popRunMemory();
        }
    }
    // Registering again only restores what a HUD reset dropped.
    registerElement("namesaveslot", sDialogs.mpNameField);
    registerElement("storage_message", sDialogs.mpMessage);
    registerElement("storage_confirmation", sDialogs.mpConfirmation);
    registerElement("storage_activity_dialog", sDialogs.mpActivity);
    registerElement("storage_activity_message", sDialogs.mpActivityMessage);
}

// Brings two profile stores together in the way the mode asks; a null store or an unlisted mode
// leaves both unchanged.
void QzMergeCallback(ClProfileStore* first, ClProfileStore* second, int mode)
{
    if (!first || !second)
    {
        return;
    }
    switch (mode)
    {
    // The two default modes copy a whole store in opposite directions: this one overwrites the
    // second store, MERGE_SAVE_DEFAULT overwrites the first.
    case ClProfileManager_Base::MERGE_DEFAULT_LOADED:
        *second = *first;
        break;
    case ClProfileManager_Base::MERGE_SAVE_DEFAULT:
        *first = *second;
        break;
    // Writes to the first store alone, and just the six keys listed here. The larger value wins
    // for the first two keys: 3 in the first store and 5 in the second gives 5, while 5 and 3
    // stays 5 without a write.
    case ClProfileManager_Base::MERGE_SAVE_SLOT:
    {
        static const ClHashedString scaLargest[] = {"MultiplayerUnlocked", "HighestChapterSeen"};
        static const ClHashedString scaFinished[] = {"ArenaFinished1", "ArenaFinished2", "ArenaFinished3",
                                                     "ArenaFinished4"};
        for (const ClHashedString& key : scaLargest)
        {
            if (profileInt(first, key) < profileInt(second, key))
            {
                first->setEntry(key, profileInt(second, key));
            }
        }
        // A finished flag set in either store stays set, and the result is brought to 0 or 1:
        // values 0 and 2 give 1, 0 and 0 give 0.
        for (const ClHashedString& key : scaFinished)
        {
            first->setEntry(key, profileInt(first, key) != 0 || profileInt(second, key) != 0 ? 1 : 0);
        }
        break;
    }
    default:
        break;
    }
}

void handleQuestUpdate(const ClQuestUpdated&)
{
}

void tick()
{
    QzCallLog::record("QzLoadGameManagement::tick");
    detail::ClAutosaveManager::instance().tick();
    // Writes that found the queue full take the first free places.
    detail::getWriteProcessorProfileInstance().queueIfWaiting();
    detail::getWriteProcessorVideoInstance().queueIfWaiting();
    detail::getWriteProcessorHardwareInstance().queueIfWaiting();
    // Read after the writers have had their turn, so a write that enters an empty queue starts in
    // this same call.
    const ClProcessorFrame& current = getCurrentProcessor();
    // execute runs once for each start, not once a frame. The flag is raised first, so code
    // reached from execute already sees the flow as started; showNotice, for one, decides by it
    // whether the text may still change.
    if (current.mpProcessor && !current.mpProcessor->isStarted())
    {
        current.mpProcessor->setStarted(true);
        current.mpProcessor->execute();
    }
}

// Three events queue a flow and need no current processor. The others are answers to the current
// processor and are dropped when the queue is empty.
void handleUiEvent(ClStorageEventAction::eEvent event, int argument)
{
    // Input during a locked HUD or a movie is discarded, not kept for later, and so are events
    // from E_PREALLOCATE_OPTIONS upwards.
    if (QzHudManagement::isUILocked() || QzGameHudControl::isFmvPlaying() ||
        event >= ClStorageEventAction::E_PREALLOCATE_OPTIONS)
    {
        return;
    }
    switch (event)
    {
    case ClStorageEventAction::E_NEW_GAME:
        detail::addProcessor(&detail::getNewGameInstance());
        return;
    case ClStorageEventAction::E_LOAD_GAME:
        detail::addProcessor(&detail::getLoadGameInstance());
        return;
    case ClStorageEventAction::E_ACK_AUTOSAVE_DISABLED:
        detail::addProcessor(&detail::getAutosaveDisabledInstance());
        return;
    default:
        break;
    }
    detail::ClStorageProcessor* processor = getCurrentProcessor().mpProcessor;
    if (!processor)
    {
        return;
    }
    // Accept and back have handlers of their own; whatever remains goes to onUiEvent, which
    // ClWritingProcessor overrides with an empty body.
    if (event == ClStorageEventAction::E_ACCEPT)
    {
        processor->onUiAccept(argument);
    }
    else if (event == ClStorageEventAction::E_BACK)
    {
        processor->onUiBack(argument);
    }
    else
    {
        processor->onUiEvent(event, argument);
    }
}

InProfile* getPlayerProfile()
{
    ClPlayer* player = QzPlayerManagement::findPlayer(1);
    return player ? &player->getProfile() : nullptr;
}

// A missing player 1, a null name and an empty name all count as no profile, which makes autoSave
// refuse.
bool checkProfile()
{
    const InProfile* profile = getPlayerProfile();
    return profile && profile->getName() && profile->getName()[0] != 0;
}

void startNewGame()
{
    // Locked before the level change is signalled, so further button events cannot queue another
    // flow until initialize unlocks the HUD.
    QzHudManagement::lockUI();
    ClLevel::autosaveAtStart(true);
    ClGameModeTransition::setMovie("nf01", false);
    ClGameModeTransition::signalLevelChange("MansionD", 0);
}

// True means that a notice is in the queue, possibly an earlier one that has started and keeps its
// own text. If none was queued, the answer is that of addProcessor.
bool showNotice(const char* id)
{
    detail::ClNotice& notice = detail::getNoticeInstance();
    if (detail::isQueued(&notice))
    {
        // One box at a time: the later text replaces a notice not yet shown.
        if (!notice.isStarted())
        {
            notice.setText(id);
        }
        return true;
    }
    notice.setText(id);
    return detail::addProcessor(&notice);
}

// The three validators return the answer of their own writer. These are the same instances that
// tick queues when they are waiting and that hostReset clears.
bool QzSetWriteProfileValidator(QzStorage::ClWriteValidatorData& data)
{
    return detail::getWriteProcessorProfileInstance().validate(data);
}

bool QzSetWriteVideoValidator(QzStorage::ClWriteValidatorData& data)
{
    return detail::getWriteProcessorVideoInstance().validate(data);
}

bool QzSetWriteHardwareValidator(QzStorage::ClWriteValidatorData& data)
{
    return detail::getWriteProcessorHardwareInstance().validate(data);
}

// The table lists the exceptions, so a new level can be saved in unless it is added here.
// "mgarena2" gives false because case is ignored; "MansionD" gives true, and so does null, which
// matches no entry.
bool isValidSaveLevel(const char* level)
{
    static const char* const scaNoSave[] = {"shell", "MGArena1", "MGArena2", "MGArena3", "MGArena4"};
    for (const char* name : scaNoSave)
    {
        if (level && strcasecmp(level, name) == 0)
        {
            return false;
        }
    }
    return true;
}

bool autoSave(eSaveReason reason)
{
    // The level tested is the one in the respawn store, not one named by the caller. A request
    // that fails here does not reach the autosave manager.
    if (QzCheats::hasCheated() || !checkProfile() || !isValidSaveLevel(ClPersistentStore::sRespawnStore.maLevelName))
    {
        return false;
    }
    return detail::ClAutosaveManager::instance().requestSave(reason);
}

// Makes no checks of its own: for a request that came through autoSave, cheats, profile and level
// were tested when it was made.
bool autoSaveFlush()
{
    return detail::ClAutosaveManager::instance().flush();
}

void setLevelLoadDisableAutosave(bool disable)
{
    detail::ClAutosaveManager::instance().setRefuseRequests(disable);
}

void hostReset()
{
    // The allocator of an earlier user may be gone.
    setFileListAllocator(nullptr, 0);
    // Takes the head of the queue until none is left, so it relies on removeProcessor really
    // removing the frame. The queue is emptied before the processors are reset, so none is reset
    // while still queued.
    while (detail::ClStorageProcessor* processor = getCurrentProcessor().mpProcessor)
    {
        detail::removeProcessor(processor);
    }
    for (detail::ClWriteProcessor* writer :
         {&detail::getWriteProcessorProfileInstance(), &detail::getWriteProcessorVideoInstance(),
          &detail::getWriteProcessorHardwareInstance()})
    {
        // A waiting flag left set would make the next tick offer the old write to the queue again.
        writer->mbWaitingForQueue = false;
        writer->mRequestId = QzStorage::NO_REQUEST;
        writer->mPostTask = detail::ClStorageProcessor::POST_TASK_NONE;
        writer->reset();
    }
    detail::ClAutoSave& autosave = detail::getAutoSaveInstance();
    autosave.mRequestId = QzStorage::NO_REQUEST;
    autosave.mPostTask = detail::ClStorageProcessor::POST_TASK_NONE;
    autosave.reset();
    detail::getLoadGameInstance().mbValidLoadGame = false;
    detail::getLoadGameInstance().mRequestId = QzStorage::NO_REQUEST;
    detail::getLoadGameInstance().reset();
    detail::getNewGameInstance().mRequestId = QzStorage::NO_REQUEST;
    detail::getNewGameInstance().reset();
    detail::getAutosaveDisabledInstance().reset();
    detail::getNoticeInstance().reset();
    // Assigning a fresh manager drops what earlier calls left in it, such as the refusal set
    // through setLevelLoadDisableAutosave.
    detail::ClAutosaveManager::instance() = detail::ClAutosaveManager();
    // Comes before mFlags is cleared, because that word also holds the pointer and cursor bits.
    unpauseGamePlay();
    ClSaveFile::instance().hostReset();
    ClSaveSlot::instance().mStorageAreaHandle = QzStorage::NO_HANDLE;
    ClSaveSlot::instance().mFilename[0] = 0;
    // Listener and flag go together: with the flag cleared but the listener kept, the next
    // staticInit would add it a second time.
    InStorageManager::instance()->removeResultListener(&sStorageListener);
    sLoadGameManagementData.mFlags = 0;
}
} // namespace QzLoadGameManagement
