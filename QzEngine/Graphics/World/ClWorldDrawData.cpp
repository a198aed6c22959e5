/*
 * Prepares shader instances loaded with the world for drawing and programs the GX pipeline for
 * passes that carry their own render state. Load order matters: addresses are resolved from the
 * outside in, then texture ids and ops are filled in, and registration comes last. At draw time
 * RenderCustomCB decodes a record of 32-bit words in a fixed order, because the blend step leaves
 * two flags in the static record that the texture step reads. The clock and wobble phases move in
 * tick, so the callbacks read them but don't advance them.
 */
#include "QzEngine/Graphics/World/ClWorldDrawData.h"

#include <cmath>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/QzBEMath.h"
#include "QzMath/QzMathFunc.h"

#include <initializer_list>

// The draw side of the world's shader instances. A ClWorldDrawData lies in the
// streamed world file itself (a sector's draw tree piece or a geometry
// instance's) and owns no memory: correctPointers turns its stored offsets into
// addresses once the page is resident (ClWorldMemory), binds the level's
// textures by id, picks each pass's texture ops and registers the instances
// with the shader system (drawData then queues them every frame). The rest is
// the render callbacks the shader system calls for world passes: foliage sway
// and scroll, and the custom render state (blend, texture function, UV and
// vertex animation, checked against the last state drawn by its checksum).
// Their shared clock and animation tables are one static record, advanced by
// tick. Main thread only. Start reading at correctPointers, then RenderCustomCB.

namespace
{
constexpr float scPi = 3.14159265358979f;
// Must stay a power of two: getComputedXyzAnim wraps its index with size - 1, and setXyzControl
// masks with a literal 7, which has to change along with it.
constexpr int scAnimTableSize = 8;

struct ClWorldDrawDataStatics
{
    float mTime;
    float mDeltaTime;
    float mKValueBias;
    float maSpecular[5];
    // Running phases in radians, one set of three per row. setXyzControl multiplies them by a
    // pass's speed and stores the sines in the computed table below.
    ClVector3d maXyzAnimTable[scAnimTableSize];
    ClVector3d maComputedXyzAnimTable[scAnimTableSize];
    // The speed the computed table was last built for. Passes that share a speed reuse the table
    // until tick overwrites this value.
    float mAnimSpeed;
    // Checksum of the custom state last sent to GX; 0xFFFFFFFF stands for none.
    uint32_t mCustomStateCRC;
    // Both flags carry results from setAlphaBlend to setTextureFunction. RenderCustomCB clears
    // them before each new state, since a pass may skip setAlphaBlend.
    bool mbColorToAlpha;
    bool mbFixedBlend;
};
ClWorldDrawDataStatics sData;

using State = ClWorldDrawData::ClCustomRenderState;

// Words read by the decoders: 0 texture function, 2 write mask, 4 and 5 depth write, 7 alpha and
// depth test, 9 enable bits, 10 fixed alpha, 11 blend selectors, 12 to 15 UV control, 16 multiply
// blend, 17 and 18 vertex animation.
uint32_t word(const State& s, int index)
{
    return s.maWord[index];
}

// Takes stage 0's alpha from constant colour 0 alone, so texture and vertex alpha play no part and
// the blend unit sees a fixed source alpha. The constant itself is loaded by setAlphaBlend.
void setFixedBlendAlpha()
{
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K0_A);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_KONST, GX_CA_KONST, GX_CA_ZERO);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
}

// The blend of (A - B) x C + D by its selectors; rows that are not listed
// leave the blend mode as it was.
struct ClBlendRow
{
    // For mA, mB and mD, 0 is the source colour, 1 the destination colour and 2 zero. Row 0,1,0,1
    // is thus (source - destination) x alpha + destination, which equals source x alpha +
    // destination x (1 - alpha), hence SRCALPHA with INVSRCALPHA.
    uint8_t mA, mB, mC, mD; // mC: 0 for source or fixed alpha, 1 for destination alpha
    GXBlendMode mMode;
    GXBlendFactor mSource;
    GXBlendFactor mDestination;
};
constexpr GXBlendMode B = GX_BM_BLEND;
constexpr GXBlendMode S = GX_BM_SUBTRACT;
// Of the 36 combinations with mA different from mB, 28 are listed. The eight left out have mD
// equal to mA with mA at 0 or 1, such as 0,1,0,0. Selectors with mA equal to mB, or with a value
// of 3, match no row either.
constexpr ClBlendRow saBlendTable[28] = {
    {0, 1, 0, 1, B, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA}, {0, 1, 0, 2, S, GX_BL_SRCALPHA, GX_BL_SRCALPHA},
    {0, 1, 1, 1, B, GX_BL_DSTALPHA, GX_BL_INVDSTALPHA}, {0, 1, 1, 2, S, GX_BL_DSTALPHA, GX_BL_DSTALPHA},
    {0, 2, 0, 1, B, GX_BL_SRCALPHA, GX_BL_ONE},         {0, 2, 0, 2, B, GX_BL_SRCALPHA, GX_BL_ZERO},
    {0, 2, 1, 1, B, GX_BL_DSTALPHA, GX_BL_ONE},         {0, 2, 1, 2, B, GX_BL_DSTALPHA, GX_BL_ZERO},
    {1, 0, 0, 0, B, GX_BL_INVSRCALPHA, GX_BL_SRCALPHA}, {1, 0, 0, 2, B, GX_BL_SRCALPHA, GX_BL_SRCALPHA},
    {1, 0, 1, 0, B, GX_BL_INVDSTALPHA, GX_BL_DSTALPHA}, {1, 0, 1, 2, S, GX_BL_DSTALPHA, GX_BL_DSTALPHA},
    {1, 2, 0, 0, B, GX_BL_ONE, GX_BL_SRCALPHA},         {1, 2, 0, 2, B, GX_BL_DSTCLR, GX_BL_SRCALPHA},
    {1, 2, 1, 0, B, GX_BL_ONE, GX_BL_DSTALPHA},         {1, 2, 1, 2, B, GX_BL_ZERO, GX_BL_DSTALPHA},
    {2, 0, 0, 0, B, GX_BL_INVSRCALPHA, GX_BL_ZERO},     {2, 0, 0, 1, S, GX_BL_SRCALPHA, GX_BL_ONE},
    {2, 0, 0, 2, S, GX_BL_SRCALPHA, GX_BL_ZERO},        {2, 0, 1, 0, B, GX_BL_INVDSTALPHA, GX_BL_ZERO},
    {2, 0, 1, 1, S, GX_BL_DSTALPHA, GX_BL_ONE},         {2, 0, 1, 2, S, GX_BL_DSTALPHA, GX_BL_ZERO},
    {2, 1, 0, 0, S, GX_BL_ONE, GX_BL_SRCALPHA},         {2, 1, 0, 1, B, GX_BL_ZERO, GX_BL_INVSRCALPHA},
    {2, 1, 0, 2, S, GX_BL_ZERO, GX_BL_SRCALPHA},        {2, 1, 1, 0, S, GX_BL_ONE, GX_BL_DSTALPHA},
    {2, 1, 1, 1, B, GX_BL_ZERO, GX_BL_INVDSTALPHA},     {2, 1, 1, 2, S, GX_BL_ZERO, GX_BL_DSTALPHA},
};

// Loads a row-vector matrix as the library's 3 x 4 (or 2 x 4) texture matrix.
void loadTexMatrix(const ClMatrix& m, uint32_t id, GXTexMtxType type)
{
    Mtx gx;
    for (int row = 0; row < 3; ++row)
    {
        // Rows and columns swap here, so the translation in the matrix's fourth row lands in the
        // last column: _41 becomes the u offset and _42 the v offset. The third row is filled for
        // a 2 x 4 load too, where the library doesn't use it.
        gx[row][0] = m.m4x4[0][row];
        gx[row][1] = m.m4x4[1][row];
        gx[row][2] = m.m4x4[2][row];
        gx[row][3] = m.m4x4[3][row];
    }
    GXLoadTexMtxImm(gx, id, type);
}

// Whether a foliage or custom parameter record of `size` bytes fits the pass.
template <typename T> const T* extraData(const ClShaderPassItem* item, uint32_t size = sizeof(T))
{
    const ClShaderPass* pass = item ? item->mpPass : nullptr;
    // A record shorter than the requested type gives null, and the callbacks here then return 0
    // before touching any state.
    if (!pass || pass->mExtraDataSize < size)
    {
        return nullptr;
    }
    return static_cast<const T*>(QzFromAddress(pass->mpExtraData.raw(), size));
}

// Builds the foliage map matrix from the pass's record and the shared clock, then hands it to
// ClWorld. A tile size of 4 scales coordinates by 0.25, and the sway turns them about z by a sine
// of time.
int foliage(ClShaderPassItem* item)
{
    const auto* params = extraData<ClWorldDrawData::ClFoliageParameters>(item);
    if (!params)
    {
        return 0;
    }
    const float t = sData.mTime;
    const float r = ClWorldDrawData::SineOnTime(float(params->mSwayPeriod.get()), params->mSwayAmplitude, 0.0f, t);
    // The scroll is kept to a fraction of one tile so that it doesn't grow with the clock: speed
    // 0.25 at 6 seconds is 1.5, which leaves 0.5.
    const float d = std::fmod(params->mScrollSpeed * t, 1.0f);
    // Converts the stored direction from degrees to radians.
    const float a = float(params->mScrollDirection.get()) * 0.017453292f;
    ClMatrix m;
    m.loadIdentity();
    const float inverse = 1.0f / params->mTileSize;
    m.scale(inverse, inverse, 0.0f);
    m.rotateZ(r);
    // The offset goes into the third row, and is written after the scale and rotation so that
    // neither changes it. With d = 0.5 and a direction of 90 degrees, _31 is -0.5 and _32 is about
    // 0.
    m._31 = -d * std::sin(a);
    m._32 = -d * std::cos(a);
    ClWorld::setFrameFoliageMapMatrix(m);
    return 0;
}
} // namespace

// Returns offset + amplitude x sin(2 pi x the fraction of the period elapsed). With a period of 2
// and a time of 2.5, 2500 % 2000 leaves 500, a quarter of the period, so the result is amplitude +
// offset.
float ClWorldDrawData::SineOnTime(float period, float amplitude, float offset, float time)
{
    // Milliseconds as integers, as the console counts them; 64 bits so that
    // no value of the file overflows. A period below a millisecond has no sway.
    const double periodMs = std::trunc(1000.0 * double(period));
    const double timeMs = std::trunc(1000.0 * double(time));
    // The comparisons are negated so that a NaN fails them as well and yields the plain offset.
    // The bound of 9.0e18 lies below the 64-bit limit of about 9.22e18, so both casts fit, and the
    // first test keeps the modulo from dividing by zero.
    if (!(std::fabs(periodMs) >= 1.0) || !(std::fabs(periodMs) < 9.0e18) || !(std::fabs(timeMs) < 9.0e18))
    {
        return offset;
    }
    const int64_t p = int64_t(periodMs);
    const int64_t m = int64_t(timeMs) % p;
    return std::sin(scPi * 2.0f * float(m) / float(p)) * amplitude + offset;
}

void ClWorldDrawData::initialize()
{
    sData.mTime = 0.0f;
    sData.mDeltaTime = 0.0f;
    // Random starting phases keep the eight rows, and the three axes within a row, out of step
    // with one another. A QzRandf value of 0 gives -pi and a value of 1 gives pi.
    for (ClVector3d& phase : sData.maXyzAnimTable)
    {
        phase.x = 2.0f * scPi * QzRandf() - scPi;
        phase.y = 2.0f * scPi * QzRandf() - scPi;
        phase.z = 2.0f * scPi * QzRandf() - scPi;
    }
    sData.mAnimSpeed = 1.0f;
    sData.mCustomStateCRC = 0xFFFFFFFFu;
}

// Expects dt in seconds, the unit SineOnTime turns into milliseconds.
void ClWorldDrawData::tick(float dt)
{
    sData.mDeltaTime = dt;
    sData.mTime += dt;
    // Phases gain pi per second, one full turn in 2 seconds at speed 1. They are not wrapped at 2
    // pi because the speed is applied before the sine: at speed 0.5, taking off 2 pi would flip
    // the sine's sign and make the vertices jump.
    for (ClVector3d& phase : sData.maXyzAnimTable)
    {
        phase.x += scPi * dt;
        phase.y += scPi * dt;
        phase.z += scPi * dt;
    }
    // Marks the computed table as out of date, so the next setXyzControl call with a different
    // speed rebuilds it from the phases just advanced.
    sData.mAnimSpeed = -1.0f;
    static const float saKValues[8] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    ClShaderConfigWii::SetKValues(sData.mKValueBias, saKValues);
}

float ClWorldDrawData::getTime()
{
    return sData.mTime;
}

// Moves the clock behind foliage and UV scrolling. The vertex wobble has phases of its own and
// does not jump with it.
void ClWorldDrawData::setTime(float seconds)
{
    sData.mTime = seconds;
}

// The bias is stored with its sign flipped. Image mip bias changes at once, while the K values
// pick up the new bias at the next tick.
void ClWorldDrawData::setKValueBias(float bias)
{
    sData.mKValueBias = -bias;
    ClImageWii::setMipBias(-bias);
}

// Returns the stored, negated value: after setKValueBias(0.5) this gives -0.5.
float ClWorldDrawData::getKValueBias()
{
    return sData.mKValueBias;
}

void ClWorldDrawData::setDefaultSpecular(float r, float g, float b, float brightness, float power)
{
    sData.maSpecular[0] = r;
    sData.maSpecular[1] = g;
    sData.maSpecular[2] = b;
    sData.maSpecular[3] = brightness;
    sData.maSpecular[4] = power;
}

// Makes RenderCustomCB send its full state again. Needed once other code has changed the GX state,
// because a matching checksum would otherwise skip the setup.
void ClWorldDrawData::resetCustomStateData()
{
    sData.mCustomStateCRC = 0xFFFFFFFFu;
}

// The index wraps, so 9 reads row 1 and -1 reads row 7. Values are those of the last speed
// setXyzControl computed, not of a particular pass.
const ClVector3d& ClWorldDrawData::getComputedXyzAnim(int index)
{
    return sData.maComputedXyzAnimTable[index & (scAnimTableSize - 1)];
}

// Resolves list, instance, passes and pass data in that order, since each level can be read only
// after the pointer to it has been corrected. The fields must still hold their stored offsets and
// texture ids on entry, as both are overwritten in place.
void ClWorldDrawData::correctPointers(ClStreamingDataHeader* header, bool dev)
{
    if (mNumInstances <= 0)
    {
        return;
    }
    ClWorldMemory::setAddress(&mpInstances);
    QzBEAddr<ClShaderInstance>* instances = reinterpret_cast<QzBEAddr<ClShaderInstance>*>(mpInstances.get());
    const int textureCount = ClShaderTextureManager::getLevelTextureCount();
    for (int i = 0; instances && i < mNumInstances; ++i)
    {
        ClWorldMemory::setAddress(&instances[i]);
        ClShaderInstance* instance = instances[i].get();
        if (!instance)
        {
            continue;
        }
        ClWorldMemory::setAddress(&instance->mpPasses);
        ClShaderPass* passes = instance->mpPasses.get();
        for (int p = 0; passes && p < instance->mNumPasses; ++p)
        {
            ClShaderPass& pass = passes[p];
            pass.mpInst.set(instance);
            for (QzBEAddr<ClImageWii>* field : {&pass.mTexture.tex0, &pass.mTexture.tex1, &pass.mTexture.tex2})
            {
                // The first texture's id comes from mIndex, while the other two fields hold their
                // id in the very slot that later receives the address. It must therefore be read
                // before setRaw.
                const int id = field == &pass.mTexture.tex0 ? int(pass.mTexture.mIndex) : int32_t(field->raw());
                if (id >= textureCount)
                {
                    ClDevConsole::printf("ClWorldDrawData: {rERROR}: texture id %d outside the level's %d\n", id,
                                         textureCount);
                }
                // An id at or past the count leaves the field at 0 and loading goes on. With 40
                // textures, id 39 is looked up and id 40 is reported.
                const ClShaderTex* texture = id < textureCount ? ClShaderTextureManager::GetTexture(id) : nullptr;
                field->setRaw(texture ? texture->tex0.raw() : 0);
            }
            // Read before RegisterShader runs, so the phase is used as stored. setShaderCallbacks,
            // which works on registered passes, maps it through GetRegisteredPhaseEnum instead.
            const uint16_t phase = pass.mPhaseId;
            pass.mFnPrePass = ClShaderConfigWii::slotOf(GetPassPreOp(phase, dev));
            pass.mFnPostPass = ClShaderConfigWii::slotOf(GetPassPostOp(phase, dev));
            // A stored 0 means the pass has no render data and stays 0.
            if (pass.mpRenderData.raw())
            {
                ClWorldMemory::setAddress(&pass.mpRenderData);
                if (ClRenderData* data = pass.mpRenderData.get())
                {
                    data->checkMagicAndVersion();
                    // The display list offset counts from the start of the render data, not of the
                    // page, so it can be resolved only once data is known. Data at 0x1000 with an
                    // offset of 0x40 gives 0x1040.
                    data->mDisplayList = data->mDisplayList + QzToAddress(data);
                }
            }
            ClWorldMemory::setAddress(&pass.mpExtraData);
        }
    }
    // Registration has a loop of its own so that it starts after the whole set has been resolved.
    for (int i = 0; instances && i < mNumInstances; ++i)
    {
        ClShaderSystem::RegisterShader(instances[i].get(), header);
    }
}

// Call after correctPointers, because it follows the corrected addresses. The type decides in
// setXyzControl whether an object matrix is applied.
void ClWorldDrawData::setInstanceType(int8_t type)
{
    QzBEAddr<ClShaderInstance>* instances = reinterpret_cast<QzBEAddr<ClShaderInstance>*>(mpInstances.get());
    for (int i = 0; instances && i < mNumInstances; ++i)
    {
        if (ClShaderInstance* instance = instances[i].get())
        {
            instance->mInstType = type;
        }
    }
}

// Switches registered passes between the normal and development texture ops without loading them
// again. Phases outside the custom group get the same ops either way.
void ClWorldDrawData::setShaderCallbacks(bool dev)
{
    QzBEAddr<ClShaderInstance>* instances = reinterpret_cast<QzBEAddr<ClShaderInstance>*>(mpInstances.get());
    for (int i = 0; instances && i < mNumInstances; ++i)
    {
        ClShaderInstance* instance = instances[i].get();
        ClShaderPass* passes = instance ? instance->mpPasses.get() : nullptr;
        for (int p = 0; passes && p < instance->mNumPasses; ++p)
        {
            const int phase = ClShaderSystem::GetRegisteredPhaseEnum(passes[p].mPhaseId);
            passes[p].mFnPrePass = ClShaderConfigWii::slotOf(GetPassPreOp(phase, dev));
            passes[p].mFnPostPass = ClShaderConfigWii::slotOf(GetPassPostOp(phase, dev));
        }
    }
}

// Queues the instances in stored order and draws nothing itself. extraData is passed on as given;
// for object instances it is the address of their matrix.
void ClWorldDrawData::drawData(const ClCamera&, int clipFlags, unsigned int lightMask, const void* extraData)
{
    QzBEAddr<ClShaderInstance>* instances = reinterpret_cast<QzBEAddr<ClShaderInstance>*>(mpInstances.get());
    for (int i = 0; instances && i < mNumInstances; ++i)
    {
        ClShaderSystem::QueueShader(instances[i].get(), clipFlags, extraData, int(lightMask));
    }
}

// Builds a mask with one bit per light in the list: index 3 sets 0x8. A null list gives 0.
unsigned int ClWorldDrawData::getActiveLightMask(const ClCamera&, bool, int,
                                                 ClDynamicLightManager::ClEngineLightList* list)
{
    if (!list)
    {
        return 0;
    }
    unsigned int mask = 0;
    for (const auto* node = list->mpListRoot; node; node = node->mpNext)
    {
        // Masking turns a negative index such as -1 into 63, which the test below drops along with
        // 32 and up. Shifting a 32-bit value that far would be undefined.
        const int index = ClDynamicLightManager::getLightIndex(node->mpLight) & 0x3F;
        if (index < 32)
        {
            mask |= 1u << index;
        }
    }
    return mask;
}

namespace
{
// How world passes of a phase take their texture operations.
enum class ePassOps
{
    eNone,
    eCustom, // the development set when asked for
    eSingle, // single texture, modulated
    eSingleNoPost,
    eDualDecal,
};

// Both GetPassPreOp and GetPassPostOp choose through this one mapping, so a phase's pre and post
// ops stay matched. A phase that is not listed gets null for both.
ePassOps passOps(int phase)
{
    using C = ClShaderConfigWii;
    switch (phase)
    {
    case C::eCustom1:
    case C::eCustom2:
    case C::eCustom3:
    case C::eCustom4:
    case C::eDeferredCustom1:
    case C::eDeferredCustom2:
    case C::eDeferredCustom3:
    case C::eDeferredCustom4:
        return ePassOps::eCustom;
    case C::eSkyBox:
    case C::ePlants:
    case C::eDynamicLighting:
    case C::eFog:
        return ePassOps::eSingle;
    case 4592:
        return ePassOps::eSingleNoPost;
    case 4480:
        return ePassOps::eDualDecal;
    default:
        return ePassOps::eNone;
    }
}
} // namespace

QzTextureOp ClWorldDrawData::GetPassPreOp(int phase, bool dev)
{
    using C = ClShaderConfigWii;
    switch (passOps(phase))
    {
    case ePassOps::eCustom:
        return dev ? C::SetDevSingleTextureModulatePreOp : C::SetSingleTextureModulatePreOp;
    case ePassOps::eSingle:
    case ePassOps::eSingleNoPost:
        return C::SetSingleTextureModulatePreOp;
    case ePassOps::eDualDecal:
        return C::SetDualTextureDecalPreOp;
    default:
        return nullptr;
    }
}

// Single textures without a post op and dual decals fall to the default, so they have a pre op but
// a null post op.
QzTextureOp ClWorldDrawData::GetPassPostOp(int phase, bool dev)
{
    using C = ClShaderConfigWii;
    switch (passOps(phase))
    {
    case ePassOps::eCustom:
        return dev ? C::SetDevSingleTexturePostOp : C::SetSingleTexturePostOp;
    case ePassOps::eSingle:
        return C::SetSingleTexturePostOp;
    default:
        return nullptr;
    }
}

int ClWorldDrawData::RenderBasePassCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderFoliageShaderCB(ClShaderPassItem* item)
{
    return foliage(item);
}

int ClWorldDrawData::RenderFoliageSpecularShaderCB(ClShaderPassItem* item)
{
    return foliage(item);
}

int ClWorldDrawData::RenderEnvmapCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderSelfIllumCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderAnimUvCB(ClShaderPassItem*)
{
    return 0;
}

int ClWorldDrawData::RenderPerPixelSpecularCB(ClShaderPassItem*)
{
    return 0;
}

// Draws the pass's render data itself and returns 1. It needs a non-null item with a pass.
int ClWorldDrawData::RenderUnsortedTranslucentAnimUvCB(ClShaderPassItem* item)
{
    const ClShaderPass* pass = item->mpPass;
    ClUcodeInterfaceWii::Draw(pass->mUCodeId, pass->mpRenderData.get(), pass->mRenderDataSize, item->mClipFlags);
    return 1;
}

int ClWorldDrawData::RenderSpecularCB(ClShaderPassItem*)
{
    return 0;
}

// Translates the record's blend words into GX terms without touching GX or the static record.
// mbSet stays false when the selectors have no listed equivalent.
ClWorldDrawData::ClBlendState ClWorldDrawData::decodeBlend(const ClCustomRenderState& s)
{
    ClBlendState blend{};
    // Blending is off without this bit. The two factors are mere fillers, as GX_BM_NONE doesn't
    // use them.
    if (!(word(s, 9) & 0x40))
    {
        blend.mbSet = true;
        blend.mMode = GX_BM_NONE;
        blend.mSource = GX_BL_SRCALPHA;
        blend.mDestination = GX_BL_INVSRCALPHA;
        return blend;
    }
    // Four selectors of two bits each, lowest first. 0x44 gives a = 0, b = 1, c = 0, d = 1, the
    // usual source alpha over inverse source alpha.
    const uint32_t selectors = word(s, 11);
    const int a = int(selectors & 3);
    const int b = int((selectors >> 2) & 3);
    const int c = int((selectors >> 4) & 3);
    const int d = int((selectors >> 6) & 3);
    if (c == 2)
    {
        // The fixed alpha is scaled by 4 and held between 40 and 255: 16 gives 64, 5 gives 20 and
        // is raised to 40, and 64 gives 256 and is cut to 255.
        const int fixed = int(word(s, 10) & 0xFF) * 4;
        blend.mbFixed = true;
        blend.mConstantAlpha = uint8_t(fixed < 40 ? 40 : fixed > 255 ? 255 : fixed);
    }
    if (c == 3)
    {
        return blend;
    }
    // Fixed alpha shares the source alpha rows, because setFixedBlendAlpha feeds the constant in
    // as the source's alpha.
    const uint8_t column = c == 1 ? 1 : 0;
    for (const ClBlendRow& row : saBlendTable)
    {
        if (row.mA == a && row.mB == b && row.mC == column && row.mD == d)
        {
            blend.mbSet = true;
            blend.mMode = row.mMode;
            blend.mSource = row.mSource;
            blend.mDestination = row.mDestination;
            // Marks destination x alpha + 0. Its GX row multiplies the destination by source
            // colour plus source alpha, so the texture stage has to put alpha into the colour as
            // well.
            blend.mbColorToAlpha = a == 1 && b == 2 && column == 0 && d == 2;
            break;
        }
    }
    return blend;
}

// Must run before setTextureFunction, which reads both flags. It raises mbFixedBlend but doesn't
// lower it, so the caller clears that flag first.
void ClWorldDrawData::setAlphaBlend(const ClCustomRenderState& s)
{
    const ClBlendState blend = decodeBlend(s);
    if (blend.mbFixed)
    {
        GXSetTevKColor(GX_KCOLOR0, GXColor{0, 0, 0, blend.mConstantAlpha});
        setFixedBlendAlpha();
        sData.mbFixedBlend = true;
    }
    if (blend.mbSet)
    {
        GXSetBlendMode(blend.mMode, blend.mSource, blend.mDestination, GX_LO_CLEAR);
    }
    sData.mbColorToAlpha = blend.mbColorToAlpha;
}

// Sets up a single TEV stage. Without bit 0x10 in word 9 the vertex colour passes straight
// through, and no texture coordinate is generated.
void ClWorldDrawData::setTextureFunction(const ClCustomRenderState& s)
{
    GXSetNumChans(1);
    GXSetNumTevStages(1);
    if (!(word(s, 9) & 0x10))
    {
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
        GXSetNumTexGens(0);
    }
    else
    {
        GXSetNumTexGens(1);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        const uint32_t texture = word(s, 0);
        // Bits 3 and 4 choose the function and bit 2 tells whether the texture supplies alpha:
        // 0x14 is function 2 with texture alpha.
        const int function = int((texture >> 3) & 3);
        const bool alphaFromTexture = (texture & 4) != 0;
        // Colour and alpha both become texture alpha + half the vertex alpha. With 0.5 for each
        // that is 0.75, and the blend's colour and alpha terms add up to 1.5 x destination, more
        // than one alpha factor could reach.
        if (function == 2 && alphaFromTexture && sData.mbColorToAlpha)
        {
            GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_RASA, GX_CC_HALF, GX_CC_TEXA);
            GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_4_8);
            GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_RASA, GX_CA_KONST, GX_CA_TEXA);
            GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
            GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
        }
        else
        {
            // Function 0 multiplies texture and vertex colour, 1 takes the texture colour alone,
            // and 2 and 3 add the vertex alpha to the texture colour.
            switch (function)
            {
            case 0:
                GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO);
                break;
            case 1:
                GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
                break;
            default:
                GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_RASA, GX_CC_ONE, GX_CC_TEXC);
                break;
            }
            GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
            if (!alphaFromTexture)
            {
                GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_RASA, GX_CA_KONST, GX_CA_ZERO);
            }
            else if (function == 0)
            {
                GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_RASA, GX_CA_TEXA, GX_CA_ZERO);
            }
            else if (function == 2)
            {
                GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_RASA, GX_CA_KONST, GX_CA_TEXA);
            }
            else
            {
                GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_TEXA, GX_CA_KONST, GX_CA_ZERO);
            }
            // Alpha is doubled and clamped, unlike colour. For function 0 with texture alpha, a
            // vertex alpha of 128 and a texture alpha of 255 give 0.502 x 1 x 2, about 1.
            GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_2, true, GX_TEVPREV);
        }
    }
    // Repeated because the code above has just replaced the alpha inputs that setAlphaBlend set.
    if (sData.mbFixedBlend)
    {
        setFixedBlendAlpha();
    }
}

// Type 0 passes coordinates through, 1 scrolls and rotates them by time, and 2 derives them from
// the vertex position and the camera. For other types, or type 2 without a camera, the previous
// coordinate setup stays in place.
void ClWorldDrawData::setUvControl(const ClCustomRenderState& s, const ClShaderPassItem* item, float t)
{
    const int type = int32_t(word(s, 12));
    ClMatrix m;
    m.loadIdentity();
    if (type == 0 || type == 1)
    {
        if (type == 1)
        {
            const float u = s.floatAt(13);
            const float v = s.floatAt(14);
            const float rotation = s.floatAt(15);
            if (u != 0.0f)
            {
                // Whole tiles are dropped to keep the offset small: 10 seconds at 0.25 is 2.5,
                // which leaves 0.5.
                m._41 = std::fmod(t * u, 1.0f);
            }
            if (v != 0.0f)
            {
                m._42 = std::fmod(t * v, 1.0f);
            }
            if (rotation != 0.0f)
            {
                const float a = t * rotation;
                m._11 = std::cos(a);
                m._12 = std::sin(a);
                m._21 = -std::sin(a);
                m._22 = std::cos(a);
                m.translateLocal(-0.5f, -0.5f, 0.0f);
            }
        }
        loadTexMatrix(m, GX_TEXMTX0, GX_MTX2x4);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0, false, GX_PTIDENTITY);
    }
    else if (type == 2 && item && item->mpCamera)
    {
        const ClCamera& camera = *item->mpCamera;
        const ClVector3d eye = camera.getCamPosition();
        // Gives the vector from the eye to the vertex. The true passed to GXSetTexCoordGen2
        // normalises it before the post matrix, so direction counts and distance doesn't.
        m.translate(-eye.x, -eye.y, -eye.z);
        loadTexMatrix(m, GX_TEXMTX0, GX_MTX3x4);
        ClMatrix post = camera.mViewToWorldMatrix;
        post.scale(0.5f, -0.5f, 0.0f);
        // Overwrites the camera's own translation, so the camera's position enters through the
        // subtraction above and not a second time here.
        post._41 = 0.5f;
        post._42 = -0.5f;
        post._43 = 1.0f;
        loadTexMatrix(post, GX_PTTEXMTX0, GX_MTX3x4);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX3x4, GX_TG_POS, GX_TEXMTX0, true, GX_PTTEXMTX0);
    }
}

// Returns 0 when the pass has no vertex animation. Otherwise it draws the strip here and returns
// 1, or returns 1 without drawing when data, camera or vertices are missing.
int ClWorldDrawData::setXyzControl(const ClCustomRenderState& s, const ClShaderPassItem* item)
{
    const int type = int32_t(word(s, 17));
    if (type < 1)
    {
        return 0;
    }
    const float speed = s.floatAt(18);
    if (speed != sData.mAnimSpeed)
    {
        sData.mAnimSpeed = speed;
        for (int i = 0; i < scAnimTableSize; ++i)
        {
            const ClVector3d& phase = sData.maXyzAnimTable[i];
            // Type 1 wobbles on three axes, higher types on x and y. The z choice is baked into
            // the shared table at the time it is built.
            sData.maComputedXyzAnimTable[i] = {std::sin(speed * phase.x), std::sin(speed * phase.y),
                                               type == 1 ? std::sin(speed * phase.z) : 0.0f};
        }
    }
    const ClShaderPass* pass = item->mpPass;
    const ClRenderData* data = pass->mpRenderData.get();
    const ClCamera* camera = item->mpCamera;
    if (!data || !camera)
    {
        return 1;
    }
    // The low 16 bits hold the vertex count, which therefore fits the 16-bit count of GXBegin.
    const uint32_t count = data->maCarrier[3] & 0xFFFF;
    // For these passes mDisplayList points to an array of ClAnimatedVertex, not to GX commands.
    const auto* vertices = static_cast<const ClAnimatedVertex*>(
        QzFromAddress(data->mDisplayList, count * uint32_t(sizeof(ClAnimatedVertex))));
    if (!vertices || count == 0)
    {
        return 1;
    }
    // Object instances carry their matrix in the item; other vertices are drawn with the identity
    // transform.
    if (item->mInstType == ClShaderInstance::eObjectMatrix && item->mpExtraData)
    {
        ClUcodeInterfaceWii::SetObjectTransform(camera, static_cast<const ClMatrix*>(item->mpExtraData));
    }
    else
    {
        ClUcodeInterfaceWii::SetIdentityTransform(camera);
    }
    ClUcodeInterfaceWii::loadMatrices();
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    // GX expects exactly count vertices before GXEnd, each sent as position, colour and texture
    // coordinate to match the descriptors above. Skipping a vertex inside the loop would break the
    // command stream.
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, uint16_t(count));
    for (uint32_t i = 0; i < count; ++i)
    {
        const ClAnimatedVertex& v = vertices[i];
        // The file's index was checked at load; masked again, as the table has 8 rows.
        const ClVector3d& wobble = sData.maComputedXyzAnimTable[uint32_t(v.mIndex.get()) & 7];
        const float amplitude = v.mAmplitude;
        GXPosition3f32(v.mX + amplitude * wobble.x, v.mY + amplitude * wobble.y, v.mZ + amplitude * wobble.z);
        GXColor1u32(v.mColor);
        GXTexCoord2f32(v.mS, v.mT);
    }
    GXEnd();
    return 1;
}

// Applies the pass's whole custom state, or skips it if the last one was identical. Too small a
// record returns 0 and leaves GX and the stored checksum unchanged.
int ClWorldDrawData::RenderCustomCB(ClShaderPassItem* item)
{
    const ClShaderPass* pass = item ? item->mpPass : nullptr;
    const auto* s = pass ? extraData<ClCustomRenderState>(item) : nullptr;
    if (!s)
    {
        return 0;
    }
    const uint32_t size = pass->mExtraDataSize;
    // The checksum is the record's last four bytes, so its place follows the stored size: a size
    // of 80 puts it at offset 76.
    const auto* checksumField =
        static_cast<const QzBE<uint32_t>*>(QzFromAddress(pass->mpExtraData.raw() + size - 4, 4));
    const uint32_t checksum = checksumField ? checksumField->get() : 0;
    // Passes with vertex animation go on even when the checksum matches, because setXyzControl
    // must still draw their vertices.
    if (checksum == sData.mCustomStateCRC && word(*s, 17) == 0)
    {
        return 0;
    }
    sData.mCustomStateCRC = checksum;
    sData.mbColorToAlpha = false;
    sData.mbFixedBlend = false;
    const uint32_t test = word(*s, 7);
    if (test & 1)
    {
        // Bits 4 to 11 hold the reference: 0x801 turns the test on with 128, so alpha 129 passes
        // and 128 fails.
        GXSetAlphaCompare(GX_GREATER, uint8_t((test >> 4) & 0xFF), GX_AOP_AND, GX_ALWAYS, 0);
        // Depth must be compared after texturing here, otherwise pixels rejected by the alpha test
        // would still write their depth.
        GXSetZCompLoc(false);
    }
    else
    {
        GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
        GXSetZCompLoc(true);
    }
    static const GXCompare saDepth[4] = {GX_NEVER, GX_ALWAYS, GX_GEQUAL, GX_GREATER};
    const bool depthWrite = word(*s, 4) == 0 && (word(*s, 5) & 0x80000000u) == 0;
    // Bits 17 and 18 pick the comparison: 0x40000 gives index 2, GX_GEQUAL. Depth is written if
    // word 4 is 0 and the top bit of word 5 is clear.
    GXSetZMode(true, saDepth[(test >> 17) & 3], depthWrite);
    if (word(*s, 16) == 1)
    {
        // Multiplies the destination by the source colour. This path bypasses setAlphaBlend, so
        // both blend flags stay false for the texture step.
        GXSetBlendMode(GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCCLR, GX_LO_CLEAR);
    }
    else
    {
        setAlphaBlend(*s);
    }
    setTextureFunction(*s);
    setUvControl(*s, item, sData.mTime);
    const uint32_t mask = word(*s, 2);
    // A set bit blocks writing, but GX switches colour as a whole, so any of the low 24 bits stops
    // red, green and blue together. 0x00FFFFFF leaves alpha writes on, while 0xFF000000 leaves
    // colour on and alpha off. This has to follow the blend setup, whose mode it replaces.
    if (mask & 0xFFFFFF)
    {
        GXSetBlendMode(GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
        GXSetColorUpdate(false);
    }
    else
    {
        GXSetColorUpdate(true);
    }
    GXSetAlphaUpdate(mask < 0x1000000u);
    return setXyzControl(*s, item);
}

void ClWorldGeometryInstance::correctPointers(ClStreamingDataHeader* header)
{
    if (mpDrawData.raw() == 0)
    {
        return;
    }
    ClWorldMemory::setAddress(&mpDrawData);
    if (ClWorldDrawData* data = mpDrawData.get())
    {
        data->correctPointers(header, false);
        // Makes setXyzControl read the item's extra data as this instance's matrix.
        data->setInstanceType(ClShaderInstance::eObjectMatrix);
        // The conversion happens in place, so running it again would scramble a matrix already in
        // native order. mResident records that it has been done.
        if (mResident == 0)
        {
            // Once only: the file holds the matrix big-endian.
            QzBEMatrix stored;
            std::memcpy(&stored, &mMatrix, sizeof(stored));
            mMatrix = stored.get();
        }
        mResident = 1;
    }
}

void ClWorldGeometryInstance::draw(const ClCamera& camera, unsigned int clipFlags, unsigned int lightMask)
{
    if (ClWorldDrawData* data = mpDrawData.get())
    {
        // Passes the address of this instance's own matrix, so correctPointers must have converted
        // it first.
        data->drawData(camera, int(clipFlags), lightMask, &mMatrix);
    }
}
