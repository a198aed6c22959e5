/*
 * Binds the columns of the capture table to record fields and serves rows to callers by sprite
 * name. Loading fills each row through the column list and then passes it to finishRow, which
 * shortens the time, so readers see the adjusted value. The path and the three vectors stay as
 * arrays the row points to, and the getters turn them into numbers on each call, with a fallback
 * for what is absent.
 */
#include "Tarvo/DB/ClSpriteCaptureDB.h"

#include <cstring>

namespace
{
using C = ClSpriteCaptureRecord;

constexpr ClDBColumn<C> scaCaptureColumns[] = {
    column<&C::mpSpriteName>("NAME"),        column<&C::mpUnPaintedPic>("UNPAINTED"),
    column<&C::mpPaintedPic>("PAINTED"),     column<&C::mTotalTime>("TOTAL_TIME"),
    column<&C::mpPathPoints>("TARGET_LIST"), column<&C::mpOffset>("VECTOR_OFFSET"),
    column<&C::mpScale>("VECTOR_SCALE"),     column<&C::mpOrientation>("VECTOR_ORIENT"),
};

ClSpriteCaptureDB sSpriteCaptureDB;
} // namespace

float ClSpriteCaptureRecord::getPathCoordinate(int index) const
{
    return mpPathPoints && index >= 0 && uint32_t(index) < mpPathPoints->getCount() ? mpPathPoints->get(uint32_t(index))
                                                                                    : 0.0f;
}

int ClSpriteCaptureRecord::getNumStages() const
{
    // Integer division drops an unfinished stage: 10 path values give 2 stages.
    return mpPathPoints ? int(mpPathPoints->getCount() / 4) : 0;
}

ClVector3d ClSpriteCaptureRecord::getOffset() const
{
    return ClDB::getVector(mpOffset, ClVector3d(0.0f, 0.0f, 0.0f));
}

ClVector3d ClSpriteCaptureRecord::getScale() const
{
    return ClDB::getVector(mpScale, ClVector3d(1.0f, 1.0f, 1.0f));
}

ClVector3d ClSpriteCaptureRecord::getOrientation() const
{
    return ClDB::getAngles(mpOrientation);
}

ClSpriteCaptureDB::ClSpriteCaptureDB() : ClDBTable("SpriteCaptureDB", scaCaptureColumns)
{
}

ClSpriteCaptureDB& ClSpriteCaptureDB::instance()
{
    return sSpriteCaptureDB;
}

ClDBTable<ClSpriteCaptureRecord>::eRow ClSpriteCaptureDB::finishRow(ClSpriteCaptureRecord& row, const ClEntry*,
                                                                    unsigned int)
{
    // The stored time is 95 % of the table's: 20 becomes 19. Code that shows or compares the time
    // works with the shortened value.
    row.mTotalTime *= 0.95f;
    return ROW_KEEP;
}

const ClSpriteCaptureRecord* ClSpriteCaptureDB::getRecord(const char* name) const
{
    // Rows without a name are passed over before strcmp, which must not get a null pointer.
    return name ? findRow([name](const ClSpriteCaptureRecord& row)
                          { return row.mpSpriteName && std::strcmp(row.mpSpriteName, name) == 0; })
                : nullptr;
}
