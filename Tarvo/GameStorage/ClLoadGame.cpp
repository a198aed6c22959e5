#include "Tarvo/GameStorage/ClLoadGame.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/MachineStorage/InStorageArea.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/GameUI2/Widgets/ClFadeWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"

namespace QzLoadGameManagement::detail
{
using namespace QzStorage;

namespace
{
ClLoadGameWidget* slotList()
{
    return QzHudManagement::getNamedElement<ClLoadGameWidget>(scLoadGameScreen);
}

ClFadeWidget* fades()
{
    return QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName());
}

void hideSlotList()
{
    QzHudManagement::removeFocusRequest(scLoadGameScreen);
    QzHudManagement::deactivateElementSubtree(scLoadGameScreen);
}
} // namespace

ClLoadGame& getLoadGameInstance()
{
    static ClLoadGame sInstance;
    return sInstance;
}

void ClLoadGame::issued(RequestId id)
{
    mRequestId = id;
    if (id == NO_REQUEST)
    {
        onStorageError({NO_REQUEST, ERR_DEVICE_UNKNOWN_ERROR});
    }
}

void ClLoadGame::execute()
{
    mbValidLoadGame = false;
    QzHudManagement::lockUI();
    if (!checkProfile())
    {
        errorMessage(0);
        return;
    }
    mStage = STAGE_COUNTING;
    InStorageArea* area = requestDevice();
    if (!area)
    {
        errorMessage(0);
        return;
    }
    showActivityMessage(getActivityMessageStringID(3), true, true, scBlack);
    issued(area->countFiles(mFileCount, "*.sav"));
}

void ClLoadGame::list()
{
    mStage = STAGE_LISTING;
    QzHudManagement::lockUI();
    void* names = allocateFilenameBuffer(mFileCount);
    mFilenames.setBuffer(names, names ? uint32_t(mFileCount) * ClFilename::scSize : 0);
    InStorageArea* area = requestDevice();
    if (!area)
    {
        errorMessage(0);
        return;
    }
    issued(area->findFiles(mFilenames, "*.sav"));
}

void ClLoadGame::readHeader()
{
    QzHudManagement::lockUI();
    if (mCurrentFileIndex >= mFilenames.getCount())
    {
        choose();
        return;
    }
    const ClFilename& name = mFilenames.getFilename(mCurrentFileIndex);
    ClSaveSlot::instance().setFilename(name);
    InStorageArea* area = retrieveDevice();
    if (!area)
    {
        finish();
        return;
    }
    mStage = STAGE_READING_HEADER;
    issued(area->readFile(name, ClSaveFile::instance().beginRead()));
}

void ClLoadGame::parseHeader()
{
    QzHudManagement::lockUI();
    const ClSaveFile& file = ClSaveFile::instance();
    if (ClLoadGameWidget* widget = slotList())
    {
        const ClFilename& name = mFilenames.getFilename(mCurrentFileIndex);
        if (file.validate())
        {
            widget->addSlot(name, file.getCharacter(), file.getSavedMissionAbsoluteSec(), file.getChapter(),
                            file.getQuestsCompletePercentage());
        }
        else if (!file.isEmpty())
        {
            widget->addInvalidSlot(name);
        }
    }
    ++mCurrentFileIndex;
    readHeader();
}

void ClLoadGame::choose()
{
    hideActivityMessage(true);
    hideActivityDialog();
    QzHudManagement::unlockUI();
    ClLoadGameWidget* widget = slotList();
    if (widget && widget->mNumSlotsFilled > 0 && mFilenames.getCount() > 0)
    {
        mStage = STAGE_CHOOSING;
        widget->finalizeSlots(false);
        showDialog("loadgame");
        return;
    }
    mStage = STAGE_NO_SAVES;
    showMessage(getErrorMessageStringID(8));
}

void ClLoadGame::loadSlot(int slot)
{
    QzHudManagement::lockUI();
    ClLoadGameWidget* widget = slotList();
    if (!widget || slot < 0 || slot >= ClLoadGameWidget::scSlotCount || slot >= widget->mNumSlotsFilled)
    {
        finish();
        return;
    }
    ClSaveSlot::instance().setFilename(widget->mSlotInfo[slot].mFilename);
    InStorageArea* area = retrieveDevice();
    if (!area)
    {
        finish();
        return;
    }
    mStage = STAGE_LOADING;
    showActivityMessage(getActivityMessageStringID(2), true, true, scBlack);
    if (InProfile* profile = getPlayerProfile())
    {
        profile->loadSettings();
    }
    issued(area->readFile(ClSaveSlot::instance().getFilename(), ClSaveFile::instance().beginRead()));
}

void ClLoadGame::enterGame()
{
    hideActivityMessage(false);
    hideActivityDialog();
    QzHudManagement::lockUI();
    if (!ClSaveFile::instance().restore())
    {
        errorMessage(20);
        return;
    }
    if (ClFadeWidget* fade = fades())
    {
        fade->requestFade(scBlack, 0.001f);
    }
    mbValidLoadGame = true;
    finish();
}

void ClLoadGame::onStorageResult(const ClResult&)
{
    switch (mStage)
    {
    case STAGE_COUNTING:
        list();
        break;
    case STAGE_LISTING:
        readHeader();
        break;
    case STAGE_READING_HEADER:
        parseHeader();
        break;
    case STAGE_LOADING:
        if (!ClAutosaveManager::instance().isDisabled())
        {
            InStorageManager::instance()->setDeviceValid(true);
        }
        enterGame();
        break;
    default:
        errorMessage(24);
        break;
    }
}

void ClLoadGame::onStorageError(const ClResult& result)
{
    const bool listing = mStage == STAGE_COUNTING || mStage == STAGE_LISTING;
    switch (result.mError)
    {
    case ERR_DEVICE_CORRUPT:
    case ERR_DEVICE_IO_ERROR:
    case ERR_DIRECTORY_NOT_FOUND:
    case ERR_FILE_NOT_FOUND:
        if (mStage == STAGE_READING_HEADER)
        {
            // An unreadable header never stops the list: the slot shows as damaged.
            ClSaveFile::instance().invalidate();
            parseHeader();
        }
        else
        {
            errorMessage(listing ? 8 : 20);
        }
        break;
    case ERR_DEVICE_NOT_PRESENT:
        resetStorageArea();
        errorMessage(listing ? 0 : 19);
        break;
    case ERR_NO_SELECTED_DEVICE:
        resetStorageArea();
        errorMessage(listing ? 3 : 19);
        break;
    default:
        resetStorageArea();
        errorMessage(24);
        break;
    }
}

void ClLoadGame::onUiEvent(ClStorageEventAction::eEvent event, int argument)
{
    if (mStage == STAGE_CHOOSING && event == ClStorageEventAction::E_SELECT_SLOT)
    {
        loadSlot(argument);
    }
}

void ClLoadGame::onUiBack(int)
{
    if (mStage == STAGE_CHOOSING)
    {
        finish();
    }
}

void ClLoadGame::onUiAccept(int)
{
    if (mStage == STAGE_NO_SAVES || mStage == STAGE_ERROR_MESSAGE)
    {
        finish();
    }
}

void ClLoadGame::errorMessage(int message)
{
    hideActivityMessage(true);
    hideActivityDialog();
    if (ClFadeWidget* fade = fades())
    {
        fade->removeAllRequests();
    }
    mStage = STAGE_ERROR_MESSAGE;
    freeFilenameBuffer();
    mFilenames.setBuffer(nullptr, 0);
    QzHudManagement::unlockUI();
    showMessage(getErrorMessageStringID(message));
}

void ClLoadGame::finish()
{
    mStage = STAGE_FINISHED;
    freeFilenameBuffer();
    mFilenames.setBuffer(nullptr, 0);
    removeProcessor(this);
    hideSlotList();
    if (!mbValidLoadGame)
    {
        QzHudManagement::unlockUI();
    }
}

void ClLoadGame::reset()
{
    mStage = STAGE_IDLE;
    mCurrentFileIndex = 0;
    if (ClLoadGameWidget* widget = slotList())
    {
        widget->mNumSlotsFilled = 0;
    }
    hideSlotList();
    freeFilenameBuffer();
    mFilenames.setBuffer(nullptr, 0);
    if (!mbValidLoadGame)
    {
        QzHudManagement::unlockUI();
    }
    ClAutosaveManager::instance().reset();
    ClStorageProcessor::reset();
}
} // namespace QzLoadGameManagement::detail
