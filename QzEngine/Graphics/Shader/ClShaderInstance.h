#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzMachine/Memory/QzAddress.h"

struct ClShaderPass;

// The display-list record a pass's render data names, owned by its carrier:
// the first five words are the carrier's, then the list's size in bytes and
// its console address (an offset from the record until fixed up).
struct ClRenderData
{
    QzBE<uint32_t> maCarrier[5];
    QzBE<uint32_t> mDisplayListSize;
    QzBE<uint32_t> mDisplayList;

    // Nothing to check on this console.
    bool checkMagicAndVersion() const { return true; }
};
static_assert(sizeof(ClRenderData) == 28);

// The render description carried by model, prop, sky box and world data: an
// array of passes. A file layout, relocated in place and used where it lies.
struct ClShaderInstance
{
    enum eInstanceType : int8_t
    {
        eWorldGeometry = 1, // in world coordinates
        eFigure = 3,
        eObjectMatrix = 4, // the queued extra data is the object matrix
    };

    QzBE<int16_t> mVersion;
    int8_t mInstType;
    uint8_t pad0;
    QzBE<int32_t> mExtraData;
    QzBE<int32_t> mNumPasses;
    QzBEAddr<ClShaderPass> mpPasses;

    // Gives the caller its own copy of `count` instances and their passes (from
    // the main heap); the copies share the sources' pass infos. On any failure
    // the outputs are 0 and null.
    static void CloneShaderInstances(int count, const ClShaderInstance* source, int* outCount,
                                     ClShaderInstance** outInstances);
};
static_assert(sizeof(ClShaderInstance) == 16);

// One pass of an instance. The three callback slots hold console addresses of
// callback records (ClShaderCallbacks) once registered; in a file `mFnRender`
// holds a render-function id and `mPhaseId` a phase id.
struct ClShaderPass
{
    QzBEAddr<ClShaderInstance> mpInst;
    ClShaderTex mTexture;
    QzBE<int32_t> mSortIndex;
    QzBE<uint16_t> mUCodeId;
    QzBE<uint16_t> mPhaseId;
    QzBE<uint32_t> mFnPrePass;
    QzBE<uint32_t> mFnRender;
    QzBE<uint32_t> mFnPostPass;
    QzBE<uint16_t> mRenderDataSize;
    QzBE<uint16_t> mExtraDataSize;
    QzBEAddr<ClRenderData> mpRenderData;
    QzBEAddr<uint8_t> mpExtraData;
};
static_assert(sizeof(ClShaderPass) == 52);
