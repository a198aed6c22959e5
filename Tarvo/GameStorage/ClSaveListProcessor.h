#pragma once
#include "Tarvo/GameStorage/ClStorageProcessor.h"

class ClFadeWidget;
class ClLoadGameWidget;

namespace QzLoadGameManagement::detail
{
// How the load and new-game flows start: count the saves on player 1's
// device, list their names, read every header into the save-file buffer and
// add it to the slot list, one request at a time; then the flow's own choose().
class ClSaveListProcessor : public ClStorageProcessor
{
public:
    enum eListStage : unsigned int
    {
        STAGE_IDLE = 0,
        STAGE_COUNTING = 1,
        STAGE_LISTING = 2,
        STAGE_READING_HEADER = 3
    };

    // `errorStage`: the flow's stage of a message box; empty files are slots
    // of the list only with `listsEmptyFiles`.
    ClSaveListProcessor(unsigned int errorStage, bool listsEmptyFiles)
        : mErrorStage(errorStage), mbListsEmptyFiles(listsEmptyFiles)
    {
    }

    void reset() override;
    unsigned int getStage() const override { return mStage; }

    unsigned int mStage = STAGE_IDLE;
    int mFileCount = 0;
    QzStorage::ClFilenameBuffer mFilenames;
    unsigned int mCurrentFileIndex = 0;

protected:
    static ClLoadGameWidget* slotList();
    static ClFadeWidget* fades();
    static void removeAllFades();

    // Counts the saves (stage 1).
    void count();
    // Moves the listing on after a result in stages 1 to 3, the name buffer
    // with room for `spareNames` more than were counted; false in any other stage.
    bool listResult(int spareNames);
    // Adds the header just read to the slot list and reads the next one.
    void parseHeader();
    // Stops the flow with a message box of that error message.
    void errorMessage(int message);
    void dropFilenames();

    virtual void choose() = 0;
    // Before a header is read and the device has gone.
    virtual void headerWithoutDevice() = 0;

private:
    void list(int spareNames);
    // Reads the next listed header (stage 3), or chooses after the last one.
    void readHeader();

    unsigned int mErrorStage;
    bool mbListsEmptyFiles;
};
} // namespace QzLoadGameManagement::detail
