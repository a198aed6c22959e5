/*
 * Keeps the single listener record and fills the parameter records from which the audio machine
 * places 3D cues and segments. setListener stores the pose, fillListener copies it into a record,
 * the cue or segment fields follow, and the tick functions send the result to the machine. Filling
 * is separate from sending, so a record can also be prepared on its own.
 */
#include "QzEngine/Audio/ClAudioData.h"

#include "QzEngine/Audio/ClCategory.h"
#include "QzMath/ClMatrix.h"

namespace
{
ClAudioData::ClListener sListener;

// What a cue and a segment share: the listener's part of the record.
void fillListener(ClAudioVirtualMachine::ClTickCue3dParams& p)
{
    p.mListenerPosition = sListener.mPosition;
    p.mListenerTranslation = sListener.mTranslation;
    p.mListenerRight = sListener.mRight;
    p.mListenerForward = sListener.mForward;
    p.maAttenuationScale[0] = sListener.maScale[0];
    p.maAttenuationScale[1] = sListener.maScale[1];
    p.maListenerAttenuation[0] = sListener.maAttenuation[0];
    p.maListenerAttenuation[1] = sListener.maAttenuation[1];
}
} // namespace

void ClAudioData::resetListener()
{
    sListener = ClListener{};
}

ClAudioData::ClListener& ClAudioData::listener()
{
    return sListener;
}

void ClAudioData::setListener(const ClVector3d& position, const ClMatrix& orientation)
{
    sListener.mPosition = position;
    sListener.mTranslation = orientation.getTranslation();
    // x is right, y forward and z up. The 3x3 transform leaves the translation out of these
    // directions.
    sListener.mRight = orientation.transform3x3(ClVector3d(1.0f, 0.0f, 0.0f));
    sListener.mForward = orientation.transform3x3(ClVector3d(0.0f, 1.0f, 0.0f));
    sListener.mUp = orientation.transform3x3(ClVector3d(0.0f, 0.0f, 1.0f));
    sListener.mbSetThisFrame = true;
}

void ClAudioData::tickListener()
{
    if (sListener.mbSetThisFrame)
    {
        sListener.mbSetThisFrame = false;
        // Once on, this stays on until resetListener replaces the record.
        sListener.mbValid = true;
    }
}

void ClAudioData::fillCue3d(const ClCue3d& cue, ClAudioVirtualMachine::ClTickCue3dParams& p)
{
    fillListener(p);
    fillCueFields(cue, p);
}

void ClAudioData::fillListener3d(ClAudioVirtualMachine::ClTickCue3dParams& p)
{
    // The cue fields of p are left as they were, so the caller has to fill them.
    fillListener(p);
}

void ClAudioData::tickCue3d(const ClCue3d& cue)
{
    ClAudioVirtualMachine::ClTickCue3dParams p;
    fillCue3d(cue, p);
    ClAudioVirtualMachine::tickCue3d(p);
}

void ClAudioData::fillSegment3d(const ClVector3d& position, const float volume[2], const float* categoryVolume, int cue,
                                int handle, ClAudioVirtualMachine::ClTickCue3dParams& p)
{
    fillListener(p);
    p.mPosition = position;
    for (int i = 0; i < 2; ++i)
    {
        // The two volumes add before the clamp: -6 with a category at -4 gives -10. Without a
        // category the segment's volume passes through unclamped.
        p.maVolume[i] = categoryVolume ? QzClampVolume(volume[i] + categoryVolume[i]) : volume[i];
    }
    // Segments bring no cue type to read these from, so all of them share fixed values.
    p.mInnerRadius = 0.0f;
    p.mFalloff = 100.0f;
    p.mPanAngle = 0.0f;
    p.mSpare = 0.0f;
    p.mPriorityClass = 1;
    p.mbScale = true;
    p.mbSpare = true;
    p.mbInverted = false;
    p.mbSilent = false;
    p.mCue = cue;
    p.mHandle = handle;
}

void ClAudioData::tickSegment3d(const ClVector3d& position, const float volume[2], const float* categoryVolume, int cue,
                                int handle)
{
    ClAudioVirtualMachine::ClTickCue3dParams p;
    fillSegment3d(position, volume, categoryVolume, cue, handle, p);
    ClAudioVirtualMachine::tickCue3d(p);
}
