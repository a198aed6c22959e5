/*
 * Loads lorebook pages and decides from the persistent store which pages, notes and images the
 * player may see. A visibility question turns a tag or item name into a store key, the key into an
 * index, and the value at that index into a comparison with the row's required count. The cheat
 * flag short-circuits this path. finishRow prepares what these checks rely on, above all piece
 * counts that stay within the tag arrays.
 */
#include "Tarvo/DB/ClLorebookDB.h"

#include <cstring>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"
#include "Tarvo/DB/ClItemDB.h"

namespace
{
using R = ClLorebookRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mpPageName>("NAME"),
    column<&R::mpTextureName>("TEXTURE"),
    column<&R::mpTitle>("TITLE"),
    column<&R::mpSubtitle>("SUBTITLE"),
    column<&R::mpText>("TEXT"),
    column<&R::mpLayoutName>("LAYOUT"),
    column<&R::mpPageStore>("PAGE_PSTORE"),
    column<&R::mpPageItem>("PAGE_ITEM"),
    column<&R::mPageCount>("PAGE_COUNT"),
    column<&R::mpImageStore>("IMAGE_PSTORE"),
    column<&R::mpImageItem>("IMAGE_ITEM"),
    column<&R::mImageCount>("IMAGE_COUNT"),
    column<&R::mSubTextureCount>("SUBTEXTURES"),
    column<&R::mImageSubStore>("IMAGE_SUBPSTORES"),
    column<&R::mImageSubItem>("IMAGE_SUBITEMS"),
    column<&R::mpNoteStore>("NOTE_PSTORE"),
    column<&R::mpNoteItem>("NOTE_ITEM"),
    column<&R::mNoteCount>("NOTE_COUNT"),
};

ClLorebookDB sLorebookDB;

const SYMBOL scCheatKey = QzMakeSymbol("/Cheats/LorebookUnlocked");

// The key a condition reads: the store tag's, else the named item's count key;
// 0 (no key) when neither gives one.
SYMBOL conditionKey(const char* storeTag, const char* itemName)
{
    // A store tag is final here: if the store lacks that key, the item is not tried. QzGetIndex
    // differs by falling back to an item.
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
    // The value must be read through the getter of its own type. The index is used unchecked, so
    // callers rule out negative ones first.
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
    // The store is asked first, so a tag that is both a store key and an item name means the store
    // key.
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
    // Only the store tag is consulted; a page whose image condition names just an item reports 0.
    const int index = mpImageStore ? ClPersistentStore::getIndex(QzMakeSymbol(mpImageStore)) : -1;
    return index >= 0 ? storedInt(index) : 0;
}

bool ClLorebookRecord::isCheatEnabled()
{
    const int index = ClPersistentStore::getIndex(scCheatKey);
    // A store without the cheat key counts as the cheat being off.
    return index >= 0 && ClPersistentStore::sCurrentStore.getRawData(index) != 0;
}

bool ClLorebookRecord::isTagVisible(const char* storeTag, const char* itemName, int count)
{
    // Tested before the cheat, so a page or note without any condition stays hidden even when the
    // cheat is on.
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
    // With no stored value a positive count hides the entry and a negative one shows it.
    if (index < 0)
    {
        return count < 0;
    }
    // With a count of 3, a stored 2 hides the entry and a stored 3 reveals it.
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
    // Comes before every other test, so the cheat also reveals images that have no tags and
    // numbers outside the page's range.
    if (isCheatEnabled())
    {
        return true;
    }
    // An uncut picture has a single condition, so the image number plays no part.
    if (mSubTextureCount == 0)
    {
        return isTagVisible(mpImageStore, mpImageItem, mImageCount);
    }
    // Store pieces: image 0 is the whole picture, then piece i is image i.
    // Item pieces: piece i is image i, then the whole picture.
    const bool storePieces = mImageSubStore > 0;
    // Store pieces win when a row has both kinds. finishRow has held both counts to 0..15, which
    // keeps the tag indexes below inside their arrays.
    const int pieces = storePieces ? mImageSubStore : mImageSubItem;
    const char* const* tags = storePieces ? mapImageStore : mapImageItem;
    if (pieces > 0)
    {
        // Three pieces make images 0 to 3. As store pieces, image 0 is the whole and images 1 to 3
        // read tags 0 to 2; as item pieces, images 0 to 2 read tags 0 to 2 and image 3 is the
        // whole.
        const int whole = storePieces ? 0 : pieces;
        if (image < 0 || image > pieces)
        {
            return false;
        }
        if (image == whole)
        {
            // The whole picture appears only once every piece has been found. A null tag reads as
            // 0, so one missing piece column keeps it hidden.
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
    // A cut picture without piece tags uses a single key: as a flag for all its images when the
    // count is 0, otherwise as a running number. A stored 2 then reveals images 0 and 1.
    if (mImageCount == 0)
    {
        return QzTestTagBool(mpImageStore);
    }
    return image < QzTestTagInt(mpImageStore);
}

ClLorebookDB::ClLorebookDB() : ClDBTable("LorebookDB", scaColumns)
{
}

ClLorebookDB& ClLorebookDB::instance()
{
    return sLorebookDB;
}

const ClLorebookRecord* ClLorebookDB::getRecordByIndex(unsigned int index) const
{
    const ClLorebookRecord* row = getRow(index);
    return row ? row : getRow(0);
}

// Reads the piece tags "IMAGE_PSTORE1".. into out; the count column may ask for
// more than the 15 slots, which are all it gets.
int ClLorebookDB::readPieces(int pieces, const char* countColumn, const char* format, const char** out,
                             const ClEntry* entries, unsigned int count, const char* page) const
{
    if (pieces < 0 || pieces > ClLorebookRecord::scMaxPieces)
    {
        ClDevConsole::printf("ClLorebookDB: {yWARNING}: page %s: %s %d held to 0..%d\n", page ? page : "(unnamed)",
                             countColumn, pieces, ClLorebookRecord::scMaxPieces);
        // A count of 20 becomes 15 and a count of -2 becomes 0.
        pieces = pieces < 0 ? 0 : ClLorebookRecord::scMaxPieces;
    }
    for (int k = 1; k <= pieces; ++k)
    {
        // The longest name, "IMAGE_PSTORE15", takes 15 bytes with its terminator.
        char column[16];
        QzSnprintf(column, sizeof(column), format, k);
        // Columns are numbered from 1 but slots from 0, so "IMAGE_PSTORE1" goes to slot 0.
        out[k - 1] = getStringData(column, entries, count);
    }
    return pieces;
}

ClDBTable<ClLorebookRecord>::eRow ClLorebookDB::finishRow(ClLorebookRecord& row, const ClEntry* entries,
                                                          unsigned int count)
{
    if (row.mpLayoutName)
    {
        // The tool that wrote the tables left a space after some layout names;
        // the text lies in the image we were handed, ours to trim.
        char* layout = const_cast<char*>(row.mpLayoutName);
        const size_t length = std::strlen(layout);
        // The length test keeps an empty name from being indexed before its start. Only one
        // trailing space is removed.
        if (length > 0 && layout[length - 1] == ' ')
        {
            layout[length - 1] = '\0';
        }
    }
    // The column table stored the count as written in the file; the held value replaces it, so
    // later readers can use it as an array bound.
    row.mImageSubStore = readPieces(row.mImageSubStore, "IMAGE_SUBPSTORES", "IMAGE_PSTORE%d", row.mapImageStore,
                                    entries, count, row.mpPageName);
    row.mImageSubItem = readPieces(row.mImageSubItem, "IMAGE_SUBITEMS", "IMAGE_ITEM%d", row.mapImageItem, entries,
                                   count, row.mpPageName);
    return ROW_KEEP;
}
