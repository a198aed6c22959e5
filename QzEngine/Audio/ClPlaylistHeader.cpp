/*
 * Checks playlist data, turns its offsets into addresses in place, and walks the result. The
 * header, each playlist type and each sequence are followed directly by an array of 4-byte
 * references to the next level down. correctPointers() goes over that tree twice, first checking
 * and claiming each record, then rewriting the references. The accessors read references as
 * addresses, so they may be used only after it has returned true.
 */
#include "QzEngine/Audio/ClPlaylistHeader.h"

#include <cmath>
#include <cstring>

#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"

namespace
{
// Every record the fix-up rewrites is claimed: one named twice must be the
// very same bytes, and no two may overlap, or fixing one would change the
// other after it was checked. Playlists load on the main thread.
constexpr uint32_t scSpanBytes = 64 * 1024;
// Shared by all calls: a second check running at the same time would write over the claims of the
// first.
alignas(8) uint8_t saSpanStorage[scSpanBytes];

// The references behind a record.
template <typename T> QzBEAddr<T>* referencesAfter(const void* record, uint32_t recordSize)
{
    return reinterpret_cast<QzBEAddr<T>*>(const_cast<uint8_t*>(static_cast<const uint8_t*>(record)) + recordSize);
}

// Joins the bounds checks, the claims and the typed access for one run over the data. at() checks
// nothing itself, so inside() or table() has to pass for an offset first.
class ClPlaylistCheck
{
public:
    ClPlaylistCheck(const ClImageView& view, ClImageSpans& spans) : mCheck(view, &spans), mView(view) {}

    // `count` references after a record of `size` bytes at `offset`, inside.
    bool inside(uint32_t offset, uint32_t size, int32_t count, const char* what) const
    {
        // A negative count is refused before the cast, which would turn -1 into 4294967295. The
        // end of the record is added in 64 bits, since an offset near 2^32 would otherwise wrap
        // round to a small one.
        if (count < 0 || !mCheck.inside(offset, 1, size) || !mCheck.inside(uint64_t(offset) + size, uint32_t(count), 4))
        {
            return mCheck.fail("%s at 0x%x with %d entries lies outside the data", what, offset, count);
        }
        return true;
    }
    // Inside, and claimed as rewritten.
    bool table(uint32_t offset, uint32_t size, int32_t count, const char* what)
    {
        // A sequence of 3 instructions claims 8 + 12 = 20 bytes. inside() runs first, so the count
        // is known to fit the data and the product can't wrap.
        return inside(offset, size, count, what) && mCheck.claimShared(offset, uint64_t(size) + 4 * uint32_t(count));
    }

    bool text(uint32_t offset, const char* what)
    {
        const uint32_t size = mView.size();
        // The search for the terminator stops at the end of the data, and an offset past the end
        // is not searched at all.
        const void* end = offset < size ? std::memchr(mView.base() + offset, 0, size - offset) : nullptr;
        if (offset != 0 && !end)
        {
            return mCheck.fail("%s at 0x%x is not a text inside the data", what, offset);
        }
        // Offset 0 stands for no text and passes, so a caller that needs one must refuse 0 itself.
        // The claim includes the terminator: "abc" takes 4 bytes.
        return offset == 0 ||
               mCheck.claimRead(offset, uint64_t(static_cast<const uint8_t*>(end) - (mView.base() + offset)) + 1);
    }

    bool apart() { return mCheck.apart("two of the playlist's records meet at 0x%x"); }

    bool fail(const char* what, uint32_t offset) const { return mCheck.fail("%s at 0x%x", what, offset); }

    template <typename T> T* at(uint32_t offset) const { return reinterpret_cast<T*>(mView.base() + offset); }

private:
    ClImageCheck mCheck;
    ClImageView mView;
};

// Compares raw offsets, so it works only before the rewrite and after the type table has been
// checked.
bool isTypeOffset(const ClPlaylistHeader& header, uint32_t offset)
{
    const QzBEAddr<ClPlaylistType>* types = referencesAfter<ClPlaylistType>(&header, sizeof(ClPlaylistHeader));
    for (int i = 0; i < header.mCount.get(); ++i)
    {
        if (types[i].raw() == offset)
        {
            return true;
        }
    }
    return false;
}

// Volumes are numbers; the preload point, the fade-out start less the next
// segment's lead, is worked out in 32 bits: a lead of 0 to 2^30 ms and a
// fade-out start from -2^30 ms keep it there.
bool timesAndVolumesHold(const ClPlaylistInstruction& instruction)
{
    // The extremes just fit: -2^30 less a lead of 2^30 is -2^31, the lowest 32-bit value. The
    // fade-out start needs no upper bound because the lead is never negative.
    constexpr int32_t scTimeBound = 1 << 30;
    const int32_t lead = instruction.mPreloadLead.get();
    return std::isfinite(instruction.mStartVolume.get()) && std::isfinite(instruction.mFadeInLevel.get()) &&
           std::isfinite(instruction.mFadeOutVolume.get()) && lead >= 0 && lead <= scTimeBound &&
           instruction.mFadeOutStart.get() >= -scTimeBound;
}

// A record several references name is fixed up at the first: its own
// references are addresses after that.
void relocate(QzBE<uint32_t>& reference, QzAddress base)
{
    if (reference.get() != 0 && !ClImageCheck::isAddress(reference.get()))
    {
        reference.set(reference.get() + base);
    }
}

// Undoes relocate() for a reference that is already rewritten, because at() takes offsets.
uint32_t offsetOf(uint32_t reference, QzAddress base)
{
    return ClImageCheck::isAddress(reference) ? reference - base : reference;
}
} // namespace

ClPlaylistInstruction* ClSequence::getInstruction(int index) const
{
    return index >= 0 && index < mCount.get() ? referencesAfter<ClPlaylistInstruction>(this, sizeof(*this))[index].get()
                                              : nullptr;
}

ClSequence* ClPlaylistType::sequence(int index) const
{
    return index >= 0 && index < mCount.get() ? referencesAfter<ClSequence>(this, sizeof(*this))[index].get() : nullptr;
}

ClSequence* ClPlaylistType::getSequence(int id) const
{
    // With -1 the loop is skipped. A type without sequences gives null, even though unknown ids
    // otherwise fall back to the first.
    for (int i = 0; id != -1 && i < mCount.get(); ++i)
    {
        ClSequence* s = sequence(i);
        if (s && s->mId.get() == id)
        {
            return s;
        }
    }
    return sequence(0);
}

ClPlaylistType* ClPlaylistHeader::getType(int index) const
{
    return index >= 0 && index < mCount.get() ? referencesAfter<ClPlaylistType>(this, sizeof(*this))[index].get()
                                              : nullptr;
}

int ClPlaylistHeader::indexOf(const ClPlaylistType* type) const
{
    // Compares addresses, not contents; a type the table names twice answers with its first index.
    // Null never enters the loop.
    for (int i = 0; type && i < mCount.get(); ++i)
    {
        if (getType(i) == type)
        {
            return i;
        }
    }
    return -1;
}

// Every check comes before the first write, which is what leaves refused data as it was.
bool ClPlaylistHeader::correctPointers(void* data, uint32_t size, const char* name)
{
    const ClImageView view(data, size, "ClAudio", name);
    // The header's fields can't be read until the data is known to hold all 20 bytes of it.
    if (size < sizeof(ClPlaylistHeader))
    {
        return view.fail("%u bytes are too short for playlist data", size);
    }
    const QzAddress base = QzToAddress(data);
    if (base == 0 || !QzIsConsoleMemory(data, size))
    {
        return view.fail("the playlist data is not in console memory");
    }
    ClPlaylistHeader& header = *static_cast<ClPlaylistHeader*>(data);
    if (header.mVersion.get() != scVersion)
    {
        return view.fail("playlist version %u, not %u", header.mVersion.get(), scVersion);
    }
    ClImageSpans spans(saSpanStorage, scSpanBytes);
    ClPlaylistCheck check(view, spans);
    // Also proves that the type count fits the data, which each later loop over the types relies
    // on.
    if (!check.table(0, sizeof(ClPlaylistHeader), header.mCount.get(), "the type table"))
    {
        return false;
    }
    QzBEAddr<ClPlaylistType>* types = referencesAfter<ClPlaylistType>(&header, sizeof(ClPlaylistHeader));
    for (int t = 0; t < header.mCount.get(); ++t)
    {
        // Looking at the types is enough: each has a reference other than 0, and the rewrite turns
        // all of them into addresses.
        if (ClImageCheck::isAddress(types[t].raw()))
        {
            return view.fail("the playlist data is fixed up already");
        }
    }
    for (int t = 0; t < header.mCount.get(); ++t)
    {
        const uint32_t typeOffset = types[t].raw();
        if (typeOffset == 0)
        {
            return check.fail("playlist type reference", typeOffset);
        }
        // Checked with no entries first, since the type's own count must lie inside the data
        // before it can be read and passed to table(). Sequences are handled the same way.
        if (!check.inside(typeOffset, sizeof(ClPlaylistType), 0, "a playlist type"))
        {
            return false;
        }
        const ClPlaylistType& type = *check.at<ClPlaylistType>(typeOffset);
        if (!check.table(typeOffset, sizeof(ClPlaylistType), type.mCount.get(), "a playlist type") ||
            !check.text(type.mpName.raw(), "a playlist type's name"))
        {
            return false;
        }
        const QzBEAddr<ClSequence>* sequences = referencesAfter<ClSequence>(&type, sizeof(ClPlaylistType));
        for (int s = 0; s < type.mCount.get(); ++s)
        {
            const uint32_t sequenceOffset = sequences[s].raw();
            if (sequenceOffset == 0)
            {
                return check.fail("sequence reference", sequenceOffset);
            }
            if (!check.inside(sequenceOffset, sizeof(ClSequence), 0, "a sequence"))
            {
                return false;
            }
            const ClSequence& sequence = *check.at<ClSequence>(sequenceOffset);
            if (!check.table(sequenceOffset, sizeof(ClSequence), sequence.mCount.get(), "a sequence"))
            {
                return false;
            }
            const QzBEAddr<ClPlaylistInstruction>* instructions =
                referencesAfter<ClPlaylistInstruction>(&sequence, sizeof(ClSequence));
            for (int i = 0; i < sequence.mCount.get(); ++i)
            {
                const uint32_t at = instructions[i].raw();
                if (at == 0)
                {
                    return check.fail("instruction reference", at);
                }
                // An instruction has no references after it, so its count is 0. Several sequences
                // may name the same one.
                if (!check.table(at, sizeof(ClPlaylistInstruction), 0, "an instruction"))
                {
                    return false;
                }
                const ClPlaylistInstruction& instruction = *check.at<ClPlaylistInstruction>(at);
                const int32_t kind = instruction.mType.get();
                const uint32_t value = instruction.mValue.get();
                // text() accepts 0, so a segment's value is tested for it separately. Other kinds
                // are refused because the rewrite relocates the value of every instruction without
                // looking at its kind.
                if ((kind == ClPlaylistInstruction::ePlaySegment && (value == 0 || !check.text(value, "a segment"))) ||
                    (kind == ClPlaylistInstruction::eJump && !isTypeOffset(header, value)) ||
                    (kind != ClPlaylistInstruction::ePlaySegment && kind != ClPlaylistInstruction::eJump))
                {
                    return check.fail("an instruction that names nothing it may", at);
                }
                if (!timesAndVolumesHold(instruction))
                {
                    return check.fail("an instruction whose volumes or times are out of range", at);
                }
            }
        }
    }

    // Only now are all claims in. If a reference shared bytes with a count, adding the base would
    // change a loop bound that was already checked.
    if (!check.apart())
    {
        return false;
    }

    // Checked: now rewrite. A reference that is an address already belongs
    // to a record named twice and fixed up at its first.
    for (int t = 0; t < header.mCount.get(); ++t)
    {
        // The counts are not rewritten, so these loops visit exactly the records the first pass
        // checked.
        ClPlaylistType& type = *check.at<ClPlaylistType>(offsetOf(types[t].raw(), base));
        relocate(types[t].mValue, base);
        relocate(type.mpName.mValue, base);
        QzBEAddr<ClSequence>* sequences = referencesAfter<ClSequence>(&type, sizeof(ClPlaylistType));
        for (int s = 0; s < type.mCount.get(); ++s)
        {
            ClSequence& sequence = *check.at<ClSequence>(offsetOf(sequences[s].raw(), base));
            relocate(sequences[s].mValue, base);
            QzBEAddr<ClPlaylistInstruction>* instructions =
                referencesAfter<ClPlaylistInstruction>(&sequence, sizeof(ClSequence));
            for (int i = 0; i < sequence.mCount.get(); ++i)
            {
                ClPlaylistInstruction& instruction =
                    *check.at<ClPlaylistInstruction>(offsetOf(instructions[i].raw(), base));
                relocate(instructions[i].mValue, base);
                // Serves both kinds: a segment's value becomes the address of its name, a jump's
                // value the address of its playlist type, which indexOf() can look up.
                relocate(instruction.mValue, base);
            }
        }
    }
    return true;
}
