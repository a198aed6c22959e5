/*
 * Plays morph animations on a model and leaves one weight per morph target in mpRawTargets. A
 * ClMorpher has two inputs: slot 0 is the current animation and slot 1 the one being blended in,
 * and they trade places when the blend completes. Each update advances the clocks, then the
 * blends, samples the keys of the active inputs into the two weights of each target, and mixes
 * these into mWeights[0]. Inputs keep pointers into the animation data, so that data must outlive
 * their use.
 */
#include "QzEngine/Graphics/Ruvo/Morpher/ClMorpher.h"

#include <algorithm>
#include <cstdlib>

#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr uint16_t scCustom = 0x8000;

// Drops the 0x8000 bit, which picks the animation binary and is not part of the index. A missing
// binary gives -1, which callers treat like an animation of no length.
int endTimeOf(const ClAnimBin* bin, int id, unsigned int mood)
{
    return bin ? bin->getEndTime(static_cast<unsigned int>(id) & 0x7FFFu, mood) : -1;
}

// The morph headers of an animation, each with its targets and keys inside the
// key data; null (with a log line) when any lies outside.
const ClMorphAnimHeader* morphHeaders(const ClAnimSetHeader* set, uint16_t& count)
{
    // Cleared before any exit, so a failure leaves no headers for evaluate to walk.
    count = 0;
    const ClAnimDataHeader* data = ClAnimBin::getAnimData(set);
    if (!data || !data->mMorphOffset4.get() || !set->mNumMorphAnims.get())
    {
        return nullptr;
    }
    const uint8_t* base = reinterpret_cast<const uint8_t*>(data);
    const uint64_t size = data->mEndOfData;
    // This offset counts units of 16 bytes, while the target and key offsets below are bytes from
    // their own record.
    const uint64_t first = uint64_t(data->mMorphOffset4.get()) * 16;
    const uint64_t n = set->mNumMorphAnims;
    // Testing offset first keeps the subtraction from wrapping. With size 1000, 20 bytes at 990
    // fail because only 10 remain.
    auto inside = [size](uint64_t offset, uint64_t bytes) { return offset <= size && bytes <= size - offset; };
    bool whole = n <= 0xFFFF && inside(first, n * sizeof(ClMorphAnimHeader));
    // Having whole in the loop conditions means a record is read only after its array was found to
    // be inside the data.
    for (uint64_t h = 0; whole && h < n; ++h)
    {
        const uint64_t at = first + h * sizeof(ClMorphAnimHeader);
        const ClMorphAnimHeader& header = *reinterpret_cast<const ClMorphAnimHeader*>(base + at);
        const uint64_t targets = at + header.mTargetOffset.get();
        if (!header.mTargetOffset.get() || !header.mNumTargets.get())
        {
            continue;
        }
        whole = inside(targets, uint64_t(header.mNumTargets.get()) * sizeof(ClMorphAnimTarget));
        for (uint32_t t = 0; whole && t < header.mNumTargets.get(); ++t)
        {
            const uint64_t record = targets + t * sizeof(ClMorphAnimTarget);
            const ClMorphAnimTarget& target = *reinterpret_cast<const ClMorphAnimTarget*>(base + record);
            whole = !target.mKeyOffset.get() ||
                    inside(record + target.mKeyOffset.get(), uint64_t(target.mNumKeys.get()) * sizeof(ClMorphKey));
        }
    }
    if (!whole)
    {
        ClDevConsole::printf("ClMorpher: {rERROR}: morph animations of \"%.64s\" lie outside their key data\n",
                             set->maAnimName);
        return nullptr;
    }
    count = static_cast<uint16_t>(n);
    return reinterpret_cast<const ClMorphAnimHeader*>(base + first);
}
} // namespace

// Finds the two keys around time; keys must be in ascending order. For keys at 0, 10 and 20, time
// 12 gives the pair 10 and 20. Time 25 gives the same last pair, and evaluate clamps its fraction
// to 1. With one key both results point to it.
void getMorphKeys(int count, const ClMorphKey* keys, int time, ClMorphKey** first, ClMorphKey** second)
{
    ClMorphKey* k = const_cast<ClMorphKey*>(keys);
    if (count <= 1)
    {
        *first = *second = k;
        return;
    }
    for (int i = 1; i < count; ++i)
    {
        if (int(k[i].mTime.get()) > time)
        {
            *first = &k[i - 1];
            *second = &k[i];
            return;
        }
    }
    *first = &k[count - 2];
    *second = &k[count - 1];
}

void ClMorpherInput::reset()
{
    mTime = mLastUpdateTime = mTotalTime = 0;
    mTimeFactor = 1.0f;
    mResolvedIndex = -1;
    mMoodIndex = 0;
    mBlendFactor = 1.0f;
    mbActive = mbLooping = mbTimeFrozen = mbLoopedThisFrame = false;
    mbBlending = mbReverseBlending = mbBlendCompletedThisFrame = false;
    mPad = 0;
    mCurrentBlendTime = mTotalBlendTime = 0;
    mPad2 = 0;
    mNumAnims = 0;
    mpCurrentAnimBin = nullptr;
    mpAnims = nullptr;
    mpAnimSet = nullptr;
}

int ClMorpherInput::endTime() const
{
    return std::max(0, endTimeOf(mpCurrentAnimBin, mResolvedIndex, mMoodIndex));
}

// Restarts the input completely, clearing any blend, so setAnimationTime and startBlending must
// come after it. Time starts at the last tick when rate and globalFactor together run backwards.
void ClMorpherInput::startAnimation(const ClAnimBin* bin, const ClAnimSetHeader* set, int id, unsigned int mood,
                                    float rate, float globalFactor, bool looping)
{
    mResolvedIndex = id;
    mMoodIndex = mood;
    const ClAnimDataHeader* data = ClAnimBin::getAnimData(set);
    mTotalTime = data ? static_cast<int>(data->mEndTime.get()) : 0;
    const bool reverse = rate * globalFactor < 0.0f;
    mTime = mLastUpdateTime = reverse ? mTotalTime - 1 : 0;
    mTimeFactor = rate;
    mBlendFactor = 1.0f;
    mbActive = true;
    mbLooping = looping;
    mbTimeFrozen = mbLoopedThisFrame = mbBlending = mbReverseBlending = mbBlendCompletedThisFrame = false;
    mCurrentBlendTime = mTotalBlendTime = 0;
    mpCurrentAnimBin = bin;
    mpAnimSet = set;
    mpAnims = morphHeaders(set, mNumAnims);
}

// Places the clock by mode: 0 takes the given time, or the last tick when running backwards; 1
// matches the other input's relative position; 2 mirrors that position; 3 copies its raw time.
// Other modes leave the time alone.
void ClMorpherInput::setAnimationTime(int mode, unsigned int time, float globalFactor, ClMorpherInput* other)
{
    const int own = endTime();
    const int otherEnd = other ? other->endTime() : 0;
    switch (mode)
    {
    case 0:
        mTime = mTimeFactor * globalFactor < 0.0f ? own - 1 : static_cast<int>(time);
        break;
    case 1:
    case 2:
        // Against an other input of no length the time starts at 0.
        if (other && otherEnd > 0)
        {
            // With the other at 30 of 120 and an own length of 200, mode 1 gives 50 and mode 2
            // gives 150.
            const float f = float(other->mTime) / float(otherEnd);
            mTime = static_cast<int>(float(own) * (mode == 1 ? f : 1.0f - f));
        }
        else
        {
            mTime = 0;
        }
        break;
    case 3:
        mTime = other ? other->mTime : mTime;
        break;
    default:
        break;
    }
    // Both times move together, so the jump does not count as elapsed time.
    mLastUpdateTime = mTime;
}

void ClMorpherInput::startBlending(unsigned int total)
{
    mCurrentBlendTime = 0;
    mTotalBlendTime = static_cast<int>(total);
    // A blend of no length is complete at once.
    mBlendFactor = total ? 0.0f : 1.0f;
    // Set even for a blend of no length, so the next updateBlending still raises the completed
    // flag that makes ClMorpher swap its inputs.
    mbBlending = true;
    mbReverseBlending = false;
    mbBlendCompletedThisFrame = false;
}

void ClMorpherInput::updateTime(int dt)
{
    mbLoopedThisFrame = false;
    // The global factor is already in dt. The cast drops fractions: 5 ticks at rate 0.5 move the
    // clock by 2.
    const int delta = static_cast<int>(float(dt) * mTimeFactor);
    if (mbTimeFrozen)
    {
        mLastUpdateTime = mTime;
        return;
    }
    mLastUpdateTime = mTime;
    mTime += delta;
    if (mTime >= 0 && mTime <= mTotalTime - 1)
    {
        return;
    }
    // Also raised when an animation that does not loop reaches its end, for that one call only,
    // since the frozen branch returns earlier afterwards.
    mbLoopedThisFrame = true;
    if (mbLooping && mTotalTime > 0)
    {
        // The remainder keeps the sign of mTime, hence the correction. With a length of 100, 230
        // becomes 30 and -30 becomes 70.
        mTime %= mTotalTime;
        if (mTime < 0)
        {
            mTime += mTotalTime;
        }
        return;
    }
    // The inner max keeps the upper limit at 0 for an animation of no length.
    mTime = std::min(std::max(mTime, 0), std::max(mTotalTime - 1, 0));
    mbTimeFrozen = true;
}

void ClMorpherInput::updateBlending(int dt)
{
    mbBlendCompletedThisFrame = false;
    if (!mbBlending)
    {
        mBlendFactor = 1.0f;
        return;
    }
    // A negative global factor makes dt negative, but a blend must still move towards its end.
    const int step = std::abs(dt);
    if (mbReverseBlending)
    {
        mCurrentBlendTime -= step;
        if (mCurrentBlendTime <= 0)
        {
            mCurrentBlendTime = 0;
            mbBlending = false;
            mbBlendCompletedThisFrame = true;
        }
    }
    else
    {
        mCurrentBlendTime += step;
        if (mCurrentBlendTime >= mTotalBlendTime)
        {
            mCurrentBlendTime = mTotalBlendTime;
            mbBlending = false;
            mbBlendCompletedThisFrame = true;
        }
    }
    // After 50 of 200 ticks the weight is 0.25. A total of 0 would divide by zero, so it counts as
    // finished.
    mBlendFactor = mTotalBlendTime > 0 ? float(mCurrentBlendTime) / float(mTotalBlendTime) : 1.0f;
}

ClMorpher::ClMorpher(const ClAnimationListAsset* animations, const ClModelAsset* model)
    : mpModelData(model ? model->getModel() : nullptr), mpAnimData(animations ? animations->getData() : nullptr)
{
    construct();
}

ClMorpher::ClMorpher(const ClAnimBin* animations, const ClModelBin* model) : mpModelData(model), mpAnimData(animations)
{
    construct();
}

// Sets up both inputs and builds the target table in two passes, one to count and one to fill.
// Both must use the same rule, the first piece of each mesh, or the fill would not match the
// allocated size.
void ClMorpher::construct()
{
    mBufferNum = 1;
    mpCustomAnimData = nullptr;
    mGlobalTimeFactor = 1.0f;
    mNumMorphAnims = 0;
    mNumRawTargets = 0;
    mNumMeshes = mpModelData ? mpModelData->mNumMeshes.get() : 0;
    for (int s = 0; s < 2; ++s)
    {
        maMorphAnims[s].reset();
        mapMorphAnims[s] = &maMorphAnims[s];
        mabMorphActive[s] = false;
    }
    mpRawTargets = nullptr;
    mpMeshes = nullptr;
    for (int m = 0; m < mNumMeshes; ++m)
    {
        const ClModelMesh& mesh = mpModelData->mesh(uint32_t(m));
        mNumRawTargets += mesh.mNumPieces.get() ? mesh.mpPieces.get()[0].mNumMorphTargets.get() : 0;
    }
    if (mNumRawTargets == 0)
    {
        return;
    }
    mpRawTargets = static_cast<ClRawTarget*>(ClMemory::allocate(uint32_t(mNumRawTargets) * sizeof(ClRawTarget), 128));
    if (!mpRawTargets)
    {
        ClDevConsole::printf("ClMorpher: {rERROR}: no memory for %d morph targets\n", mNumRawTargets);
        // A count of 0 turns the loops over the missing array into no-ops.
        mNumRawTargets = 0;
        return;
    }
    int at = 0;
    uint16_t morphId = 0;
    for (int m = 0; m < mNumMeshes; ++m)
    {
        const ClModelMesh& mesh = mpModelData->mesh(uint32_t(m));
        const uint16_t targets = mesh.mNumPieces.get() ? mesh.mpPieces.get()[0].mNumMorphTargets.get() : 0;
        for (uint16_t j = 0; j < targets; ++j)
        {
            mpRawTargets[at++] = {morphId, j, static_cast<uint16_t>(m), 0, {0.0f, 0.0f}};
        }
        // Only meshes with targets use up an id. Meshes with 2, 0 and 3 targets get ids 0 for the
        // first and 1 for the third, while the stored mesh indices are 0 and 2.
        morphId = static_cast<uint16_t>(morphId + (targets ? 1 : 0));
    }
}

// An id of -1 has the 0x8000 bit set too, so callers must deal with it before coming here.
const ClAnimBin* ClMorpher::binaryOf(int id) const
{
    return (static_cast<unsigned int>(id) & scCustom) ? mpCustomAnimData : mpAnimData;
}

// Exchanges only the pointers, so the incoming animation keeps its clock and the old input's
// storage is free for the next blend.
void ClMorpher::swapInputs()
{
    std::swap(mapMorphAnims[0], mapMorphAnims[1]);
    mabMorphActive[1] = false;
}

// Switches to an animation without blending. An id of -1, or an animation of no length, leaves
// slot 0 inactive with the weights already cleared; a model without targets ignores the call.
void ClMorpher::startAnimation(int id, unsigned int mood, float rate, bool looping, unsigned int startTime)
{
    if (!mpRawTargets)
    {
        return;
    }
    resetRawTargets(3);
    if (id == -1)
    {
        mabMorphActive[0] = false;
        return;
    }
    const ClAnimBin* bin = binaryOf(id);
    const unsigned int index = static_cast<unsigned int>(id) & 0x7FFFu;
    if (endTimeOf(bin, id, mood) <= 0)
    {
        mabMorphActive[0] = false;
        return;
    }
    const ClAnimSetHeader* set = bin->getAnimSetHeader(index, mood);
    if (!set)
    {
        return;
    }
    mabMorphActive[0] = true;
    mapMorphAnims[0]->startAnimation(bin, set, id, mood, rate, mGlobalTimeFactor, looping);
    if (startTime != 0)
    {
        mapMorphAnims[0]->setAnimationTime(0, startTime, mGlobalTimeFactor, nullptr);
    }
    mabMorphActive[1] = false;
}

// Fades from the current animation to a new one. Unlike startAnimation, an id of -1 changes
// nothing here, and with no current animation the new one starts at full weight.
void ClMorpher::blendAnimation(int id, unsigned int mood, int blendTime, char timeMode, float rate, bool looping,
                               unsigned int startTime)
{
    if (id == -1)
    {
        return;
    }
    if (!mabMorphActive[0])
    {
        startAnimation(id, mood, rate, looping, startTime);
        return;
    }
    resetRawTargets(2);
    // If a blend is still running, its incoming animation becomes the base, which frees slot 1 for
    // the new one.
    if (mabMorphActive[1])
    {
        swapInputs();
    }
    const ClAnimBin* bin = binaryOf(id);
    const ClAnimSetHeader* set = bin ? bin->getAnimSetHeader(static_cast<unsigned int>(id) & 0x7FFFu, mood) : nullptr;
    if (!set)
    {
        return;
    }
    ClMorpherInput* input = mapMorphAnims[1];
    input->startAnimation(bin, set, id, mood, rate, mGlobalTimeFactor, looping);
    input->setAnimationTime(timeMode, startTime, mGlobalTimeFactor, mapMorphAnims[0]);
    // A negative time would turn into a huge unsigned value, so it is raised to 0.
    input->startBlending(static_cast<unsigned int>(std::max(0, blendTime)));
    mabMorphActive[1] = true;
}

// A blendTime of 0 starts directly and ignores timeMode. Note that startTime and looping are in
// the opposite order to blendAnimation; the types convert silently, so swapped arguments still
// compile.
void ClMorpher::blendRudiAnimation(int id, unsigned int mood, int blendTime, char timeMode, float rate,
                                   unsigned int startTime, bool looping)
{
    if (blendTime != 0)
    {
        blendAnimation(id, mood, blendTime, timeMode, rate, looping, startTime);
    }
    else
    {
        startAnimation(id, mood, rate, looping, startTime);
    }
}

void ClMorpher::updateTime(int dt)
{
    for (int s = 0; s < 2; ++s)
    {
        if (mabMorphActive[s])
        {
            mapMorphAnims[s]->updateTime(dt);
        }
    }
}

void ClMorpher::updateBlending(int dt)
{
    for (int s = 0; s < 2; ++s)
    {
        if (mabMorphActive[s])
        {
            mapMorphAnims[s]->updateBlending(dt);
        }
    }
    // Swapping waits until both inputs have been updated. Afterwards slot 1 is inactive, and
    // update gives slot 0 full weight in the same frame.
    if (mabMorphActive[1] && mapMorphAnims[1]->mbBlendCompletedThisFrame)
    {
        swapInputs();
    }
}

// Samples every target of the slot's animation at its current time and stores the weight. A target
// without keys is written as 0.
void ClMorpher::evaluate(int slot)
{
    const ClMorpherInput& input = *mapMorphAnims[slot];
    const int t = input.mTime;
    for (uint16_t h = 0; input.mpAnims && h < input.mNumAnims; ++h)
    {
        const ClMorphAnimHeader& header = input.mpAnims[h];
        const uint8_t* targets = static_cast<const uint8_t*>(header.getMorphTargets());
        for (uint16_t i = 0; targets && i < header.mNumTargets.get(); ++i)
        {
            const ClMorphAnimTarget& target = reinterpret_cast<const ClMorphAnimTarget*>(targets)[i];
            float w = 0.0f;
            if (target.mNumKeys.get() && target.mKeyOffset.get())
            {
                const ClMorphKey* keys = reinterpret_cast<const ClMorphKey*>(reinterpret_cast<const uint8_t*>(&target) +
                                                                             target.mKeyOffset.get());
                ClMorphKey* k0 = nullptr;
                ClMorphKey* k1 = nullptr;
                getMorphKeys(target.mNumKeys.get(), keys, t, &k0, &k1);
                float f = 0.0f;
                // Guards the division when both keys are the same or share a time; f then stays 0
                // and the first key's value is used.
                if (k1->mTime.get() > k0->mTime.get())
                {
                    f = float(t - int(k0->mTime.get())) / float(k1->mTime.get() - k0->mTime.get());
                    f = std::min(1.0f, std::max(0.0f, f));
                }
                // Values span 0 to 65535 for weights 0 to 1. Halfway between keys of 0 and 65535
                // the weight is 0.5.
                w = (1.0f - f) * float(k0->mValue.get()) / 65535.0f + f * float(k1->mValue.get()) / 65535.0f;
            }
            // Weights of 0.01 or less are stored as exactly 0.
            setRawTarget(header.mId.get(), target.mTargetIndex.get(), static_cast<eMorpherInputType>(slot),
                         w > 0.01f ? w : 0.0f);
        }
    }
}

void ClMorpher::update(unsigned int ms)
{
    const int dt = static_cast<int>(mGlobalTimeFactor * float(ms));
    updateTime(dt);
    updateBlending(dt);
    // Chosen after updateBlending, because that call may have swapped the inputs and ended the
    // blend.
    float weights[2] = {1.0f, 0.0f};
    if (mabMorphActive[1])
    {
        const float b = mapMorphAnims[1]->mBlendFactor;
        weights[0] = 1.0f - b;
        weights[1] = b;
    }
    for (int s = 0; s < 2; ++s)
    {
        if (mabMorphActive[s])
        {
            evaluate(s);
        }
    }
    for (int i = 0; i < mNumRawTargets; ++i)
    {
        ClRawTarget& target = mpRawTargets[i];
        // The mix replaces the slot 0 weight. With b at 0.25, weights 0.8 and 0.4 give 0.75 * 0.8
        // + 0.25 * 0.4 = 0.7.
        target.mWeights[0] = weights[0] * target.mWeights[0] + weights[1] * target.mWeights[1];
    }
}

// Bit 1 of mask clears the current weights and bit 2 the blend weights, so 3 clears both.
void ClMorpher::resetRawTargets(int mask)
{
    for (int i = 0; i < mNumRawTargets; ++i)
    {
        if (mask & 1)
        {
            mpRawTargets[i].mWeights[0] = 0.0f;
        }
        if (mask & 2)
        {
            mpRawTargets[i].mWeights[1] = 0.0f;
        }
    }
}

// Searches the table for the pair of ids, which construct makes unique. A pair the model does not
// have is ignored, so an animation may name targets that are absent from this model.
void ClMorpher::setRawTarget(unsigned short morphId, unsigned short targetId, eMorpherInputType slot, float weight)
{
    for (int i = 0; i < mNumRawTargets; ++i)
    {
        if (mpRawTargets[i].mMorphId == morphId && mpRawTargets[i].mTargetId == targetId)
        {
            mpRawTargets[i].mWeights[slot == eInputBlend ? 1 : 0] = weight;
            return;
        }
    }
}
