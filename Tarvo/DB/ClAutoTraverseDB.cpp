/*
 * Loads traversal moves and finds them by id through a fixed array of pointers, or by name through
 * a search on the hashed name. finishRow fills the array as rows are accepted, and reset empties
 * it. The array is static and points at the table's own rows, so the two must be cleared together.
 */
#include "Tarvo/DB/ClAutoTraverseDB.h"

#include "QzMachine/Dev/ClDevConsole.h"

ClAutoTraverseRecord* ClAutoTraverseDB::smpRecords[ClAutoTraverseDB::scMaxRecords] = {};

namespace
{
using R = ClAutoTraverseRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mID>("ID", -1),
    column<&R::maName>("NAME"),
    column<&R::mbJump>("JUMP"),
    column<&R::mAnimId>("ANIM_ID"),
    column<&R::mAnimBlendTime>("ANIM_BLEND_TIME", 100),
    column<&R::mWalkAnimId>("WALK_ANIM_ID", -1),
    column<&R::mbCollide>("COLLIDE"),
    column<&R::mbAutoCorrect>("AUTO_CORRECT", true),
    column<&R::mfAngularThreshold>("ANGULAR_THRESHOLD", 90.0),
    column<&R::mFailureAnimId>("FAILURE_ANIM_ID", -1),
    column<&R::mfFailureAngularThreshold>("FAILURE_ANGULAR_THRESHOLD", 90.0),
    column<&R::mbSnapCamera>("SNAP_CAMERA"),
};

ClAutoTraverseDB sAutoTraverseDB;
} // namespace

ClAutoTraverseDB::ClAutoTraverseDB() : ClDBTable("AutoTraverseDB", scaColumns)
{
}

ClAutoTraverseDB& ClAutoTraverseDB::instance()
{
    return sAutoTraverseDB;
}

bool ClAutoTraverseDB::reset()
{
    for (ClAutoTraverseRecord*& slot : smpRecords)
    {
        // A slot left set would let getRecord hand out a row from before the reset.
        slot = nullptr;
    }
    return ClDBTable::reset();
}

ClDBTable<ClAutoTraverseRecord>::eRow ClAutoTraverseDB::finishRow(ClAutoTraverseRecord& row, const ClEntry*,
                                                                  unsigned int)
{
    row.mHashedName = QzMakeSymbol(row.maName);
    // The ID column defaults to -1, so a row without an id is skipped here too. The test also
    // guards the array index below.
    if (row.mID < 0 || row.mID >= scMaxRecords)
    {
        ClDevConsole::printf("ClAutoTraverseDB: {rERROR}: row %s has id %d, not 0 to %d; it is left out\n", row.maName,
                             row.mID, scMaxRecords - 1);
        return ROW_SKIP;
    }
    // Rows are not moved after load: a kept row's address stays valid.
    smpRecords[row.mID] = &row;
    // If two rows share an id, both are kept and the slot holds the later one.
    return ROW_KEEP;
}

const ClAutoTraverseRecord* ClAutoTraverseDB::getRecord(int id) const
{
    return id >= 0 && id < scMaxRecords ? smpRecords[id] : nullptr;
}

const ClAutoTraverseRecord* ClAutoTraverseDB::getRecord(const char* name) const
{
    const SYMBOL hash = QzMakeSymbol(name);
    return name ? findRow([hash](const ClAutoTraverseRecord& row) { return row.mHashedName == hash; }) : nullptr;
}
