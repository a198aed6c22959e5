/*
 * Builds one pose matrix per bone from the inputs of the body segment that owns the bone. The
 * constructor allocates the tables and creates the inputs of each segment. ConfigureMixerJumpTable
 * then lists, per bone, the functions and weight pointers of the active inputs. ComputeMatrices
 * rebuilds that list when it is dirty, runs the functions and blends their results in slot order.
 * Switching an input or the level of detail only marks the list dirty, so the change shows at the
 * next ComputeMatrices. UpdateTime advances the fade between two levels, which ComputeMatrices
 * reads.
 */
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"

#include <cstring>
#include <new>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputHeadTrack.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputLipLock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

// When false, a level change takes effect at once: the jump table keeps only bones of the current
// level and no rest pose is blended in.
bool ClMixer::sbDoLODMorphing = true;

namespace
{
// The memory is zero-filled and no constructor runs, so T must be valid as all zero bytes. A count
// of 0 still asks for one byte, so a null result means failure and not an empty array.
template <typename T> T* allocateArray(uint32_t count, uint32_t alignment = 16)
{
    void* block = ClMemory::allocate(count * sizeof(T) > 0 ? count * sizeof(T) : 1, alignment);
    if (block)
    {
        std::memset(block, 0, count * sizeof(T));
    }
    return static_cast<T*>(block);
}

// Arguments are taken by value, which suits the pointers passed here. A failed allocation gives
// null, and the caller leaves that slot empty.
template <typename T, typename... Args> T* construct(Args... args)
{
    void* block = ClMemory::allocate(sizeof(T), alignof(T) > 16 ? alignof(T) : 16);
    return block ? new (block) T(args...) : nullptr;
}

uint32_t countBones(const ClBoneMask& mask)
{
    uint32_t count = 0;
    for (const QzBE<uint32_t>& word : mask.maWord)
    {
        count += static_cast<uint32_t>(__builtin_popcount(word.get()));
    }
    return count;
}
} // namespace

ClMixer::ClMixer(const ClAnimBin* data, ClRuvoSkeleton* skeleton) : mpAnimBin(data), mpSkeleton(skeleton)
{
    mNumBones = data->getNumBones();
    mNumSegments = data->getNumSegments();
    maSegment = allocateArray<Segment>(mNumSegments);
    mpMixerJumpTable = allocateArray<ClBoneJumpTable>(mNumBones);
    maMixerInputList = allocateArray<ClMixerInput*>(mNumSegments * 2 * scSlots);
    // IDs are handed out one after another below, at most scSlots per segment, so there is a flag
    // for each possible mMixerInputID.
    maMixerInputActive = allocateArray<bool>(mNumSegments * scSlots);
    // Bone b has its first rest matrix at 2 * b and its second at 2 * b + 1, the layout firstRest
    // and secondRest rely on.
    mpRest = allocateArray<ClMatrix>(2 * mNumBones, 64);
    if (!maSegment || !mpMixerJumpTable || !maMixerInputList || !maMixerInputActive || !mpRest)
    {
        ClDevConsole::printf("ClMixer: {rERROR}: out of memory for %u bones\n", mNumBones);
        // With both counts zero the loops over segments and bones do nothing, so the missing
        // arrays are not touched and ComputeMatrices writes only poses[0].
        mNumSegments = 0;
        mNumBones = 0;
        return;
    }
    const ClHierNode* bones = data->getBoneList();
    for (uint32_t b = 0; b < mNumBones; ++b)
    {
        bones[b].maMatrix[0].get(mpRest[2 * b]);
        bones[b].maMatrix[1].get(mpRest[2 * b + 1]);
    }
    for (uint32_t s = 0; s < mNumSegments; ++s)
    {
        const ClSegmentInfo* info = data->getSegmentInfo(s);
        Segment& segment = maSegment[s];
        for (int w = 0; w < 4; ++w)
        {
            segment.mBoneMask[w] = info->mBoneMask.maWord[w].get();
        }
        // Slot order is blend order: later slots are mixed over earlier ones, so lip lock and head
        // tracking act on top of the two keyframe inputs.
        ClMixerInput* inputs[scSlots] = {construct<ClMixerInputKeyframe>(data, skeleton, info),
                                         construct<ClMixerInputKeyframe>(data, skeleton, info), nullptr, nullptr};
        if (ClMixerInputLipLock::IsValid(segment.mBoneMask, data))
        {
            inputs[2] = construct<ClMixerInputLipLock>(data, skeleton, info);
        }
        if (ClMixerInputHeadTrack::IsValid(segment.mBoneMask, data))
        {
            inputs[3] = construct<ClMixerInputHeadTrack>(data, skeleton);
        }
        for (uint32_t k = 0; k < scSlots; ++k)
        {
            // A missing input takes no ID, so the IDs stay dense. If the first segment fills slots
            // 0, 1 and 3, they get IDs 0, 1 and 2, and the next segment starts at 3.
            if (inputs[k])
            {
                inputs[k]->mMixerInputID = mNumMixerInputs;
                maMixerInputList[mNumMixerInputs++] = inputs[k];
            }
            segment.mapMixerInput[k] = inputs[k];
        }
    }
    mLODBones = countBones(data->getLODInfo(0)->mBoneMask);
    ConfigureMixerJumpTable();
}

// The flags start out false, so an input takes part only after this call. Null is ignored because
// the optional slots of a segment may be empty.
void ClMixer::setActive(ClMixerInput* input, bool active)
{
    if (input)
    {
        maMixerInputActive[input->mMixerInputID] = active;
        mMixerJumpTableDirty = true;
    }
}

// If two masks share a bone, the lower segment owns it. Bones from 128 up give -1 because
// Segment::has rejects them, and so they get no tracks.
int ClMixer::segmentOfBone(unsigned int bone) const
{
    for (uint32_t s = 0; s < mNumSegments; ++s)
    {
        if (maSegment[s].has(bone))
        {
            return static_cast<int>(s);
        }
    }
    return -1;
}

bool ClMixer::inLOD(unsigned int lod, unsigned int bone) const
{
    const ClLODInfo* info = mpAnimBin->getLODInfo(lod);
    return info && info->mBoneMask.has(bone);
}

// Asking for the current level returns early and does not restart a running fade. An unknown level
// is reported and the old one stays.
void ClMixer::SetLevelOfDetail(unsigned int lod)
{
    if (lod == mLevelOfDetail)
    {
        return;
    }
    const ClLODInfo* info = mpAnimBin->getLODInfo(lod);
    if (!info)
    {
        ClDevConsole::printf("ClMixer: {yWARNING}: level of detail %u of %u ignored\n", lod,
                             mpAnimBin->getNumLevelsOfDetail());
        return;
    }
    // The old level has to be saved before mLevelOfDetail is overwritten, since the fade compares
    // the two. A change during a fade starts a new one from the level just left.
    mPreviousLOD = mLevelOfDetail;
    mLODBones = countBones(info->mBoneMask);
    mLODEndEdgeTrigger = false;
    mLODMorphTime = 0.0f;
    mLevelOfDetail = lod;
    mMixerJumpTableDirty = true;
}

void ClMixer::UpdateTime(float seconds)
{
    if (mLODMorphTime < sLODMorphMax)
    {
        mLODMorphTime += seconds;
        if (mLODMorphTime >= sLODMorphMax)
        {
            mLODEndEdgeTrigger = true;
        }
    }
}

// Direction, looping and spine turning are baked into the function pointers chosen here, so a
// change to one of them needs markDirty before it takes effect.
void ClMixer::ConfigureMixerJumpTable()
{
    const bool reverse = mpSkeleton->mGlobalTimeFactor < 0.0f;
    for (uint32_t b = 0; b < mNumBones; ++b)
    {
        ClBoneJumpTable& table = mpMixerJumpTable[b];
        table.mNumEntries = 0;
        const int s = segmentOfBone(b);
        if (s < 0)
        {
            continue;
        }
        for (uint32_t k = 0; k < scSlots; ++k)
        {
            ClMixerInput* input = maSegment[s].mapMixerInput[k];
            if (!isActive(input))
            {
                continue;
            }
            // The entry is written to the next free place but counted only if it has a weight
            // pointer. Otherwise the next input overwrites it, so the tracks stay packed.
            ClBoneJumpTableEntry& track = table.mTrack[table.mNumEntries];
            track = input->GetBoneJumpTableEntry(static_cast<int>(b), reverse);
            if (track.blendFactor)
            {
                // Inputs return 0 as the ID; the real one is filled in here, and ComputeMatrices
                // uses it to find the input again.
                track.mMixerInputID = static_cast<uint8_t>(input->mMixerInputID);
                ++table.mNumEntries;
            }
        }
        // Tracks without a single function carry no motion, so such a bone is dropped and takes
        // its parent's matrix.
        bool anyFunction = false;
        for (uint32_t i = 0; i < table.mNumEntries; ++i)
        {
            if (b == 0)
            {
                // Root motion moves the figure, not the root bone.
                table.mTrack[i].mpFnGetTranslation = nullptr;
            }
            anyFunction = anyFunction || table.mTrack[i].mpFnGetQuaternion || table.mTrack[i].mpFnGetTranslation;
        }
        const bool now = inLOD(mLevelOfDetail, b);
        const bool before = inLOD(mPreviousLOD, b);
        // With morphing on, bones of the level being left stay in the table so that they can fade
        // out.
        const bool kept = sbDoLODMorphing ? (now || before) : now;
        if (!anyFunction || !kept)
        {
            table.mNumEntries = 0;
        }
    }
    mMixerJumpTableDirty = false;
}

// Points are row vectors: they pass through first, the animated rotation and translation, second
// and then the parent. The product is built in a local, so out may be the same matrix as one of
// the inputs.
void ClMixer::vectorizedBuildBoneMatrix(ClMatrix* out, const ClMatrix* second, const ClMatrix* first,
                                        ClQuaternion* rotation, float* translation, ClMatrix* parent)
{
    ClMatrix r;
    rotation->get(r);
    r._41 = translation[0];
    r._42 = translation[1];
    r._43 = translation[2];
    // first x R x T: R with T in its fourth row is R x T.
    ClMatrix m = *first;
    m.multMatrix(r);
    m.multMatrix(*second);
    m.multMatrix(*parent);
    *out = m;
}

// The pose array needs mNumBones + 1 elements: element 0 is the base frame and bone b writes
// element b + 1. Parent numbers index this array directly, so bone 3 with parent number 2 writes
// poses[4] and reads poses[2], the matrix of bone 1. A parent must therefore come before its
// children.
void ClMixer::ComputeMatrices(ClRuvoSkeleton* skeleton, const ClMatrix*, ClMatrix* poses)
{
    const bool morphing = sbDoLODMorphing && mLODMorphTime < sLODMorphMax;
    const float t = mLODMorphTime / sLODMorphMax;
    const bool checking = sbDoLODMorphing && (morphing || mLODEndEdgeTrigger);
    if (mMixerJumpTableDirty)
    {
        ConfigureMixerJumpTable();
    }
    poses[0].loadIdentity();
    poses[0]._43 = skeleton->mIKHeightOffset;
    ClRuvoFigure* figure = skeleton->mpRuvoActor ? skeleton->mpRuvoActor->mpThisFramesRuvoFigure : nullptr;
    const uint8_t* parents = mpAnimBin->getParentList();
    // Four tracks and the morph record.
    MixerInputResult results[ClBoneJumpTable::scMaxTracks + 1];
    for (uint32_t b = 0; b < mNumBones; ++b)
    {
        const uint32_t p = parents[b];
        ClBoneJumpTable& table = mpMixerJumpTable[b];
        uint32_t count = table.mNumEntries;
        bool inNow = true;
        bool inBefore = true;
        // Outside a fade both flags stay true, so no bone gets a rest record.
        if (checking)
        {
            inNow = inLOD(mLevelOfDetail, b);
            inBefore = inLOD(mPreviousLOD, b);
            if (mLODEndEdgeTrigger && !inNow)
            {
                count = 0;
            }
        }
        if (count == 0)
        {
            poses[b + 1] = poses[p];
            continue;
        }
        for (uint32_t i = 0; i < count; ++i)
        {
            const ClBoneJumpTableEntry& track = table.mTrack[i];
            MixerInputResult& r = results[i];
            // The records are reused from bone to bone, so the flag of the previous bone must be
            // cleared.
            r.bSkipQuatDecompression = 0;
            if (track.mpFnGetQuaternion)
            {
                // The record of the track below is complete by now, which lets an input such as
                // head tracking blend against it. The first track gets null.
                track.mpFnGetQuaternion(&r, figure, static_cast<int>(b), maMixerInputList[track.mMixerInputID], poses,
                                        i ? &results[i - 1] : nullptr);
            }
            else
            {
                r.quatPast = r.quatFuture = ClQuaternion::scmIdentity;
                r.quatSlerpFactor = 0.0f;
                r.bSkipQuatDecompression = 1;
            }
            if (track.mpFnGetTranslation)
            {
                track.mpFnGetTranslation(&r, figure, static_cast<int>(b), maMixerInputList[track.mMixerInputID]);
            }
            else
            {
                r.transPast = r.transFuture = {0.0f, 0.0f, 0.0f};
                r.transLerpFactor = 0.0f;
            }
            // The weight is read through the pointer in each call, so a running fade needs no
            // rebuild of the table.
            r.blendFactor = *track.blendFactor;
        }
        if (morphing && inNow != inBefore)
        {
            // A bone entering the level fades in from its rest pose, one leaving fades out.
            MixerInputResult& r = results[count++];
            r.quatPast = r.quatFuture = ClQuaternion::scmIdentity;
            r.transPast = r.transFuture = {0.0f, 0.0f, 0.0f};
            r.quatSlerpFactor = r.transLerpFactor = 0.0f;
            // After 0.125 of 0.5 seconds t is 0.25: an entering bone is still 0.75 rest pose, a
            // leaving one 0.25.
            r.blendFactor = inNow ? 1.0f - t : t;
        }
        ClQuaternion rotation;
        // The first track is the base and counts in full; its own blendFactor is not used.
        ClQuaternion::fastSlerp(results[0].quatPast, results[0].quatFuture, results[0].quatSlerpFactor, rotation);
        float translation[3];
        QzSampledTranslation(results[0], translation);
        for (uint32_t j = 1; j < count; ++j)
        {
            const MixerInputResult& r = results[j];
            const float w = r.blendFactor < 0.0f ? 0.0f : r.blendFactor > 1.0f ? 1.0f : r.blendFactor;
            ClQuaternion rj;
            ClQuaternion::fastSlerp(r.quatPast, r.quatFuture, r.quatSlerpFactor, rj);
            float tj[3];
            QzSampledTranslation(r, tj);
            ClQuaternion blended;
            ClQuaternion::fastSlerp(rotation, rj, w, blended);
            rotation = blended;
            for (int k = 0; k < 3; ++k)
            {
                // Each track is mixed over the sum so far. Values 0, 4 and 8 with weights 0.5 for
                // the last two give 2 and then 5, and a weight of 1 replaces what lies below.
                translation[k] += w * (tj[k] - translation[k]);
            }
        }
        vectorizedBuildBoneMatrix(&poses[b + 1], &secondRest(b), &firstRest(b), &rotation, translation, &poses[p]);
    }
    mLODEndEdgeTrigger = false;
}
