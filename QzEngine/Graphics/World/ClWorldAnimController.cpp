/*
 * Plays the keyframe animations of one placed world instance by writing sub-object rotations and
 * translations into a transform node's bones. Starting an animation picks its header by name;
 * ticks then add up seconds, turn them into whole milliseconds, handle the end or the loop, and
 * pose that time. Posing decodes big-endian 16-bit keys through search cursors kept per
 * sub-object, which move only forward, so a jump back in time needs them reset first. Bounds come
 * separately from the instance's own box frames. Playback and jumps do nothing while the
 * instance's streamed data is absent.
 */
#include "QzEngine/Graphics/World/ClWorldAnimController.h"

#include <cmath>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"

namespace
{
// Bytes per key: a 2-byte time, then four 2-byte components here and three for a translation, so 2
// + 4 * 2 = 10 and 2 + 3 * 2 = 8.
constexpr uint32_t scQuatFrameSize = 10;
constexpr uint32_t scTransFrameSize = 8;

// Whole milliseconds of a stored float time, held inside 0 to 2^32 - 1.
uint32_t wholeTicks(float milliseconds)
{
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(milliseconds > 0.0f))
    {
        return 0;
    }
    // 4294967040 is the largest float below 2^32. Converting a larger float to uint32_t would be
    // undefined, hence the clamp.
    return milliseconds < 4294967040.0f ? uint32_t(milliseconds) : 4294967040u;
}

uint32_t quatTime(const uint8_t* frames, int i)
{
    return QzReadBE16(frames + scQuatFrameSize * uint32_t(i));
}

ClQuaternion quatKey(const uint8_t* frames, int i)
{
    // The + 2 steps over the key's time.
    const uint8_t* key = frames + scQuatFrameSize * uint32_t(i) + 2;
    ClQuaternion q;
    for (int c = 0; c < 4; ++c)
    {
        // Components are signed: 32767 decodes to 1.0, 0 to 0.0.
        q.maQuaternion[c] = float(int16_t(QzReadBE16(key + 2 * c))) / 32767.0f;
    }
    return q;
}

uint32_t transTime(const uint8_t* frames, int i)
{
    return QzReadBE16(frames + scTransFrameSize * uint32_t(i));
}

// Components are unsigned steps of the track's scale above its offset: with offset -1.0 and scale
// 0.5, a stored 4 gives -1.0 + 4 * 0.5 = 1.0.
ClVector3d transKey(const ClWorld::ClCompressedAnimationTrack& track, const uint8_t* frames, int i)
{
    const uint8_t* key = frames + scTransFrameSize * uint32_t(i) + 2;
    ClVector3d p;
    for (int c = 0; c < 3; ++c)
    {
        p.v[c] = track.maTranslationOffset[c] + float(QzReadBE16(key + 2 * c)) * track.maTranslationScale[c];
    }
    return p;
}

// From the cursor on, the key pair that encloses the time: its first key and
// the blend factor towards the second; the last key when none does.
int findPair(int count, uint32_t time, int32_t& cursor, uint32_t (*timeOf)(const uint8_t*, int), const uint8_t* frames,
             float& factor)
{
    // The search never looks behind the cursor, so steady playback rarely passes over more than a
    // key or two. A time earlier than the cursor's key matches nothing and ends on the last key,
    // which is why callers reset the cursors before going back.
    for (int j = cursor < 0 ? 0 : cursor; j < count - 1; ++j)
    {
        const uint32_t from = timeOf(frames, j);
        const uint32_t to = timeOf(frames, j + 1);
        // The interval is half open, so two keys with equal times never match and the division
        // below cannot be by zero. With key times 0, 100 and 300, time 150 gives j = 1 and factor
        // 50 / 200 = 0.25.
        if (from <= time && time < to)
        {
            cursor = j;
            factor = float(time - from) / float(to - from);
            return j;
        }
    }
    // Once parked on the last key, the cursor stays there until it is reset.
    cursor = count - 1;
    factor = 0.0f;
    return count - 1;
}
} // namespace

ClWorldAnimController::ClWorldAnimController(int instanceIndex)
    : mCurrentAnimTime(0.0f), mCurrentAnimIndex(-1), mpCurrentQuatKeyIndex(nullptr), mpCurrentTransKeyIndex(nullptr),
      mMode(eLoop), mpInstance(nullptr), mpInstanceDef(nullptr), mpTransformNode(nullptr), mpAnimHeader(nullptr),
      mAnimationState(eStopped), mpMsgHandler(nullptr)
{
    // The instance and its definition id come from the world file.
    if (instanceIndex < 0 || instanceIndex >= ClWorld::getInstanceCount())
    {
        ClDevConsole::printf("ClWorldAnimController: no world instance %d\n", instanceIndex);
        return;
    }
    mpInstance = ClWorld::getInstance(unsigned(instanceIndex));
    const int definition = mpInstance->mDefinitionId;
    if (definition < 0 || definition >= ClWorld::getInstanceDefinitionCount())
    {
        ClDevConsole::printf("ClWorldAnimController: instance %d names no definition (%d)\n", instanceIndex,
                             definition);
        // Clearing the instance makes instanceLoaded() false, so starting, jumping and ticking all
        // become no-ops on this controller.
        mpInstance = nullptr;
        return;
    }
    mpInstanceDef = ClWorld::getInstanceDefinition(unsigned(definition));
    const int count = cursorCount();
    if (count > 0)
    {
        mpCurrentQuatKeyIndex = static_cast<int32_t*>(ClMemory::allocate(unsigned(count) * 4u, 16));
        mpCurrentTransKeyIndex = static_cast<int32_t*>(ClMemory::allocate(unsigned(count) * 4u, 16));
        if (!mpCurrentQuatKeyIndex || !mpCurrentTransKeyIndex)
        {
            // Both pointers are cleared together, so pose() and resetCursors() need to test only
            // one of them.
            mpCurrentQuatKeyIndex = mpCurrentTransKeyIndex = nullptr;
        }
        resetCursors();
    }
}

// Length of both cursor arrays. It is 0 without a definition or when the file's count is not
// positive, and pose() never indexes past it.
int ClWorldAnimController::cursorCount() const
{
    return mpInstanceDef && mpInstanceDef->mNumSubObjects > 0 ? mpInstanceDef->mNumSubObjects.get() : 0;
}

void ClWorldAnimController::resetCursors()
{
    for (int s = 0; mpCurrentQuatKeyIndex && s < cursorCount(); ++s)
    {
        mpCurrentQuatKeyIndex[s] = 0;
        mpCurrentTransKeyIndex[s] = 0;
    }
}

// Asked again on each use rather than remembered, because streamed data can come and go during the
// controller's life.
bool ClWorldAnimController::instanceLoaded() const
{
    return mpInstance && mpInstanceDef && mpInstance->getStreamedData() != nullptr;
}

void ClWorldAnimController::startAnimation(const char* name, LoopingAnimMode mode)
{
    if (!instanceLoaded())
    {
        return;
    }
    // Stopping first means that an unknown name leaves the controller stopped at time 0 instead of
    // continuing the previous animation.
    stopAnimation();
    mCurrentAnimIndex = mpInstanceDef->getAnimIndex(name);
    mpAnimHeader = mpInstanceDef->getAnimHeader(name);
    if (mpAnimHeader)
    {
        mMode = mode;
        // The cursors are shared by all animations of the definition, so positions left by the
        // previous one would be wrong here.
        resetCursors();
        mAnimationState = ePlaying;
    }
}

// Touches only the playback state: the bones keep the last pose written to them.
void ClWorldAnimController::stopAnimation()
{
    mCurrentAnimTime = 0.0f;
    mCurrentAnimIndex = -1;
    mpAnimHeader = nullptr;
    mAnimationState = eStopped;
}

int ClWorldAnimController::getAnimationStartTime(int index) const
{
    return index <= 0 ? 0 : getAnimationEndTime(index - 1);
}

int ClWorldAnimController::getAnimationEndTime(int index) const
{
    if (!mpInstanceDef || index < 0 || index >= mpInstanceDef->mNumAnimations || !mpInstanceDef->mpAnimations.get())
    {
        return 0;
    }
    // The mask clears the top bit, so the result is never negative as an int. Fractions are
    // dropped: 1234.9 ms gives 1234.
    return int(wholeTicks(mpInstanceDef->mpAnimations.get()[index].mTotalTime) & 0x7FFFFFFFu);
}

// Rotation of one track at a time in milliseconds. A track without keys yields four zeros, and a
// single key holds for every time; otherwise the enclosing pair is blended, or the last key is
// returned when no pair encloses the time.
ClQuaternion ClWorldAnimController::findQuaternion(const ClWorld::ClCompressedAnimationTrack& track, uint32_t time,
                                                   int32_t& cursor)
{
    const int count = track.mRotationFrameCount;
    const uint8_t* frames = track.mpRotationFrames.get();
    if (count == 0 || !frames)
    {
        return ClQuaternion{{0.0f, 0.0f, 0.0f, 0.0f}};
    }
    if (count == 1)
    {
        return quatKey(frames, 0);
    }
    float factor = 0.0f;
    const int j = findPair(count, time, cursor, quatTime, frames, factor);
    if (j == count - 1)
    {
        return quatKey(frames, j);
    }
    ClQuaternion q;
    ClQuaternion::fastSlerp(quatKey(frames, j), quatKey(frames, j + 1), factor, q);
    return q;
}

// Same search as for rotations but with its own cursor, since the two key lists of a track can
// differ in length and timing. The blend is linear.
ClVector3d ClWorldAnimController::findTranslation(const ClWorld::ClCompressedAnimationTrack& track, uint32_t time,
                                                  int32_t& cursor)
{
    const int count = track.mTranslationFrameCount;
    const uint8_t* frames = track.mpTranslationFrames.get();
    if (count == 0 || !frames)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    if (count == 1)
    {
        return transKey(track, frames, 0);
    }
    float factor = 0.0f;
    const int j = findPair(count, time, cursor, transTime, frames, factor);
    if (j == count - 1)
    {
        return transKey(track, frames, j);
    }
    const ClVector3d a = transKey(track, frames, j);
    return a + (transKey(track, frames, j + 1) - a) * factor;
}

// Writes the bones for one animation at one time. The cursors advance even when there is no
// transform node to write to.
void ClWorldAnimController::pose(int index, uint32_t time)
{
    const ClWorld::ClInstanceDefinitionStreamedData* data = mpInstanceDef ? mpInstanceDef->getStreamedData() : nullptr;
    const ClWorld::ClInstanceDefinitionSubObject* subs = data ? data->mpSubObjects.get() : nullptr;
    if (!subs || index < 0 || !mpCurrentQuatKeyIndex)
    {
        return;
    }
    // The streamed record, the definition and the node may each count
    // differently: only sub-objects all of them have are posed.
    int count = data->mNumSubObjects < cursorCount() ? data->mNumSubObjects.get() : cursorCount();
    if (mpTransformNode)
    {
        count = mpTransformNode->mNumBones < count ? mpTransformNode->mNumBones : count;
    }
    for (int s = 0; s < count; ++s)
    {
        const ClWorld::ClCompressedAnimationTrack* tracks = subs[s].mpTracks.get();
        if (!tracks || index >= subs[s].mNumTracks)
        {
            // A sub-object without a track for this animation keeps the matrix it already has.
            continue;
        }
        const ClQuaternion q = findQuaternion(tracks[index], time, mpCurrentQuatKeyIndex[s]);
        const ClVector3d p = findTranslation(tracks[index], time, mpCurrentTransKeyIndex[s]);
        if (mpTransformNode && mpTransformNode->mpBoneArray)
        {
            ClMatrix& m = mpTransformNode->mpBoneArray[s];
            m.loadIdentity();
            q.get(m);
            m.translate(p);
        }
    }
    if (mpTransformNode)
    {
        // Runs once, after all the bones have been written.
        mpTransformNode->update();
    }
}

void ClWorldAnimController::setAnimationToTime(int index, int milliseconds)
{
    if (!instanceLoaded())
    {
        return;
    }
    // The requested time may lie before the cursors, and the search only goes forward.
    resetCursors();
    pose(index, milliseconds > 0 ? uint32_t(milliseconds) : 0u);
}

// Interpolates the instance's box for the given time. Returns 0 only when the instance's streamed
// data is absent; a 1 does not promise a box, because minimum and maximum stay untouched when the
// animation or its frames are missing.
int ClWorldAnimController::getBoundsAtTime(int index, int milliseconds, ClVector3d& minimum, ClVector3d& maximum) const
{
    const ClWorld::ClInstanceStreamedData* data = mpInstance ? mpInstance->getStreamedData() : nullptr;
    if (!data)
    {
        return 0;
    }
    const ClWorld::ClInstanceAnimation* animations = data->mpAnimation.get();
    if (!animations || index < 0 || index >= data->mNumAnimations)
    {
        return 1;
    }
    const ClWorld::ClInstanceAnimation& animation = animations[index];
    const ClWorld::ClInstanceBBoxFrame* frames = animation.mpBBoxFrame.get();
    const int count = animation.mBBoxFrameCount;
    if (!frames || count <= 0)
    {
        return 1;
    }
    for (int j = 0; j + 1 < count; ++j)
    {
        const int from = frames[j].mTime;
        const int to = frames[j + 1].mTime;
        if (from <= milliseconds && milliseconds < to)
        {
            const float f = float(milliseconds - from) / float(to - from);
            const ClVector3d lo = frames[j].mMinimum.get();
            const ClVector3d hi = frames[j].mMaximum.get();
            minimum = lo + (frames[j + 1].mMinimum.get() - lo) * f;
            maximum = hi + (frames[j + 1].mMaximum.get() - hi) * f;
            return 1;
        }
    }
    // A time that no frame pair encloses takes the last frame's box.
    minimum = frames[count - 1].mMinimum.get();
    maximum = frames[count - 1].mMaximum.get();
    return 1;
}

void ClWorldAnimController::setAnimationToEnd(int index, ClVector3d& minimum, ClVector3d& maximum)
{
    if (!mpInstanceDef || !mpInstanceDef->getStreamedData())
    {
        return;
    }
    // Without the stop, the next tick would pose the running animation over the one set here.
    stopAnimation();
    setAnimationToTime(index, getAnimationEndTime(index));
    getBoundsAtTime(index, getAnimationEndTime(index), minimum, maximum);
}

void ClWorldAnimController::setAnimationToStart(int index, ClVector3d& minimum, ClVector3d& maximum)
{
    if (!mpInstanceDef || !mpInstanceDef->getStreamedData())
    {
        return;
    }
    stopAnimation();
    setAnimationToTime(index, getAnimationStartTime(index));
    getBoundsAtTime(index, getAnimationStartTime(index), minimum, maximum);
}

void ClWorldAnimController::reportEnd()
{
    if (!mpMsgHandler)
    {
        return;
    }
    ClMsgWorldAnim message;
    message.setReceiver(mpMsgHandler);
    message.setName("EndOfAnimation");
    mpMsgHandler->handleMessage(&message);
}

void ClWorldAnimController::tick(float seconds)
{
    // A NaN or infinite step would stay in the accumulated time for good, so it is refused before
    // the addition.
    if (!instanceLoaded() || !mpAnimHeader || !std::isfinite(seconds))
    {
        return;
    }
    mCurrentAnimTime += seconds;
    uint32_t k = wholeTicks(1000.0f * mCurrentAnimTime);
    const float total = mpAnimHeader->mTotalTime;
    if (1000.0f * mCurrentAnimTime > total)
    {
        if (mMode == ePlayOnce)
        {
            mCurrentAnimTime = total / 1000.0f;
            const uint32_t whole = wholeTicks(total);
            // One tick before the end keeps the time inside the last key pair when the final key
            // sits exactly at the total: 1000 ms poses at 999.
            k = whole > 0 ? whole - 1 : 0;
            if (mAnimationState == ePlaying)
            {
                // The state changes before the message goes out, and it is read again at the end
                // of the tick, so a receiver that restarts the animation is not stopped there.
                mAnimationState = eFinished;
                reportEnd();
            }
        }
        else if (total > 0.0f)
        {
            // Every whole wrap at once. An animation shorter than a
            // millisecond cannot be stepped back by whole ticks: it is held.
            const uint32_t whole = wholeTicks(total);
            if (whole > 0 && float(k) > total)
            {
                // For a total of 1000 ms and a time of 2.5 s, k is 2500, wraps is ceil(1500 /
                // 1000) = 2, the time becomes 0.5 s and k becomes 500. Doubles hold every 32-bit
                // tick count exactly, which floats do not.
                const double wraps = std::ceil((double(k) - double(total)) / double(whole));
                mCurrentAnimTime = float(double(mCurrentAnimTime) - wraps * double(total) / 1000.0);
                k = uint32_t(double(k) - wraps * double(whole));
            }
            // Time has jumped back, so the forward search must begin again at the first key.
            resetCursors();
            if (mAnimationState == ePlaying)
            {
                // One message per tick, however many wraps the step covered.
                reportEnd();
            }
        }
    }
    pose(mCurrentAnimIndex, k);
    if (mAnimationState == eFinished)
    {
        // Deferred until after the final pose, because stopping clears the animation index that
        // pose() needs. Later ticks then return early for lack of a header.
        stopAnimation();
    }
}
