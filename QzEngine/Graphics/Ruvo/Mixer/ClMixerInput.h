#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClQuaternion.h"

class ClMixerInput;
class ClRuvoFigure;

struct SampledTranslation
{
    float x, y, z;
};

// The work record of one input for one bone: past and future values and the
// factors between them; the mixer blends the records of a bone's tracks.
struct MixerInputResult
{
    ClQuaternion quatPast;
    ClQuaternion quatFuture;
    SampledTranslation transPast;
    float pad0;
    SampledTranslation transFuture;
    float pad1;
    float blendFactor;
    float quatSlerpFactor;
    float transLerpFactor;
    // Set by a function that leaves its final rotation in quatPast with factor 0.
    uint32_t bSkipQuatDecompression;
};

// The translation a record gives: past to future by its factor.
inline void QzSampledTranslation(const MixerInputResult& r, float out[3])
{
    const float f = r.transLerpFactor;
    out[0] = r.transPast.x + f * (r.transFuture.x - r.transPast.x);
    out[1] = r.transPast.y + f * (r.transFuture.y - r.transPast.y);
    out[2] = r.transPast.z + f * (r.transFuture.z - r.transPast.z);
}

// (result, figure of this frame or null, bone, input, pose array being filled, previous track or null)
using ClFnGetQuaternion = void (*)(MixerInputResult*, ClRuvoFigure*, int, const ClMixerInput*, const ClMatrix*,
                                   const MixerInputResult*);
// (result, figure of this frame or null, bone, input)
using ClFnGetTranslation = void (*)(MixerInputResult*, ClRuvoFigure*, int, const ClMixerInput*);

struct ClBoneJumpTableEntry
{
    ClFnGetQuaternion mpFnGetQuaternion;
    ClFnGetTranslation mpFnGetTranslation;
    const float* blendFactor;
    uint8_t mMixerInputID;
};

struct ClBoneJumpTable
{
    static constexpr uint32_t scMaxTracks = 4;

    uint32_t mNumEntries;
    ClBoneJumpTableEntry mTrack[scMaxTracks];
};

// One source of bone rotations and translations of a body segment.
class ClMixerInput
{
public:
    virtual ClBoneJumpTableEntry GetBoneJumpTableEntry(int bone, bool reverse) = 0;
    virtual void UpdateTime(int ticks) = 0;
    virtual void UpdateBlending(int ticks) = 0;

    uint32_t mMixerInputID = 0;

protected:
    ~ClMixerInput() = default;
};
