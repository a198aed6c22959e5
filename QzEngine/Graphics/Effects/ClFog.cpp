/*
 * Draws distance fog as one full-screen pass that turns each pixel's depth into a colour and a
 * share of scene to keep. Setters and updateParams fill the shared parameters; each frame
 * postPhase runs tick, which moves a running blend on and lets update rebuild the fog table, and
 * then draw. draw copies the table into one of two textures and looks it up with a byte of the
 * captured depth. setState has to supply a camera first, as without one neither the table nor the
 * pass is made.
 */
#include "QzEngine/Graphics/Effects/ClFog.h"

#include <cstring>

#include "HostSdk/OS/OSCache.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Effects/QzScreenPass.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr unsigned int scTextureBytes = 4096;
// Only pixels whose stored depth does not exceed the pass's get fog.
constexpr float scPassDepth = -0.99615484f;

// Held as int so that the blend can take new minus old without wrapping below zero.
struct ClFogColors
{
    int maNear[3];
    int maFar[3];
};

// The plain fields are the values in force; the Old and New sets are the two ends of a blend.
struct ClFogData
{
    bool mbEnable = false;
    uint32_t mFogFunction = 0;
    bool mbFogClamp = false;
    uint8_t mFogFar = 0;
    uint8_t mFogRamp = 0;
    ClFogColors mColors = {};
    float mFogStart = 0.0f;
    float mFogDensity = 0.0f;
    float mRampEnd = 0.0f;
    ClFogColors mOld = {};
    float mFogStartOld = 0.0f;
    float mFogDensityOld = 0.0f;
    ClFogColors mNew = {};
    float mFogStartNew = 0.0f;
    float mFogDensityNew = 0.0f;
    float mTime = 0.0f;
    float mDelay = 0.0f;
    bool mbInterpolating = false;
    // Borrowed from setState and used by later ticks, so the camera must live until another one is
    // set.
    ClCamera* mpCamera = nullptr;
};
ClFogData sData;

// Kept for the program's life: the table and the two textures it fills in turn.
struct ClFogPlatform
{
    alignas(32) unsigned char maFogTable[ClFog::scTableSize * 4];
    GXTexObj maFogTexture[2];
    unsigned char* mapFogTextureMemory[2];
    uint32_t mCurrentTexture;
};
ClFogPlatform sPlatform = {};

// q^4 approximates e^x.
float inverseExp(float x)
{
    const float q =
        1.0f +
        x * (0.24999869f + x * (0.031257585f + x * (0.0025913713f + x * (0.000171562f + x * (5.4302e-6f + x * 6.906e-7f)))));
    const float q2 = q * q;
    return 1.0f / (q2 * q2);
}

// The share of the scene left at entry i of the curve; curves the world data
// never set leave the scene whole.
template <int Curve> float remaining(float density, float d, int i, int ramp)
{
    switch (Curve)
    {
    case ClFog::FOG_LINEAR:
        return 1.0f - density * d;
    case ClFog::FOG_EXPONENTIAL:
        return inverseExp(density * d);
    case ClFog::FOG_SQUARED_EXPONENTIAL:
        return inverseExp((density * d) * (density * d));
    // Full density up to the ramp entry, then less fog up to none at entry 255. With ramp 55 and
    // density 0.8, entry 155 is halfway: 1 - 0.8 x 0.5 = 0.6 of the scene is left.
    case ClFog::FOG_RAMP:
        // A ramp ending at the last entry reaches its end there, not 0 / 0.
        if (i < ramp)
        {
            return 1.0f - density;
        }
        return 1.0f - density * (ramp < 255 ? 1.0f - float(i - ramp) / float(255 - ramp) : 0.0f);
    default:
        return 1.0f;
    }
}

// The entries from the clamp index on, the curve chosen once for the table.
template <int Curve>
void fillTable(unsigned char* table, unsigned char alphaScale, int alphaAt, int redAt, int greenAt, int blueAt)
{
    const int fogFar = sData.mFogFar;
    const int ramp = sData.mFogRamp;
    const float density = sData.mFogDensity;
    const ClFogColors& colors = sData.mColors;
    // mFogFar is a byte, so the divisor is at least 1.
    const float step = 1.0f / float(256 - fogFar);
    for (int i = fogFar; i < ClFog::scTableSize; ++i)
    {
        // Entry 0 is the farthest depth. u weighs the near colour: 0 at the clamp entry, which
        // takes the pure far colour, and close to 1 at entry 255.
        const float u = float(i - fogFar) * step;
        // Distance into the fog, from the highest depth in the entry's range: entry 255 gives 0
        // and entry 0 gives 65280 / 65535, about 0.996.
        const float d = float(65535 - (256 * i + 255)) * 1.5259022e-5f;
        float f = remaining<Curve>(density, d, i, ramp);
        // NaN from the file's values leaves the scene whole, as no fog does.
        f = f >= 0.0f ? (f < 1.0f ? f : 1.0f) : (f < 0.0f ? 0.0f : 1.0f);
        unsigned char* entry = table + 4 * i;
        entry[redAt] = uint8_t(float(colors.maNear[0]) * u + float(colors.maFar[0]) * (1.0f - u));
        entry[greenAt] = uint8_t(float(colors.maNear[1]) * u + float(colors.maFar[1]) * (1.0f - u));
        entry[blueAt] = uint8_t(float(colors.maNear[2]) * u + float(colors.maFar[2]) * (1.0f - u));
        entry[alphaAt] = uint8_t(f * float(alphaScale));
    }
}
} // namespace

void ClFog::initialize()
{
    ClDevConsole::printf("ClFog: Initialize\n");
    sData = ClFogData();
    initializePlatform();
}

void ClFog::initializePlatform()
{
    sPlatform.mCurrentTexture = 0;
    for (int i = 0; i < scTableSize; ++i)
    {
        std::memset(&sPlatform.maFogTable[4 * i], 255 - i, 4);
    }
    for (int t = 0; t < 2; ++t)
    {
        // Taken once at start-up and kept for the program's life.
        sPlatform.mapFogTextureMemory[t] = static_cast<unsigned char*>(ClMemory::allocate(scTextureBytes, 32));
        if (!sPlatform.mapFogTextureMemory[t])
        {
            ClDevConsole::printf("ClFog: {rERROR}: no memory for the fog textures\n");
            continue;
        }
        // QzSetFogTextureMem writes only the top row of texels, so the other three keep these
        // zeros.
        std::memset(sPlatform.mapFogTextureMemory[t], 0, scTextureBytes);
        GXInitTexObj(&sPlatform.maFogTexture[t], sPlatform.mapFogTextureMemory[t], scTableSize, 4, GX_TF_RGBA8,
                     GX_CLAMP, GX_CLAMP, false);
        // Nearest filtering keeps a depth on its own table entry; a linear filter would mix
        // neighbouring ones.
        GXInitTexObjLOD(&sPlatform.maFogTexture[t], GX_NEAR, GX_NEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
    }
}

// The low 16 bits choose the curve and bit 17 the far clamp: 0x20001 is curve 1 with the clamp on.
void ClFog::setFunction(Function function)
{
    sData.mFogFunction = function & 0xFFFF;
    sData.mbFogClamp = ((function >> 17) & 1) != 0;
}

// Sets the near colour only; the far one comes in through updateParams. While a blend runs, tick
// writes over this, and over the start and density setters too.
void ClFog::setColor(unsigned char red, unsigned char green, unsigned char blue)
{
    sData.mColors.maNear[0] = red;
    sData.mColors.maNear[1] = green;
    sData.mColors.maNear[2] = blue;
}

void ClFog::setStart(float start)
{
    sData.mFogStart = start;
}

void ClFog::setDensity(float density)
{
    sData.mFogDensity = density;
}

void ClFog::setRampEnd(float rampEnd)
{
    sData.mRampEnd = rampEnd;
}

void ClFog::setEnd(float)
{
}

void ClFog::setEnable(bool enable)
{
    sData.mbEnable = enable;
}

bool ClFog::isEnabled()
{
    return sData.mbEnable;
}

void ClFog::setState(ClCamera& camera)
{
    sData.mpCamera = &camera;
    if (!sData.mbInterpolating)
    {
        sData.mTime = 0.0f;
        sData.mDelay = 0.0f;
    }
}

// Starts from the values in force, so a call in the middle of a blend carries on from there
// without a jump. delay is the length of the blend, not a wait before it.
void ClFog::updateParams(float start, float density, unsigned char red, unsigned char green, unsigned char blue,
                         unsigned char farRed, unsigned char farGreen, unsigned char farBlue, float delay)
{
    sData.mOld = sData.mColors;
    sData.mFogStartOld = sData.mFogStart;
    sData.mFogDensityOld = sData.mFogDensity;
    sData.mNew = {{red, green, blue}, {farRed, farGreen, farBlue}};
    sData.mFogStartNew = start;
    sData.mFogDensityNew = density;
    sData.mTime = 0.0f;
    sData.mDelay = delay;
    sData.mbInterpolating = true;
}

void ClFog::tick(float dt, bool enabled)
{
    // With the fog off the blend stands still and goes on from the same point later.
    if (enabled && sData.mbInterpolating)
    {
        sData.mTime += dt;
        // Tested before the division below, so a delay of 0 ends the blend at once. The new values
        // are copied whole, which leaves no rounding at the end.
        if (sData.mTime >= sData.mDelay)
        {
            sData.mColors = sData.mNew;
            sData.mFogStart = sData.mFogStartNew;
            sData.mFogDensity = sData.mFogDensityNew;
            sData.mbInterpolating = false;
        }
        else
        {
            // Each step is worked out from the saved ends, not from the last result, so errors do
            // not add up. With delay 2 and time 0.5, t is 0.25 and a red going from 100 to 200
            // stands at 125.
            const float t = sData.mTime / sData.mDelay;
            for (int c = 0; c < 3; ++c)
            {
                const int oldNear = sData.mOld.maNear[c], newNear = sData.mNew.maNear[c];
                const int oldFar = sData.mOld.maFar[c], newFar = sData.mNew.maFar[c];
                sData.mColors.maNear[c] = int(float(oldNear) + t * float(newNear - oldNear));
                sData.mColors.maFar[c] = int(float(oldFar) + t * float(newFar - oldFar));
            }
            sData.mFogStart = sData.mFogStartOld + t * (sData.mFogStartNew - sData.mFogStartOld);
            sData.mFogDensity = sData.mFogDensityOld + t * (sData.mFogDensityNew - sData.mFogDensityOld);
        }
    }
    // Runs without a blend as well, so values changed by the setters reach the table at the next
    // tick.
    update(sData.mpCamera, sData.mFogStart, enabled);
}

void ClFog::update(ClCamera* camera, float start, bool enabled)
{
    // Without a camera from setState there is nothing to compute the fog for.
    if (!enabled || !camera)
    {
        return;
    }
    const ClMatrix& projection = camera->getProjMatrix();
    camera->setProjectionScale(projection.get(2, 3) / ((projection.get(2, 2) + -0.99609381f) * start));
    // Must come before computeTable, which reads the clamp and ramp entries set here.
    setClampAndRamp();
    // The offsets give the byte order blue, green, red, alpha that QzSetFogTextureMem reads.
    computeTable(sPlatform.maFogTable, 255, 3, 2, 1, 0);
}

void ClFog::setClampAndRamp()
{
    const ClCamera* camera = sData.mpCamera;
    if (!camera)
    {
        return;
    }
    // The shift makes a depth into a table entry, matching the bits draw looks up: 0x1234 gives
    // entry 0x12, or 18. Entries below mFogFar are depths beyond the far plane; without the clamp
    // there are none.
    sData.mFogFar = sData.mbFogClamp ? uint8_t(camera->getZBufferValueForFog(camera->mFarPlane) >> 8) : 0;
    sData.mFogRamp = uint8_t(camera->getZBufferValueForFog(sData.mRampEnd) >> 8);
}

void ClFog::computeTable(unsigned char* table, unsigned char alphaScale, int alphaAt, int redAt, int greenAt,
                         int blueAt)
{
    // fillTable starts at the clamp entry. The entries before it keep this full alpha, so the
    // scene shows unfogged there and their old colours do not matter.
    for (int i = 0; i < scTableSize; ++i)
    {
        table[4 * i + alphaAt] = alphaScale;
    }
    switch (sData.mFogFunction)
    {
    case FOG_LINEAR:
        fillTable<FOG_LINEAR>(table, alphaScale, alphaAt, redAt, greenAt, blueAt);
        break;
    case FOG_EXPONENTIAL:
        fillTable<FOG_EXPONENTIAL>(table, alphaScale, alphaAt, redAt, greenAt, blueAt);
        break;
    case FOG_SQUARED_EXPONENTIAL:
        fillTable<FOG_SQUARED_EXPONENTIAL>(table, alphaScale, alphaAt, redAt, greenAt, blueAt);
        break;
    case FOG_RAMP:
        fillTable<FOG_RAMP>(table, alphaScale, alphaAt, redAt, greenAt, blueAt);
        break;
    // An unknown function fills in colours but keeps all of the scene, so no fog shows.
    default:
        fillTable<-1>(table, alphaScale, alphaAt, redAt, greenAt, blueAt);
        break;
    }
}

void ClFog::postPhase()
{
    QzCallLog::record("ClFog::postPhase");
    // tick goes first, so that draw uploads the table made for this frame.
    tick(ClClock::getDeltaSec(), sData.mbEnable);
    draw(sData.mbEnable);
}

void QzSetFogTextureMem(unsigned char* texels, unsigned char* table)
{
    // Row 0 of 4 x 4 tiles of 64 bytes: alpha and red in the first half,
    // green and blue in the second; entries are blue, green, red, alpha.
    for (int i = 0; i < ClFog::scTableSize; ++i)
    {
        // Entry 5 is the second texel of tile 1: alpha and red go to bytes 66 and 67, green and
        // blue to 98 and 99.
        unsigned char* tile = texels + (i / 4) * 64;
        const int k = i % 4;
        const unsigned char* entry = table + 4 * i;
        tile[2 * k] = entry[3];
        tile[2 * k + 1] = entry[2];
        tile[32 + 2 * k] = entry[1];
        tile[32 + 2 * k + 1] = entry[0];
    }
    // The graphics chip reads main memory, not the processor's cache, so the texels must be
    // written out before the pass.
    DCFlushRange(texels, scTextureBytes);
}

void ClFog::draw(bool enabled)
{
    unsigned char* texels = sPlatform.mapFogTextureMemory[sPlatform.mCurrentTexture];
    // Without the depth copy there is no depth to index the table by.
    if (!enabled || !sData.mpCamera || !texels || !GXGetTexObjData(ClFrameTextures::getDepth()))
    {
        return;
    }
    // The table goes to the texture the previous frame's pass is not reading.
    QzSetFogTextureMem(texels, sPlatform.maFogTable);
    // Taken before the pass, which reads it as a texture.
    ClFrameTextures::captureDepth();

    QzScreenPassState();
    // The pass's depth lands on 0x00FBFF, just inside the depths beyond the
    // fog start (the camera's projection scale puts the start at 0x010000),
    // the only ones whose bits 8 to 15 index the table.
    QzScreenPassFarProjection();
    GXSetNumChans(0);
    GXLoadTexObj(&sPlatform.maFogTexture[sPlatform.mCurrentTexture], GX_TEXMAP0);
    GXLoadTexObj(ClFrameTextures::getDepth(), GX_TEXMAP1);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    // No vertex colour is used: the stage passes on the fog texel as it is.
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    // The depth copy's green byte (depth bits 8 to 15) is the fog texel's s;
    // the stage's own coordinate wraps to 0.
    GXSetNumIndStages(1);
    GXSetIndTexOrder(GX_INDTEXSTAGE0, GX_TEXCOORD0, GX_TEXMAP1);
    GXSetIndTexCoordScale(GX_INDTEXSTAGE0, GX_ITS_1, GX_ITS_1);
    // The third column takes the green byte. Matrix entries must stay below 1, so 0.5 is used with
    // a scale exponent of 1: 0.5 x 2 = 1 texel per depth step. The zero row keeps t on the top
    // row, the one that is filled.
    const float rows[2][3] = {{0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f}};
    GXSetIndTexMtx(GX_ITM_0, rows, 1);
    GXSetTevIndirect(GX_TEVSTAGE0, GX_INDTEXSTAGE0, GX_ITF_8, GX_ITB_NONE, GX_ITM_0, GX_ITW_0, GX_ITW_0, false, false,
                     GX_ITBA_OFF);
    // A larger stored depth is nearer, so GEQUAL lets through pixels at or behind the pass's
    // depth. With 0x00FBFF the highest entry looked up is 0xFB, or 251. Depth is not written, so
    // the scene's own stays.
    GXSetZMode(true, GX_GEQUAL, false);
    // Alpha is the share of scene kept: result = fog x (1 - alpha) + scene x alpha. Alpha 64 keeps
    // about a quarter of the scene.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_INVSRCALPHA, GX_BL_SRCALPHA, GX_LO_CLEAR);

    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    const float w = ClDisplay::smWidth;
    const float h = ClDisplay::smHeight;
    // Each corner is x, y, s, t; s and t run from 0 to 1 across the screen, so each pixel looks up
    // its own depth.
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {0, h, 0, 1}, {w, h, 1, 1}};
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    for (const auto& c : corners)
    {
        GXPosition3f32(c[0], c[1], scPassDepth);
        GXTexCoord2f32(c[2], c[3]);
    }
    GXEnd();

    // Indirect lookups would otherwise stay on and shift the texture coordinates of later passes.
    GXSetTevDirect(GX_TEVSTAGE0);
    GXSetTevDirect(GX_TEVSTAGE1);
    GXSetNumIndStages(0);
    // Switched only after a pass was drawn, so the next one writes the other texture.
    sPlatform.mCurrentTexture ^= 1;
}

// The live table, not a copy: the next update with fog on rewrites it.
const unsigned char* ClFog::getTable()
{
    return sPlatform.maFogTable;
}

uint8_t ClFog::getFogFar()
{
    return sData.mFogFar;
}

uint8_t ClFog::getFogRamp()
{
    return sData.mFogRamp;
}

bool ClFog::isInterpolating()
{
    return sData.mbInterpolating;
}

float ClFog::getStart()
{
    return sData.mFogStart;
}

float ClFog::getDensity()
{
    return sData.mFogDensity;
}

// Copies out the colours in force, which partway through a blend lie between the old and new ones.
void ClFog::getColors(int near[3], int far[3])
{
    for (int c = 0; c < 3; ++c)
    {
        near[c] = sData.mColors.maNear[c];
        far[c] = sData.mColors.maFar[c];
    }
}
