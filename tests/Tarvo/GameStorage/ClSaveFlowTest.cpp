/*
 * Plays the autosave, load-game and new-game flows from the user's input to the files on the
 * flash. A test prepares files and stores, calls start() or playing(), sends menu events with
 * press(), lets pending work finish with settle() or frame(), and then checks the focused dialog,
 * the signalled level change and the file contents. Two tables drive the load and new-game flows
 * through storage errors stage by stage. The flows, stores, clocks and save slot are global
 * objects, so steps within a test build on each other, and signals must be reset before they are
 * checked again.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "HostSdk/NAND/NAND.h"
#include "QzMachine/MachineProfile/Impl/ClProfileStoreProfile.h"
#include "SaveGameFixture.h"
#include "Tarvo/GameProfile/QzCheats.h"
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
using Bytes = std::vector<uint8_t>;

// A player without a profile of their own.
class UnnamedProfile : public ClProfileStoreProfile
{
public:
    uint8_t getIndex() const override { return 7; } // a player's profile changes only to another index
    // The empty name is what the new-game flow goes by when it decides that there is no profile to
    // save for.
    const char* getName() const override { return ""; }
    bool loadSettings() override { return false; }
    bool saveSettings() override { return false; }
    ClProfileStore& store() override { return mSettings; }

    ClProfileStore mSettings;
};

class ClSaveFlowTest : public SaveGameFixture
{
protected:
    // Playing a story level with player 1's save slot chosen.
    void playing(const char* slot = "thorn00.sav")
    {
        // The storage manager has to be running before a storage area can be requested from it
        // below.
        start();
        std::strcpy(ClPersistentStore::sCurrentStore.maLevelName, "MansionD");
        // Autosaves are made from the respawn store, so it has to carry the level name as well;
        // the name is therefore set before the copy.
        ClPersistentStore::sRespawnStore.copy(ClPersistentStore::sCurrentStore);
        ClSaveSlot::instance().setFilename(slot);
        // The slot counts as valid only with both a name and a storage handle.
        ClSaveSlot::instance().mStorageAreaHandle = manager().requestStorageArea(getPlayerProfile(), false, 1024);
    }
    // The save file on the flash, as the game reads it back (the game's buffer is kept).
    bool savedOnFlash(const char* name)
    {
        // Validation works on the one shared buffer. The image is set aside first and put back
        // afterwards, so a pending autosave does not lose its prepared data.
        ClSaveFile::Image& image = ClSaveFile::instance().getImage();
        const ClSaveFile::Image kept = image;
        const Bytes bytes = mFlash.read(name);
        QzStorage::ClByteBuffer& buffer = ClSaveFile::instance().beginRead();
        // A missing or short file must not make the copy read past its end, so the shorter length
        // is used.
        std::memcpy(buffer.mpBuffer, bytes.data(), std::min<size_t>(bytes.size(), buffer.mSize));
        const bool valid = ClSaveFile::instance().validate();
        image = kept;
        return valid;
    }
};

TEST_F(ClSaveFlowTest, AutosaveWritesByReasonAndInterval)
{
    playing();
    setStoreInt(ClPersistentStore::sRespawnStore, "/Story/Gold", 77);
    // A forced save does not wait for the interval; one settle() is enough to get it to the flash.
    EXPECT_TRUE(autoSave(SAVE_REASON_SCRIPT_FORCE));
    settle();
    ASSERT_TRUE(savedOnFlash("thorn00.sav"));
    // savedOnFlash() has put the buffer back, so this reads the level from the prepared image and
    // not from the file.
    EXPECT_STREQ(ClSaveFile::instance().getLevelName(), "MansionD");
    EXPECT_EQ(logCount("autosaving to thorn00.sav; level MansionD"), 1);
    EXPECT_LT(autosave().getTimeSinceSave(), 1.0f);
    EXPECT_EQ(mFlash.read("thorn00.prf").at(0), 'P'); // the profile follows the save

    // Reasons below FORCE_IMMEDIATE wait for the interval; the higher one of two wins.
    setStoreInt(ClPersistentStore::sRespawnStore, "/Story/Gold", 78);
    EXPECT_TRUE(autoSave(SAVE_REASON_RESPAWN_CHANGED));
    EXPECT_TRUE(autoSave(SAVE_REASON_SCRIPT));
    settle();
    ASSERT_TRUE(savedOnFlash("thorn00.sav"));
    EXPECT_EQ(storeInt(ClPersistentStore::sCurrentStore, "/Story/Gold"), 10); // untouched by saving
    // Taken after settle(), with the request still waiting: this is the file of the first save,
    // with 77 gold.
    const Bytes before = mFlash.read("thorn00.sav");
    EXPECT_EQ(autosave().getReason(), SAVE_REASON_SCRIPT);
    // Moves the clock past the autosave interval instead of waiting for it, which makes the
    // pending request due.
    autosave().mElapsedTime = 60.5f;
    settle();
    EXPECT_EQ(autosave().getReason(), SAVE_REASON_NONE);
    EXPECT_NE(mFlash.read("thorn00.sav"), before);
    // Three requests led to two writes: the forced one, and one for the two that waited together.
    EXPECT_EQ(logCount("autosaving to"), 2);
}

TEST_F(ClSaveFlowTest, RequestsAreRefusedOutsideAStoryGame)
{
    playing();
    struct Case
    {
        const char* mpWhat;
        const char* mpLevel;
        eSaveReason mReason;
        bool mbRefusing;
        bool mbAccepted;
    };
    // The level name is judged in the respawn store. The same forced reason that saves in a story
    // level is refused in an arena, and the same script reason is refused when the level was
    // started without autosave.
    const Case cases[] = {
        {"a story level", "MansionD", SAVE_REASON_QUEST_UPDATED, false, true},
        {"the front end", "Shell", SAVE_REASON_QUIT, false, false},
        {"an arena", "mgARENA3", SAVE_REASON_SCRIPT_FORCE, false, false},
        {"no reason", "MansionD", SAVE_REASON_NONE, false, false},
        {"a level start without autosave", "MansionD", SAVE_REASON_SCRIPT, true, false},
    };
    for (const Case& c : cases)
    {
        // A reason stays pending until it is handled, so without the reset an accepted request
        // would show through in the next row.
        autosave().reset();
        std::strcpy(ClPersistentStore::sRespawnStore.maLevelName, c.mpLevel);
        setLevelLoadDisableAutosave(c.mbRefusing);
        EXPECT_EQ(autoSave(c.mReason), c.mbAccepted) << c.mpWhat;
        EXPECT_EQ(autosave().getReason(), c.mbAccepted ? c.mReason : SAVE_REASON_NONE) << c.mpWhat;
    }
    // The refusal flag and the level name are global; left as they are, they would decide the
    // checks that follow.
    setLevelLoadDisableAutosave(false);
    std::strcpy(ClPersistentStore::sRespawnStore.maLevelName, "MansionD");
    // After a cheat, nothing is saved.
    QzCheats::setEnabled(1, QzCheats::INVULNERABLE, true);
    autosave().reset();
    EXPECT_FALSE(autoSave(SAVE_REASON_SCRIPT_FORCE));
    // Removes the cheat again so that the next refusal can come from the disabled autosave alone.
    QzCheats::clearAll();
    // Off: still accepted and prepared, never written.
    autosave().setDisabled(true);
    // The call returns false here although the reason is kept, so the return value does not tell
    // whether a request is pending.
    EXPECT_FALSE(autoSave(SAVE_REASON_SCRIPT_FORCE));
    EXPECT_EQ(autosave().getReason(), SAVE_REASON_SCRIPT_FORCE);
    settle();
    EXPECT_EQ(logCount("autosaving"), 0);
    EXPECT_FALSE(autoSaveFlush());
}

TEST_F(ClSaveFlowTest, LeavingForTheFrontEndSavesLastThenChangesLevel)
{
    playing();
    EXPECT_FALSE(autoSaveFlush()); // nothing pending: the next request is due at once
    // The elapsed time is raised to 1000 seconds, well beyond the interval, so the next request
    // need not wait.
    EXPECT_FLOAT_EQ(autosave().getTimeSinceSave(), 1000.0f);
    EXPECT_TRUE(autoSave(SAVE_REASON_QUEST_UPDATED));
    autosave().mElapsedTime = 0.0f; // just saved: it would wait
    // The flush overrides the interval: with no time elapsed the pending save is still written,
    // and the change to the front end comes after it.
    EXPECT_TRUE(autoSaveFlush());
    settle();
    EXPECT_TRUE(savedOnFlash("thorn00.sav"));
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "shell");
    EXPECT_FLOAT_EQ(autosave().getTimeSinceSave(), 1000.0f);

    // A prepared file that does not validate: straight to the front end.
    ClGameModeTransition::hostReset();
    EXPECT_TRUE(autoSave(SAVE_REASON_QUEST_UPDATED));
    // The request has already prepared the buffer, so invalidating it now makes the flush find a
    // file it cannot write.
    ClSaveFile::instance().invalidate();
    EXPECT_TRUE(autoSaveFlush());
    // A single frame is enough, as there is no storage request to wait for.
    frame();
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    EXPECT_TRUE(isIdle());
}

TEST_F(ClSaveFlowTest, ANewGameReservesTheSlotWritesTheProfileAndStartsTheStory)
{
    start();
    // A nonzero mission time, so that the 0 checked below shows that the new game reset the clock.
    ClClock::setMissionAbsoluteSec(500.0f);
    press(Event::E_NEW_GAME);
    EXPECT_EQ(focus(), "loadgame");
    EXPECT_EQ(mSlots.mNumSlotsFilled, 4);
    // The list shows reserved slots as empty entries that can be picked, whereas the load list
    // leaves them out.
    EXPECT_TRUE(mSlots.mSlotInfo[0].mbEmpty);
    press(Event::E_SELECT_EMPTY_SLOT, 0);
    EXPECT_EQ(focus(), "selectdifficulty");
    // Picking the slot already fixes the file name, before difficulty and brightness are
    // confirmed.
    EXPECT_STREQ(nameField()->getString(), "thorn00.sav");
    press(Event::E_ACCEPT);
    EXPECT_EQ(focus(), "selectbrightness");
    press(Event::E_ACCEPT);
    settle();
    EXPECT_TRUE(isIdle());
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "MansionD");
    EXPECT_STREQ(ClGameModeTransition::getMovieName(), "nf01");
    EXPECT_FLOAT_EQ(ClClock::getMissionAbsoluteSec(), 0.0f);
    const Bytes reserved = mFlash.read("thorn00.sav");
    // Stops the test if the file is too short, since the ranges below would otherwise reach past
    // its end.
    ASSERT_GE(reserved.size(), size_t(SaveFileWriter::scFileSize));
    // The slot is only reserved at this point: it holds the marker of an empty save, not yet a
    // game. The first autosave fills it.
    EXPECT_EQ(Bytes(reserved.begin(), reserved.begin() + 6), Bytes({'Z', 'E', 'R', 'O', 0, 0}));
    const Bytes profile = mFlash.read("thorn00.prf");
    ASSERT_GE(profile.size(), 4u);
    EXPECT_EQ(profile[0], 'P'); // the profile manager's file, no longer the placeholder
    EXPECT_STREQ(ClSaveSlot::instance().getFilename(), "thorn00.sav");
    EXPECT_FALSE(autosave().isDisabled());
}

TEST_F(ClSaveFlowTest, ASavedGameLoadsBackWithItsStoreClocksAndLevel)
{
    // The files are put on the flash before start(), and their order there gives the slot numbers
    // used below.
    mFlash.addFile("thorn01.sav", SaveFileWriter()
                                      .record(uint32_t(QzMakeSymbol("/Story/Gold")), 4321)
                                      .level("Forest")
                                      .spawnId(3)
                                      .chapter(2)
                                      .times(99.0f, 1234.0f)
                                      .write());
    mFlash.addFile("thorn02.sav", SaveFileWriter::damaged());
    start();
    press(Event::E_LOAD_GAME);
    EXPECT_EQ(focus(), "loadgame");
    ASSERT_EQ(mSlots.mNumSlotsFilled, 2); // the save and the damaged file; empty slots are left out
    EXPECT_STREQ(mSlots.mSlotInfo[0].mFilename, "thorn01.sav");
    EXPECT_TRUE(mSlots.mSlotInfo[0].mbValid);
    // Chapter and mission time are known while the list is shown, before a slot is picked, so they
    // come from reading each file for the list.
    EXPECT_EQ(mSlots.mSlotInfo[0].mChapter, 2);
    EXPECT_FLOAT_EQ(mSlots.mSlotInfo[0].mMissionSec, 1234.0f);
    // A damaged file keeps its place in the list but is marked as not valid, so the player can see
    // it.
    EXPECT_FALSE(mSlots.mSlotInfo[1].mbValid);
    press(Event::E_SELECT_SLOT, 0);
    EXPECT_TRUE(isIdle());
    EXPECT_EQ(storeInt(ClPersistentStore::sCurrentStore, "/Story/Gold"), 4321);
    EXPECT_FLOAT_EQ(ClClock::getMissionAbsoluteSec(), 1234.0f);
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "Forest");
    EXPECT_STREQ(ClSaveSlot::instance().getFilename(), "thorn01.sav");
    // Loading names the slot, and the slot names the paired profile file, so later saves go to the
    // same pair.
    EXPECT_STREQ(ClProfileManager_Base::instance()->getCurrentFilename(), "thorn01.prf");
    EXPECT_TRUE(QzHudManagement::isUILocked()); // held for the level change
    // Full alpha: the picture is faded out completely for the level change, and the second request
    // slot shows that the fade was asked for once.
    EXPECT_EQ(mFade.getRequest(0).getFadeColor().maRgba[3], 255);
    EXPECT_TRUE(mFade.getRequest(1).isEmpty()) << "one fade";

    // The damaged one does not load.
    QzHudManagement::unlockUI();
    ClGameModeTransition::hostReset();
    press(Event::E_LOAD_GAME);
    press(Event::E_SELECT_SLOT, 1);
    EXPECT_EQ(focus(), "storage_message");
    EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol("XE_49"));
    // The error message ends the flow without a level change.
    EXPECT_FALSE(ClGameModeTransition::transitionSignaled());
    press(Event::E_ACCEPT);
    EXPECT_TRUE(isIdle());
}

TEST_F(ClSaveFlowTest, ALoadListOfEmptySlotsHasNothingToLoad)
{
    start();
    press(Event::E_LOAD_GAME);
    EXPECT_EQ(focus(), "storage_message");
    EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol("XE_17"));
    // Reserved slots are not offered for loading, so with nothing else on the flash the flow goes
    // straight to its message.
    EXPECT_EQ(getLoadGameInstance().mStage, ClLoadGame::STAGE_NO_SAVES);
    press(Event::E_ACCEPT);
    EXPECT_TRUE(isIdle());
    EXPECT_FALSE(QzHudManagement::isUILocked());
}

// A notice waits for the flow before it, shows once its turn comes, and is
// gone with either button; a second one asked for meanwhile replaces its text.
TEST_F(ClSaveFlowTest, ANoticeWaitsItsTurnAndIsDismissed)
{
    // The load flow comes first and ends in its own message, which keeps the notices waiting
    // behind it.
    start();
    press(Event::E_LOAD_GAME);
    EXPECT_TRUE(showNotice("XE_03"));
    EXPECT_TRUE(showNotice("XE_55"));
    settle();
    EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol("XE_17")) << "the load flow's message first";
    press(Event::E_ACCEPT);
    EXPECT_EQ(focus(), "storage_message");
    // The first notice never appears: both share one place in the queue, and the later text has
    // replaced XE_03.
    EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol("XE_55"));
    // A notice leaves the rest of the interface usable, unlike a storage flow that holds the lock.
    EXPECT_FALSE(QzHudManagement::isUILocked());
    press(Event::E_ACCEPT);
    EXPECT_TRUE(isIdle());
    // Nothing is focused any more, so the replaced notice does not come up as a second dialog.
    EXPECT_EQ(focus(), "");

    EXPECT_TRUE(showNotice("XE_49"));
    settle();
    EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol("XE_49"));
    press(Event::E_BACK);
    EXPECT_TRUE(isIdle());
    EXPECT_EQ(focus(), "");
}

TEST_F(ClSaveFlowTest, ANewSlotWithEveryNameTakenAsksBeforeReplacingTheLast)
{
    // Takes the five names thorn00 to thorn04, one more than the four slots the list shows.
    for (int i = 0; i < 5; ++i)
    {
        char name[16];
        // One name is in upper case. It has to count as taken as well; if case mattered,
        // thorn02.sav would look free and no question would be asked.
        std::snprintf(name, sizeof(name), i == 2 ? "THORN%02d.SAV" : "thorn%02d.sav", i);
        mFlash.addFile(name, SaveFileWriter().chapter(i + 1).write());
    }
    start();
    press(Event::E_NEW_GAME);
    ASSERT_EQ(focus(), "loadgame");
    EXPECT_EQ(mSlots.mNumSlotsFilled, 4);
    press(Event::E_SELECT_NEW_SLOT);
    EXPECT_EQ(focus(), "storage_confirmation");
    EXPECT_EQ(dialogText("storage_confirmation", 0), QzMakeSymbol("XE_48"));
    // The file is still there while the question is open; nothing may be deleted before the
    // answer.
    EXPECT_TRUE(mFlash.exists("thorn04.sav"));
    press(Event::E_BACK); // no: back to the list, nothing cleared
    EXPECT_EQ(focus(), "loadgame");
    // Asked a second time after the refusal, now with yes: the last name, thorn04.sav, becomes the
    // slot's.
    press(Event::E_SELECT_NEW_SLOT);
    press(Event::E_ACCEPT);
    EXPECT_EQ(focus(), "selectdifficulty");
    EXPECT_STREQ(nameField()->getString(), "thorn04.sav");

    // An occupied slot asks the same question; no returns to the list.
    press(Event::E_BACK);
    EXPECT_EQ(focus(), "loadgame");
    // Slot 1 holds a valid save, so picking it leads to the overwrite question instead of the
    // difficulty menu.
    press(Event::E_SELECT_SLOT, 1);
    EXPECT_EQ(getNewGameInstance().mStage, ClNewGame::STAGE_OVERWRITE_QUESTION);
    press(Event::E_BACK);
    EXPECT_EQ(getNewGameInstance().mStage, ClNewGame::STAGE_CHOOSING);
}

TEST_F(ClSaveFlowTest, ANewGameWithoutAProfileWritesNothing)
{
    start();
    UnnamedProfile unnamed;
    QzPlayerManagement::findPlayer(1)->setProfile(&unnamed);
    press(Event::E_NEW_GAME);
    // The slot list is skipped: without a named profile there is no slot to choose.
    EXPECT_EQ(focus(), "selectdifficulty");
    press(Event::E_ACCEPT);
    press(Event::E_ACCEPT);
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    // The profile file still has its placeholder content of 100 bytes of value 7, and no delete
    // was asked for, so the flash was left alone while the story started.
    EXPECT_EQ(mFlash.read("thorn00.prf"), Bytes(100, 7));
    EXPECT_EQ(NANDHostGetCallCount(NAND_HOST_DELETE), 0u);
}

// Rows of the load flow's error table: the error in a stage, the message then shown.
TEST_F(ClSaveFlowTest, LoadErrorsShowTheirMessage)
{
    // The stage is a raw number so that a row can name any waiting stage of the flow.
    struct Row
    {
        unsigned int mStage;
        Error mError;
        const char* mpMessage; // null: the header counts as damaged and the list goes on
    };
    // The same error can mean different messages by stage: a missing device gives XE_03 in stage 1
    // but XE_49 in stages 3 and 11. A damaged or missing file in stage 3 gives no message at all,
    // since one bad header must not stop the list.
    const Row rows[] = {
        {1, QzStorage::ERR_DEVICE_CORRUPT, "XE_17"},      {2, QzStorage::ERR_DEVICE_IO_ERROR, "XE_17"},
        {2, QzStorage::ERR_DIRECTORY_NOT_FOUND, "XE_17"}, {1, QzStorage::ERR_FILE_NOT_FOUND, "XE_17"},
        {3, QzStorage::ERR_DEVICE_CORRUPT, nullptr},      {3, QzStorage::ERR_FILE_NOT_FOUND, nullptr},
        {11, QzStorage::ERR_DEVICE_IO_ERROR, "XE_49"},    {11, QzStorage::ERR_FILE_NOT_FOUND, "XE_49"},
        {1, QzStorage::ERR_DEVICE_NOT_PRESENT, "XE_03"},  {3, QzStorage::ERR_DEVICE_NOT_PRESENT, "XE_49"},
        {11, QzStorage::ERR_DEVICE_NOT_PRESENT, "XE_49"}, {2, QzStorage::ERR_NO_SELECTED_DEVICE, "XE_03"},
        {3, QzStorage::ERR_NO_SELECTED_DEVICE, "XE_49"},  {11, QzStorage::ERR_NO_SELECTED_DEVICE, "XE_49"},
        {1, QzStorage::ERR_DEVICE_OUT_OF_SPACE, "XE_26"}, {3, QzStorage::ERR_USER_PERMISSION_DENIED, "XE_26"},
        {11, QzStorage::ERR_DEVICE_CHANGED, "XE_26"},
    };
    start();
    ClLoadGame& load = getLoadGameInstance();
    for (const Row& row : rows)
    {
        // Puts the flow into the row's stage as if it were waiting for a storage result; answer()
        // then delivers the error as that result.
        waitIn(load, row.mStage);
        answer(row.mError);
        const std::string what = std::to_string(row.mStage) + " " + std::to_string(row.mError);
        if (row.mpMessage)
        {
            EXPECT_EQ(load.mStage, ClLoadGame::STAGE_ERROR_MESSAGE) << what;
            EXPECT_EQ(focus(), "storage_message") << what;
            EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol(row.mpMessage)) << what;
            EXPECT_FALSE(QzHudManagement::isUILocked()) << what;
            handleUiEvent(Event::E_ACCEPT, 0);
            // Accepting the message takes the flow off the queue, so the next row can start from a
            // fresh one.
            EXPECT_FALSE(isQueued(&load)) << what;
        }
        else
        {
            // No names listed: the damaged header was the last, so the list is chosen from.
            EXPECT_EQ(load.mCurrentFileIndex, 1u) << what;
            EXPECT_EQ(load.mStage, ClLoadGame::STAGE_NO_SAVES) << what;
            // This branch has no message to accept, so the flow is taken off the queue by hand.
            removeProcessor(&load);
        }
        // A result in a stage that waits for none.
        waitIn(load, ClLoadGame::STAGE_CHOOSING);
        // Even a success is unexpected here: while choosing, no request is out, and the flow
        // answers with the general message XE_26.
        answer(QzStorage::ERR_NONE);
        EXPECT_EQ(dialogText("storage_message", 0), QzMakeSymbol("XE_26")) << what;
        removeProcessor(&load);
    }
}

// Rows of the new-game flow's error table: the error in a stage, the stage and dialog that follow.
TEST_F(ClSaveFlowTest, NewGameErrorsAskOrGoOn)
{
    // A null mpDialog means that the flow goes on without asking and the focus is not checked; a
    // null mpMessage skips just the text.
    struct Row
    {
        unsigned int mStage;
        Error mError;
        unsigned int mNext;
        const char* mpDialog;
        const char* mpMessage;
    };
    const char* const question = "storage_confirmation";
    const char* const message = "storage_message";
    // What follows depends on how much is lost. A missing device in stage 1 leads to a question in
    // stage 6, in stage 3 to a message in stage 18, and in stage 15 the flow simply goes on to
    // stage 17.
    const Row rows[] = {
        {1, QzStorage::ERR_DEVICE_NOT_PRESENT, 6, question, "XE_03"},
        {3, QzStorage::ERR_DEVICE_NOT_PRESENT, 18, message, "XE_03"},
        {15, QzStorage::ERR_DEVICE_NOT_PRESENT, 17, nullptr, nullptr},
        {17, QzStorage::ERR_DEVICE_NOT_PRESENT, 18, message, "XE_03"},
        {2, QzStorage::ERR_DEVICE_OUT_OF_SPACE, 8, question, "XE_21"},
        {16, QzStorage::ERR_DIRECTORY_OUT_OF_FILES, 8, question, "XE_21"},
        {17, QzStorage::ERR_DEVICE_OUT_OF_HANDLES, 8, question, "NAND_03"},
        {1, QzStorage::ERR_DEVICE_CORRUPT, 4, "loadgame", nullptr},
        {2, QzStorage::ERR_DEVICE_IO_ERROR, 4, "loadgame", nullptr},
        {15, QzStorage::ERR_DEVICE_IO_ERROR, 18, message, "XE_27"},
        {17, QzStorage::ERR_DEVICE_CORRUPT, 18, message, "XE_27"},
        {1, QzStorage::ERR_NO_SELECTED_DEVICE, 7, question, "XE_03"},
        {3, QzStorage::ERR_NO_SELECTED_DEVICE, 7, question, "XE_03"},
        {16, QzStorage::ERR_NO_SELECTED_DEVICE, 7, question, "XE_03"},
        {2, QzStorage::ERR_DEVICE_UNKNOWN_ERROR, 7, question, "XE_26"},
        {3, QzStorage::ERR_DEVICE_UNKNOWN_ERROR, 18, message, "XE_26"},
        {16, QzStorage::ERR_DEVICE_UNKNOWN_ERROR, 17, nullptr, nullptr},
        {1, QzStorage::ERR_DIRECTORY_NOT_FOUND, 4, "loadgame", nullptr},
        {3, QzStorage::ERR_DIRECTORY_NOT_FOUND, 18, message, "XE_17"},
        {15, QzStorage::ERR_DIRECTORY_NOT_FOUND, 17, nullptr, nullptr},
        {17, QzStorage::ERR_DIRECTORY_NOT_FOUND, 18, message, "XE_17"},
        {2, QzStorage::ERR_FILE_NOT_FOUND, 18, message, "XE_17"},
        {15, QzStorage::ERR_FILE_NOT_FOUND, 17, nullptr, nullptr},
        {16, QzStorage::ERR_FILE_NOT_FOUND, 17, nullptr, nullptr},
        {3, QzStorage::ERR_USER_PERMISSION_DENIED, 18, message, "XE_26"},
    };
    // Supplies a valid slot and storage area, without which the writing stages would have nothing
    // to work on.
    playing();
    ClNewGame& game = getNewGameInstance();
    for (const Row& row : rows)
    {
        // Rows that reset the storage area leave the slot's handle stale.
        ClSaveSlot::instance().mStorageAreaHandle = manager().requestStorageArea(getPlayerProfile(), false, 1024);
        // The stage is set after the handle has been renewed, so the flow sees a usable area when
        // the error arrives.
        waitIn(game, row.mStage);
        answer(row.mError);
        const std::string what = std::to_string(row.mStage) + " " + std::to_string(row.mError);
        EXPECT_EQ(game.mStage, row.mNext) << what;
        if (row.mpDialog)
        {
            EXPECT_EQ(focus(), row.mpDialog) << what;
        }
        if (row.mpMessage)
        {
            EXPECT_EQ(dialogText(row.mpDialog, 0), QzMakeSymbol(row.mpMessage)) << what;
        }
        // Removed first so that results still on their way do not drive the flow further, and once
        // more in case settling has queued it again.
        removeProcessor(&game);
        settle();
        removeProcessor(&game);
    }
}

TEST_F(ClSaveFlowTest, AFullDeviceInANewGameGoesOnWithoutSaving)
{
    playing();
    ClNewGame& game = getNewGameInstance();
    waitIn(game, ClNewGame::STAGE_DELETING_SAVE);
    answer(QzStorage::ERR_DEVICE_OUT_OF_SPACE);
    ASSERT_EQ(game.mStage, ClNewGame::STAGE_DEVICE_FULL_QUESTION);
    // Clears any earlier signal, so the transition checked below comes from accepting the
    // question.
    ClGameModeTransition::hostReset();
    press(Event::E_ACCEPT);
    // Going on without saving turns autosave off and marks the device as invalid, so later
    // requests do not run into the same full device; the story starts regardless.
    EXPECT_TRUE(autosave().isDisabled());
    EXPECT_FALSE(manager().getDeviceValid());
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "MansionD");
    EXPECT_TRUE(isIdle());
}

TEST_F(ClSaveFlowTest, AGameKilledWhileItSavesKeepsThePreviousSave)
{
    // In this style the child process runs the test again from its beginning up to the EXPECT_EXIT
    // statement, so everything above that statement happens in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Bytes previous = SaveFileWriter().record(uint32_t(QzMakeSymbol("/Story/Gold")), 5).level("Forest").write();
    mFlash.addFile("thorn00.sav", previous);
    // The child is a separate process with its own fixture. This object lets it work on the
    // parent's flash, so the parent can look at what the child left behind.
    const TestFlashForChild child("TARVO_TEST_KILLED_AUTOSAVE", mFlash);
    // The statement must end by SIGKILL. If the save finished before the kill came, the child
    // would live on past settle() and the test would fail.
    EXPECT_EXIT(
        {
            child.use();
            playing();
            autoSave(SAVE_REASON_SCRIPT_FORCE);
            NANDHostKillDuringWrite(6000);
            settle();
        },
        testing::KilledBySignal(SIGKILL), "");
    // The old file has to be intact byte for byte, which holds only if a new save does not
    // overwrite it in place while it is being written.
    EXPECT_EQ(mFlash.read("thorn00.sav"), previous);
    // The next game lists it and loads it.
    start();
    press(Event::E_LOAD_GAME);
    // Exactly one entry: the interrupted save has not left a second, half-written file in the
    // list.
    ASSERT_EQ(mSlots.mNumSlotsFilled, 1);
    press(Event::E_SELECT_SLOT, 0);
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "Forest");
    EXPECT_EQ(storeInt(ClPersistentStore::sCurrentStore, "/Story/Gold"), 5);
}
} // namespace
