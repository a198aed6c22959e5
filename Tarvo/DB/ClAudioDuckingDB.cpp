/*
 * Lowers and restores audio categories on request, using named rows from a table. Both calls walk
 * all rows and compare hashed names without stopping at a match, so one name can act on several
 * categories.
 */
#include "Tarvo/DB/ClAudioDuckingDB.h"

#include "QzEngine/Audio/ClAudio.h"

namespace
{
using R = ClAudioDuckingRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    hashed<&R::mName>("name"),        column<&R::mCategory>("category"), column<&R::mTimeIn>("time_in"),
    column<&R::mTimeOut>("time_out"), column<&R::mVolume>("volume"),
};

ClAudioDuckingDB sAudioDuckingDB;
} // namespace

ClAudioDuckingDB::ClAudioDuckingDB() : ClDBTable("AudioDuckingDB", scaColumns, "name")
{
}

ClAudioDuckingDB& ClAudioDuckingDB::instance()
{
    return sAudioDuckingDB;
}

ClDBTable<ClAudioDuckingRecord>::eRow ClAudioDuckingDB::finishRow(ClAudioDuckingRecord& row, const ClEntry*,
                                                                  unsigned int)
{
    // The table has no id column, so the row's position serves as its id.
    row.mID = int(currentRowIndex());
    return ROW_KEEP;
}

// The table's fade times are seconds; the sound system's are milliseconds.
void ClAudioDuckingDB::duck(const ClHashedString& name) const
{
    for (uint32_t i = 0; i < getRowCount(); ++i)
    {
        const ClAudioDuckingRecord& row = rows()[i];
        if (row.mName.getSymbol() == name.getSymbol())
        {
            // A time_in of 0.25 is passed on as 250.
            ClAudio::duckCategory(row.mCategory, row.mTimeIn * 1000.0f, row.mVolume);
        }
    }
}

void ClAudioDuckingDB::unduck(const ClHashedString& name) const
{
    for (uint32_t i = 0; i < getRowCount(); ++i)
    {
        const ClAudioDuckingRecord& row = rows()[i];
        if (row.mName.getSymbol() == name.getSymbol())
        {
            // Restoring uses time_out and passes no volume.
            ClAudio::unduckCategory(row.mCategory, row.mTimeOut * 1000.0f);
        }
    }
}
