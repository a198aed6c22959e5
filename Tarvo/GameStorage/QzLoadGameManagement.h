#pragma once
#include <cstdint>

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMachine/MachineStorage/QzStorage.h"
#include "Tarvo/GameStorage/ClSaveFile.h"
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"

class ClProfileStore;
class ClQuestUpdated;
class InMemoryAllocator;
class InProfile;

// The storage flows the player may see: saving, loading, starting a new game
// and writing the profile and the two configuration files. Each runs as a
// storage processor; processors wait in one queue and the first one is current.
// Main thread only: results arrive from the storage manager's tick, dialog
// input from HUD actions, and tick() runs once a frame from the level.
namespace QzLoadGameManagement
{
// A higher reason wins; from SAVE_REASON_FORCE_IMMEDIATE up a save is made at
// the next chance, the lower ones wait for the interval.
enum eSaveReason
{
    SAVE_REASON_NONE = 0,
    SAVE_REASON_QUEST_UPDATED = 1,
    SAVE_REASON_RESPAWN_CHANGED = 2,
    SAVE_REASON_SCRIPT = 3,
    SAVE_REASON_FORCE_IMMEDIATE = 4,
    SAVE_REASON_SCRIPT_FORCE = 5,
    SAVE_REASON_QUIT = 6,
    SAVE_REASON_DEV_REQUEST = 7
};

// The button pair of a confirmation.
enum eConfirmOptions
{
    CONFIRM_OPTIONS_CONTINUE_BACK = 0,
    CONFIRM_OPTIONS_CONTINUE_RETRY = 1,
    CONFIRM_OPTIONS_YES_NO = 2,
    CONFIRM_OPTIONS_NO_YES = 3,
    CONFIRM_OPTIONS_IGNORE_RETRY = 4,
    CONFIRM_OPTIONS_CONTINUENOSAVE_RESET = 5,
    CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY = 6
};

struct Data
{
    static constexpr uint32_t scFlagListenerRegistered = 1u << 0;
    static constexpr uint32_t scFlagPointerWasOn = 1u << 1;
    static constexpr uint32_t scFlagCursorWasHidden = 1u << 2;

    InMemoryAllocator* mpFileListAllocator;
    int mFileListAlignment;
    uint32_t mFlags;
    ClClock::RequestId mFreezeID;
};

namespace detail
{
class ClStorageProcessor;
}

// A place in the processor queue.
struct ClProcessorFrame : public ClListElement
{
    detail::ClStorageProcessor* mpProcessor = nullptr;
};

// At game start and after every level's post-initialisation: the merge rule,
// the storage listener and write validators (once), the dialogs (once), input
// unlocked, the quest listener.
void initialize();
void QzSetupCallbacks();
void staticInit();
void dialogInit();
// The profile manager's merge rule: the first store, the second, the mode.
void QzMergeCallback(ClProfileStore* first, ClProfileStore* second, int mode);
void handleQuestUpdate(const ClQuestUpdated& update);

void tick();
void handleUiEvent(ClStorageEventAction::eEvent event, int argument);
void handleStorageResult(const QzStorage::ClResult& result);

const ClProcessorFrame& getCurrentProcessor();
bool isIdle();

// Game play stops (clock frozen, sounds paused, pointer off) while a storage
// dialog waits; counted once.
void pauseGamePlay();
void unpauseGamePlay();
bool isGamePlayPaused();
// Player 1 has a named profile.
bool checkProfile();
// Player 1's profile, or null.
InProfile* getPlayerProfile();
void setFileListAllocator(InMemoryAllocator* allocator, int alignment);
// Locks input and changes to the first story level with its movie.
void startNewGame();
// A message box of the string id `id` for the player to dismiss, shown once
// the flows queued before it have ended.
bool showNotice(const char* id);
void unsetDeviceSwitched();

// Write validators of the profile, the video and the hardware configuration.
bool QzSetWriteProfileValidator(QzStorage::ClWriteValidatorData& data);
bool QzSetWriteVideoValidator(QzStorage::ClWriteValidatorData& data);
bool QzSetWriteHardwareValidator(QzStorage::ClWriteValidatorData& data);

// A save request; refused after cheating, without a profile, or outside a save level.
bool autoSave(eSaveReason reason);
// False for the front end and the arenas, in any case.
bool isValidSaveLevel(const char* level);
// Leaving for the front end: a pending request becomes the last save.
bool autoSaveFlush();
void setLevelLoadDisableAutosave(bool disable);

// Message numbers to string ids; an index outside a table gives the first id.
const char* getActivityMessageStringID(int message);
const char* getStorageEventMessageStringID(int message);
const char* getErrorMessageStringID(int message);
const char* getConfirmOptionAcceptStringID(eConfirmOptions options);
const char* getConfirmOptionBackStringID(eConfirmOptions options);

extern Data sLoadGameManagementData;

// Host tests: an empty queue, every processor and the autosave manager reset,
// game play running, the save file and slot cleared; registrations stay.
void hostReset();
} // namespace QzLoadGameManagement
