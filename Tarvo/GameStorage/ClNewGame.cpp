/*
 * Runs the new-game flow as a state machine on mStage. UI callbacks and storage callbacks look at
 * the current stage, do its follow-up and set the next one, so a step sets its stage before it
 * issues a request or opens a question. The main path goes from listing and choosing a slot
 * through difficulty and brightness to deleting the old save, deleting its profile, writing an
 * empty save and queueing the profile write. mSlotToReplace carries the chosen slot between steps,
 * and mDoNotWriteToDevice makes the storage steps fall through to starting the game.
 */
#include "Tarvo/GameStorage/ClNewGame.h"

#include <strings.h>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMachine/MachineStorage/InStorageArea.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMath/QzString.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/GameStorage/ClWriteProcessor.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"

namespace QzLoadGameManagement::detail
{
using namespace QzStorage;

namespace
{
constexpr unsigned int scPlayer1 = 1;
constexpr int scFocusPriority = 2;
// showScreen walks this table and touches nothing outside it, so a screen added to the flow has to
// be listed here to be shown or hidden.
const char* const scaScreens[] = {"loadgame", "namesaveslot", "selectdifficulty", "selectbrightness"};

ClStringInputWidget* nameField()
{
    return QzHudManagement::getNamedElement<ClStringInputWidget>(scNameSaveSlot);
}

ClAutosaveManager& autosave()
{
    return ClAutosaveManager::instance();
}
} // namespace

ClNewGame& getNewGameInstance()
{
    static ClNewGame sInstance;
    return sInstance;
}

void showScreen(const char* name)
{
    // Focus is sampled once, before the loop changes it. Going from "selectdifficulty" to
    // "loadgame", the first entry is pushed, and the third still matches the sampled symbol and is
    // taken down.
    const SYMBOL focus = QzHudManagement::getFocus().getSymbol();
    for (const char* screen : scaScreens)
    {
        const ClHashedString element(screen);
        if (name && *name && strcasecmp(name, screen) == 0)
        {
            // A screen that already holds focus is left alone, so repeated calls do not push a
            // second request for it.
            if (focus != element.getSymbol())
            {
                QzHudManagement::activateElementSubtree(element, QzHudManagement::PRIORITY_STORAGE);
                QzHudManagement::pushFocusRequest(element, scPlayer1, scFocusPriority);
            }
        }
        else if (focus == element.getSymbol())
        {
            QzHudManagement::removeFocusRequest(element);
            QzHudManagement::deactivateElementSubtree(element);
        }
    }
    // Runs on every call, the hiding ones included, so a caller that wants the UI locked has to
    // lock it after this function returns.
    QzHudManagement::unlockUI();
}

void ClNewGame::getNewSaveName(char* name, unsigned int size, bool* taken) const
{
    // Tries the numbers in ascending order and stops at the first free one: with thorn00.sav and
    // THORN01.SAV listed, the result is thorn02.sav. When none is free, the buffer simply keeps
    // the candidate of the last pass.
    for (int number = 0; number < scSaveNameCount; ++number)
    {
        QzSnprintf(name, size, "thorn%02d.sav", number);
        bool used = false;
        for (uint32_t i = 0; i < mFilenames.getCount() && !used; ++i)
        {
            used = strncasecmp(mFilenames.getFilename(i), name, ClFilename::scSize) == 0;
        }
        if (!used)
        {
            if (taken)
            {
                *taken = false;
            }
            return;
        }
    }
    if (taken)
    {
        *taken = true;
    }
}

// On null the error has already been raised, so callers just stop. They set their own stage only
// once they have an area.
InStorageArea* ClNewGame::device()
{
    InStorageArea* area = retrieveDevice();
    if (!area)
    {
        errorMessage(0);
    }
    return area;
}

void ClNewGame::execute()
{
    showScreen("");
    // Has to follow showScreen, which ends by unlocking the UI.
    QzHudManagement::lockUI();
    if (!checkProfile())
    {
        playWithoutSaving();
        return;
    }
    count();
}

void ClNewGame::choose()
{
    removeAllFades();
    hideActivityMessage(true);
    hideActivityDialog();
    // Without the widget the stage stays unchanged, so slot events are not accepted for a list
    // that is not there.
    if (ClLoadGameWidget* widget = slotList())
    {
        mStage = STAGE_CHOOSING;
        widget->finalizeSlots(true);
        showScreen("loadgame");
    }
}

// Puts a filename into the name field, which deleteOldSave later reads back as the save to clear
// and write, then moves on to the difficulty screen.
void ClNewGame::nameSlot()
{
    QzHudManagement::lockUI();
    ClLoadGameWidget* widget = slotList();
    ClStringInputWidget* field = nameField();
    if (widget && field)
    {
        // Filled slots come first, so an index at or past the filled count is an empty one. With
        // three filled, slot 3 gets a fresh name while slot 1 keeps its file's name.
        if (mSlotToReplace >= widget->mNumSlotsFilled)
        {
            char name[ClFilename::scSize];
            getNewSaveName(name, sizeof(name), nullptr);
            field->setString(name);
        }
        else if (mSlotToReplace >= 0 && mSlotToReplace < ClLoadGameWidget::scSlotCount)
        {
            // Reusing the old filename makes the later delete and write hit the file the player
            // agreed to replace.
            field->setString(widget->mSlotInfo[mSlotToReplace].mFilename);
        }
    }
    mStage = STAGE_DIFFICULTY;
    showScreen("selectdifficulty");
}

// Commits the choices made on the screens: settles the filename, then starts the chain of storage
// steps, or skips it when nothing is to be written.
void ClNewGame::deleteOldSave()
{
    QzHudManagement::lockUI();
    if (ClFadeWidget* fade = fades())
    {
        fade->requestFade(scBlack, 0.01f);
    }
    // The profile is checked again because the player has been through several screens since
    // execute. Losing it turns saving off instead of stopping the game.
    if (checkProfile())
    {
        const ClStringInputWidget* field = nameField();
        // An empty name matters only when writing; a game without saving needs none.
        if (writing() && (!field || !field->getString()[0]))
        {
            // Without a name nothing can be cleared safely.
            ClDevConsole::printf("{cStorage} new game: no save name chosen\n");
            errorMessage(24);
            return;
        }
        if (field)
        {
            // This also sets the profile manager's filename, so it has to happen before any
            // profile is written.
            ClSaveSlot::instance().setFilename(field->getString());
        }
    }
    else
    {
        mDoNotWriteToDevice = true;
    }
    if (!writing())
    {
        writeEmptySave();
        return;
    }
    if (InStorageArea* area = device())
    {
        // The stage goes first because onStorageResult picks the next step from it alone.
        mStage = STAGE_DELETING_SAVE;
        showActivityMessage(getActivityMessageStringID(0), true, true, scBlack);
        issued(area->deleteFile(ClSaveSlot::instance().getFilename()));
    }
}

// Reached only after the old save was deleted successfully; the tolerated delete errors go
// straight to writeEmptySave.
void ClNewGame::deleteOldProfile()
{
    if (!writing())
    {
        writeEmptySave();
        return;
    }
    if (InStorageArea* area = device())
    {
        mStage = STAGE_DELETING_PROFILE;
        showActivityMessage(getActivityMessageStringID(0), true, true, scBlack);
        char profile[ClFilename::scSize];
        // The profile's name is derived from the save's, so thorn02.sav leads to thorn02.prf.
        ClProfileManager_Base::convertToProfileFilename(ClFilename(ClSaveSlot::instance().getFilename()), profile,
                                                        sizeof(profile));
        issued(area->deleteFile(profile));
    }
}

void ClNewGame::writeEmptySave()
{
    if (!writing())
    {
        startGame();
        return;
    }
    if (InStorageArea* area = device())
    {
        mStage = STAGE_WRITING_EMPTY_SAVE;
        showActivityMessage(getActivityMessageStringID(0), true, true, scBlack);
        ClSaveFile& file = ClSaveFile::instance();
        // Marks the shared save buffer as a reserved slot. write then takes its own copy, so the
        // buffer can be reused while the request is pending.
        file.setToEmpty();
        issued(file.write(*area, ClSaveSlot::instance().getFilename(), ClUtf8Ptr("")));
    }
}

void ClNewGame::writeProfile()
{
    if (!writing())
    {
        startGame();
        return;
    }
    // This flow leaves the queue before the profile writer is added to it.
    finish();
    ClWriteProcessor& writer = getWriteProcessorProfileInstance();
    writer.setPostTask(POST_TASK_START_NEW_GAME_TRANSITION);
    // A writer that is already queued is not added twice; it only receives the new post task.
    if (!isQueued(&writer) && !addProcessor(&writer))
    {
        // The writer will not run for this flow, so its post task is cleared, or a later profile
        // write would start a new game. The game is started directly instead.
        writer.setPostTask(POST_TASK_NONE);
        startNewGame();
    }
}

// Turns writing off but still takes the player through the difficulty and brightness screens.
void ClNewGame::playWithoutSaving()
{
    removeAllFades();
    mDoNotWriteToDevice = true;
    // The slot may still be -1 from reset when no list was ever shown; slot 0 then stands in to
    // keep the index in range.
    if (mSlotToReplace < 0 || mSlotToReplace >= ClLoadGameWidget::scSlotCount)
    {
        mSlotToReplace = 0;
    }
    nameSlot();
}

void ClNewGame::startGame()
{
    finish();
    hideActivityMessage(true);
    hideActivityDialog();
    startNewGame();
}

void ClNewGame::noSaveDevice()
{
    // The player is asked only while autosave is on and this flow still means to write. Otherwise
    // it carries on without saving.
    if (!autosave().isDisabled() && writing())
    {
        mStage = STAGE_NO_DEVICE_QUESTION;
        hideActivityMessage(true);
        showConfirmation(getErrorMessageStringID(2), CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY);
        return;
    }
    resetStorageArea();
    playWithoutSaving();
}

void ClNewGame::question(unsigned int stage, int message, eConfirmOptions options)
{
    mStage = stage;
    showConfirmation(getErrorMessageStringID(message), options);
}

void ClNewGame::onStorageResult(const ClResult&)
{
    // Listing results are consumed by the base class; the switch below sees only what it leaves
    // over.
    if (listResult(1))
    {
        return;
    }
    switch (mStage)
    {
    case STAGE_CHOOSING:
        choose();
        break;
    case STAGE_DELETING_SAVE:
        deleteOldProfile();
        break;
    case STAGE_DELETING_PROFILE:
        writeEmptySave();
        break;
    case STAGE_WRITING_EMPTY_SAVE:
        writeProfile();
        break;
    default:
        break;
    }
}

void ClNewGame::onStorageError(const ClResult& result)
{
    // The activity display is taken down first, so that it does not stay up beside the question or
    // error that follows.
    hideActivityMessage(false);
    hideActivityDialog();
    // These three flags are taken before any handler runs, because the handlers change mStage.
    const bool listing = mStage == STAGE_COUNTING || mStage == STAGE_LISTING;
    const bool header = mStage == STAGE_READING_HEADER;
    const bool clearing = mStage == STAGE_DELETING_SAVE || mStage == STAGE_DELETING_PROFILE;
    switch (result.mError)
    {
    case ERR_DEVICE_NOT_PRESENT:
        if (listing)
        {
            noSaveDevice();
        }
        else if (clearing)
        {
            // A failed delete does not end the flow here: writeEmptySave looks for the device
            // again and raises the error itself if there is none.
            writeEmptySave();
        }
        else
        {
            errorMessage(0);
        }
        break;
    case ERR_DEVICE_OUT_OF_SPACE:
    case ERR_DIRECTORY_OUT_OF_FILES:
        // Accepting this question plays on without saving, and Back leaves for the console's menu.
        question(STAGE_DEVICE_FULL_QUESTION, 10, CONFIRM_OPTIONS_CONTINUENOSAVE_RESET);
        break;
    case ERR_DEVICE_OUT_OF_HANDLES:
        question(STAGE_DEVICE_FULL_QUESTION, 9, CONFIRM_OPTIONS_CONTINUENOSAVE_RESET);
        break;
    case ERR_DEVICE_CORRUPT:
    case ERR_DEVICE_IO_ERROR:
    case ERR_DIRECTORY_NOT_FOUND:
        if (listing)
        {
            if (mStage == STAGE_LISTING)
            {
                // Names from a failed listing are dropped before the slots are shown. A failure
                // while counting has no such list to clear.
                mFilenames.clear();
            }
            choose();
        }
        else if (header && result.mError != ERR_DIRECTORY_NOT_FOUND)
        {
            // An unreadable header costs only its own slot: the buffer is made invalid and parsed
            // as if it had been read, so the rest of the list can go on.
            ClSaveFile::instance().invalidate();
            parseHeader();
        }
        else if (result.mError == ERR_DIRECTORY_NOT_FOUND)
        {
            if (clearing)
            {
                writeEmptySave();
            }
            else
            {
                errorMessage(8);
            }
        }
        else
        {
            // Deletes that fail with a corrupt device or an I/O error end up here too, so no empty
            // save is written after them.
            errorMessage(15);
        }
        break;
    case ERR_NO_SELECTED_DEVICE:
        resetStorageArea();
        question(STAGE_STORAGE_ERROR_QUESTION, listing ? 4 : 16, CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY);
        break;
    case ERR_DEVICE_UNKNOWN_ERROR:
        if (listing)
        {
            mStage = STAGE_STORAGE_ERROR_QUESTION;
            resetStorageArea();
            showConfirmation(getErrorMessageStringID(24), CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY);
        }
        else if (clearing)
        {
            writeEmptySave();
        }
        else
        {
            errorMessage(24);
        }
        break;
    case ERR_FILE_NOT_FOUND:
        if (clearing)
        {
            writeEmptySave(); // nothing old to clear
        }
        else
        {
            errorMessage(8);
        }
        break;
    default:
        errorMessage(24);
        break;
    }
}

void ClNewGame::onUiEvent(ClStorageEventAction::eEvent event, int argument)
{
    // Late events are dropped, so the slot cannot change underneath a question or a pending
    // request.
    if (mStage != STAGE_CHOOSING)
    {
        return;
    }
    switch (event)
    {
    case ClStorageEventAction::E_SELECT_EMPTY_SLOT:
        mSlotToReplace = argument;
        nameSlot();
        break;
    case ClStorageEventAction::E_SELECT_SLOT:
        mSlotToReplace = argument;
        question(STAGE_OVERWRITE_QUESTION, 14, CONFIRM_OPTIONS_YES_NO);
        break;
    case ClStorageEventAction::E_SELECT_NEW_SLOT:
    {
        const ClLoadGameWidget* widget = slotList();
        mStage = STAGE_OVERWRITE_QUESTION;
        // The first unfilled index equals the filled count, which is what makes nameSlot generate
        // a new name.
        mSlotToReplace = widget ? widget->mNumSlotsFilled : 0;
        char name[ClFilename::scSize];
        bool taken = false;
        // Only the taken flag is used here; nameSlot works out the name again for the field.
        getNewSaveName(name, sizeof(name), &taken);
        if (taken)
        {
            // Every save name is in use: the new game would replace a save, so ask first.
            question(STAGE_OVERWRITE_QUESTION, 14, CONFIRM_OPTIONS_YES_NO);
            break;
        }
        nameSlot();
        break;
    }
    default:
        break;
    }
}

void ClNewGame::backFromScreens()
{
    QzHudManagement::unlockUI();
    // Without a profile or with saving off there is no slot list to go back to, so the flow ends.
    if (checkProfile() && writing())
    {
        choose();
    }
    else
    {
        finish();
    }
}

// Stages with a delete or write pending appear neither here nor in onUiBack, so button presses are
// ignored until storage answers.
void ClNewGame::onUiAccept(int)
{
    switch (mStage)
    {
    case STAGE_OVERWRITE_QUESTION:
        mStage = STAGE_SLOT_CHOSEN;
        nameSlot();
        break;
    case STAGE_SLOT_CHOSEN:
        nameSlot();
        break;
    case STAGE_DIFFICULTY:
        mStage = STAGE_BRIGHTNESS;
        showScreen("selectbrightness");
        break;
    case STAGE_BRIGHTNESS:
        // Brightness is the last screen, so autosave and device state are settled here. With
        // writing off, neither is touched.
        if (autosave().isDisabled() && writing())
        {
            InStorageManager::instance()->setDeviceValid(false);
        }
        else if (writing())
        {
            autosave().setDisabled(false);
            InStorageManager::instance()->setDeviceValid(true);
        }
        deleteOldSave();
        break;
    case STAGE_NO_DEVICE_QUESTION:
        resetStorageArea();
        playWithoutSaving();
        break;
    case STAGE_STORAGE_ERROR_QUESTION:
        playWithoutSaving();
        break;
    case STAGE_DEVICE_FULL_QUESTION:
        autosave().setDisabled(true);
        InStorageManager::instance()->setDeviceValid(false);
        // Has to be set before deleteOldSave, which then issues no device request and falls
        // through to startGame.
        mDoNotWriteToDevice = true;
        deleteOldSave();
        break;
    case STAGE_ERROR_MESSAGE:
        finish();
        break;
    default:
        break;
    }
}

void ClNewGame::onUiBack(int)
{
    switch (mStage)
    {
    case STAGE_CHOOSING:
        finish();
        break;
    case STAGE_OVERWRITE_QUESTION:
    case STAGE_SLOT_CHOSEN:
        choose();
        break;
    case STAGE_DIFFICULTY:
    case STAGE_BRIGHTNESS:
        backFromScreens();
        break;
    case STAGE_NO_DEVICE_QUESTION:
        // Retrying starts again from the profile check and a new listing.
        execute();
        break;
    case STAGE_STORAGE_ERROR_QUESTION:
        finish();
        break;
    case STAGE_DEVICE_FULL_QUESTION:
        ClPlatform_WII::shutdownToMenu();
        break;
    default:
        break;
    }
}

void ClNewGame::finish()
{
    mStage = STAGE_FINISHED;
    // Mission time is zeroed so that the story starts counting from nothing.
    ClClock::setMissionAbsoluteSec(0.0f);
    dropFilenames();
    removeProcessor(this);
    // Besides hiding the screens, this releases the UI lock the earlier steps took.
    showScreen("");
}

void ClNewGame::reset()
{
    // Both values have to be cleared between runs, or one game without saving would turn writing
    // off for the next.
    mDoNotWriteToDevice = false;
    mSlotToReplace = -1;
    showScreen("");
    ClSaveListProcessor::reset();
}
} // namespace QzLoadGameManagement::detail
