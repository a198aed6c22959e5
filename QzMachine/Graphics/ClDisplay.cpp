/*
 * Keeps the screen's metrics and brackets each frame of drawing. begin prepares the graphics state
 * and notes the retrace count; end applies the gamma, queues the copy of the picture into one of
 * two frame buffers, waits for the command stream to go idle, then swaps the buffers and shows the
 * other one. Gamma, cap and frame state live in one file-wide record that the setters change and
 * end reads.
 */
#include "QzMachine/Graphics/ClDisplay.h"

#include "HostSdk/GX/GX.h"
#include "HostSdk/VI/VI.h"
#include "QzMachine/Dev/ClPerfBars.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/Graphics/ClScreenShot.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Wii/ClWii.h"

#include <atomic>

int ClDisplay::smWidthInt = 640;
int ClDisplay::smHeightInt = 480;
float ClDisplay::smWidth = 640.0f;
float ClDisplay::smHeight = 480.0f;
int ClDisplay::smHalfWidthInt = 320;
float ClDisplay::smRefreshRate = 59.94f;
float ClDisplay::smHalfInverseRefreshRate = 0.5f / 59.94f;
int ClDisplay::smBorderSizeX = 32;
int ClDisplay::smBorderSizeY = 46;
bool ClDisplay::smIsPal = false;
ClDisplay::EnAspectRatioMode ClDisplay::smAspectRatioMode = ClDisplay::ASPECT_RATIO_4X3;
float ClDisplay::smAspectRatioX = 4.0f / 3.0f;
float ClDisplay::smAspectRatioY = 1.0f;
int ClDisplay::smInsetInt = 0;
ClListenerList<void> ClDisplay::smAspectRatioModeChangeListeners;
std::atomic<void (*)()> ClDisplay::smFmvCallback{nullptr};
std::atomic<void (*)()> ClDisplay::smBanIconCallback{nullptr};

namespace
{
// begin moves to eInsideFrame and end back to eShown; initialize passes through eInitialized
// straight to eShown, and death returns to eInitialized.
enum eDisplayState
{
    eReset = 0,
    eInitialized = 1,
    eShown = 2,
    eInsideFrame = 3,
};

constexpr int scNeutralGamma = 10;
constexpr int scMinGamma = 1;
constexpr int scMaxGamma = 30;

struct ClDisplayData
{
    eDisplayState mState = eReset;
    uint32_t mRetraceCount = 0;
    uint32_t mFrameBuffer = 0; // the one the next copy writes
    // Both read by the console thread's frames while the main thread sets them.
    std::atomic<bool> mbForce30{false};
    // The cap holds only while this and mbForce30 are both true, so it can be lifted for a while
    // without losing the request.
    std::atomic<bool> mbAllow30{true};
    bool mbForceNoGamma = false;
    // -1 lies outside the levels 1 to 30, so the first applyGamma reaches the hardware.
    int mAppliedGamma = -1;
    float mLevelGamma = 0.0f;
};
ClDisplayData sData;

void* frameBuffer(uint32_t index)
{
    return index == 0 ? ClWii::smpFrameBuffer0 : ClWii::smpFrameBuffer1;
}

// The console's gamma levels for settings 1 to 30 are the settings themselves.
int gammaTable(int level)
{
    return level;
}

void applyGamma(int level)
{
    if (level != sData.mAppliedGamma)
    {
        VISetGamma(level);
        sData.mAppliedGamma = level;
    }
}
} // namespace

void ClDisplay::initializeMetrics(InHardwareConfiguration& hardware, InVideoConfiguration&)
{
    smIsPal = hardware.getDisplayType() == QzHardware::eDisplayTypePal;
    setAspectRatioMode(hardware.getAspectRatio());
    smWidthInt = int(ClWii::smWidth);
    smHeightInt = int(ClWii::smHeight);
    smWidth = float(smWidthInt);
    smHeight = float(smHeightInt);
    smRefreshRate = smIsPal ? 50.0f : 59.94f;
    smHalfInverseRefreshRate = 0.5f / smRefreshRate;
    smBorderSizeX = 32;
    smBorderSizeY = 46;
    smHalfWidthInt = smWidthInt / 2;
}

void ClDisplay::initialize()
{
    sData.mState = eInitialized;
    resurrection();
}

void ClDisplay::resurrection()
{
    sData.mState = eShown;
    sData.mFrameBuffer = 0;
}

void ClDisplay::death()
{
    // Written directly rather than through applyGamma, with the cached level kept in step; the
    // flush and the retrace let the new gamma take effect before this returns.
    VISetGamma(scNeutralGamma);
    sData.mAppliedGamma = scNeutralGamma;
    VIFlush();
    VIWaitForRetrace();
    sData.mState = eInitialized;
}

void ClDisplay::reset()
{
    death();
    sData.mState = eReset;
    initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    initialize();
}

void ClDisplay::begin()
{
    ClWii::swapFifo();
    ClPerfBars::beginFrame(0);
    if (ClWii::smRenderMode.field_rendering)
    {
        // The two fields show alternate lines, so the viewport is shifted by half a line for one
        // of them, chosen by the field that comes next.
        GXSetViewportJitter(0.0f, 0.0f, smWidth, float(ClWii::smRenderMode.efbHeight), 0.0f, 1.0f, VIGetNextField());
    }
    else
    {
        GXSetViewport(0.0f, 0.0f, smWidth, float(ClWii::smRenderMode.efbHeight), 0.0f, 1.0f);
    }
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
    GXClearVtxDesc();
    sData.mState = eInsideFrame;
    sData.mRetraceCount = VIGetRetraceCount();
}

int ClDisplay::getGammaLevel()
{
    if (sData.mbForceNoGamma)
    {
        return scNeutralGamma;
    }
    // The modifier and the configured gamma add up, and 0.5 rounds to the nearest level: 0.25 and
    // 1.0 give 13.0, level 13, while a sum of 3.5 gives 35 and is clamped to 30.
    int level = int(0.5f + 10.0f * (sData.mLevelGamma + InVideoConfiguration::instance().getGamma()));
    level = level < scMinGamma ? scMinGamma : level > scMaxGamma ? scMaxGamma : level;
    return gammaTable(level);
}

void ClDisplay::end()
{
    if (sData.mbForceNoGamma)
    {
        VISetGamma(scNeutralGamma);
        sData.mAppliedGamma = scNeutralGamma;
    }
    else
    {
        applyGamma(getGammaLevel());
    }
    ClPerfBars::endFrame(0);
    // Runs before the copy, so what it draws belongs to this frame. The pointer is loaded once, so
    // a change between test and call has no effect.
    if (void (*const banIcon)() = smBanIconCallback.load())
    {
        banIcon();
    }
    ClScreenShot::takeScreenShotWii();
    // The clear that goes with the copy obeys the write masks, so depth and colour writes must be
    // on, whatever the last draw left.
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetColorUpdate(true);
    GXCopyDisp(frameBuffer(sData.mFrameBuffer), true);
    // The previous frame, its copy included, has run once the command stream is idle.
    bool overHigh = false, underLow = false, readIdle = false, commandIdle = false, breakpoint = false;
    do
    {
        GXGetGPStatus(&overHigh, &underLow, &readIdle, &commandIdle, &breakpoint);
    } while (!commandIdle);
    if (void (*const movie)() = smFmvCallback.load())
    {
        movie();
    }
    // After a copy to buffer 0 the index becomes 1, so the buffer handed to VI is the one the
    // frame before was copied to.
    sData.mFrameBuffer = sData.mFrameBuffer == 0 ? 1 : 0;
    // With a count of 100 noted in begin, the loop runs until 101 and the wait after the flush
    // ends at 102, so a capped frame lasts at least two retraces. A frame that has already taken
    // one passes the loop at once.
    if (sData.mbForce30.load() && sData.mbAllow30.load())
    {
        // A frame takes two fields: wait for the field that began with it to pass.
        while (VIGetRetraceCount() == sData.mRetraceCount)
        {
            VIWaitForRetrace();
        }
    }
    VISetNextFrameBuffer(frameBuffer(sData.mFrameBuffer));
    VIFlush();
    VIWaitForRetrace();
    sData.mState = eShown;
}

void ClDisplay::flip()
{
    ClGraphics::setState2d(false);
    ClGraphics::setViewport2d();
    if (smAspectRatioMode == ASPECT_RATIO_LETTERBOXED_16X9)
    {
        ClColor black;
        black.mColor = 0;
        black.maRgba[3] = 255;
        ClDraw2D::box(0, 0, smWidthInt, smInsetInt, black);
        ClDraw2D::box(0, smHeightInt - smInsetInt, smWidthInt, smInsetInt, black);
    }
}

bool ClDisplay::isInsideBeginEnd()
{
    // Callbacks run from end still see true, as the state changes on its last line.
    return sData.mState == eInsideFrame;
}

void ClDisplay::waitForVSync()
{
    VIWaitForRetrace();
}

void ClDisplay::clearScreen(unsigned char red, unsigned char green, unsigned char blue, unsigned int depth,
                            unsigned int)
{
    GXSetCopyClear(GXColor{red, green, blue, 255}, depth);
}

void ClDisplay::forceClearToBlack()
{
    // Draws a black quad over the whole screen, whereas clearScreen only sets what a later copy
    // clears to. The projection puts y = 0 at the top. None of the state set here is restored, so
    // the next draw must set its own.
    Mtx44 projection;
    C_MTXOrtho(projection, 0.0f, smHeight, 0.0f, smWidth, 0.0f, 1.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetNumChans(1);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevKColor(GX_KCOLOR0, GXColor{0, 0, 0, 255});
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K0_A);
    // With the first three inputs zero the stage passes on the fourth, the constant black with
    // alpha 255, whatever the raster colour is.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetCullMode(GX_CULL_NONE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(0.0f, 0.0f, 0.0f);
    GXPosition3f32(smWidth, 0.0f, 0.0f);
    GXPosition3f32(smWidth, smHeight, 0.0f);
    GXPosition3f32(0.0f, smHeight, 0.0f);
    GXEnd();
}

void ClDisplay::capTo30FPS(bool cap)
{
    sData.mbForce30.store(cap);
}

void ClDisplay::hostReset()
{
    // mbAllow30 keeps its value. The cleared gamma settings reach the hardware at the next end.
    sData.mbForce30.store(false);
    sData.mLevelGamma = 0.0f;
    sData.mbForceNoGamma = false;
}

bool ClDisplay::isCappedTo30FPS()
{
    return sData.mbForce30.load();
}

void ClDisplay::allowCapTo30FPS(bool allow)
{
    sData.mbAllow30 = allow;
}

void ClDisplay::setAspectRatioMode(QzHardware::eAspectRatio ratio)
{
    if (ratio == QzHardware::eAspectRatio4x3)
    {
        setAspectRatioMode(ASPECT_RATIO_CROPPED_16X9);
    }
    else if (ratio == QzHardware::eAspectRatio16x9)
    {
        setAspectRatioMode(ASPECT_RATIO_16X9);
    }
}

void ClDisplay::setAspectRatioMode(EnAspectRatioMode mode)
{
    const bool wide = mode == ASPECT_RATIO_LETTERBOXED_16X9 || mode == ASPECT_RATIO_16X9;
    smAspectRatioX = wide ? 16.0f / 9.0f : 4.0f / 3.0f;
    smAspectRatioY = mode == ASPECT_RATIO_CROPPED_4X3 ? 4.0f / 3.0f : 1.0f;
    // The factor is the float just below 1/8, so 480 lines give bars of 59.
    smInsetInt = mode == ASPECT_RATIO_LETTERBOXED_16X9 ? int(0.12499999f * float(smHeightInt)) : 0;
    smAspectRatioMode = mode;
    // Comes last so that listeners read the new ratios, inset and mode.
    smAspectRatioModeChangeListeners.notify();
}

bool ClDisplay::is16x9()
{
    return smAspectRatioMode == ASPECT_RATIO_LETTERBOXED_16X9 || smAspectRatioMode == ASPECT_RATIO_16X9;
}

void ClDisplay::setLevelModifiers(float gamma, float, float, float)
{
    sData.mLevelGamma = gamma;
}

void ClDisplay::setForceNoGamma(bool force)
{
    sData.mbForceNoGamma = force;
    // Turning the force off applies the computed level at once; turning it on takes effect at the
    // next end, which writes the neutral level.
    if (!force)
    {
        applyGamma(getGammaLevel());
    }
}
