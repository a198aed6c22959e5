/*
 * Declares the mixer input that aims the head, together with the fade, request and speed state
 * that its static callback keeps from frame to frame.
 */
#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInput.h"
#include "QzMath/ClVector3d.h"

class ClAnimBin;
class ClRuvoSkeleton;
struct ClHierNode;
template <typename T> struct QzBE;

// Turns the head bone toward the actor's head target, within angle limits,
// weighted or speed-limited, fading in and out.
class ClMixerInputHeadTrack : public ClMixerInput
{
public:
    static bool IsValid(unsigned int* segmentMask, const ClAnimBin* data);

    ClMixerInputHeadTrack(const ClAnimBin* data, ClRuvoSkeleton* skeleton);

    // Only records the request; tracking is switched when the mixer next calls
    // ComputeHeadTrackingQuaternion.
    void StartAnimation(bool requested) { mbRequested = requested; }
    bool canDoHeadTracking(int anim, unsigned int mood) const;
    ClBoneJumpTableEntry GetBoneJumpTableEntry(int bone, bool reverse) override;
    void UpdateTime(int ticks) override;
    void UpdateBlending(int ticks) override;
    static void ComputeHeadTrackingQuaternion(MixerInputResult* result, ClRuvoFigure* figure, int bone,
                                              const ClMixerInput* input, const ClMatrix* poses,
                                              const MixerInputResult* previous);
    bool calculateHeadBoneQuat(const ClMatrix& world, const ClMatrix& parentPose, const ClMatrix& first,
                               const ClVector3d& target, ClQuaternion& out, bool possessed);
    void calculateBoneLimit(const ClQuaternion& from, const ClQuaternion& to, float ticks, ClQuaternion& out) const;
    void updateHeadPosition(const ClMatrix* poses, const ClHierNode* bones);

    // The last rotation given out: held while fading out, and the start point of the speed limit.
    ClQuaternion mHeadQuat;
    // Ticks since tracking was last engaged or released, not animation time.
    int mTime = 0;
    int mLastUpdateTime = 0;
    bool mbTracking = false;
    bool mbRequested = false;
    bool mbBlendDone = false;
    const QzBE<uint32_t>* mpHeadBones = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClVector3d mHeadPosition;
    // While this is null there is no aiming and mHeadPosition is not updated.
    const ClMatrix* mpWorldMatrix = nullptr;
    float mBlendFactor = 0.0f;
    int mBlendTime = 10;
    // In degrees: 80 to pick up a target, 100 while it is being followed.
    float mAngleLimit = 80.0f;

protected:
    ~ClMixerInputHeadTrack() = default;
};
