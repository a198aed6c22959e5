#pragma once
#include "Tarvo/DB/ClDBTable.h"

// The store index of a lorebook tag: the tag as a store key, else the
// count-store key of the ItemDB item of that name; -1 for a null tag or neither.
int QzGetIndex(const char* tag);
// The tag's stored boolean (an integer above 0 counts as true); false without an index.
bool QzTestTagBool(const char* tag);
// The tag's stored integer (a true boolean counts as 1); 0 without an index.
int QzTestTagInt(const char* tag);

// One lorebook page: its texts, picture and the conditions that reveal the
// page, its note and its images. Strings point into the table's image.
class ClLorebookRecord : public ClDBRecord
{
public:
    static constexpr int scMaxPieces = 15;

    const char* getPageName() const { return mpPageName; }
    const char* getTextureName() const { return mpTextureName; }
    const char* getLayoutName() const { return mpLayoutName; }
    const char* getTitle() const { return mpTitle; }
    const char* getSubtitle() const { return mpSubtitle; }
    const char* getText() const { return mpText; }
    int getCollectedMax() const { return mImageCount; }
    // The integer stored under the image condition's key; 0 when missing.
    int getCollectedCount() const;

    // The lorebook cheat of the current store: everything is visible.
    static bool isCheatEnabled();
    bool isPageVisible() const;
    bool isNoteVisible() const;
    // Image 0 to n of the page; what each is depends on how the picture is cut.
    bool isImageVisible(int image) const;
    static bool isTagVisible(const char* storeTag, const char* itemName, int count);

    const char* mpPageName = nullptr;
    const char* mpTextureName = nullptr;
    const char* mpLayoutName = nullptr;
    const char* mpTitle = nullptr;
    const char* mpSubtitle = nullptr;
    const char* mpText = nullptr;
    const char* mpPageStore = nullptr;
    const char* mpPageItem = nullptr;
    int mPageCount = 0;
    const char* mpNoteStore = nullptr;
    const char* mpNoteItem = nullptr;
    int mNoteCount = 0;
    const char* mpImageStore = nullptr;
    const char* mpImageItem = nullptr;
    int mImageCount = 0;
    int mSubTextureCount = 0;
    // Piece counts, 0 to scMaxPieces.
    int mImageSubStore = 0;
    int mImageSubItem = 0;
    const char* mapImageStore[scMaxPieces] = {};
    const char* mapImageItem[scMaxPieces] = {};
};

// The "LorebookDB" table: the pause book's lorebook pages in file order.
class ClLorebookDB : public ClDBTable<ClLorebookRecord>
{
public:
    ClLorebookDB();

    static ClLorebookDB& instance();

    unsigned int getRecordCount() const { return getRowCount(); }
    // Row i; past the last, the first row (null for an empty table).
    const ClLorebookRecord* getRecordByIndex(unsigned int index) const;

protected:
    eRow finishRow(ClLorebookRecord& row, const ClEntry* entries, unsigned int count) override;

private:
    int readPieces(int pieces, const char* countColumn, const char* format, const char** out, const ClEntry* entries,
                   unsigned int count, const char* page) const;
};
