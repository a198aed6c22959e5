/*
 * Builds level rows by inheritance and serves them by name, by index or by visibility. load makes
 * two passes over the table: the first finds the default row and puts it in the last slot, the
 * second copies it into a slot for each named level and reads that level's own columns over the
 * copy. The lookups rely on this layout, treating the last slot as the fallback and leaving it out
 * of level counts.
 */
#include "Tarvo/DB/ClLevelDB.h"

#include <strings.h>

#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClDBColumn.h"

namespace
{
using R = ClLevelRecord;

// Read over the row a level starts from (the "default" row's values).
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mNameStringId>("NAME_STRING_ID"),
    column<&R::mPlayable>("IS_PLAYABLE"),
    column<&R::mVisible>("IS_VISIBLE"),
    column<&R::mbIsMultiplayer>("IS_MULTIPLAYER"),
};

ClLevelDB sLevelDB;

bool isDefault(const char* name)
{
    return name && strcasecmp(name, "default") == 0;
}
} // namespace

const char* ClLevelRecord::getWidgetString(int index) const
{
    if (!mapWidgets || index < 0 || uint32_t(index) >= mapWidgets->getCount())
    {
        return nullptr;
    }
    return mapWidgets->get(uint32_t(index));
}

ClLevelDB::ClLevelDB() : ClDB("LevelDB")
{
}

ClLevelDB& ClLevelDB::instance()
{
    return sLevelDB;
}

void ClLevelDB::readRow(ClLevelRecord& row, const ClEntry* entries, unsigned int count, bool indoor) const
{
    readColumns<ClLevelRecord>(row, scaColumns, entries, count);
    // load passes false for the default row, so its "INDOOR" column is not even read.
    if (indoor)
    {
        setEntryData("INDOOR", entries, count, row.mbIndoor);
    }
    if (const ClArray<int>* powers = getEntryArray<int>("ALLOWED_POWERS", entries, count))
    {
        // A present list replaces the inherited mask instead of adding to it. The values 1, 0, 1
        // set bits 0 and 2, giving 5; without the column the inherited mask stays.
        row.mAllowedSpritePowers = 0;
        // The limit of 32 also keeps the shift below the width of the mask, beyond which it would
        // be undefined.
        for (uint32_t i = 0; i < powers->getCount() && i < scMaxAllowedPowers; ++i)
        {
            if (powers->get(i) != 0)
            {
                row.mAllowedSpritePowers |= 1u << i;
            }
        }
    }
    if (ClArray<const char*>* widgets = getEntryArray<const char*>("MENU_LIST", entries, count))
    {
        // Only the pointer is kept, so levels without their own list share the default row's
        // array.
        row.mapWidgets = widgets;
    }
}

bool ClLevelDB::load(unsigned char* image, unsigned int size)
{
    if (!ClDB::load(image, size))
    {
        return false;
    }
    const uint32_t recordCount = getRecordCount();
    // Must precede the recordCount - 1 below, which would wrap around for an empty table.
    if (recordCount == 0)
    {
        ClDevConsole::printf("ClLevelDB: {rERROR}: the table has no \"default\" row\n");
        return false;
    }
    ClLevelRecord* slots = allocateRecords<ClLevelRecord>();
    if (!slots)
    {
        return false;
    }
    ClLevelRecord& defaults = slots[recordCount - 1];
    bool found = false;
    const ClEntry* entries = nullptr;
    unsigned int count = 0;
    // Stops at the first default row; the second pass skips any further ones.
    for (ClRecordCursor cursor(*this); !found && cursor.next(entries, count);)
    {
        const char* name = getStringData("LEVEL", entries, count);
        if (isDefault(name))
        {
            defaults.mpFilename = name;
            readRow(defaults, entries, count, false);
            found = true;
        }
    }
    if (!found)
    {
        ClDevConsole::printf("ClLevelDB: {rERROR}: the table has no \"default\" row\n");
        return false;
    }
    uint32_t next = 0;
    // A separate pass is needed because the default row may stand anywhere in the file, yet its
    // values must be complete before they are copied.
    for (ClRecordCursor cursor(*this); cursor.next(entries, count);)
    {
        const char* name = getStringData("LEVEL", entries, count);
        // The bound on next protects the default row in the last slot. With four rows, levels can
        // take slots 0 to 2 only.
        if (!name || isDefault(name) || next >= recordCount - 1)
        {
            continue;
        }
        ClLevelRecord& row = slots[next++];
        row = defaults;
        row.mpFilename = name;
        // The default row's "INDOOR" is not inherited.
        row.mbIndoor = false;
        readRow(row, entries, count, true);
    }
    return true;
}

const ClLevelRecord* ClLevelDB::getLevel(const char* name) const
{
    const uint32_t count = rows() ? getRecordCount() : 0;
    if (count == 0)
    {
        return nullptr;
    }
    const ClLevelRecord* fallback = &rows()[count - 1];
    if (!name || !*name)
    {
        return fallback;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        if (strcasecmp(rows()[i].mpFilename, name) == 0)
        {
            return &rows()[i];
        }
    }
    return fallback;
}

const ClLevelRecord* ClLevelDB::getLevel(unsigned int index) const
{
    return rows() && index < getRecordCount() ? &rows()[index] : nullptr;
}

unsigned int ClLevelDB::getLevelCount() const
{
    return rows() && getRecordCount() ? getRecordCount() - 1 : 0;
}

const ClLevelRecord* ClLevelDB::getVisibleLevel(unsigned int n) const
{
    for (unsigned int i = 0; i < getLevelCount(); ++i)
    {
        // n drops only on visible rows, since && skips the decrement otherwise. With visibility
        // yes, no, yes and n = 1, row 0 lowers n to 0, row 1 is passed over and row 2 is returned.
        if (rows()[i].mVisible && n-- == 0)
        {
            return &rows()[i];
        }
    }
    return nullptr;
}

unsigned int ClLevelDB::getVisibleLevelCount() const
{
    unsigned int count = 0;
    for (unsigned int i = 0; i < getLevelCount(); ++i)
    {
        count += rows()[i].mVisible;
    }
    return count;
}
