/*
 * Turns a cue id of a loaded bank into a live cue and keeps it in step with the audio machine
 * until it is freed. allocate checks limits and reach, resolves lists, aliases, materials and
 * layers, and asks the machine for a voice; answers come back through ClCueResults, matched by
 * machine handle. keyOnCue starts the cue or leaves it to tickCues when there is a pre-delay, and
 * tickSystemCues frees cues that are done. The tables in sCues are shared by all this, along with
 * categories, master volume and pause, and a change to those is sent again to the live cues it
 * touches.
 */
#include <algorithm>
#include <cstdint>
#include <cmath>

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzEngine/Audio/QzAudioList.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMath/QzMathFunc.h"

namespace
{
using ClCue = ClAudioData::ClCue;

// A chain of cue ids (lists, aliases, materials) ends here, so a cue that
// names itself is refused instead of recursing without end.
constexpr int scMaxChain = 8;
// Seven bits hold index + 1 up to 127, enough for the 74 cues and the 32 layered cues; the
// generation takes the bits above.
constexpr int scHandleIndexBits = 7;

// Up to eight cues of one cue type played together.
struct ClLayeredCue
{
    static constexpr uint32_t scKeyedOn = 1u << 31;
    static constexpr uint32_t scIdle = 1u << 30;
    static constexpr uint32_t scFreeRequested = 1u << 27;
    static constexpr int scMaxLayers = 8;

    int mLayers;
    int maLayers[scMaxLayers];
    int mIdleLayers;
    uint32_t mFlags;
    int mListIndex;
    uint32_t mGeneration;
};
constexpr int scLayeredCues = 32;
// Layered handles carry this bit; the index and generation sit below it.
constexpr int scLayeredBit = 1 << 30;

// mapList holds pointers to the records of maCues in changing order: the first mActive are live,
// and a cue's mListIndex is its place there. The layered tables work the same way. The records
// themselves do not move, so a handle can carry the index into maCues.
struct ClCues
{
    int mActive = 0;
    ClCue* mapList[ClAudioData::scCues];
    ClCue maCues[ClAudioData::scCues];
    int mLayeredActive = 0;
    ClLayeredCue* mapLayered[scLayeredCues];
    ClLayeredCue maLayered[scLayeredCues];
    int mNextMachineHandle = 1;
    ClCategoryTable mCategories;
    float maMaster[2] = {0.0f, 0.0f};
    bool mbMasterPaused = false;
    ClTargetVolume mMasterFade;
    // -1 after a reset, so the first tick applies every option.
    float maOptions[5] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    bool mbStarted = false;
    // The {bank, cue} pairs already told missing since the last reset: a cue
    // asked for every step must not fill the log.
    static constexpr int scWarnings = 16;
    int maWarned[scWarnings][2] = {};
    int mWarned = 0;
};

ClCues sCues;

// Builds the tables on first use: each record gets its list place, and the fixed category groups
// are made.
ClCues& cues()
{
    if (!sCues.mbStarted)
    {
        sCues.mbStarted = true;
        for (int i = 0; i < ClAudioData::scCues; ++i)
        {
            sCues.maCues[i] = ClCue{};
            sCues.mapList[i] = &sCues.maCues[i];
            sCues.maCues[i].mListIndex = i;
        }
        for (int i = 0; i < scLayeredCues; ++i)
        {
            sCues.maLayered[i] = ClLayeredCue{};
            sCues.mapLayered[i] = &sCues.maLayered[i];
            sCues.maLayered[i].mListIndex = i;
        }
        sCues.mCategories.reset();
        sCues.mCategories.initGroups();
    }
    return sCues;
}

// Index 4 in generation 3 gives 3 * 128 + 5 = 389. The index is stored plus one, so even the first
// record in generation 0 has a nonzero handle, 1.
int handleOf(const ClCue& cue)
{
    const int index = int(&cue - sCues.maCues);
    return int(cue.mGeneration << scHandleIndexBits) | (index + 1);
}

int handleOf(const ClLayeredCue& layered)
{
    const int index = int(&layered - sCues.maLayered);
    return scLayeredBit | int(layered.mGeneration << scHandleIndexBits) | (index + 1);
}

// Null for a plain cue's handle, which lacks the layered bit, for a record that is not live and
// for an old generation. Callers use this to tell layered handles from plain ones.
ClLayeredCue* translateLayered(int handle)
{
    ClCues& c = cues();
    const int index = (handle & ((1 << scHandleIndexBits) - 1)) - 1;
    if (handle <= 0 || !(handle & scLayeredBit) || index < 0 || index >= scLayeredCues)
    {
        return nullptr;
    }
    ClLayeredCue& layered = c.maLayered[index];
    return layered.mListIndex < c.mLayeredActive && handleOf(layered) == handle ? &layered : nullptr;
}

// The new generation makes old handles fail in translateLayered; it wraps at 23 bits, below the
// layered bit. The layers themselves are not touched.
void releaseLayered(ClLayeredCue& layered)
{
    ClCues& c = cues();
    QzAudioListRelease(c.mapLayered, c.mLayeredActive, layered);
    layered.mGeneration = (layered.mGeneration + 1) & ((1u << (30 - scHandleIndexBits)) - 1);
}

// A layered cue's operation goes to each of its layers in order.
template <typename F> ClLayeredCue* fanOut(int handle, F each)
{
    // A null result tells the caller to treat the handle as a plain cue. Layers are passed as the
    // stored elements, so an operation taking int& also clears the handle kept in maLayers.
    ClLayeredCue* layered = translateLayered(handle);
    for (int i = 0; layered && i < layered->mLayers; ++i)
    {
        each(layered->maLayers[i]);
    }
    return layered;
}

// Looks at live cues only, so a result for a cue already released is dropped.
ClCue* cueOfMachineHandle(int handle)
{
    ClCues& c = cues();
    for (int i = 0; i < c.mActive; ++i)
    {
        if (c.mapList[i]->mMachineHandle == handle)
        {
            return c.mapList[i];
        }
    }
    return nullptr;
}

// Swap with the last live cue, as the table keeps its live cues in front.
void release(ClCue& cue)
{
    ClCues& c = cues();
    QzAudioListRelease(c.mapList, c.mActive, cue);
    // allocate compares this count with mCueLimit, so a release has to give the cue's place in the
    // category back.
    if (cue.mpCategory)
    {
        --cue.mpCategory->mCueCount;
    }
    // Handles given out before this no longer match in translateHandle.
    ++cue.mGeneration;
    // Below the layered bit.
    cue.mGeneration &= (1u << (30 - scHandleIndexBits)) - 1;
}

// A silent cue was not given to the machine, so there is nothing to free there.
void freeNow(ClCue& cue)
{
    if (!(cue.mFlags & ClAudioData::scSilent))
    {
        ClAudioVirtualMachine::freeCue(cue.mMachineCue, cue.mMachineHandle);
    }
    release(cue);
}

// Works for a pair in either order, as the difference may be negative: 10 to 20 with a draw of
// 0.25 gives 12.5.
float between(const float range[2])
{
    return range[0] + (range[1] - range[0]) * QzRandf();
}

float randomIn(const QzBE<float> pair[2])
{
    const float range[2] = {pair[0].get(), pair[1].get()};
    return between(range);
}

// A class other than 0, 1 or 2, negative ones included, gets 3000.
int basePriority(int priorityClass)
{
    return priorityClass == 0 ? 1 : priorityClass == 1 ? 1000 : priorityClass == 2 ? 2000 : 3000;
}

// A list's entry: weighted draws keep away from the range drawn last.
const ClListEntry* chooseEntry(ClListType& list)
{
    const int count = list.mCount.get();
    ClListEntry* entries = list.mpEntries.get();
    if (count <= 0 || !entries)
    {
        return nullptr;
    }
    const int mode = list.mMode.get();
    if (mode == 0)
    {
        // Mode 0 goes round the entries in order. The place is kept in the bank's list, so the
        // cues that use the list share it: with three entries the places run 0, 1, 2, 0.
        const int index = list.mNextIndex.get();
        list.mNextIndex.set(index + 1 >= count ? 0 : index + 1);
        return &entries[index];
    }
    if (mode == 3)
    {
        return &entries[0];
    }
    if (mode != 1 && mode != 2)
    {
        return nullptr;
    }
    // The range drawn last, low included and high not.
    const int low = list.maLastRange[0].get();
    const int high = list.maLastRange[1].get();
    int r = int(99.0f * QzRandf());
    if (count >= 2 && r >= low && r < high)
    {
        // One more draw, from the values outside the last range; none left
        // (the range covers them all) keeps the first draw.
        const int outside = 99 - (high - low);
        if (outside > 0)
        {
            // With a last range of 20 to 50, 69 values are left: a draw of 10 stays 10, and one of
            // 40 becomes 70, past the range.
            r = int(float(outside) * QzRandf());
            r = r < low ? r : r + (high - low);
        }
    }
    // Weights come from the bank: a negative one never plays, and the sum is
    // kept wide so that huge ones cannot overflow; draws stay below 99.
    int64_t total = 0;
    // Weights 30, 50 and 19 cover 0 to 29, 30 to 79 and 80 to 98: a draw of 45 takes the second
    // entry and stores 30 to 80 as the last range.
    for (int i = 0; i < count; ++i)
    {
        const int64_t weight = std::max<int64_t>(0, entries[i].mWeight.get());
        if (r >= total && r < total + weight)
        {
            // total is no larger than r here, so only the upper end needs a cap before it goes
            // into 16 bits.
            list.maLastRange[0].set(int16_t(total));
            list.maLastRange[1].set(int16_t(std::min<int64_t>(total + weight, 99)));
            return &entries[i];
        }
        total += weight;
    }
    // A draw no entry covers: silence.
    return nullptr;
}

// Declared here because allocateAlias and allocateLayered call it and it calls them. Gives a
// handle, or 0 when refused; depth counts the chain of cue ids followed so far.
int allocate(const ClAudioData::ClCueRequest& request, bool range, bool freeWhenDone, int depth);

// Another cue of the same bank in this cue's place.
int allocateAlias(const ClAudioData::ClCueRequest& request, int cueId, bool range, bool freeWhenDone, int depth)
{
    // Position, material and volume carry over, while category, limit, distances and priority come
    // from the new cue's own type.
    ClAudioData::ClCueRequest next = request;
    next.mCueId = cueId;
    return allocate(next, range, freeWhenDone, depth + 1);
}

// What a cue type comes down to after its tables are read. mpWave goes with eWave, mpSegment with
// eSegment and mCueId with eAlias. mpWave may still be null, which allocate treats as silence.
struct ClSource
{
    enum eKind
    {
        eNone,
        eSilent,
        eWave,
        eSegment,
        eAlias,
    } mKind = eNone;
    const ClWaveType* mpWave = nullptr;
    const char* mpSegment = nullptr;
    int mCueId = 0;
};

// A missing entry, type 0, an unknown type and a wave with no address all become silence, so the
// cue still gets a record and a handle. Type 2 holds a cue id, not an address.
ClSource fromEntry(const ClListEntry* entry)
{
    ClSource s;
    if (!entry || entry->mType.get() == 0)
    {
        s.mKind = ClSource::eSilent;
    }
    else if (entry->mType.get() == 1)
    {
        s.mpWave = static_cast<const ClWaveType*>(QzFromAddress(entry->mValue.get()));
        s.mKind = s.mpWave ? ClSource::eWave : ClSource::eSilent;
    }
    else if (entry->mType.get() == 2)
    {
        s.mKind = ClSource::eAlias;
        s.mCueId = int(entry->mValue.get());
    }
    else
    {
        s.mKind = ClSource::eSilent;
    }
    return s;
}

// The foot is kept in the cue type, so successive cues of the type alternate between two runs of
// 28 lists: material 5 gives list 5, then list 33. The foot flips even when the list turns out
// null.
ClListType* footstepList(ClCueType& type, int material)
{
    ClFootstepTable* table = static_cast<ClFootstepTable*>(QzFromAddress(type.mValue.get()));
    if (!table)
    {
        return nullptr;
    }
    const int foot = type.mFootstepState.get() == 0 ? 0 : 1;
    type.mFootstepState.set(foot == 0 ? 1 : 0);
    return table->mapLists[foot * scBankMaterials + material].get();
}

// Calling this has side effects: list places, last ranges and the footstep state in the bank move
// on. Layered types do not come here, as allocate takes them first.
ClSource sourceOf(ClCueType& type, int material)
{
    ClSource s;
    switch (type.kind())
    {
    case ClCueType::eSilence:
        s.mKind = ClSource::eSilent;
        break;
    case ClCueType::eWave:
        s.mpWave = static_cast<const ClWaveType*>(QzFromAddress(type.mValue.get()));
        s.mKind = ClSource::eWave;
        break;
    case ClCueType::eList:
        s = fromEntry(chooseEntry(*static_cast<ClListType*>(QzFromAddress(type.mValue.get()))));
        break;
    case ClCueType::eFootstep:
    {
        ClListType* list = footstepList(type, material);
        s = list ? fromEntry(chooseEntry(*list)) : ClSource{ClSource::eSilent};
        break;
    }
    case ClCueType::eSegment:
        s.mKind = ClSource::eSegment;
        s.mpSegment = static_cast<const char*>(QzFromAddress(type.mValue.get()));
        break;
    case ClCueType::eAlias:
        s.mKind = ClSource::eAlias;
        s.mCueId = int(type.mValue.get());
        break;
    case ClCueType::eMaterial:
    {
        const ClMaterialTable* table =
            static_cast<const ClMaterialTableRef*>(QzFromAddress(type.mValue.get()))->mpTable.get();
        // material indexes the table directly; allocate has already refused values outside it.
        const ClMaterialEntry& entry = table->maEntries[material];
        const int entryType = entry.mType.get();
        if (entryType == 1 || entryType == 0 || entryType == 2)
        {
            // fromEntry reads the type and the value, so the field between them can stay empty.
            const ClListEntry asEntry{entry.mType, {}, entry.mValue};
            s = fromEntry(&asEntry);
        }
        else if (entryType == 3)
        {
            ClListType* list = static_cast<ClListType*>(QzFromAddress(entry.mValue.get()));
            s = list ? fromEntry(chooseEntry(*list)) : ClSource{ClSource::eSilent};
        }
        else if (entryType == 4)
        {
            s.mKind = ClSource::eSegment;
            s.mpSegment = static_cast<const char*>(QzFromAddress(entry.mValue.get()));
        }
        else
        {
            s.mKind = ClSource::eSilent;
        }
        break;
    }
    default:
        break;
    }
    return s;
}

// A positional cue's 3D record, given its category's volume pair.
ClAudioData::ClCue3d cue3dOf(const ClCue& cue, const float category[2])
{
    ClAudioData::ClCue3d c3d;
    c3d.mPosition = cue.mPosition;
    // Volumes are added as offsets and clamped after the sum: a category at -6, a cue at -3 and a
    // random offset of 1 give -8 before the clamp.
    c3d.maVolume[0] = QzClampVolume(category[0] + cue.maVolume[0] + cue.maRandomVolume[0]);
    c3d.maVolume[1] = QzClampVolume(category[1] + cue.maVolume[1] + cue.maRandomVolume[1]);
    c3d.mInnerRadius = cue.mInnerRadius;
    c3d.mFalloff = cue.mFalloff;
    c3d.mPanAngle = cue.mPanAngle;
    c3d.mPriorityClass = cue.mPriorityClass;
    c3d.mbScale = (cue.mTypeFlags & ClCueType::scScaleDistances) != 0;
    c3d.mbInverted = (cue.mTypeFlags & ClCueType::scInvertedGain) != 0;
    c3d.mbSilent = (cue.mFlags & ClAudioData::scSilent) != 0;
    c3d.mCue = cue.mMachineCue;
    c3d.mHandle = cue.mMachineHandle;
    return c3d;
}

// Sends a cue's present volume, and for a positional one its place as well, after either has
// changed. A purged cue sends nothing.
void sendOutput(ClCue& cue)
{
    if (!cue.mpBankType)
    {
        return;
    }
    if (cue.mFlags & ClAudioData::scPositional)
    {
        const float category[2] = {cue.mpCategory->getVolume(0), cue.mpCategory->getVolume(1)};
        ClAudioData::tickCue3d(cue3dOf(cue, category));
    }
    else
    {
        ClAudioData::setCueOutputVolume(cue);
    }
}

// Starts the voice, then sends the pause and mute states, since the category may have been paused
// or muted while the cue waited. A purged cue is left as it is.
void keyOnInternal(ClCue& cue)
{
    if (!cue.mpBankType)
    {
        return;
    }
    if (!(cue.mFlags & ClAudioData::scSilent))
    {
        ClAudioVirtualMachine::keyOnCue(cue.mMachineCue, cue.mMachineHandle);
    }
    else
    {
        // A silence keyed on again is heard again from its start.
        cue.mPlayTime = 0;
    }
    // Idle is cleared together with the key-on, or tickSystemCues would take the new cue as
    // finished.
    cue.mFlags = (cue.mFlags | ClAudioData::scKeyedOn) & ~ClAudioData::scIdle;
    ClAudioData::setCueOutputPause(cue);
    if (!(cue.mFlags & ClAudioData::scSilent))
    {
        const bool muted = cue.mpCategory->isMuted();
        cue.mFlags = muted ? cue.mFlags | ClAudioData::scOutputMuted : cue.mFlags & ~ClAudioData::scOutputMuted;
        ClAudioVirtualMachine::muteCue(cue.mMachineCue, cue.mMachineHandle, muted);
    }
}

// A live, keyed-on cue of the same type or exclusivity group, young enough and
// near enough, keeps a new one out.
bool isExclusive(const ClVector3d& position, const ClCueType& type)
{
    // The result is true when the new cue may play. The age limit comes from the live cue's type
    // and the radius from the new one's; a 0 in either makes that test pass for any age or
    // distance.
    ClCues& c = cues();
    const int group = type.mExclusiveGroup.get();
    const float radius = type.mExclusiveRadius.get();
    for (int i = 0; i < c.mActive; ++i)
    {
        const ClCue& other = *c.mapList[i];
        // A cue waiting in its pre-delay is not keyed on and does not block; a purged one has no
        // type to compare.
        if (!(other.mFlags & ClAudioData::scKeyedOn) || !other.mpCueType)
        {
            continue;
        }
        const ClCueType& otherType = *other.mpCueType;
        const bool related = &otherType == &type || (group != 0 && otherType.mExclusiveGroup.get() == group);
        const float window = otherType.mExclusiveTime.get();
        const bool young = window == 0.0f || float(other.mPlayTime) <= window;
        const ClVector3d d = other.mPosition - position;
        // Compared squared: with a radius of 5, a live cue 3 and 4 units off along two axes gives
        // 25 <= 25 and still blocks.
        const bool near = radius == 0.0f || d.x * d.x + d.y * d.y + d.z * d.z <= radius * radius;
        if (related && young && near)
        {
            return false;
        }
    }
    return true;
}

// Allocates each layer as a cue of its own and keeps the handles. A refused layer is left out, so
// the result may hold fewer layers than defined, even none, and still has a nonzero handle.
int allocateLayered(const ClAudioData::ClCueRequest& request, const ClLayeredCueType& definition, bool range,
                    bool freeWhenDone, int depth)
{
    ClCues& c = cues();
    if (c.mLayeredActive == scLayeredCues)
    {
        return 0;
    }
    // Taken before the layers are allocated, as one of them may be layered itself and must get
    // another record. mGeneration is left as it stands, since old handles are told apart by it.
    ClLayeredCue& layered = *c.mapLayered[c.mLayeredActive++];
    layered.mLayers = 0;
    layered.mIdleLayers = 0;
    layered.mFlags = ClLayeredCue::scIdle;
    const int count =
        definition.mLayers.get() < ClLayeredCue::scMaxLayers ? definition.mLayers.get() : ClLayeredCue::scMaxLayers;
    const QzBE<int32_t>* ids = definition.mpCueIds.get();
    for (int i = 0; ids && i < count; ++i)
    {
        ClAudioData::ClCueRequest next = request;
        next.mCueId = ids[i].get();
        if (const int handle = allocate(next, range, freeWhenDone, depth + 1))
        {
            layered.maLayers[layered.mLayers++] = handle;
        }
    }
    if (freeWhenDone)
    {
        // tickCues gives this record back on its next run, so a key-on through this handle has to
        // come before that. The layers carry their own free-when-done flag.
        layered.mFlags |= ClLayeredCue::scFreeRequested;
    }
    return handleOf(layered);
}

// Tells of a bank and cue pair once, and of no more than 16 pairs until resetCues sets mWarned
// back to 0.
void warnMissing(ClCues& c, int bankId, int cueId, bool bankLoaded)
{
    for (int i = 0; i < c.mWarned; ++i)
    {
        if (c.maWarned[i][0] == bankId && c.maWarned[i][1] == cueId)
        {
            return;
        }
    }
    if (c.mWarned == ClCues::scWarnings)
    {
        return;
    }
    c.maWarned[c.mWarned][0] = bankId;
    c.maWarned[c.mWarned][1] = cueId;
    ++c.mWarned;
    if (bankLoaded)
    {
        ClDevConsole::printf("ClAudio: {yWARNING}: the bank %d has no cue %d: not played\n", bankId, cueId);
    }
    else
    {
        ClDevConsole::printf("ClAudio: {yWARNING}: the bank %d of cue %d is not loaded: not played\n", bankId, cueId);
    }
}

// Makes a live cue, idle until it is keyed on, or gives 0. The refusals come first, then the
// record is filled, then the source is resolved and the machine asked. A type that leads to
// another cue or to layers gives its record back and goes on with depth + 1.
int allocate(const ClAudioData::ClCueRequest& request, bool range, bool freeWhenDone, int depth)
{
    ClCues& c = cues();
    // Depths 0 to 8 pass, so a cue that leads back to itself is refused at the tenth call.
    if (depth > scMaxChain)
    {
        return 0;
    }
    ClAudioData::ClBank* bank = ClAudioData::getLoadedBank(request.mBankId);
    ClCueType* type = bank ? bank->mpBankType->getCueType(request.mCueId) : nullptr;
    // Only the id the caller asked for is reported, not one reached through an alias or a layer;
    // id 0 is refused without a message.
    if (!type && depth == 0 && request.mCueId != 0)
    {
        warnMissing(c, request.mBankId, request.mCueId, bank != nullptr);
    }
    if (!type || c.mActive == ClAudioData::scCues)
    {
        return 0;
    }
    // A seventeenth category has no room: its cue is refused.
    ClCategory* category = c.mCategories.getCategory(type->mCategoryId.get());
    // With a limit of 4, the fifth live cue of the category is refused; -1 means no limit.
    if (!category || (category->mCueLimit != -1 && category->mCueCount >= category->mCueLimit))
    {
        return 0;
    }
    // The material indexes tables of 28.
    const uint32_t kind = type->kind();
    if ((kind == ClCueType::eFootstep || kind == ClCueType::eMaterial) &&
        (request.mMaterial < 0 || request.mMaterial >= scBankMaterials))
    {
        return 0;
    }
    // A 3D request for a type that is not spatialised becomes a plain cue, yet the volumes in the
    // request are still not used: both channels start at 0.
    const bool positional = request.mb3D && type->isSpatialised();
    const float volume[2] = {positional || request.mb3D ? 0.0f : request.mVolumeLeft,
                             positional || request.mb3D ? 0.0f : request.mVolumeRight};
    const int typeMask = type->mRemoteMask.get();
    // An override counts only for a type that has a mask: type mask 1 with override 2 gives 2,
    // type mask 0 with override 2 stays 0.
    const int mask = typeMask != 0 && request.mPlayOnRemoteOverride != 0 ? request.mPlayOnRemoteOverride : typeMask;
    // With a falloff of 40, a cue at distance 41 is refused. The distance is measured once, at
    // allocation; a cue that moves away later is not dropped by this.
    if (positional && range)
    {
        const ClVector3d d = request.mPosition - ClAudioData::listener().mPosition;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float falloff = type->mFalloff.get();
        if (distance > falloff || distance - falloff > ClAudioData::listener().maAttenuation[1])
        {
            return 0;
        }
    }
    // Plain cues are not held back here, nor are types with neither a time window nor a group.
    if (positional && (type->mExclusiveTime.get() != 0.0f || type->mExclusiveGroup.get() != 0) &&
        !isExclusive(request.mPosition, *type))
    {
        return 0;
    }
    // The record at place mActive is the first free one. Its generation and list place are carried
    // over the wipe: without the first, old handles could match again; without the second, the
    // table would lose track of the record.
    ClCue& cue = *c.mapList[c.mActive];
    const uint32_t generation = cue.mGeneration;
    const int listIndex = cue.mListIndex;
    cue = ClCue{};
    cue.mGeneration = generation;
    cue.mListIndex = listIndex;
    cue.mPosition = request.mPosition;
    cue.mMachineHandle = ClAudioData::takeMachineHandle();
    cue.mFlags = (freeWhenDone ? ClAudioData::scFreeWhenDone : 0) | (positional ? ClAudioData::scPositional : 0) |
                 ClAudioData::scIdle;
    cue.mpBank = bank;
    cue.mpBankType = bank->mpBankType;
    cue.mpCueType = type;
    cue.mInnerRadius = type->mInnerRadius.get();
    cue.mFalloff = type->mFalloff.get();
    cue.mPriorityClass = type->mPriorityClass.get();
    cue.mTypeFlags = type->mFlags.get();
    cue.mpCategory = category;
    cue.mMaterial = request.mMaterial;
    cue.mRemoteMask = mask;
    // Live from here on, before the machine is asked for a voice: cueOfMachineHandle searches live
    // cues only, so an answer can find the record.
    ++c.mActive;
    ++category->mCueCount;

    if (kind == ClCueType::eLayered)
    {
        // Given back first, so this cue counts neither against the table nor against its
        // category's limit while its layers are allocated. type can still be read, as it lies in
        // the bank and not in the record.
        release(cue);
        const ClLayeredCueType* definition = static_cast<const ClLayeredCueType*>(QzFromAddress(type->mValue.get()));
        return definition ? allocateLayered(request, *definition, range, freeWhenDone, depth) : 0;
    }
    // Resolved after the refusals above because it moves the bank's list and footstep state on; a
    // cue refused there leaves them alone.
    const ClSource source = sourceOf(*type, request.mMaterial);
    if (source.mKind == ClSource::eAlias)
    {
        // As for layers, the place in the table and the category is free again before the target
        // asks for its own.
        release(cue);
        return allocateAlias(request, source.mCueId, range, freeWhenDone, depth);
    }
    const int priority = basePriority(type->mPriorityClass.get());
    if (source.mKind == ClSource::eSilent || (source.mKind == ClSource::eWave && !source.mpWave))
    {
        // No machine cue is made for it; tickSystemCues counts its play time and ends it.
        cue.mFlags |= ClAudioData::scSilent;
    }
    else if (source.mKind == ClSource::eWave)
    {
        const ClWaveType& w = *source.mpWave;
        cue.mBaseSampleRate = float(w.mSampleRate.get());
        ClAudioVirtualMachine::allocateCueWave(cue.mMachineHandle, w.mChannels.get(), w.mSampleRate.get(),
                                               w.mDataSize.get(), 0, 0, type->mCueId.get(), int(w.mDataOffset.get()),
                                               priority, positional, type->isLooping());
        // mMachineCue stays 0 until the machine reports it, so the machine handle goes along, as
        // in the other calls.
        ClAudioVirtualMachine::setPlayOnRemote(cue.mMachineCue, cue.mMachineHandle, mask);
    }
    else if (source.mKind == ClSource::eSegment && source.mpSegment)
    {
        ClAudioVirtualMachine::allocateCueSegment(cue.mMachineHandle, source.mpSegment, priority, positional);
    }
    if (!(cue.mFlags & ClAudioData::scSilent))
    {
        cue.mPitchChange = randomIn(type->maPitch);
        // Only a wave sets a base rate, so for a segment the drawn pitch is stored but no rate is
        // sent.
        if (cue.mBaseSampleRate != 0.0f)
        {
            // The pitch is in cents: 1200 doubles the rate, so 32000 becomes 64000, and -1200
            // gives 16000.
            const float rate = cue.mBaseSampleRate * std::pow(2.0f, cue.mPitchChange / 1200.0f);
            if (rate != cue.mBaseSampleRate)
            {
                // A pitch far out of range gives an infinite rate: bounded before it becomes whole Hz.
                ClAudioVirtualMachine::setCueSampleRate(cue.mMachineCue, cue.mMachineHandle,
                                                        float(ClAudioVirtualMachine::boundSampleRate(rate)));
            }
        }
        if (type->mFlags.get() & ClCueType::scRandomPan)
        {
            cue.mFlags |= ClAudioData::scManualPan;
            // Below 0 it is raised by whole turns to 0..360, in one step however
            // far below it lies; a draw that overflowed is straight ahead.
            const float drawn = randomIn(type->maPan);
            // A draw of -450 leaves -90 after whole turns are taken off and becomes 270 below.
            const float angle = drawn < 0.0f ? std::fmod(drawn, 360.0f) : drawn;
            cue.mPanAngle = !std::isfinite(angle) ? 0.0f : angle < 0.0f ? angle + 360.0f : angle;
        }
        if (type->mFlags.get() & ClCueType::scReverb)
        {
            cue.mFlags |= ClAudioData::scReverb;
            ClAudioVirtualMachine::setCueReverb(cue.mMachineCue, cue.mMachineHandle, true);
        }
        // One draw serves both channels, so the random offset does not shift the balance between
        // left and right.
        const float offset = randomIn(type->maVolume);
        cue.maRandomVolume[0] = cue.maRandomVolume[1] = offset;
    }
    cue.maVolume[0] = volume[0];
    cue.maVolume[1] = volume[1];
    // Sent once volume, pan and distances are all in the record, so the machine has the cue's
    // output before it is keyed on.
    sendOutput(cue);
    const float delay[2] = {float(type->maPreDelay[0].get()), float(type->maPreDelay[1].get())};
    // Cut to whole milliseconds. keyOnCue waits only for a value above 0, so a draw of 0.8 starts
    // at once.
    cue.mPreDelay = int(between(delay));
    return handleOf(cue);
}

// Writes the machine's answers to the cue or segment they name by machine handle. An answer for a
// cue that is no longer live is passed over.
class ClCueResults final : public InResultHandler
{
public:
    void setCueHandle(int handle, int machineCue) override
    {
        if (ClCue* cue = cueOfMachineHandle(handle))
        {
            cue->mMachineCue = machineCue;
        }
    }
    void setCueSegmentHandle(int handle, int machineCue, int) override { setCueHandle(handle, machineCue); }
    void setSegmentSegmentHandle(int handle, int cue) override { ClAudioData::reportSegmentCue(handle, cue); }
    void setSegmentTrackCount(int handle, int count) override { ClAudioData::reportSegmentTrackCount(handle, count); }
    void setSegmentTrackCategoryId(int handle, int track, int categoryId) override
    {
        ClAudioData::reportSegmentTrackCategory(handle, track, categoryId);
    }
    void setCueIsIdle(int handle, bool idle) override
    {
        ClCue* cue = cueOfMachineHandle(handle);
        // Ignored before the key-on and after isCueIdle has taken note of the end, so a late
        // report cannot change a cue that is not running.
        if (cue && (cue->mFlags & ClAudioData::scKeyedOn))
        {
            cue->mFlags = idle ? cue->mFlags | ClAudioData::scIdle : cue->mFlags & ~ClAudioData::scIdle;
        }
    }
    void setCuePlayTime(int handle, int sampleCount, int sampleRate) override
    {
        ClCue* cue = cueOfMachineHandle(handle);
        if (cue && (cue->mFlags & ClAudioData::scKeyedOn) && sampleRate > 0)
        {
            // 48000 samples at 32000 Hz give 1500 ms. The product is taken in 64 bits; in 32 it
            // would overflow past 2147483 samples, some 67 seconds at that rate.
            cue->mPlayTime = int(int64_t(sampleCount) * 1000 / sampleRate);
        }
    }
    void setCueSampleRate(int, int) override {}
    void setCueSegmentStatus(int handle, int code, int local, int rate, int count) override
    {
        ClAudioData::reportSegmentStatus(handle, code, local, rate, count);
    }
    void setSegmentMarker(int handle, float value, int type, int subtype, int a, int b, int c) override
    {
        ClAudioData::reportSegmentMarker(handle, value, type, subtype, a, b, c);
    }
};
ClCueResults sResults;
} // namespace

void ClAudioData::resetCues()
{
    resetSegments();
    ClCues& c = cues();
    // Each release puts the last live cue in the freed place, so taking place 0 until none is left
    // empties the table. Generations go up, so handles from before reach nothing. The loop does
    // not tell the machine.
    while (c.mActive > 0)
    {
        release(*c.mapList[0]);
    }
    while (c.mLayeredActive > 0)
    {
        releaseLayered(*c.mapLayered[0]);
    }
    // Comes after the cues are gone, since release still lowers the count in a cue's category.
    c.mCategories.reset();
    c.mCategories.initGroups();
    c.mWarned = 0;
    c.maMaster[0] = c.maMaster[1] = 0.0f;
    c.mbMasterPaused = false;
    c.mMasterFade.initialize();
    for (float& option : c.maOptions)
    {
        option = -1.0f;
    }
}

ClCategoryTable& ClAudioData::categories()
{
    return cues().mCategories;
}

InResultHandler* ClAudioData::resultHandler()
{
    return &sResults;
}

int ClAudioData::allocateCueHandle(const ClCueRequest& request, bool range, bool freeWhenDone)
{
    return allocate(request, range, freeWhenDone, 0);
}

// A layered handle ends as null here, as its extra bit does not match what handleOf gives for a
// plain cue. The list place test refuses a record that was released, and the generation one that
// was reused since.
ClAudioData::ClCue* ClAudioData::translateHandle(int handle)
{
    ClCues& c = cues();
    const int index = (handle & ((1 << scHandleIndexBits) - 1)) - 1;
    if (handle <= 0 || index < 0 || index >= scCues)
    {
        return nullptr;
    }
    ClCue& cue = c.maCues[index];
    return cue.mListIndex < c.mActive && handleOf(cue) == handle ? &cue : nullptr;
}

int ClAudioData::getCueCount()
{
    return cues().mActive;
}

int ClAudioData::getLayeredCueCount()
{
    return cues().mLayeredActive;
}

// A pre-delay above 0 only marks the cue and leaves the start to tickCues. A second key-on while
// the cue runs does nothing; after isCueIdle has found it ended, it can be keyed on again.
void ClAudioData::keyOnCue(int handle)
{
    if (ClLayeredCue* layered = translateLayered(handle))
    {
        if (!(layered->mFlags & ClLayeredCue::scKeyedOn))
        {
            for (int i = 0; i < layered->mLayers; ++i)
            {
                keyOnCue(layered->maLayers[i]);
            }
            layered->mFlags = (layered->mFlags | ClLayeredCue::scKeyedOn) & ~ClLayeredCue::scIdle;
        }
        return;
    }
    ClCue* cue = translateHandle(handle);
    if (!cue || (cue->mFlags & scKeyedOn) || !cue->mpCueType)
    {
        return;
    }
    if (cue->mPreDelay > 0)
    {
        cue->mFlags |= scKeyOnPending;
        return;
    }
    cue->mFlags &= ~scKeyOnPending;
    // A positional cue needs a valid listener to start. One without the free-when-done flag stays
    // live and idle, and its owner may key it on later.
    if ((cue->mFlags & scPositional) && !listenerValid())
    {
        // Not keyed on: a fire-and-forget cue refused here frees itself.
        if (cue->mFlags & scFreeWhenDone)
        {
            int dropped = handle;
            freeCue(dropped);
        }
        return;
    }
    keyOnInternal(*cue);
}

void ClAudioData::keyOffCue(int handle)
{
    if (fanOut(handle, [](int layer) { keyOffCue(layer); }))
    {
        return;
    }
    ClCue* cue = translateHandle(handle);
    // A silence has no voice to release, so key-off leaves it running to its end.
    if (cue && (cue->mFlags & scKeyedOn) && !(cue->mFlags & scSilent))
    {
        ClAudioVirtualMachine::keyOffCue(cue->mMachineCue, cue->mMachineHandle);
    }
}

// A cue that is keyed on is stopped but keeps its record until it is idle and tickSystemCues frees
// it. One not keyed on, or still in its pre-delay, goes at once. The caller's handle is cleared in
// each case, even a stale one.
void ClAudioData::freeCue(int& handle)
{
    if (ClLayeredCue* layered = fanOut(handle, [](int& layer) { freeCue(layer); }))
    {
        // The stored layer handles are already 0 here; tickCues gives the layered record back.
        layered->mFlags |= ClLayeredCue::scFreeRequested;
    }
    else if (ClCue* cue = translateHandle(handle))
    {
        if (cue->mFlags & scKeyedOn)
        {
            if (!(cue->mFlags & scSilent))
            {
                ClAudioVirtualMachine::stopCue(cue->mMachineCue, cue->mMachineHandle);
            }
            else
            {
                // No voice will report the stop: its silence ends here, or a
                // long (or looping) one would hold its record to its end.
                cue->mFlags |= scIdle;
            }
            cue->mFlags |= scFreeWhenDone;
        }
        else
        {
            freeNow(*cue);
        }
    }
    handle = 0;
}

// Gives the handle up without stopping the sound: a playing cue runs to its end and tickSystemCues
// then frees it. freeCue also stops it.
void ClAudioData::releaseCue(int& handle)
{
    if (ClLayeredCue* layered = fanOut(handle, [](int& layer) { releaseCue(layer); }))
    {
        layered->mFlags |= ClLayeredCue::scFreeRequested;
    }
    else if (ClCue* cue = translateHandle(handle))
    {
        cue->mFlags |= scFreeWhenDone;
    }
    handle = 0;
}

// Tells of the key-on, not of sound: the bit stays set after the voice ends, until isCueIdle is
// asked or the cue is freed. A cue in its pre-delay does not count as playing.
bool ClAudioData::isCuePlaying(int handle)
{
    if (const ClLayeredCue* layered = translateLayered(handle))
    {
        return (layered->mFlags & ClLayeredCue::scKeyedOn) != 0;
    }
    const ClCue* cue = translateHandle(handle);
    return cue && (cue->mFlags & scKeyedOn);
}

// More than a query: finding a keyed-on cue idle clears its keyed-on bit, which is what lets
// keyOnCue start it again. A handle that reaches no cue gives false, so it must not be polled for
// an end.
bool ClAudioData::isCueIdle(int handle)
{
    if (ClLayeredCue* layered = translateLayered(handle))
    {
        if (layered->mFlags & ClLayeredCue::scKeyedOn)
        {
            // A layer's own query clears its keyed-on bit, so it counts once.
            for (int i = 0; i < layered->mLayers; ++i)
            {
                if (isCuePlaying(layered->maLayers[i]) && isCueIdle(layered->maLayers[i]))
                {
                    ++layered->mIdleLayers;
                }
            }
            // A layered cue with no layers passes with 0 >= 0 and so turns idle on the first query
            // after its key-on.
            if (layered->mIdleLayers >= layered->mLayers)
            {
                layered->mFlags = (layered->mFlags & ~ClLayeredCue::scKeyedOn) | ClLayeredCue::scIdle;
            }
        }
        return (layered->mFlags & ClLayeredCue::scIdle) != 0;
    }
    ClCue* cue = translateHandle(handle);
    if (!cue)
    {
        return false;
    }
    if ((cue->mFlags & scKeyedOn) && (cue->mFlags & scIdle))
    {
        cue->mFlags &= ~scKeyedOn;
    }
    return (cue->mFlags & scIdle) != 0;
}

void ClAudioData::setCueVolume(int handle, float left, float right)
{
    if (fanOut(handle, [left, right](int layer) { setCueVolume(layer, left, right); }))
    {
        return;
    }
    ClCue* cue = translateHandle(handle);
    // Positional cues ignore this: their own pair stays at the 0 that allocate gave it, and the
    // distance stage works on their level.
    if (cue && cue->mpBankType && !(cue->mFlags & scPositional))
    {
        cue->maVolume[0] = left;
        cue->maVolume[1] = right;
        setCueOutputVolume(*cue);
    }
}

void ClAudioData::getCueVolume(int handle, float& left, float& right)
{
    if (const ClLayeredCue* layered = translateLayered(handle))
    {
        if (layered->mLayers > 0)
        {
            getCueVolume(layered->maLayers[layered->mLayers - 1], left, right);
        }
        return;
    }
    if (const ClCue* cue = translateHandle(handle))
    {
        left = cue->maVolume[0];
        right = cue->maVolume[1];
    }
}

void ClAudioData::setCuePosition(int handle, const ClVector3d& position)
{
    if (fanOut(handle, [&position](int layer) { setCuePosition(layer, position); }))
    {
        return;
    }
    ClCue* cue = translateHandle(handle);
    if (cue && cue->mpBankType && (cue->mFlags & scPositional))
    {
        cue->mPosition = position;
        sendOutput(*cue);
    }
}

// The pointer lies in the bank's slot, so it is good only until that bank is loaded again or
// dropped.
ClCueType* ClAudioData::getCueType(int bankId, int cueId)
{
    const ClBank* bank = getLoadedBank(bankId);
    return bank ? bank->mpBankType->getCueType(cueId) : nullptr;
}

// A cue's place can change when another is freed, so an index must not be kept from one tick to
// the next.
ClAudioData::ClCue* ClAudioData::getLiveCue(int index)
{
    ClCues& c = cues();
    return index >= 0 && index < c.mActive ? c.mapList[index] : nullptr;
}

// The plain cue's counterpart to the 3D update, with the same sum and clamp as cue3dOf. A silent
// cue has no voice to set.
void ClAudioData::setCueOutputVolume(ClCue& cue)
{
    if (!cue.mpBankType || (cue.mFlags & scSilent))
    {
        return;
    }
    const float left = QzClampVolume(cue.mpCategory->getVolume(0) + cue.maVolume[0] + cue.maRandomVolume[0]);
    const float right = QzClampVolume(cue.mpCategory->getVolume(1) + cue.maVolume[1] + cue.maRandomVolume[1]);
    // Set in allocate for a type with a random pan; the angle drawn there goes along with the
    // pair.
    if (cue.mFlags & scManualPan)
    {
        ClAudioVirtualMachine::manualPan(cue.mMachineCue, cue.mMachineHandle, cue.mPanAngle, left, right);
    }
    else
    {
        ClAudioVirtualMachine::setCueVolume(cue.mMachineCue, cue.mMachineHandle, left, right);
    }
}

void ClAudioData::setCueOutputPause(ClCue& cue)
{
    if (!cue.mpBankType)
    {
        return;
    }
    // Master and category pause are joined here, so lifting one leaves the cue paused while the
    // other holds.
    const bool paused = cues().mbMasterPaused || cue.mpCategory->isPaused();
    // Kept for silent cues too, as tickSystemCues reads it to stop their clock.
    cue.mFlags = paused ? cue.mFlags | scOutputPaused : cue.mFlags & ~scOutputPaused;
    if (!(cue.mFlags & scSilent))
    {
        ClAudioVirtualMachine::pauseCue(cue.mMachineCue, cue.mMachineHandle, paused);
    }
}

void ClAudioData::tickCues(float milliseconds)
{
    ClCues& c = cues();
    // Whole milliseconds count, so a frame of 16.7 takes off 16.
    const int elapsed = int(milliseconds);
    for (int i = 0; i < c.mActive; ++i)
    {
        ClCue& cue = *c.mapList[i];
        if (!(cue.mFlags & scKeyOnPending) || cue.mPreDelay <= 0)
        {
            continue;
        }
        // A pre-delay of 40 with frames of 16 runs 24, 8, -8, so the cue starts on the third.
        cue.mPreDelay -= elapsed;
        if (cue.mPreDelay < 1)
        {
            cue.mFlags &= ~scKeyOnPending;
            keyOnInternal(cue);
            sendOutput(cue);
        }
    }
    // Its layers play on by themselves.
    for (int i = 0; i < c.mLayeredActive;)
    {
        ClLayeredCue& layered = *c.mapLayered[i];
        if (layered.mFlags & ClLayeredCue::scFreeRequested)
        {
            // The last live record takes this place, so i is not moved on.
            releaseLayered(layered);
            continue;
        }
        ++i;
    }
}

// Follows keyed-on cues to their end. A cue has to be idle already when its turn comes to be
// freed, so one that turns idle in this pass keeps its record until the next. One without the
// free-when-done flag stays until its owner frees it.
void ClAudioData::tickSystemCues(float milliseconds)
{
    ClCues& c = cues();
    const int elapsed = int(milliseconds);
    for (int i = 0; i < c.mActive;)
    {
        ClCue& cue = *c.mapList[i];
        if ((cue.mFlags & scKeyedOn) && !(cue.mFlags & scIdle))
        {
            if (cue.mFlags & scSilent)
            {
                // Only a silence cue has a length; a silent pick of a list,
                // footstep or material table ends at once.
                if (!(cue.mFlags & scOutputPaused))
                {
                    cue.mPlayTime += elapsed;
                    const QzBE<int32_t>* length =
                        cue.mpCueType && cue.mpCueType->kind() == ClCueType::eSilence
                            ? static_cast<const QzBE<int32_t>*>(QzFromAddress(cue.mpCueType->mValue.get()))
                            : nullptr;
                    // The length is compared in milliseconds: 500 with frames of 16 ends on the
                    // 32nd tick, at 512.
                    if (!length || cue.mPlayTime >= length->get())
                    {
                        cue.mFlags |= scIdle;
                    }
                }
            }
            else
            {
                // Both results are taken up by setCuePlayTime and setCueIsIdle in ClCueResults,
                // not from a return value.
                ClAudioVirtualMachine::getCuePlayTime(cue.mMachineCue, cue.mMachineHandle);
                ClAudioVirtualMachine::getCueIsIdle(cue.mMachineCue, cue.mMachineHandle);
            }
        }
        else if ((cue.mFlags & scKeyedOn) && (cue.mFlags & scFreeWhenDone))
        {
            cue.mFlags |= scFreeNow;
        }
        if (cue.mFlags & scFreeNow)
        {
            // The last live cue takes this place: look at it next.
            freeNow(cue);
            continue;
        }
        ++i;
    }
}

// Volume changes of a category, its duck or its group end up here. Purged cues have no type to
// read the category from and are passed over.
void ClAudioData::setOutputVolume(int categoryId)
{
    setSegmentOutputVolume(categoryId);
    ClCues& c = cues();
    for (int i = 0; i < c.mActive; ++i)
    {
        ClCue& cue = *c.mapList[i];
        if (cue.mpCueType && cue.mpBankType && cue.mpCueType->mCategoryId.get() == categoryId)
        {
            sendOutput(cue);
        }
    }
}

// Silent cues are included, as their paused flag has to follow the category.
void ClAudioData::setOutputPause(int categoryId)
{
    setSegmentOutputPause(categoryId);
    ClCues& c = cues();
    for (int i = 0; i < c.mActive; ++i)
    {
        ClCue& cue = *c.mapList[i];
        if (cue.mpCueType && cue.mpCueType->mCategoryId.get() == categoryId)
        {
            setCueOutputPause(cue);
        }
    }
}

// The flag stays on the category, so a cue keyed on later starts paused through setCueOutputPause.
// A call that changes nothing skips the walk over cues and segments.
void ClAudioData::pauseCategory(int id, bool pause)
{
    ClCategory* category = cues().mCategories.getCategory(id);
    if (category && ((category->mFlags & ClCategory::scPaused) != 0) != pause)
    {
        category->mFlags = pause ? category->mFlags | ClCategory::scPaused : category->mFlags & ~ClCategory::scPaused;
        setOutputPause(id);
    }
}

bool ClAudioData::isCategoryPaused(int id)
{
    const ClCategory* category = cues().mCategories.getCategory(id);
    return category && category->isPaused();
}

void ClAudioData::setCategoryCueLimitCount(int id, int count)
{
    if (ClCategory* category = cues().mCategories.getCategory(id))
    {
        // allocate is where the limit is looked at: cues already live beyond a lowered limit play
        // on, and -1 lifts it.
        category->mCueLimit = count;
    }
}

void ClAudioData::duckCategory(int id, float time, float volume)
{
    if (ClCategory* category = cues().mCategories.getCategory(id))
    {
        // The ramp runs from 0 to volume with no delay. The call below sends its first value and
        // tickCategories the later steps.
        category->mDuck.set(ClTargetVolume::eLinear, time, 0.0f, 0.0f, volume);
        setOutputVolume(id);
    }
}

void ClAudioData::unduckCategory(int id, float time)
{
    if (ClCategory* category = cues().mCategories.getCategory(id))
    {
        // Read before set replaces the ramp that holds it.
        const float ramp = time != 0.0f ? time : category->mDuck.getTargetVolumeDeltaTime();
        // Starts from where the duck stands now: one that has reached -6 on its way to -12 goes
        // from -6 back to 0 without a jump.
        category->mDuck.set(ClTargetVolume::eLinear, ramp, 0.0f, category->mDuck.get(), 0.0f);
        setOutputVolume(id);
    }
}

void ClAudioData::addCategoryToCategoryGroup(int group, int id)
{
    cues().mCategories.addCategoryToGroup(group, id);
}

void ClAudioData::pauseCategoryGroup(int groupId, bool pause)
{
    ClCategoryGroup* group = cues().mCategories.getGroup(groupId);
    if (group && ((group->mFlags & ClCategory::scPaused) != 0) != pause)
    {
        // Changed before the walk, so that each member category works out its pause with the new
        // flag.
        group->mFlags = pause ? group->mFlags | ClCategory::scPaused : group->mFlags & ~ClCategory::scPaused;
        for (int i = 0; i < group->mCategoryCount; ++i)
        {
            setOutputPause(group->mapCategories[i]->mId);
        }
    }
}

void ClAudioData::setCategoryGroupVolume(int groupId, float left, float right)
{
    ClCategoryGroup* group = cues().mCategories.getGroup(groupId);
    // A difference in one channel is enough. An unchanged pair skips the walk over the live cues
    // for each member category.
    if (group && (group->maVolume[0] != left || group->maVolume[1] != right))
    {
        group->maVolume[0] = left;
        group->maVolume[1] = right;
        for (int i = 0; i < group->mCategoryCount; ++i)
        {
            setOutputVolume(group->mapCategories[i]->mId);
        }
    }
}

// The pair is kept so that fadeMasterVolume can start from it. While mMasterFade is set,
// tickMaster overwrites what is given here.
void ClAudioData::setMasterVolume(float left, float right)
{
    ClCues& c = cues();
    c.maMaster[0] = left;
    c.maMaster[1] = right;
    ClAudioVirtualMachine::setMasterVolume(left, right);
}

void ClAudioData::getMasterVolume(float& left, float& right)
{
    left = cues().maMaster[0];
    right = cues().maMaster[1];
}

void ClAudioData::fadeMasterVolume(float volume, float time)
{
    ClCues& c = cues();
    // The fade has one value: it starts from the left channel, and tickMaster gives both channels
    // the same result.
    c.mMasterFade.set(ClTargetVolume::eLinear, time, 0.0f, c.maMaster[0], volume);
}

void ClAudioData::masterPause(bool pause)
{
    ClCues& c = cues();
    if (c.mbMasterPaused == pause)
    {
        return;
    }
    // Changed before the loop, as setCueOutputPause reads it for each cue.
    c.mbMasterPaused = pause;
    for (int i = 0; i < c.mActive; ++i)
    {
        setCueOutputPause(*c.mapList[i]);
    }
    setAllSegmentOutputPauses();
}

bool ClAudioData::isMasterPaused()
{
    return cues().mbMasterPaused;
}

void ClAudioData::tickMaster(float milliseconds)
{
    ClCues& c = cues();
    if (c.mMasterFade.isSet())
    {
        c.mMasterFade.tick(milliseconds);
        setMasterVolume(c.mMasterFade.get(), c.mMasterFade.get());
    }
}

void ClAudioData::tickAudioOptions()
{
    ClCues& c = cues();
    const InHardwareConfiguration& hw = InHardwareConfiguration::instance();
    // The order is fixed: index 0 is the master, and the other indexes are used directly as group
    // ids below.
    const float values[5] = {hw.getMasterVolume(), hw.getSpeechVolume(), hw.getMusicVolume(), hw.getSfxVolume(),
                             hw.getAmbienceVolume()};
    for (int i = 0; i < 5; ++i)
    {
        // The stored value is a copy of the last one read, so an exact comparison works. An option
        // that did not change is not sent, which leaves a volume set elsewhere in place until the
        // option moves.
        if (values[i] == c.maOptions[i])
        {
            continue;
        }
        c.maOptions[i] = values[i];
        const float dB = QzNormalVolumeToDB(values[i]);
        if (i == 0)
        {
            setMasterVolume(dB, dB);
        }
        else
        {
            // Speech, music, effects and ambience drive groups 1 to 4.
            setCategoryGroupVolume(i, dB, dB);
        }
    }
}

void ClAudioData::tickCategories(float milliseconds)
{
    ClCategoryTable& table = cues().mCategories;
    for (int i = 0; i < table.categoryCount(); ++i)
    {
        ClCategory& category = table.category(i);
        if (category.mDuck.isSet())
        {
            // Ticked first, so that what is sent is this frame's step of the duck.
            category.mDuck.tick(milliseconds);
            setOutputVolume(category.mId);
        }
    }
}

// The records stay live and their handles still resolve, but with null pointers the volume,
// position and key-on methods pass them over. Each keeps its place in its category's count until
// it is freed.
void ClAudioData::purgeBank(const ClBank& bank)
{
    ClCues& c = cues();
    for (int i = 0; i < c.mActive; ++i)
    {
        ClCue& cue = *c.mapList[i];
        if (cue.mpBank != &bank)
        {
            continue;
        }
        // An idle cue has no sound to stop, and a silent one has no voice.
        if (!(cue.mFlags & scIdle) && !(cue.mFlags & scSilent))
        {
            ClAudioVirtualMachine::stopCue(cue.mMachineCue, cue.mMachineHandle);
        }
        // The slot is loaded again or handed out: nothing of it is read.
        cue.mpBank = nullptr;
        cue.mpBankType = nullptr;
        cue.mpCueType = nullptr;
    }
}

void ClAudioData::updatePositionalCues()
{
    // As sendOutput for each positional cue, with the listener's part of the
    // record and each category's volume worked out once for the pass, the
    // machine's distance stage a few cues at a time.
    ClCues& c = cues();
    constexpr int scBatch = ClAudioVirtualMachine::scTickBatch;
    ClAudioVirtualMachine::ClTickCue3dParams batch[scBatch];
    // fillCueFields writes the cue's part alone, so the listener's part is filled once and serves
    // each batch, as the same records are used again.
    for (ClAudioVirtualMachine::ClTickCue3dParams& p : batch)
    {
        fillListener3d(p);
    }
    int count = 0;
    float categoryVolume[ClCategoryTable::scMaxCategories][2];
    bool known[ClCategoryTable::scMaxCategories] = {};
    // A category's index is its distance from this entry, which relies on the table keeping its
    // categories in one array.
    ClCategory* const firstCategory = &c.mCategories.category(0);
    for (int i = 0; i < c.mActive; ++i)
    {
        const ClCue& cue = *c.mapList[i];
        if (!(cue.mFlags & scPositional) || !cue.mpBankType)
        {
            continue;
        }
        const int index = int(cue.mpCategory - firstCategory);
        if (!known[index])
        {
            known[index] = true;
            categoryVolume[index][0] = cue.mpCategory->getVolume(0);
            categoryVolume[index][1] = cue.mpCategory->getVolume(1);
        }
        fillCueFields(cue3dOf(cue, categoryVolume[index]), batch[count++]);
        if (count == scBatch)
        {
            ClAudioVirtualMachine::tickCues3d(batch, count);
            count = 0;
        }
    }
    // The rest, fewer than scBatch and perhaps none.
    ClAudioVirtualMachine::tickCues3d(batch, count);
}

// A setting other than mono or surround counts as stereo.
int ClAudioData::hardwareSpeakerMode()
{
    switch (InHardwareConfiguration::instance().getSpeakerMode())
    {
    case QzHardware::eSpeakerModeMono:
        return 0;
    case QzHardware::eSpeakerModeSurround:
        return 2;
    default:
        return 1;
    }
}

// Starts at 1 and is not set back by resetCues, so a late answer for a cue from before a reset
// does not match a new one.
int ClAudioData::takeMachineHandle()
{
    return cues().mNextMachineHandle++;
}
