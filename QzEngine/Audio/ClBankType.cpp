/*
 * Validates a loaded sound bank and turns its file offsets into addresses, so that its tables can
 * be used in place. checkHeader compares the identity and wave size; correctOffsets then walks the
 * tables in two passes. The first only reads: it records the six header tables as ClTable values,
 * tests what their records refer to and claims the ranges to be rewritten. The second starts once
 * those claims are known to lie apart, and adds the image's base address to the stored offsets.
 * getCueType depends on that second pass, since it reads the cue table through its address.
 */
#include "QzEngine/Audio/ClBankType.h"

#include <cmath>
#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"

namespace
{
// The comparison covers 8 bytes, so the closing zero is part of the mark.
const char scMagic[8] = {'b', 'a', 'n', 'k', 'w', 'i', 'i', '\0'};

// The tables the fix-up rewrites are claimed as written and must keep apart;
// the rest is only read. Banks load on the main thread, one at a time.
constexpr uint32_t scSpanBytes = 96 * 1024;
alignas(8) uint8_t saSpanStorage[scSpanBytes];

// A header table's place in native byte order, kept as an image offset. The rewriting pass works
// from these copies because the header's own fields hold addresses by then.
struct ClTable
{
    uint32_t mOffset;
    uint32_t mCount;
    uint32_t mSize;
};

// Adds the bank's own rules to the general image check. table() claims a range that will be
// rewritten, while array() and text() cover data that is only read.
class ClBankCheck
{
public:
    ClBankCheck(const ClImageView& view, ClImageSpans& spans) : mCheck(view, &spans) {}

    bool table(ClTable& table, uint32_t offset, int32_t count, uint32_t size, const char* what)
    {
        // Tested while still signed: as an unsigned number, -1 would become a count of
        // 4,294,967,295.
        if (count < 0)
        {
            return mCheck.fail("%d %s", count, what);
        }
        // Filled in for an empty table too, so that recordOf can refuse references into it. With a
        // count of 0 the offset itself is not examined.
        table = ClTable{offset, uint32_t(count), size};
        return count == 0 || mCheck.written(offset, uint32_t(count), size, what);
    }

    // A reference on a record of the table (0: none, when allowed).
    bool recordOf(uint32_t offset, const ClTable& table, bool noneAllowed, const char* what) const
    {
        if (offset == 0 && noneAllowed)
        {
            return true;
        }
        // The test against the table's start comes before the subtraction, which would otherwise
        // wrap. With 2 records of 28 bytes at 0x100, 0x11c is accepted as record 1; 0x110 falls
        // inside a record and 0x138 would be record 2, so both are refused.
        if (table.mCount == 0 || offset < table.mOffset || (offset - table.mOffset) % table.mSize != 0 ||
            (offset - table.mOffset) / table.mSize >= table.mCount)
        {
            return mCheck.fail("%s at 0x%x is not a record of its table", what, offset);
        }
        return true;
    }

    // A zero-terminated text inside the image (0: none).
    bool text(uint32_t offset, const char* what) const
    {
        const uint32_t size = mCheck.size();
        // The range test runs first, so size - offset is at least 1 and the search for the
        // terminator stays within the image.
        if (offset != 0 && (offset >= size || !std::memchr(mCheck.view().base() + offset, 0, size - offset)))
        {
            return mCheck.fail("%s at 0x%x is not a text inside the bank", what, offset);
        }
        return true;
    }

    bool array(uint32_t offset, uint32_t count, uint32_t size, const char* what)
    {
        return mCheck.read(offset, count, size, what);
    }

    bool claimShared(uint32_t offset, uint32_t bytes) { return mCheck.claimShared(offset, bytes); }
    bool apart() { return mCheck.apart("two of the bank's tables meet at 0x%x"); }
    bool fail(const char* what, uint32_t offset) const { return mCheck.fail("%s at 0x%x", what, offset); }
    const ClImageView& view() const { return mCheck.view(); }

private:
    ClImageCheck mCheck;
};

// Every distance, time and range a cue draws from is a finite number.
bool numbersOnly(const ClCueType& c)
{
    // Infinities are refused as well as NaN. A float added to the cue record has to be added here
    // too, or it goes unchecked.
    const float values[] = {c.mExclusiveTime.get(), c.mExclusiveRadius.get(), c.mInnerRadius.get(), c.mFalloff.get(),
                            c.maVolume[0].get(),    c.maVolume[1].get(),      c.maPitch[0].get(),   c.maPitch[1].get(),
                            c.maPan[0].get(),       c.maPan[1].get()};
    for (float v : values)
    {
        if (!std::isfinite(v))
        {
            return false;
        }
    }
    return true;
}

// A pre-delay is drawn in floats, which hold every whole millisecond up to
// 2^24 (four and a half hours); a draw from a pair beyond may not fit an int.
constexpr int32_t scMostPreDelay = 1 << 24;

bool preDelayBounded(const ClCueType& c)
{
    // Both ends of the pair are tested, and the limits themselves pass. The widest pair, -2^24 to
    // 2^24, spans 2^25, which still fits an int.
    for (const QzBE<int32_t>& delay : c.maPreDelay)
    {
        if (delay.get() < -scMostPreDelay || delay.get() > scMostPreDelay)
        {
            return false;
        }
    }
    return true;
}

// Does no checking of its own: the offset must already have passed a table, reference or claim
// check.
template <typename T> T* recordAt(const ClImageView& view, uint32_t offset)
{
    return reinterpret_cast<T*>(view.base() + offset);
}
} // namespace

bool ClBankType::checkHeader(int id, const char* name, int size) const
{
    if (std::memcmp(maMagic, scMagic, sizeof(scMagic)) != 0 || mVersion.get() != scVersion)
    {
        ClDevConsole::printf("ClAudio: bank %s is not a version %u bank\n", name, scVersion);
        return false;
    }
    if (mId.get() != id)
    {
        ClDevConsole::printf("ClAudio: bank %s holds bank %d, not %d\n", name, int(mId.get()), id);
        return false;
    }
    // A size of 0 means that no limit is given and skips this test. Wave data that exactly fills
    // the size passes.
    if (size != 0 && mWaveDataSize.get() > uint32_t(size))
    {
        ClDevConsole::printf("ClAudio: bank %s has %u bytes of waves for %d reserved\n", name, mWaveDataSize.get(),
                             size);
        return false;
    }
    return true;
}

bool ClBankType::correctOffsets(uint32_t loaded, uint32_t waveFileOffset, uint32_t waveMemoryOffset,
                                uint32_t waveMemorySize, const char* name)
{
    // The slot holds the tables alone, as wave data begins at 65,536 in the file. If 70,000 bytes
    // were loaded, 65,536 of them are examined.
    const uint32_t size = loaded < scSlotSize ? loaded : scSlotSize;
    const ClImageView view(this, size, "ClAudio", name);
    // Comes before the first read of a header field below, since a shorter image would not contain
    // them all.
    if (size < sizeof(ClBankType))
    {
        return view.fail("%u bytes are too short for a bank", size);
    }
    // The fix-up stores addresses in the same 32-bit fields that held offsets, so the image must
    // lie where such an address can name it.
    const QzAddress base = QzToAddress(this);
    if (base == 0 || !QzIsConsoleMemory(this, size))
    {
        return view.fail("the bank is not in console memory");
    }
    const QzBEAddr<uint8_t>* offsets = reinterpret_cast<const QzBEAddr<uint8_t>*>(&mpCueTypes);
    // A second fix-up would add the base twice. One header field that already looks like an
    // address is enough to refuse the bank.
    for (int i = 0; i < 8; ++i)
    {
        if (ClImageCheck::isAddress(offsets[i].raw()))
        {
            return view.fail("the bank's offsets are fixed up already");
        }
    }
    // Unlike checkHeader, a size of 0 is a real limit here: it admits only a bank without wave
    // data.
    if (mWaveDataSize.get() > waveMemorySize)
    {
        return view.fail("%u bytes of waves do not fit the %u reserved", mWaveDataSize.get(), waveMemorySize);
    }

    ClImageSpans spans(saSpanStorage, scSpanBytes);
    ClBankCheck check(view, spans);
    ClTable cues{}, waves{}, lists{}, footsteps{}, materials{}, layered{};
    // The chain stops at the first failure, so one bad table gives one reason. The two offsets at
    // the end have no count to check against; they only have to lie inside the image, because they
    // are relocated with the others.
    if (!check.claimShared(0, sizeof(ClBankType)) ||
        !check.table(cues, mpCueTypes.raw(), mCueTypes.get(), sizeof(ClCueType), "cue types") ||
        !check.table(waves, mpWaveTypes.raw(), mWaveTypes.get(), sizeof(ClWaveType), "wave types") ||
        !check.table(lists, mpListTypes.raw(), mListTypes.get(), sizeof(ClListType), "list types") ||
        !check.table(footsteps, mpFootstepTables.raw(), mFootstepTables.get(), sizeof(ClFootstepTable),
                     "footstep tables") ||
        !check.table(materials, mpMaterialTables.raw(), mMaterialTables.get(), sizeof(ClMaterialTableRef),
                     "material tables") ||
        !check.table(layered, mpLayeredCues.raw(), mLayeredCues.get(), sizeof(ClLayeredCueType), "layered cues") ||
        (mpOther1.raw() >= size && check.fail("an offset", mpOther1.raw())) ||
        (mpOther2.raw() >= size && check.fail("an offset", mpOther2.raw())))
    {
        return false;
    }
    for (uint32_t i = 0; i < waves.mCount; ++i)
    {
        const ClWaveType& w = *recordAt<ClWaveType>(view, waves.mOffset + i * waves.mSize);
        const uint32_t data = w.mDataOffset.get();
        const int32_t bytes = w.mDataSize.get();
        // The order of these tests keeps the unsigned subtractions from wrapping. With waves from
        // 65,536 and 1,000 bytes of wave data, a wave at 66,236 starts 700 bytes in, so it may
        // hold at most 300 bytes.
        if (!check.text(w.mpName.raw(), "a wave name") || w.mChannels.get() < 1 || w.mChannels.get() > 2 ||
            w.mSampleRate.get() <= 0 || bytes < 0 || data < waveFileOffset ||
            data - waveFileOffset > mWaveDataSize.get() ||
            uint32_t(bytes) > mWaveDataSize.get() - (data - waveFileOffset))
        {
            return view.fail("wave type %u (%d channels at %d Hz, %d bytes at 0x%x) does not fit the bank's waves", i,
                             int(w.mChannels.get()), int(w.mSampleRate.get()), int(bytes), data);
        }
    }
    for (uint32_t i = 0; i < lists.mCount; ++i)
    {
        const ClListType& l = *recordAt<ClListType>(view, lists.mOffset + i * lists.mSize);
        ClTable entries{};
        // Entries are claimed as written for each list, so two lists cannot share them: the
        // rewriting pass would move a shared entry twice.
        if (!check.table(entries, l.mpEntries.raw(), l.mCount.get(), sizeof(ClListEntry), "list entries"))
        {
            return false;
        }
        for (uint32_t e = 0; e < entries.mCount; ++e)
        {
            const ClListEntry& entry = *recordAt<ClListEntry>(view, entries.mOffset + e * entries.mSize);
            // A wave entry may hold 0 for no wave. A cue id (type 2) is a number rather than an
            // offset, so it is not tested against the image.
            if ((entry.mType.get() == 1 && !check.recordOf(entry.mValue.get(), waves, true, "a list's wave")) ||
                (entry.mType.get() == 0 && entry.mValue.get() >= size && check.fail("a list's silence", entry.mValue)))
            {
                return false;
            }
        }
        // The index is where selection resumes, so it must name an entry: with 4 entries, 0 to 3
        // pass. For an empty list only a negative index is refused.
        if (l.mNextIndex.get() < 0 || (l.mCount.get() > 0 && l.mNextIndex.get() >= l.mCount.get()))
        {
            return view.fail("list type %u starts at entry %d of %d", i, int(l.mNextIndex.get()), int(l.mCount.get()));
        }
    }
    for (uint32_t i = 0; i < footsteps.mCount; ++i)
    {
        const ClFootstepTable& f = *recordAt<ClFootstepTable>(view, footsteps.mOffset + i * footsteps.mSize);
        for (const QzBEAddr<ClListType>& list : f.mapLists)
        {
            // 0 is allowed and stands for a material without a list for that foot.
            if (!check.recordOf(list.raw(), lists, true, "a footstep list"))
            {
                return false;
            }
        }
    }
    for (uint32_t i = 0; i < materials.mCount; ++i)
    {
        const ClMaterialTableRef& ref = *recordAt<ClMaterialTableRef>(view, materials.mOffset + i * materials.mSize);
        const uint32_t table = ref.mpTable.raw();
        // Several references may share a table; it is fixed up once.
        if (table == 0 || table > size || sizeof(ClMaterialTable) > size - table ||
            !check.claimShared(table, sizeof(ClMaterialTable)))
        {
            return view.fail("material table %u at 0x%x lies outside the bank", i, table);
        }
        for (const ClMaterialEntry& entry : recordAt<ClMaterialTable>(view, table)->maEntries)
        {
            const int32_t type = entry.mType.get();
            const uint32_t value = entry.mValue.get();
            if ((type == 1 && !check.recordOf(value, waves, true, "a material's wave")) ||
                (type == 3 && !check.recordOf(value, lists, true, "a material's list")) ||
                (type == 4 && !check.text(value, "a material's segment name")) ||
                (type == 0 && value >= size && check.fail("a material's silence", value)))
            {
                return false;
            }
        }
    }
    for (uint32_t i = 0; i < layered.mCount; ++i)
    {
        const ClLayeredCueType& l = *recordAt<ClLayeredCueType>(view, layered.mOffset + i * layered.mSize);
        // The ids are only read, 4 bytes each, and are not claimed as written, because they are
        // cue numbers that the fix-up leaves alone. With no layers their offset is not examined.
        if (l.mLayers.get() < 0 || (l.mLayers.get() > 0 && !check.array(l.mpCueIds.raw(), uint32_t(l.mLayers.get()), 4,
                                                                        "a layered cue's ids")))
        {
            return view.fail("layered cue %u has a bad list of %d layers", i, int(l.mLayers.get()));
        }
    }
    for (uint32_t i = 0; i < cues.mCount; ++i)
    {
        const ClCueType& c = *recordAt<ClCueType>(view, cues.mOffset + i * cues.mSize);
        const uint32_t value = c.mValue.get();
        // Once good turns false, the later checks are skipped, so the first problem is the one
        // reported before the cue is named below.
        bool good = check.text(c.mpName.raw(), "a cue name");
        switch (c.kind())
        {
        case ClCueType::eSilence:
            good = good && check.array(value, 1, 4, "a silence");
            break;
        case ClCueType::eWave:
            good = good && check.recordOf(value, waves, false, "a cue's wave");
            break;
        case ClCueType::eList:
            good = good && check.recordOf(value, lists, false, "a cue's list");
            break;
        case ClCueType::eFootstep:
            good = good && check.recordOf(value, footsteps, false, "a cue's footstep table");
            break;
        case ClCueType::eSegment:
            // text() accepts 0 as no text, so the separate test makes the name compulsory for this
            // kind.
            good = good && value != 0 && check.text(value, "a cue's segment name");
            break;
        // The value is a cue id, which the rewriting pass also leaves as it is.
        case ClCueType::eAlias:
            break;
        case ClCueType::eLayered:
            good = good && check.recordOf(value, layered, false, "a cue's layers");
            break;
        case ClCueType::eMaterial:
            good = good && check.recordOf(value, materials, false, "a cue's material table");
            break;
        // Also takes kinds outside the enumeration. Their value gets the base added like the
        // others, so it must at least be an offset inside the image.
        default:
            // No source: the value is only moved.
            good = good && (value < size || check.fail("a cue's value", value));
            break;
        }
        good = good &&
               (numbersOnly(c) || check.fail("a cue with a value that is not a number", cues.mOffset + i * cues.mSize));
        good = good && (preDelayBounded(c) ||
                        check.fail("a cue with a pre-delay beyond 2^24 ms", cues.mOffset + i * cues.mSize));
        if (!good)
        {
            return view.fail("cue type %u (cue %d, kind %u) is refused", i, int(c.mCueId.get()), c.kind());
        }
    }
    // Must follow the last claim and come before the first write. If two tables overlapped, moving
    // a field of one would corrupt a record of the other.
    if (!check.apart())
    {
        return false;
    }

    // Checked: now rewrite.
    // The header's eight offsets lie side by side (byte storage, one layout).
    for (int i = 0; i < 8; ++i)
    {
        reinterpret_cast<QzBEAddr<uint8_t>*>(&mpCueTypes)[i].relocate(base);
    }
    for (uint32_t i = 0; i < cues.mCount; ++i)
    {
        ClCueType& c = *recordAt<ClCueType>(view, cues.mOffset + i * cues.mSize);
        c.mpName.relocate(base);
        // 0 stays 0, so an absent reference does not turn into the address of the bank itself.
        // Otherwise, with a base of 0x80400000, the value 0x1200 becomes 0x80401200.
        if (c.kind() != ClCueType::eAlias && c.mValue.get() != 0)
        {
            c.mValue.set(c.mValue.get() + base);
        }
    }
    for (uint32_t i = 0; i < waves.mCount; ++i)
    {
        ClWaveType& w = *recordAt<ClWaveType>(view, waves.mOffset + i * waves.mSize);
        w.mpName.relocate(base);
        // The check above ensured that the offset is not below waveFileOffset, so the subtraction
        // cannot wrap. With waves from 65,536 in the file and 4,096 in wave memory, 66,236 becomes
        // 4,796.
        w.mDataOffset.set(w.mDataOffset.get() - waveFileOffset + waveMemoryOffset);
    }
    for (uint32_t i = 0; i < lists.mCount; ++i)
    {
        ClListType& l = *recordAt<ClListType>(view, lists.mOffset + i * lists.mSize);
        // The result is used as an image offset, which is what recordAt needs; the field itself
        // now holds an address.
        const uint32_t entries = l.mpEntries.relocate(base);
        for (int32_t e = 0; e < l.mCount.get(); ++e)
        {
            ClListEntry& entry = *recordAt<ClListEntry>(view, entries + uint32_t(e) * sizeof(ClListEntry));
            if (entry.mType.get() != 2 && entry.mValue.get() != 0)
            {
                entry.mValue.set(entry.mValue.get() + base);
            }
        }
    }
    for (uint32_t i = 0; i < footsteps.mCount; ++i)
    {
        for (QzBEAddr<ClListType>& list :
             recordAt<ClFootstepTable>(view, footsteps.mOffset + i * footsteps.mSize)->mapLists)
        {
            list.relocate(base);
        }
    }
    // A table named by several references is fixed up at its first.
    for (uint32_t i = 0; i < materials.mCount; ++i)
    {
        ClMaterialTableRef& ref = *recordAt<ClMaterialTableRef>(view, materials.mOffset + i * materials.mSize);
        const uint32_t table = ref.mpTable.raw();
        bool seen = false;
        for (uint32_t k = 0; k < i && !seen; ++k)
        {
            // Earlier references are already relocated, so the comparison adds the base to this
            // one's offset. If references 0 and 1 both hold 0x3000 and the base is 0x80400000,
            // reference 0 now reads 0x80403000 and matches at reference 1.
            seen = recordAt<ClMaterialTableRef>(view, materials.mOffset + k * materials.mSize)->mpTable.raw() ==
                   table + base;
        }
        // Done before the skip: a shared table is moved once, but every reference to it needs its
        // own address.
        ref.mpTable.relocate(base);
        if (seen)
        {
            continue;
        }
        for (ClMaterialEntry& entry : recordAt<ClMaterialTable>(view, table)->maEntries)
        {
            const int32_t type = entry.mType.get();
            // Type 2 is left out because its value is a cue id, and adding the base would destroy
            // it.
            if ((type == 0 || type == 1 || type == 3 || type == 4) && entry.mValue.get() != 0)
            {
                entry.mValue.set(entry.mValue.get() + base);
            }
        }
    }
    for (uint32_t i = 0; i < layered.mCount; ++i)
    {
        recordAt<ClLayeredCueType>(view, layered.mOffset + i * layered.mSize)->mpCueIds.relocate(base);
    }
    return true;
}

ClCueType* ClBankType::getCueType(int cueId) const
{
    // Null until the table has an address, in which case the loop does not run. The search is
    // linear and returns the first match if an id occurs twice. The result points into the bank
    // itself, so changes made through it stay in the bank.
    ClCueType* types = cueTypes();
    for (int i = 0; types && i < mCueTypes.get(); ++i)
    {
        if (types[i].mCueId.get() == cueId)
        {
            return &types[i];
        }
    }
    return nullptr;
}
