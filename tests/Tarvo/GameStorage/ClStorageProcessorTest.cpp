/*
 * Checks the queue of storage processors: how results and dialog input reach them, and which
 * dialogs a failed write or autosave puts up. The queue tests use a processor that records its
 * calls. The dialog tests put the shared writer or autosave instance in a stage, feed it an error
 * or a button, and then look at its stage, the dialog texts and its place in the queue. Processors
 * on a test's stack are taken out of the queue before the test ends, since the queue holds their
 * addresses. The last two tests start a second thread to learn whether the HUD lock is held.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/MachineConfiguration/Impl/ClVideoConfiguration_Base.h"
#include "SaveGameFixture.h"
#include "Tarvo/GameStorage/ClAutoSave.h"
#include "Tarvo/GameStorage/ClLoadGame.h"
#include "Tarvo/GameStorage/ClNewGame.h"
#include "Tarvo/GameStorage/ClWriteProcessor.h"
#include "support/LogLines.h"

namespace
{
using namespace QzLoadGameManagement;
using namespace QzLoadGameManagement::detail;
using QzStorage::Error;
using Event = ClStorageEventAction;

// A processor that notes what reaches it.
class NotingProcessor : public ClStorageProcessor
{
public:
    // The refusal test finds this name in the log line for a full queue.
    const char* getProcessorType() const override { return "Noting"; }
    void onUiBack(int argument) override { mCalls.push_back("back " + std::to_string(argument)); }
    void onUiAccept(int argument) override { mCalls.push_back("accept " + std::to_string(argument)); }
    // Accept and back have their own handlers, so an "event" entry proves the general path was
    // taken.
    void onUiEvent(Event::eEvent event, int argument) override
    {
        mCalls.push_back("event " + std::to_string(int(event)) + " " + std::to_string(argument));
    }
    void onStorageResult(const QzStorage::ClResult& result) override
    {
        mCalls.push_back("result " + std::to_string(result.mRequest));
    }
    // Notes the error number, where a result notes its request: request 41 failing with an I/O
    // error gives "error 8", not "error 41".
    void onStorageError(const QzStorage::ClResult& result) override
    {
        mCalls.push_back("error " + std::to_string(int(result.mError)));
    }
    void execute() override { mCalls.push_back("execute"); }
    unsigned int getStage() const override { return 0; }

    // One entry per recorded call, in order of arrival, with the arguments in decimal.
    std::vector<std::string> mCalls;
};

// What a row of an error table shows.
struct Shown
{
    // Name of the dialog expected to hold the focus; the texts are looked up under the same name.
    const char* mpFocus;
    const char* mpMessage;
    // Null for a message without a choice; mpBack is then not read either.
    const char* mpAccept;
    const char* mpBack;
};

class ClStorageProcessorTest : public SaveGameFixture
{
protected:
    // Compares the focused dialog with the row: text 0 is the message, 1 the accept button, 2 the
    // back button. The row string goes into each failure, because every row of a table fails at
    // the same place in the code.
    static void expectShown(const Shown& shown, const std::string& row)
    {
        EXPECT_EQ(focus(), shown.mpFocus) << row;
        const char* dialog = shown.mpFocus;
        EXPECT_EQ(dialogText(dialog, 0), QzMakeSymbol(shown.mpMessage)) << row;
        if (shown.mpAccept)
        {
            EXPECT_EQ(dialogText(dialog, 1), QzMakeSymbol(shown.mpAccept)) << row;
            EXPECT_EQ(dialogText(dialog, 2), QzMakeSymbol(shown.mpBack)) << row;
        }
    }
};

// Starting is a matter of queue order, while results are matched by request id over the whole
// queue.
TEST_F(ClStorageProcessorTest, ResultsReachTheQueuedProcessorOfTheirRequest)
{
    NotingProcessor first, second;
    ASSERT_TRUE(addProcessor(&first));
    ASSERT_TRUE(addProcessor(&second));
    EXPECT_EQ(getCurrentProcessor().mpProcessor, &first);
    // Two ticks but one "execute" entry: a processor is executed when it starts, not again on each
    // tick.
    QzLoadGameManagement::tick();
    QzLoadGameManagement::tick();
    EXPECT_EQ(first.mCalls, (std::vector<std::string>{"execute"}));
    EXPECT_TRUE(second.mCalls.empty()); // only the current one runs
    // The ids are set by hand, as no real request is made. The second processor has not started
    // yet and still gets the answer to its id.
    second.mRequestId = QzStorage::RequestId(41);
    first.mRequestId = QzStorage::RequestId(40);
    // Request 39 belongs to neither processor and leaves no entry in either list.
    handleStorageResult({QzStorage::RequestId(39), QzStorage::ERR_NONE});
    handleStorageResult({QzStorage::RequestId(41), QzStorage::ERR_DEVICE_IO_ERROR});
    handleStorageResult({QzStorage::RequestId(41), QzStorage::ERR_NONE}); // already answered
    handleStorageResult({QzStorage::RequestId(40), QzStorage::ERR_NONE});
    EXPECT_EQ(second.mCalls, (std::vector<std::string>{"error 8"}));
    EXPECT_EQ(first.mCalls, (std::vector<std::string>{"execute", "result 40"}));

    // Taking out the current processor clears its started mark and moves the next one up, which
    // the following tick executes.
    removeProcessor(&first);
    EXPECT_FALSE(first.isStarted());
    EXPECT_EQ(getCurrentProcessor().mpProcessor, &second);
    QzLoadGameManagement::tick();
    // Looks at the last entry because the list already holds "error 8".
    EXPECT_EQ(second.mCalls.back(), "execute");
    removeProcessor(&first); // not queued: nothing
    removeProcessor(&second);
    EXPECT_TRUE(isIdle());
}

TEST_F(ClStorageProcessorTest, EightProcessorsWaitAtMostAndTheNinthIsRefused)
{
    NotingProcessor processors[9];
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(addProcessor(&processors[i]));
    }
    EXPECT_FALSE(addProcessor(&processors[8]));
    EXPECT_EQ(logCount("Noting not queued"), 1);
    // A place freed in the middle of the queue is enough for the ninth processor to get in.
    removeProcessor(&processors[3]);
    EXPECT_TRUE(addProcessor(&processors[8]));
    for (NotingProcessor& processor : processors)
    {
        // Includes index 3, which is no longer queued; removing it again changes nothing.
        removeProcessor(&processor);
    }
}

// Input passes two filters before it reaches the current processor: a locked UI drops it, and some
// events are not meant for processors at all.
TEST_F(ClStorageProcessorTest, DialogInputGoesToTheCurrentProcessorUnlessIgnored)
{
    NotingProcessor processor;
    Event::eEvent none = Event::E_NOP;
    handleUiEvent(Event::E_BACK, 0); // an empty queue: nothing
    ASSERT_TRUE(addProcessor(&processor));
    struct Case
    {
        bool mbLocked;
        Event::eEvent mEvent;
        int mArgument;
        const char* mpCall; // null: ignored
    };
    // Accept and back arrive at their own handlers, other events with their number, so slot 3
    // gives "event 5 3". Even E_NOP is passed on. The two preallocate events are dropped though
    // the UI is not locked.
    const Case cases[] = {
        {false, Event::E_ACCEPT, 2, "accept 2"},
        {false, Event::E_BACK, 0, "back 0"},
        {false, Event::E_SELECT_SLOT, 3, "event 5 3"},
        {false, none, 1, "event 0 1"},
        {true, Event::E_ACCEPT, 0, nullptr},
        {true, Event::E_NEW_GAME, 0, nullptr},
        {false, Event::E_PREALLOCATE_OPTIONS, 0, nullptr},
        {false, Event::E_PREALLOCATE, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        // Cleared for each row, so the list compared below holds this row's call or nothing.
        processor.mCalls.clear();
        if (c.mbLocked)
        {
            QzHudManagement::lockUI();
        }
        handleUiEvent(c.mEvent, c.mArgument);
        QzHudManagement::unlockUI();
        EXPECT_EQ(processor.mCalls, c.mpCall ? std::vector<std::string>{c.mpCall} : std::vector<std::string>{})
            << int(c.mEvent);
    }
    // Flow buttons queue their processors behind the current one.
    handleUiEvent(Event::E_NEW_GAME, 0);
    handleUiEvent(Event::E_LOAD_GAME, 0);
    EXPECT_TRUE(isQueued(&getNewGameInstance()));
    EXPECT_TRUE(isQueued(&getLoadGameInstance()));
    // The list was cleared for the last row, which expects no call, so an entry here could only
    // come from the two flow buttons.
    EXPECT_TRUE(processor.mCalls.empty());
    removeProcessor(&processor);
}

// Pausing is a state and not a count: a repeated pause adds no second freeze request, and one
// unpause lets the clock run again.
TEST_F(ClStorageProcessorTest, GamePlayPausesOnceAndRestoresThePointer)
{
    // False does not turn the pointer off here: it stays enabled with its cursor hidden. Both
    // halves of that state must be back after the pause.
    QzHudManagement::enableScreenPointer(false);
    pauseGamePlay();
    pauseGamePlay();
    EXPECT_TRUE(isGamePlayPaused());
    ClClock::tick();
    EXPECT_TRUE(ClClock::isFrozen());
    EXPECT_TRUE(ClAudio::isCategoryPaused(90));
    EXPECT_TRUE(ClAudio::isCategoryPaused(99));
    EXPECT_FALSE(QzHudManagement::isScreenPointerEnabled());
    unpauseGamePlay();
    ClClock::tick();
    EXPECT_FALSE(ClClock::isFrozen()); // one request held, one removed
    EXPECT_FALSE(ClAudio::isCategoryPaused(90));
    EXPECT_TRUE(QzHudManagement::isScreenPointerEnabled());
    EXPECT_TRUE(QzHudManagement::isCursorHidden());
    // One unpause too many is harmless and leaves the game running.
    unpauseGamePlay();
    EXPECT_FALSE(isGamePlayPaused());

    // Second round with the pointer really off, to show that unpausing restores the earlier state
    // instead of simply enabling it.
    QzHudManagement::disableScreenPointer();
    pauseGamePlay();
    unpauseGamePlay();
    EXPECT_FALSE(QzHudManagement::isScreenPointerEnabled()); // it was off: it stays off
}

TEST_F(ClStorageProcessorTest, MessageNumbersNameTheirTexts)
{
    struct Case
    {
        const char* mpGot;
        const char* mpId;
    };
    // Error messages 9, 15 and 24 give the ids that the error tables below expect in their
    // dialogs. One confirm option yields two ids, one per button: the no-save option gives XC_13
    // for accept and XB_13 for back.
    const Case cases[] = {
        {getActivityMessageStringID(0), "XA_02"},
        {getActivityMessageStringID(5), "XA_18"},
        {getStorageEventMessageStringID(6), "XV_07"},
        {getErrorMessageStringID(9), "NAND_03"},
        {getErrorMessageStringID(15), "XE_27"},
        {getErrorMessageStringID(24), "XE_26"},
        {getConfirmOptionAcceptStringID(CONFIRM_OPTIONS_CONTINUENOSAVE_RESET), "XC_13"},
        {getConfirmOptionBackStringID(CONFIRM_OPTIONS_CONTINUENOSAVE_RESET), "XB_13"},
        {getConfirmOptionBackStringID(CONFIRM_OPTIONS_NO_YES), "XB_15"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.mpGot, c.mpId);
    }
}

// Each error that ends a write leads to a stage of its own kind, and the stage decides the
// question and its two buttons.
TEST_F(ClStorageProcessorTest, WriteErrorsAskTheirQuestion)
{
    struct Row
    {
        Error mError;
        // Stage the writer must be in after the error, which is also the stage whose dialog is up.
        unsigned int mStage;
        Shown mShown;
    };
    // Several errors share a stage: no space and no free directory entry both end in 6 with the
    // same texts. Running out of handles also ends in 6 but with another message, so the stage
    // alone does not fix the text. Stages 3 and 4 show the same texts and differ only in number.
    const Row rows[] = {
        {QzStorage::ERR_DEVICE_NOT_PRESENT, 3, {"storage_confirmation", "XE_03", "XC_13", "XB_06"}},
        {QzStorage::ERR_DEVICE_OUT_OF_SPACE, 6, {"storage_confirmation", "XE_21", "XC_13", "XB_13"}},
        {QzStorage::ERR_DIRECTORY_OUT_OF_FILES, 6, {"storage_confirmation", "XE_21", "XC_13", "XB_13"}},
        {QzStorage::ERR_DEVICE_OUT_OF_HANDLES, 6, {"storage_confirmation", "NAND_03", "XC_13", "XB_13"}},
        {QzStorage::ERR_DEVICE_CORRUPT, 5, {"storage_confirmation", "XE_27", "XC_13", "XB_06"}},
        {QzStorage::ERR_DEVICE_IO_ERROR, 5, {"storage_confirmation", "XE_27", "XC_13", "XB_06"}},
        {QzStorage::ERR_DEVICE_CHANGED, 7, {"storage_confirmation", "XE_26", "XC_06", "XB_10"}},
        {QzStorage::ERR_NO_SELECTED_DEVICE, 4, {"storage_confirmation", "XE_03", "XC_13", "XB_06"}},
        {QzStorage::ERR_FILE_NOT_FOUND, 5, {"storage_confirmation", "XE_27", "XC_13", "XB_06"}},
    };
    ClWriteProcessor& writer = getWriteProcessorVideoInstance();
    for (const Row& row : rows)
    {
        waitIn(writer, ClWriteProcessor::STAGE_WRITING);
        answer(row.mError);
        EXPECT_EQ(writer.mStage, row.mStage) << row.mError;
        expectShown(row.mShown, std::to_string(row.mError));
        EXPECT_TRUE(isGamePlayPaused());
        // Removing the writer while its question is open must also lift the pause; otherwise the
        // next row would start in a paused game.
        removeProcessor(&writer);
        EXPECT_FALSE(isGamePlayPaused());
    }
}

// Answers each question of the writer and checks which of two ways it takes: write again, or go on
// with autosave off and the device marked invalid.
TEST_F(ClStorageProcessorTest, WriteQuestionsRetryOrGoOnWithoutSaving)
{
    struct Row
    {
        unsigned int mStage;
        bool mbAccept;
        bool mbRetried;
        bool mbDisabled;
    };
    // In stages 3, 4 and 5 back retries and accept goes on without saving. Stage 7 is the other
    // way round: accept retries, back gives up. Stage 6 has a row for accept alone, which gives
    // up.
    const Row rows[] = {
        {3, false, true, false}, {4, false, true, false}, {5, false, true, false},
        {7, true, true, false},  {3, true, false, true},  {4, true, false, true},
        {5, true, false, true},  {6, true, false, true},  {7, false, false, true},
    };
    start();
    ClWriteProcessor& writer = getWriteProcessorVideoInstance();
    for (const Row& row : rows)
    {
        // A row that gives up leaves autosave disabled and the device invalid, so both are set
        // back before each row.
        autosave().setDisabled(false);
        manager().setDeviceValid(true);
        waitIn(writer, row.mStage);
        // No request may be open when the button arrives, since a write that is still pending
        // makes the writer refuse the next one.
        writer.mRequestId = QzStorage::NO_REQUEST;
        // Read before the button, so that a save already pending is not taken for the retry.
        const bool wasPending = ClVideoConfiguration_Base::instance()->isSavePending();
        row.mbAccept ? handleUiEvent(Event::E_ACCEPT, 0) : handleUiEvent(Event::E_BACK, 0);
        EXPECT_EQ(autosave().isDisabled(), row.mbDisabled) << row.mStage;
        EXPECT_EQ(manager().getDeviceValid(), !row.mbDisabled) << row.mStage;
        // A retry writes the file again through its owner, which queues the processor anew.
        EXPECT_EQ(isQueued(&writer), row.mbRetried) << row.mStage;
        EXPECT_EQ(!wasPending && ClVideoConfiguration_Base::instance()->isSavePending(), row.mbRetried) << row.mStage;
        // Lets a retried write come to its end here, so that its result cannot fall into the next
        // row.
        run();
        settle();
        removeProcessor(&writer);
        writer.mRequestId = QzStorage::NO_REQUEST;
    }
}

// Follows a profile save from the queue to storage, with the look of its notice depending on the
// level and the write itself on autosave.
TEST_F(ClStorageProcessorTest, ProfileWritesShowTheNoticeAndStopWhileAutosaveIsOff)
{
    start();
    ClProfileManager_Base& profiles = *ClProfileManager_Base::instance();
    ClWriteProcessor& writer = getWriteProcessorProfileInstance();
    struct Case
    {
        const char* mpLevel;
        bool mbDisabled;
        bool mbWritten;
        // First colour component of the notice: 255 in a game level, 0 in "shell", where the
        // background flag is set as well.
        uint8_t mShade;
        bool mbSecondFlag;
    };
    for (const Case& c : {Case{"MansionD", false, true, 255, false}, Case{"shell", false, true, 0, true},
                          Case{"MansionD", true, false, 0, false}})
    {
        // The level name in the respawn store is what the notice goes by, so no level needs to be
        // loaded.
        std::strcpy(ClPersistentStore::sRespawnStore.maLevelName, c.mpLevel);
        autosave().setDisabled(c.mbDisabled);
        // Wipes what the last row left in the notice. The row with autosave off expects shade 0
        // and no flag because nothing touches the widget.
        activity()->mState = ClStorageActivityMessageWidget::S_IDLE;
        activity()->mTextColor = {};
        activity()->mFlags = 0;
        mResults.clear();
        // Accepted and queued even while autosave is off. The check comes when the processor
        // executes: it then leaves the queue on that tick and no result ever arrives.
        EXPECT_TRUE(profiles.save());
        EXPECT_TRUE(isQueued(&writer));
        QzLoadGameManagement::tick(); // executes
        EXPECT_EQ(activity()->mState == ClStorageActivityMessageWidget::S_MESSAGE, c.mbWritten) << c.mpLevel;
        EXPECT_EQ(activity()->mTextColor.maRgba[0], c.mShade) << c.mpLevel;
        EXPECT_EQ((activity()->mFlags & ClStorageActivityMessageWidget::scFlagBackground) != 0, c.mbSecondFlag)
            << c.mpLevel;
        EXPECT_EQ(isQueued(&writer), c.mbWritten) << c.mpLevel;
        settle();
        EXPECT_FALSE(isQueued(&writer));
        EXPECT_EQ(mResults.empty(), !c.mbWritten) << c.mpLevel;
        EXPECT_FALSE(QzHudManagement::isUILocked());
    }
}

TEST_F(ClStorageProcessorTest, AConfigurationWriteIsRefusedWhileTheLastIsPending)
{
    start();
    ClVideoConfiguration_Base& video = *ClVideoConfiguration_Base::instance();
    ClWriteProcessor& writer = getWriteProcessorVideoInstance();
    EXPECT_TRUE(video.save());
    EXPECT_TRUE(isQueued(&writer));
    // Saving has already opened a request, before any tick.
    EXPECT_NE(writer.mRequestId, QzStorage::NO_REQUEST);
    QzStorage::ClWriteValidatorData again = {QzStorage::RequestId(77)};
    // The new request id does not help: the writer is refused because its last write is still
    // open.
    EXPECT_FALSE(QzSetWriteVideoValidator(again));
    settle();
    EXPECT_FALSE(isQueued(&writer));
    // The id is given back once the write has ended, which leaves the writer free for the next
    // one.
    EXPECT_EQ(writer.mRequestId, QzStorage::NO_REQUEST);
}

// A full queue does not lose a profile write: the writer remembers that it is waiting and takes a
// place on a later tick.
TEST_F(ClStorageProcessorTest, AWriteThatFindsTheQueueFullWaitsForAFreePlace)
{
    NotingProcessor others[8];
    for (NotingProcessor& other : others)
    {
        ASSERT_TRUE(addProcessor(&other));
    }
    QzStorage::ClWriteValidatorData data = {QzStorage::NO_REQUEST};
    ClWriteProcessor& writer = getWriteProcessorProfileInstance();
    // True means accepted, not queued: all eight places are taken at this point.
    EXPECT_TRUE(QzSetWriteProfileValidator(data));
    EXPECT_TRUE(writer.isWaitingForQueue());
    EXPECT_FALSE(QzSetWriteProfileValidator(data)); // already waiting: one write does for both
    // A tick without a free place changes nothing; the writer goes on waiting.
    QzLoadGameManagement::tick();
    EXPECT_FALSE(isQueued(&writer));
    removeProcessor(&others[0]);
    QzLoadGameManagement::tick();
    EXPECT_TRUE(isQueued(&writer));
    EXPECT_FALSE(writer.isWaitingForQueue());
    for (NotingProcessor& other : others)
    {
        removeProcessor(&other);
    }
}

// The autosave has a question table much like the writer's, but it is a separate one and must be
// kept in step by hand.
TEST_F(ClStorageProcessorTest, AutosaveErrorsAskTheirQuestion)
{
    struct Row
    {
        Error mError;
        unsigned int mStage;
        Shown mShown;
    };
    // Differs from the writer's table in the accept button of stages 3 and 5, which is XC_10 here
    // and XC_13 there. Stage 4 keeps XC_13, so stages 3 and 4 can be told apart by their buttons.
    const Row rows[] = {
        {QzStorage::ERR_DEVICE_NOT_PRESENT, 3, {"storage_confirmation", "XE_03", "XC_10", "XB_06"}},
        {QzStorage::ERR_DEVICE_OUT_OF_SPACE, 6, {"storage_confirmation", "XE_21", "XC_13", "XB_13"}},
        {QzStorage::ERR_DIRECTORY_OUT_OF_FILES, 6, {"storage_confirmation", "XE_21", "XC_13", "XB_13"}},
        {QzStorage::ERR_DEVICE_OUT_OF_HANDLES, 6, {"storage_confirmation", "NAND_03", "XC_13", "XB_13"}},
        {QzStorage::ERR_DEVICE_CORRUPT, 5, {"storage_confirmation", "XE_27", "XC_10", "XB_06"}},
        {QzStorage::ERR_DEVICE_IO_ERROR, 5, {"storage_confirmation", "XE_27", "XC_10", "XB_06"}},
        {QzStorage::ERR_DEVICE_CHANGED, 7, {"storage_confirmation", "XE_26", "XC_06", "XB_10"}},
        {QzStorage::ERR_NO_SELECTED_DEVICE, 4, {"storage_confirmation", "XE_03", "XC_13", "XB_06"}},
        {QzStorage::ERR_USER_PERMISSION_DENIED, 5, {"storage_confirmation", "XE_27", "XC_10", "XB_06"}},
    };
    ClAutoSave& save = getAutoSaveInstance();
    for (const Row& row : rows)
    {
        waitIn(save, ClAutoSave::STAGE_WRITING);
        answer(row.mError);
        EXPECT_EQ(save.mStage, row.mStage) << row.mError;
        expectShown(row.mShown, std::to_string(row.mError));
        EXPECT_TRUE(isGamePlayPaused());
        removeProcessor(&save);
    }
}

// Giving up here drops this one save and leaves autosave on, unlike the writer, which turns it
// off.
TEST_F(ClStorageProcessorTest, AutosaveQuestionsRetryOrDropThisSave)
{
    struct Row
    {
        unsigned int mStage;
        bool mbAccept;
        bool mbRetried;
    };
    // Stages 1, 3, 4, 5 and 6 drop the save on accept, stage 7 on back. The last four rows are the
    // retries, with the buttons swapped in the same way.
    const Row rows[] = {{1, true, false},  {3, true, false}, {4, true, false}, {5, true, false}, {6, true, false},
                        {7, false, false}, {3, false, true}, {4, false, true}, {5, false, true}, {7, true, true}};
    ClAutoSave& save = getAutoSaveInstance();
    ClSaveSlot& slot = ClSaveSlot::instance();
    for (const Row& row : rows)
    {
        // A retry of a buffer that holds no save ends in the message of a file that does not validate.
        ClSaveFile::instance().invalidate();
        // The slot gets its name and storage area anew for each row, so no row depends on what the
        // one before left there.
        slot.setFilename("thorn00.sav");
        slot.mStorageAreaHandle = manager().requestStorageArea(getPlayerProfile(), false, 1024);
        waitIn(save, row.mStage);
        save.setPostTask(ClStorageProcessor::POST_TASK_QUIT_TO_SHELL);
        // Clears a transition signalled by the row before, which would otherwise satisfy the check
        // at the end of this one.
        ClGameModeTransition::hostReset();
        row.mbAccept ? handleUiEvent(Event::E_ACCEPT, 0) : handleUiEvent(Event::E_BACK, 0);
        EXPECT_EQ(isQueued(&save), row.mbRetried) << row.mStage;
        EXPECT_FALSE(autosave().isDisabled()) << row.mStage; // dropping a save keeps autosave on
        // The retry fails at once on the invalid buffer, so the save is still queued, now with a
        // plain message. Accepting that message ends it, and the row joins the path of the dropped
        // saves.
        if (row.mbRetried)
        {
            EXPECT_EQ(save.mStage, ClAutoSave::STAGE_ERROR_MESSAGE);
            expectShown({"storage_message", "XE_27", nullptr, nullptr}, std::to_string(row.mStage));
            handleUiEvent(Event::E_ACCEPT, 0);
        }
        // The save before leaving the level goes on to the front end however it ends.
        EXPECT_FALSE(isQueued(&save)) << row.mStage;
        EXPECT_TRUE(ClGameModeTransition::transitionSignaled()) << row.mStage;
        EXPECT_STREQ(ClGameModeTransition::getLevelName(), "shell");
        EXPECT_FALSE(isGamePlayPaused());
    }
}

// A text that notes whether another thread could take the HUD lock while
// the text changed.
class LockProbeText : public ClTextWidget
{
public:
    using ClTextWidget::setString;
    // The first change starts a thread that tries to take the HUD lock while the caller is still
    // inside this call. Later changes only set the text, as the probe stays joinable until the
    // test joins it.
    void setString(ClUtf8Ptr text) override
    {
        ClTextWidget::setString(text);
        if (mProbe.joinable())
        {
            return;
        }
        mProbe = std::thread([this] {
            QzHudManagement::lock();
            mbTaken = true;
            QzHudManagement::unlock();
        });
        // Waits instead of joining: if the caller holds the lock, the probe cannot finish before
        // this call returns, and a join would hang.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // A copy is kept because mbTaken turns true in the end anyway, once the caller lets go of
        // the lock.
        mbFreeDuringChange = mbTaken.load();
    }
    // The test must join it before the widget goes: destroying a joinable std::thread ends the
    // program.
    std::thread mProbe;
    std::atomic<bool> mbTaken{false};
    // Starts as true, so a text that was never changed cannot pass for one changed under the lock.
    bool mbFreeDuringChange = true;
};

// The loading console ticks and draws the storage dialogs from its thread
// while a load runs: a dialog's text changes only under the HUD lock.
TEST_F(ClStorageProcessorTest, AStorageMessageChangesOnlyUnderTheHudLock)
{
    // Makes showMessage and hideMessageBox callable from the test without a processor object.
    struct Shower : NotingProcessor
    {
        static void show(const char* id) { showMessage(id); }
        static void hide() { hideMessageBox(ClHashedString("storage_message")); }
    };
    ClEmptyWidget box;
    LockProbeText text;
    box.addChild(&text, nullptr);
    // The message is looked up by this name, so the box with the probe as its first child stands
    // in for the real dialog.
    ASSERT_TRUE(QzHudManagement::registerNamedElement(ClHashedString("storage_message"), &box,
                                                      QzHudManagement::eManager1));
    Shower::show("XU_16_002");
    ASSERT_TRUE(text.mProbe.joinable());
    // The lock is free again once show has returned, so the probe can take it and finish.
    text.mProbe.join();
    EXPECT_FALSE(text.mbFreeDuringChange);
    EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol("XU_16_002"));
    Shower::hide();
    // The box lives on the stack and must not stay registered after the test.
    QzHudManagement::unregisterNamedElement(&box);
}
// A storage result may arrive from a load's I/O tick while the loading console
// draws: its processor runs under the HUD lock.
TEST_F(ClStorageProcessorTest, AStorageResultReachesItsProcessorUnderTheHudLock)
{
    struct Probing : NotingProcessor
    {
        // Probes the lock from inside the callback, in the same way as the text above: the other
        // thread gets 30 ms to take it, and the outcome is copied before the callback returns.
        void onStorageResult(const QzStorage::ClResult&) override
        {
            std::thread probe([this] {
                QzHudManagement::lock();
                mbTaken = true;
                QzHudManagement::unlock();
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            mbFreeDuringResult = mbTaken.load();
            // Moved into the member so that the test can join it after the callback; a local
            // thread still joinable at the end of this scope would end the program.
            mProbe = std::move(probe);
        }
        std::thread mProbe;
        std::atomic<bool> mbTaken{false};
        bool mbFreeDuringResult = true;
    } processor;
    ASSERT_TRUE(addProcessor(&processor));
    processor.mRequestId = QzStorage::RequestId(7);
    // The test takes no lock itself, so a lock seen by the probe was taken on the way to the
    // processor.
    handleStorageResult({QzStorage::RequestId(7), QzStorage::ERR_NONE});
    ASSERT_TRUE(processor.mProbe.joinable());
    // Joined before the result is read and before the processor, which the thread writes to,
    // leaves the scope.
    processor.mProbe.join();
    EXPECT_FALSE(processor.mbFreeDuringResult);
    removeProcessor(&processor);
}
} // namespace
