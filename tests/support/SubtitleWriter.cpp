/*
 * Serialises the entries in the order they were added, as a 16-byte header followed by one
 * fixed-size record for each.
 */
#include "support/SubtitleWriter.h"

#include "QzMath/ClSymbol.h"
#include "support/ImageBytes.h"

std::vector<uint8_t> SubtitleWriter::write() const
{
    std::vector<uint8_t> out = {'S', 'T', 'T', 'L'};
    QzImageAppend32(out, 1);
    QzImageAppend32(out, uint32_t(maEntry.size()));
    // The size covers the header too: two entries give 16 + 2 * 16 = 48.
    QzImageAppend32(out, scEntriesOffset + uint32_t(maEntry.size()) * scEntrySize);
    for (const Entry& entry : maEntry)
    {
        QzImageAppend32(out, uint32_t(QzMakeSymbol(entry.mString.c_str())));
        QzImageAppendFloat(out, entry.mOn);
        QzImageAppendFloat(out, entry.mOff);
        out.insert(out.end(), {uint8_t(entry.mAlways), entry.mSlot, uint8_t(entry.mBackground), 0});
    }
    return out;
}
