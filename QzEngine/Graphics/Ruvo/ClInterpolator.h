#pragma once
#include <cstdint>

#include "QzMath/ClQuaternion.h"

struct ClAnimBoneHeader;
struct ClAnimQuatNode;
struct ClAnimTransNode;
struct MixerInputResult;
struct SampledTranslation;

// A rotation key: the sign bit flips the whole quaternion, whose stored w is
// never negative.
ClQuaternion QzDecodeQuatKey(const ClAnimQuatNode& key);
// A translation key, in units of 1/128.
void QzDecodeTransKey(const ClAnimTransNode& key, SampledTranslation& out);

// The key streams of one bone for one keyframe input, with their search
// positions kept between samples.
struct ClInterpolator
{
    struct ClRotQuat
    {
        const ClAnimQuatNode* mpQuatStream;
        uint8_t mLastQuatFrame;
        uint8_t mNumQuatFrames;
        uint16_t mPad;

        // Past and future keys around `time` and the slerp factor between them.
        void getQuaternion(MixerInputResult* result, unsigned short time, int endTime, int looping, int reverse);
    };

    uint8_t mLastTransFrame;
    uint8_t mNumTransFrames;
    uint8_t mPad[2];
    const ClAnimTransNode* mpTransStream;
    ClRotQuat mRotQuat;

    void SetInterpolator(const ClAnimBoneHeader* header, bool reverse);
    bool rotationsExist() const { return mRotQuat.mpQuatStream && mRotQuat.mNumQuatFrames; }
};

// Past and future translation around `time` and the factor between them.
void SampleTranslationStream(MixerInputResult* result, unsigned short time, int endTime, const ClAnimTransNode* stream,
                             unsigned char count, int looping, unsigned char& position, int reverse);
