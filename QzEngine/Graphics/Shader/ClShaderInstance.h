#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzMachine/Memory/QzAddress.h"

class ClCamera;
struct ClShaderPass;

// The render description that model, prop, sky and world files carry: an
// instance owns consecutive passes; each pass names its phase, its texture set,
// its callbacks and its render data. Both records are file layouts, relocated
// in place by their carrier.
struct ClShaderInstance
{
    QzBE<int16_t> mVersion;
    int8_t mInstType;
    uint8_t pad0;
    QzBE<int32_t> mExtraData;
    QzBE<int32_t> mNumPasses;
    QzBEAddr<ClShaderPass> mpPasses;
};
static_assert(sizeof(ClShaderInstance) == 16);

struct ClShaderPass
{
    QzBEAddr<ClShaderInstance> mpInst;
    ClShaderTex mTexture;
    QzBE<int32_t> mSortIndex;
    QzBE<uint16_t> mUCodeId;
    // In the file the phase id; once registered the phase's slot.
    QzBE<uint16_t> mPhaseId;
    // Callback slots: in the file the render slot holds a render-function id.
    QzBE<uint32_t> mFnPrePass;
    QzBE<uint32_t> mFnRender;
    QzBE<uint32_t> mFnPostPass;
    QzBE<uint16_t> mRenderDataSize;
    QzBE<uint16_t> mExtraDataSize;
    QzBE<uint32_t> mpRenderData;
    QzBE<uint32_t> mpExtraData;
};
static_assert(sizeof(ClShaderPass) == 52);

// One queued pass for one frame (in memory only).
struct ClShaderPassItem
{
    ClShaderPassItem* mpNext;
    ClShaderPass* mpPass;
    uint8_t mClipFlags;
    int8_t mInstType;
    int16_t mOffsetID;
    const ClCamera* mpCamera;
    const void* mpExtraData;
};
