/*
 * Builds the load screen's slot list as a chain of storage requests. count() asks for the number
 * of saves, and each later result makes listResult() take the step that mStage names: list the
 * names, read a header, or enter a header and read the next. mFileCount sizes the name buffer and
 * mCurrentFileIndex walks it until choose() hands over to the derived flow. A missing device
 * leaves the chain through errorMessage() or headerWithoutDevice().
 */
#include "Tarvo/GameStorage/ClSaveListProcessor.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/MachineStorage/InStorageArea.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"

namespace QzLoadGameManagement::detail
{
using namespace QzStorage;

ClLoadGameWidget* ClSaveListProcessor::slotList()
{
    return QzHudManagement::getNamedElement<ClLoadGameWidget>(scLoadGameScreen);
}

ClFadeWidget* ClSaveListProcessor::fades()
{
    return QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName());
}

void ClSaveListProcessor::removeAllFades()
{
    if (ClFadeWidget* fade = fades())
    {
        fade->removeAllRequests();
    }
}

void ClSaveListProcessor::count()
{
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

bool ClSaveListProcessor::listResult(int spareNames)
{
    switch (mStage)
    {
    case STAGE_COUNTING:
        list(spareNames);
        return true;
    case STAGE_LISTING:
        readHeader();
        return true;
    case STAGE_READING_HEADER:
        parseHeader();
        return true;
    default:
        return false;
    }
}

void ClSaveListProcessor::list(int spareNames)
{
    mStage = STAGE_LISTING;
    QzHudManagement::lockUI();
    // A negative count is taken as zero. With 3 saves counted and 1 spare name, the buffer has
    // room for 4 names, which is 4 * 64 = 256 bytes.
    const int count = mFileCount >= 0 ? mFileCount + spareNames : spareNames;
    void* names = allocateFilenameBuffer(count);
    // Without memory the buffer is set to null with size 0, so the size does not promise room that
    // was not allocated.
    mFilenames.setBuffer(names, names ? uint32_t(count) * ClFilename::scSize : 0);
    InStorageArea* area = requestDevice();
    if (!area)
    {
        errorMessage(0);
        return;
    }
    issued(area->findFiles(mFilenames, "*.sav"));
}

void ClSaveListProcessor::readHeader()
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
        headerWithoutDevice();
        return;
    }
    // Set before issued(), which can call onStorageError() before it returns; the handler must
    // already see the new stage.
    mStage = STAGE_READING_HEADER;
    issued(area->readFile(name, ClSaveFile::instance().beginRead()));
}

void ClSaveListProcessor::parseHeader()
{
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
        else if (mbListsEmptyFiles)
        {
            widget->addEmptySlot(name);
        }
    }
    // The index moves on even when the header gave no slot or the widget is missing, so one bad
    // file does not stop the listing.
    ++mCurrentFileIndex;
    readHeader();
}

void ClSaveListProcessor::errorMessage(int message)
{
    hideActivityMessage(true);
    hideActivityDialog();
    removeAllFades();
    mStage = mErrorStage;
    dropFilenames();
    QzHudManagement::unlockUI();
    showMessage(getErrorMessageStringID(message));
}

void ClSaveListProcessor::dropFilenames()
{
    freeFilenameBuffer();
    // Clears the pointer too, since the memory it referred to has just been given back.
    mFilenames.setBuffer(nullptr, 0);
}

void ClSaveListProcessor::reset()
{
    mStage = STAGE_IDLE;
    mCurrentFileIndex = 0;
    if (ClLoadGameWidget* widget = slotList())
    {
        widget->mNumSlotsFilled = 0;
    }
    dropFilenames();
    ClAutosaveManager::instance().reset();
    ClStorageProcessor::reset();
}
} // namespace QzLoadGameManagement::detail
