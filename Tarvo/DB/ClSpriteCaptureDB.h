#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/DB/ClDBTable.h"

// One set-up of the capture mini-game: pictures, time, path and placement.
class ClSpriteCaptureRecord : public ClDBRecord
{
public:
    const char* getPaintedPicName() const { return mpPaintedPic; }
    float getTotalTime() const { return mTotalTime; }
    // 0.0 without a path or for an index outside it.
    float getPathCoordinate(int index) const;
    // Four values a stage.
    int getNumStages() const;
    // The first three elements; each one the array lacks keeps its default:
    // offset (0, 0, 0), scale (1, 1, 1).
    ClVector3d getOffset() const;
    ClVector3d getScale() const;
    // Degrees in the table, radians here; (0, 0, 1) without the column.
    ClVector3d getOrientation() const;

    const char* mpSpriteName;
    const char* mpUnPaintedPic;
    const char* mpPaintedPic;
    float mTotalTime;
    ClDB::ClArray<float>* mpPathPoints;
    ClDB::ClArray<float>* mpOffset;
    ClDB::ClArray<float>* mpScale;
    ClDB::ClArray<float>* mpOrientation;
};

// The "SpriteCaptureDB" table.
class ClSpriteCaptureDB : public ClDBTable<ClSpriteCaptureRecord>
{
public:
    ClSpriteCaptureDB();

    static ClSpriteCaptureDB& instance();

    uint32_t getRecordCount() const { return getRowCount(); }
    // Exactly that name (case counts); rows without a name match nothing.
    const ClSpriteCaptureRecord* getRecord(const char* name) const;

protected:
    eRow finishRow(ClSpriteCaptureRecord& row, const ClEntry* entries, unsigned int count) override;
};
