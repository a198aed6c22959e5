#include "Tarvo/DB/ClLorebookDB.h"

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"
#include "Tarvo/DB/ClItemDB.h"

namespace
{
ClLorebookDB sLorebookDB;

const SYMBOL scCheatKey = QzMakeSymbol("/Cheats/LorebookUnlocked");

// The key a condition reads: the store tag's, else the named item's count key;
// 0 (no key) when neither gives one.
SYMBOL conditionKey(const char* storeTag, const char* itemName)
{
    if (storeTag)
    {
        return QzMakeSymbol(storeTag);
    }
    const ClItemRecord* item = itemName ? ClItemDB::instance().getItemRecord(itemName) : nullptr;
    return item ? item->getCountStoreName() : SYMBOL_NULL;
}

// Booleans and integers both answer both questions: a set flag counts as 1.
int storedInt(int index)
{
    const ClPersistentStore& store = ClPersistentStore::sCurrentStore;
    if (ClPersistentStore::sDefinition.isBoolean(index))
    {
        return *store.getBoolData(index) ? 1 : 0;
    }
    return *store.getIntData(index);
}
} // namespace

int QzGetIndex(const char* tag)
{
    if (!tag)
    {
        return -1;
    }
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(tag));
    if (index >= 0)
    {
        return index;
    }
    const ClItemRecord* item = ClItemDB::instance().getItemRecord(tag);
    return item ? ClPersistentStore::getIndex(item->getCountStoreName()) : -1;
}

bool QzTestTagBool(const char* tag)
{
    const int index = QzGetIndex(tag);
    return index >= 0 && storedInt(index) > 0;
}

int QzTestTagInt(const char* tag)
{
    const int index = QzGetIndex(tag);
    return index >= 0 ? storedInt(index) : 0;
}

int ClLorebookRecord::getCollectedCount() const
{
    const int index = mpImageStore ? ClPersistentStore::getIndex(QzMakeSymbol(mpImageStore)) : -1;
    return index >= 0 ? storedInt(index) : 0;
}

bool ClLorebookRecord::isCheatEnabled()
{
    const int index = ClPersistentStore::getIndex(scCheatKey);
    return index >= 0 && ClPersistentStore::sCurrentStore.getRawData(index) != 0;
}

bool ClLorebookRecord::isTagVisible(const char* storeTag, const char* itemName, int count)
{
    if (!storeTag && !itemName)
    {
        return false;
    }
    if (isCheatEnabled())
    {
        return true;
    }
    const SYMBOL key = conditionKey(storeTag, itemName);
    const int index = key ? ClPersistentStore::getIndex(key) : -1;
    if (count == 0)
    {
        // Without an item the key is a flag; with one, any count reveals.
        return index >= 0 && storedInt(index) > 0;
    }
    if (index < 0)
    {
        return count < 0;
    }
    return storedInt(index) >= count;
}

bool ClLorebookRecord::isPageVisible() const
{
    return isTagVisible(mpPageStore, mpPageItem, mPageCount);
}

bool ClLorebookRecord::isNoteVisible() const
{
    return isTagVisible(mpNoteStore, mpNoteItem, mNoteCount);
}

bool ClLorebookRecord::isImageVisible(int image) const
{
    if (isCheatEnabled())
    {
        return true;
    }
    if (mSubTextureCount == 0)
    {
        return isTagVisible(mpImageStore, mpImageItem, mImageCount);
    }
    // Store pieces: image 0 is the whole picture, then piece i is image i.
    // Item pieces: piece i is image i, then the whole picture.
    const bool storePieces = mImageSubStore > 0;
    const int pieces = storePieces ? mImageSubStore : mImageSubItem;
    const char* const* tags = storePieces ? mapImageStore : mapImageItem;
    if (pieces > 0)
    {
        const int whole = storePieces ? 0 : pieces;
        if (image < 0 || image > pieces)
        {
            return false;
        }
        if (image == whole)
        {
            for (int i = 0; i < pieces; ++i)
            {
                if (QzTestTagInt(tags[i]) <= 0)
                {
                    return false;
                }
            }
            return true;
        }
        return QzTestTagInt(tags[storePieces ? image - 1 : image]) > 0;
    }
    if (mImageCount == 0)
    {
        return QzTestTagBool(mpImageStore);
    }
    return image < QzTestTagInt(mpImageStore);
}

ClLorebookDB::ClLorebookDB() : ClDB("LorebookDB")
{
}

ClLorebookDB& ClLorebookDB::instance()
{
    return sLorebookDB;
}

const ClLorebookRecord* ClLorebookDB::getRecordByIndex(unsigned int index) const
{
    const unsigned int count = getRecordCount();
    if (count == 0)
    {
        return nullptr;
    }
    return &rows()[index < count ? index : 0];
}

// Reads the piece tags "IMAGE_PSTORE1".. into out; the count column may ask for
// more than the 15 slots, which are all it gets.
int ClLorebookDB::readPieces(const char* countColumn, const char* format, const char** out, const ClEntry* entries,
                             unsigned int count, const char* page) const
{
    int pieces = 0;
    setEntryData(countColumn, entries, count, pieces);
    if (pieces < 0 || pieces > ClLorebookRecord::scMaxPieces)
    {
        ClDevConsole::printf("ClLorebookDB: {yWARNING}: page %s: %s %d held to 0..%d\n", page ? page : "(unnamed)",
                             countColumn, pieces, ClLorebookRecord::scMaxPieces);
        pieces = pieces < 0 ? 0 : ClLorebookRecord::scMaxPieces;
    }
    for (int k = 1; k <= pieces; ++k)
    {
        char column[16];
        QzSnprintf(column, sizeof(column), format, k);
        out[k - 1] = getStringData(column, entries, count);
    }
    return pieces;
}

bool ClLorebookDB::load(unsigned char* image, unsigned int size)
{
    if (!ClDB::load(image, size))
    {
        return false;
    }
    ClLorebookRecord* rows = allocateRecords<ClLorebookRecord>();
    if (!rows)
    {
        return false;
    }
    const ClEntry* e = nullptr;
    unsigned int n = 0;
    ClRecordCursor cursor(*this);
    for (uint32_t i = 0; cursor.next(e, n); ++i)
    {
        ClLorebookRecord& row = rows[i];
        row.mpPageName = getStringData("NAME", e, n);
        row.mpTextureName = getStringData("TEXTURE", e, n);
        row.mpTitle = getStringData("TITLE", e, n);
        row.mpSubtitle = getStringData("SUBTITLE", e, n);
        row.mpText = getStringData("TEXT", e, n);
        row.mpLayoutName = getStringData("LAYOUT", e, n);
        if (row.mpLayoutName)
        {
            // The tool that wrote the tables left a space after some layout
            // names; the text lies in the image we were handed, ours to trim.
            char* layout = const_cast<char*>(row.mpLayoutName);
            const unsigned int length = unsigned(__builtin_strlen(layout));
            if (length > 0 && layout[length - 1] == ' ')
            {
                layout[length - 1] = '\0';
            }
        }
        row.mpPageStore = getStringData("PAGE_PSTORE", e, n);
        row.mpPageItem = getStringData("PAGE_ITEM", e, n);
        setEntryData("PAGE_COUNT", e, n, row.mPageCount);
        row.mpImageStore = getStringData("IMAGE_PSTORE", e, n);
        row.mpImageItem = getStringData("IMAGE_ITEM", e, n);
        setEntryData("IMAGE_COUNT", e, n, row.mImageCount);
        setEntryData("SUBTEXTURES", e, n, row.mSubTextureCount);
        row.mImageSubStore = readPieces("IMAGE_SUBPSTORES", "IMAGE_PSTORE%d", row.mapImageStore, e, n, row.mpPageName);
        row.mImageSubItem = readPieces("IMAGE_SUBITEMS", "IMAGE_ITEM%d", row.mapImageItem, e, n, row.mpPageName);
        row.mpNoteStore = getStringData("NOTE_PSTORE", e, n);
        row.mpNoteItem = getStringData("NOTE_ITEM", e, n);
        setEntryData("NOTE_COUNT", e, n, row.mNoteCount);
    }
    return true;
}
