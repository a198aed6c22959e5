/*
 * Builds a complete bank image in memory from plain options. writeBank first fixes the offset of
 * each table from the element counts, then appends the encoded waves, and only then fills in the
 * records, because these refer to each other by offsets computed from the layout. Data of varying
 * length goes through one shared cursor behind the tables, so the order of the calls decides where
 * it lands. Fields that no helper writes stay zero from the initial fill.
 */
#include "support/BankWriter.h"

#include <cstring>

#include "support/DspAdpcmWriter.h"
#include "support/ImageBytes.h"

namespace
{
using namespace BankFile;

// Texts, layer ids and silences go after the tables, word-aligned.
struct ClTexts
{
    // A reference to the vector and not a pointer to its bytes: writeBank grows the file while
    // this object lives, which can move the storage, so the address is fetched anew on each use.
    std::vector<uint8_t>& mFile;
    uint32_t mNext;
    // Hands out the current position and moves on by the size rounded up to four: 5 bytes advance
    // the cursor by 8, 4 bytes by 4, and 0 bytes not at all. The result is aligned only because
    // the cursor starts aligned. It has to stay below 65,536, where the waves begin.
    uint32_t take(uint32_t bytes)
    {
        const uint32_t at = mNext;
        mNext += (bytes + 3) & ~3u;
        return at;
    }
    uint32_t add(const std::string& text)
    {
        // One byte more than the text for its terminating zero; "cue1" takes 5 bytes.
        const uint32_t at = take(uint32_t(text.size() + 1));
        std::memcpy(mFile.data() + at, text.c_str(), text.size() + 1);
        return at;
    }
};

void writeHeader(uint8_t* h, const BankOptions& o, const BankLayout& at, uint32_t waveBytes)
{
    // Seven letters and the literal's own terminating zero make up the 8 bytes.
    std::memcpy(h + Header::scMagic, "bankwii", 8);
    QzImagePut32(h + Header::scVersion, 5);
    QzImagePut32(h + Header::scId, uint32_t(o.mId));
    QzImagePut32(h + Header::scWaveDataSize, waveBytes);
    QzImagePut32(h + Header::scCueCount, uint32_t(o.mCues.size()));
    QzImagePut32(h + Header::scWaveCount, uint32_t(o.mWaves.size()));
    QzImagePut32(h + Header::scListCount, uint32_t(o.mLists.size()));
    QzImagePut32(h + Header::scFootstepCount, uint32_t(o.mFootsteps.size()));
    QzImagePut32(h + Header::scMaterialCount, uint32_t(o.mMaterials.size()));
    QzImagePut32(h + Header::scLayeredCount, uint32_t(o.mLayered.size()));
    // An empty table still has a position in the layout, the same as the table after it, so the
    // count is tested here to write 0 for none.
    QzImagePut32(h + Header::scCues, o.mCues.empty() ? 0 : at.mCues);
    QzImagePut32(h + Header::scWaves, o.mWaves.empty() ? 0 : at.mWaves);
    QzImagePut32(h + Header::scLists, o.mLists.empty() ? 0 : at.mLists);
    QzImagePut32(h + Header::scFootsteps, o.mFootsteps.empty() ? 0 : at.mFootsteps);
    QzImagePut32(h + Header::scMaterials, o.mMaterials.empty() ? 0 : at.mMaterialRefs);
    QzImagePut32(h + Header::scLayered, o.mLayered.empty() ? 0 : at.mLayered);
}

// dataSize is the encoded wave without its padding, whereas the size in the header counts the
// padding too.
void writeWaveType(uint8_t* w, const BankWave& wave, uint32_t name, uint32_t dataOffset, uint32_t dataSize)
{
    QzImagePut32(w + Wave::scName, name);
    QzImagePut32(w + Wave::scSampleRate, wave.mSampleRate);
    QzImagePut32(w + Wave::scChannels, 1);
    QzImagePut32(w + Wave::scDataSize, dataSize);
    QzImagePut32(w + Wave::scDataOffset, dataOffset);
}

// All lists share one run of entries; the caller passes the offset where this list's part begins.
void writeList(uint8_t* file, uint32_t at, const BankList& list, uint32_t entries, const BankLayout& layout)
{
    QzImagePut32(file + at + List::scMode, uint32_t(list.mMode));
    QzImagePut32(file + at + List::scCount, uint32_t(list.mEntries.size()));
    QzImagePut32(file + at + List::scEntries, list.mEntries.empty() ? 0 : entries);
    for (size_t e = 0; e < list.mEntries.size(); ++e)
    {
        const BankEntry& entry = list.mEntries[e];
        uint8_t* p = file + entries + e * Entry::scSize;
        QzImagePut32(p + Entry::scType, uint32_t(entry.mType));
        QzImagePut32(p + Entry::scWeight, uint32_t(entry.mWeight));
        // A wave is given by index and stored as the offset of its record: with the waves at 204,
        // index 2 becomes 204 + 2 * 28 = 260. A cue id is stored as it is, and other types get 0.
        QzImagePut32(p + Entry::scValue, entry.mType == 1   ? layout.mWaves + uint32_t(entry.mValue) * Wave::scSize
                                         : entry.mType == 2 ? uint32_t(entry.mValue)
                                                            : 0u);
    }
}

void writeMaterialTable(uint8_t* t, const std::array<BankMaterialEntry, 28>& table, const BankLayout& layout,
                        ClTexts& texts)
{
    for (size_t m = 0; m < table.size(); ++m)
    {
        const BankMaterialEntry& e = table[m];
        uint32_t value = 0;
        // These type numbers differ from the cue kinds: here 2 is a cue id and 3 a list, while in
        // a cue 2 is a list and 6 a cue id.
        switch (e.mType)
        {
        case 1:
            value = layout.mWaves + uint32_t(e.mValue) * Wave::scSize;
            break;
        case 2:
            value = uint32_t(e.mValue);
            break;
        case 3:
            value = layout.mLists + uint32_t(e.mValue) * List::scSize;
            break;
        case 4:
            value = texts.add(e.mSegment);
            break;
        default:
            break;
        }
        // Each slot is a pair of words, so slot 5 has its type at byte 40 and its value at 44.
        QzImagePut32(t + 8 * m, uint32_t(e.mType));
        QzImagePut32(t + 8 * m + 4, value);
    }
}

void writeCueType(uint8_t* c, const BankCue& cue, const BankLayout& layout, ClTexts& texts, uint32_t silence)
{
    QzImagePut32(c + Cue::scName, texts.add("cue" + std::to_string(cue.mCueId)));
    QzImagePut32(c + Cue::scCueId, uint32_t(cue.mCueId));
    QzImagePut32(c + Cue::scCategory, uint32_t(cue.mCategory));
    // The mask keeps the caller's flags out of the top byte, which belongs to the kind: kind 2
    // with flags 1 gives 0x02000001.
    QzImagePut32(c + Cue::scFlags, uint32_t(cue.mKind) << 24 | (cue.mFlags & 0xFFFFFFu));
    const uint32_t index = uint32_t(cue.mValue);
    uint32_t value = 0;
    switch (cue.mKind)
    {
    case 0:
        // The value is the offset of a word holding the milliseconds, not the time itself;
        // writeBank has stored that word before the call.
        value = silence;
        break;
    case 1:
        value = layout.mWaves + index * Wave::scSize;
        break;
    case 2:
        value = layout.mLists + index * List::scSize;
        break;
    case 3:
        value = layout.mFootsteps + index * scFootstepSize;
        break;
    case 4:
        value = texts.add(cue.mSegment);
        break;
    case 6:
        value = index;
        break;
    case 7:
        value = layout.mLayered + index * scLayeredSize;
        break;
    case 8:
        // The step is 4 because the cue points at an entry of the reference table, which in turn
        // holds the offset of the material table.
        value = layout.mMaterialRefs + index * 4;
        break;
    default:
        break;
    }
    QzImagePut32(c + Cue::scValue, value);
    QzImagePut32(c + Cue::scExclusiveTime, QzImageFloatBits(cue.mExclusiveTime));
    QzImagePut32(c + Cue::scExclusiveRadius, QzImageFloatBits(cue.mExclusiveRadius));
    QzImagePut32(c + Cue::scExclusiveGroup, uint32_t(cue.mExclusiveGroup));
    QzImagePut32(c + Cue::scPriorityClass, uint32_t(cue.mPriorityClass));
    QzImagePut32(c + Cue::scInnerRadius, QzImageFloatBits(cue.mInnerRadius));
    QzImagePut32(c + Cue::scFalloff, QzImageFloatBits(cue.mFalloff));
    // Each range is two neighbouring floats or integers, minimum first: the volume lies at 56 and
    // 60.
    for (int i = 0; i < 2; ++i)
    {
        QzImagePut32(c + Cue::scVolume + 4 * i, QzImageFloatBits(cue.maVolume[i]));
        QzImagePut32(c + Cue::scPitch + 4 * i, QzImageFloatBits(cue.maPitch[i]));
        QzImagePut32(c + Cue::scPan + 4 * i, QzImageFloatBits(cue.maPan[i]));
        QzImagePut32(c + Cue::scPreDelay + 4 * i, uint32_t(cue.maPreDelay[i]));
    }
    QzImagePut32(c + Cue::scRemoteMask, uint32_t(cue.mRemoteMask));
}
} // namespace

std::vector<uint8_t> writeBank(const BankOptions& o, BankLayout& layout)
{
    std::vector<uint8_t> file(scWaveFileOffset, 0);
    // The tables one after the other behind the header.
    uint32_t at = 96;
    // Gives a table the current position and moves past it. One cue and one wave put the cues at
    // 96, the waves at 96 + 108 = 204 and the lists at 204 + 28 = 232.
    const auto place = [&at](uint32_t& where, size_t count, uint32_t size)
    {
        where = at;
        at += uint32_t(count) * size;
    };
    place(layout.mCues, o.mCues.size(), Cue::scSize);
    place(layout.mWaves, o.mWaves.size(), Wave::scSize);
    place(layout.mLists, o.mLists.size(), List::scSize);
    size_t entries = 0;
    for (const BankList& list : o.mLists)
    {
        entries += list.mEntries.size();
    }
    place(layout.mEntries, entries, Entry::scSize);
    place(layout.mFootsteps, o.mFootsteps.size(), scFootstepSize);
    place(layout.mMaterialRefs, o.mMaterials.size(), 4);
    place(layout.mMaterials, o.mMaterials.size(), scMaterialSize);
    place(layout.mLayered, o.mLayered.size(), scLayeredSize);
    // Built only after the last table is placed, since its cursor starts where the tables end. The
    // record sizes are multiples of four, so that start is aligned.
    ClTexts texts{file, at};

    // Waves from 65,536, 32-byte aligned.
    for (size_t w = 0; w < o.mWaves.size(); ++w)
    {
        DspAdpcmOptions options;
        options.mSampleRate = o.mWaves[w].mSampleRate;
        options.mbLoop = o.mWaves[w].mbLoop;
        const std::vector<uint8_t> wave = writeDspAdpcm(o.mWaves[w].mPcm, options);
        // Taken before the insert, so it is this wave's start. It is a multiple of 32 because the
        // file starts at 65,536 bytes and is padded after each wave.
        const uint32_t offset = uint32_t(file.size());
        file.insert(file.end(), wave.begin(), wave.end());
        // Rounds the end up for the next wave: 65,636 becomes 65,664.
        file.resize((file.size() + 31) & ~size_t(31), 0);
        // The record's address is taken after the file has grown. Adding the name only fills bytes
        // that already exist, so it cannot invalidate that address.
        writeWaveType(file.data() + layout.mWaves + w * Wave::scSize, o.mWaves[w],
                      texts.add("wave" + std::to_string(w)), offset, uint32_t(wave.size()));
    }
    // Has to follow the wave loop, as the size of the wave data is whatever the file has gained
    // past 65,536.
    writeHeader(file.data(), o, layout, uint32_t(file.size() - scWaveFileOffset));

    // Runs through the shared entries in list order: after a list of 3 entries the next one starts
    // 36 bytes further on.
    uint32_t entry = layout.mEntries;
    for (size_t l = 0; l < o.mLists.size(); ++l)
    {
        writeList(file.data(), layout.mLists + uint32_t(l) * List::scSize, o.mLists[l], entry, layout);
        entry += uint32_t(o.mLists[l].mEntries.size()) * Entry::scSize;
    }
    for (size_t f = 0; f < o.mFootsteps.size(); ++f)
    {
        for (int m = 0; m < 56; ++m)
        {
            const int list = o.mFootsteps[f][size_t(m)];
            // A negative index means no list and is stored as offset 0.
            QzImagePut32(file.data() + layout.mFootsteps + f * scFootstepSize + 4 * m,
                         list < 0 ? 0u : layout.mLists + uint32_t(list) * List::scSize);
        }
    }
    for (size_t m = 0; m < o.mMaterials.size(); ++m)
    {
        const uint32_t table = layout.mMaterials + uint32_t(m) * scMaterialSize;
        // Cues and the header reach the table through this reference.
        QzImagePut32(file.data() + layout.mMaterialRefs + 4 * m, table);
        writeMaterialTable(file.data() + table, o.mMaterials[m], layout, texts);
    }
    for (size_t l = 0; l < o.mLayered.size(); ++l)
    {
        const std::vector<int>& ids = o.mLayered[l];
        // Without ids this reserves nothing and returns the position of whatever comes next, so
        // the offset is written as 0 below.
        const uint32_t array = texts.take(uint32_t(4 * ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
        {
            QzImagePut32(file.data() + array + 4 * i, uint32_t(ids[i]));
        }
        QzImagePut32(file.data() + layout.mLayered + l * scLayeredSize, uint32_t(ids.size()));
        QzImagePut32(file.data() + layout.mLayered + l * scLayeredSize + 4, ids.empty() ? 0u : array);
    }
    for (size_t c = 0; c < o.mCues.size(); ++c)
    {
        uint32_t silence = 0;
        if (o.mCues[c].mKind == 0)
        {
            // Only a silent cue needs this word; it has to be in place before the cue record can
            // refer to it.
            silence = texts.take(4);
            QzImagePut32(file.data() + silence, uint32_t(o.mCues[c].mValue));
        }
        writeCueType(file.data() + layout.mCues + c * Cue::scSize, o.mCues[c], layout, texts, silence);
    }
    // Read last, after the cue names and segments have moved the cursor for the final time.
    layout.mUsed = texts.mNext;
    return file;
}

std::vector<uint8_t> writeBank(const BankOptions& options)
{
    BankLayout layout;
    return writeBank(options, layout);
}

BankOptions bankWithTone(int id, int cueId, int category, float hz, uint32_t samples)
{
    BankOptions o;
    o.mId = id;
    o.mWaves.push_back(BankWave{dspTone(hz, 12000.0f, samples), 32000, false});
    BankCue cue;
    cue.mCueId = cueId;
    cue.mCategory = category;
    cue.mKind = 1;
    // Index of the single wave added above; fields not set here keep the defaults of BankCue.
    cue.mValue = 0;
    o.mCues.push_back(cue);
    return o;
}
