#pragma once
#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"

namespace QzLoadGameManagement::detail
{
// One storage flow: a small state machine that issues one storage request at
// a time, waits for its result, shows the storage dialogs and reacts to the
// player's answers. Every processor is a static instance; queuing it again reuses it.
class ClStorageProcessor
{
public:
    // What runs after a flow ends.
    enum ePostTaskType
    {
        POST_TASK_NONE = 0,
        POST_TASK_AUTOSAVE = 1,
        POST_TASK_CARD_BOOT_CHECK = 2,
        POST_TASK_QUIT_TO_SHELL = 3,
        POST_TASK_OPTIONS_MENU = 4,
        POST_TASK_MULTIPLAYER_MENU = 5,
        POST_TASK_SAVE_PROFILE = 6,
        POST_TASK_SAVE_VIDEO = 7,
        POST_TASK_SAVE_HARDWARE = 8,
        POST_TASK_NEW_GAME = 9,
        POST_TASK_LOAD_GAME = 10,
        POST_TASK_START_NEW_GAME_TRANSITION = 11
    };

    virtual ~ClStorageProcessor() = default;

    virtual const char* getProcessorType() const = 0;
    virtual void onUiBack(int argument) = 0;
    virtual void onUiAccept(int argument) = 0;
    virtual void onUiEvent(ClStorageEventAction::eEvent event, int argument) = 0;
    virtual void onStorageResult(const QzStorage::ClResult& result) = 0;
    virtual void onStorageError(const QzStorage::ClResult& result) = 0;
    // Hides the storage dialogs and the activity notice (after its fade).
    virtual void reset();
    virtual void execute() = 0;
    virtual void setPostTask(ePostTaskType) {}

    void setPendingStorageRequestId(const QzStorage::RequestId& id) { mRequestId = id; }
    QzStorage::RequestId getPendingStorageRequestId() const { return mRequestId; }
    bool isStarted() const { return mStarted; }
    void setStarted(bool started) { mStarted = started; }
    // Its own stage, for the log and the tests.
    virtual unsigned int getStage() const = 0;

    QzStorage::RequestId mRequestId = QzStorage::NO_REQUEST;
    bool mStarted = false;

protected:
    // A named element on the storage layer with player 1's focus.
    static void showDialog(const char* name);
    // The element's first child gets the text; nothing without the element or the id.
    static void showMessageBox(const ClHashedString& element, const char* id);
    static void hideMessageBox(const ClHashedString& element);
    static void showMessage(const char* id);
    static void showConfirmation(const char* id, eConfirmOptions options);
    static void hideActivityDialog();
    static void showActivityMessage(const char* id, bool first, bool second, const ClColor& color);
    static void hideActivityMessage(bool immediately);

    // Player 1's storage area (requested anew, its handle kept in the save slot)
    // and its device; null without one.
    static InStorageArea* requestDevice();
    // The device of the save slot's storage area, null without one.
    static InStorageArea* retrieveDevice();
    static void resetStorageArea();
    // Keeps the request as the pending one; a request the device could not
    // take ends as a failed one would.
    void issued(QzStorage::RequestId id);

    static constexpr ClColor scWhite = {{{255, 255, 255, 255}}};
    static constexpr ClColor scBlack = {{{0, 0, 0, 255}}};
};

// Queued at the tail; false (and logged) when all eight places are taken.
bool addProcessor(ClStorageProcessor* processor);
// Resets it and gives its place back; nothing when it is not queued.
void removeProcessor(ClStorageProcessor* processor);
bool isQueued(const ClStorageProcessor* processor);

// 64 bytes per name from the file-list allocator; null when it has no room.
void* allocateFilenameBuffer(int count);
void freeFilenameBuffer();
} // namespace QzLoadGameManagement::detail

namespace QzLoadGameManagement
{
// The names of the storage dialogs.
extern const ClHashedString scStorageMessage;
extern const ClHashedString scStorageConfirmation;
extern const ClHashedString scStorageActivityDialog;
extern const ClHashedString scStorageActivityMessage;
extern const ClHashedString scLoadGameScreen;
extern const ClHashedString scNameSaveSlot;
} // namespace QzLoadGameManagement
