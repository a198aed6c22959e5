/*
 * Writes a device type id as decimal text into a caller's buffer without allocating. The helpers
 * share a write position and a count of the room left, and the first character that does not fit
 * ends the whole chain.
 */
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"

// All four fields default to 0, which is what isNull tests.
const ClInputDeviceTypeId ClInputDeviceTypeId::scmNullId;

namespace
{
bool QzWriteCharacter(char*& out, unsigned int& room, char c)
{
    if (room == 0)
    {
        return false;
    }
    *out++ = c;
    --room;
    return true;
}

// Least significant digit first, then reversed in place.
bool QzWriteNumber(char*& out, unsigned int& room, uint64_t value)
{
    char* first = out;
    // The body runs at least once, so the value 0 is written as one digit.
    do
    {
        if (!QzWriteCharacter(out, room, char('0' + value % 10)))
        {
            return false;
        }
        value /= 10;
    } while (value != 0);
    // For 120 the loop above wrote 0, 2, 1, which this turns round.
    for (char* last = out - 1; first < last; ++first, --last)
    {
        const char c = *first;
        *first = *last;
        *last = c;
    }
    return true;
}
} // namespace

bool ClInputDeviceTypeId::toString(char* buffer, unsigned int size) const
{
    // A size of 0 would wrap in the subtraction below.
    if (!buffer || size == 0)
    {
        return false;
    }
    char* out = buffer;
    // One byte stays for the terminator.
    unsigned int room = size - 1;
    // Seven characters and the terminator make 8, the smallest size that holds 1-1-1-1.
    const bool ok = QzWriteNumber(out, room, mData1) && QzWriteCharacter(out, room, '-') &&
                    QzWriteNumber(out, room, mData2) && QzWriteCharacter(out, room, '-') &&
                    QzWriteNumber(out, room, mData3) && QzWriteCharacter(out, room, '-') &&
                    QzWriteNumber(out, room, mData4);
    *out = '\0';
    return ok;
}
