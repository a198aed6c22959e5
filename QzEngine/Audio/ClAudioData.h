#pragma once
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzMath/ClVector3d.h"

struct ClMatrix;

// The part of the sound interface's state that positional sound reads: the
// listener and its distance settings, and the cue-side 3D updates that gather
// a cue's or a segment's settings into the distance stage's record.
class ClAudioData
{
public:
    struct ClListener
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f};
        ClVector3d mTranslation{0.0f, 0.0f, 0.0f};
        ClVector3d mRight{1.0f, 0.0f, 0.0f};
        ClVector3d mForward{0.0f, 1.0f, 0.0f};
        ClVector3d mUp{0.0f, 0.0f, 1.0f};
        float maAttenuation[2] = {10.0f, 100.0f}; // near (unused), far cut-off
        float maScale[2] = {1.0f, 1.0f};          // inner radius, falloff
    };

    // What a bound cue brings to its 3D update: its output volume pair (already
    // category + cue + random offset, clamped), its position, its type's
    // distance settings and its machine cue.
    struct ClCue3d
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f};
        float maVolume[2] = {0.0f, 0.0f};
        float mInnerRadius = 0.0f;
        float mFalloff = 0.0f;
        float mPanAngle = 0.0f;
        int mPriorityClass = 0;
        bool mbScale = false;
        bool mbInverted = false;
        bool mbSilent = false;
        int mCue = 0;
        int mHandle = 0;
    };

    // Back to the defaults (origin, identity, attenuation 10/100, scale 1/1).
    static void resetListener();
    static ClListener& listener();
    // Position and orientation; the axes are the matrix's rotation applied to
    // +x (right), +y (forward) and +z (up).
    static void setListener(const ClVector3d& position, const ClMatrix& orientation);

    static void fillCue3d(const ClCue3d& cue, ClAudioVirtualMachine::ClTickCue3dParams& params);
    static void tickCue3d(const ClCue3d& cue);

    // A positional segment: its volume plus, when it has one, its first track
    // category's volume (null for none); inner radius 0, falloff 100, class 1,
    // scaled.
    static void fillSegment3d(const ClVector3d& position, const float volume[2], const float* categoryVolume, int cue,
                              int handle, ClAudioVirtualMachine::ClTickCue3dParams& params);
    static void tickSegment3d(const ClVector3d& position, const float volume[2], const float* categoryVolume, int cue,
                              int handle);
};
