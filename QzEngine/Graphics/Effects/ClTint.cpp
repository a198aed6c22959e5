/*
 * Darkens the finished picture with one blended full-screen strip. The sector's and the
 * cinematic's tints are stored separately by their setters, and postPhase picks one when it draws,
 * so switching the cinematic off brings the sector's tint back.
 */
#include "QzEngine/Graphics/Effects/ClTint.h"

#include "QzEngine/Graphics/Effects/QzScreenPass.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
struct ClTintData
{
    bool mbTintEnabled = false;
    uint8_t maTint[3] = {255, 255, 255};
    // A cinematic's tint, over the sector's while on.
    bool mbCinematic = false;
    uint8_t maCinematic[3] = {255, 255, 255};
};
ClTintData sData;

// Saturates before the cast, which would otherwise wrap: 127 gives 254 and 128 gives 255, while 2
// x 200 would wrap to 144.
uint8_t doubled(uint8_t channel)
{
    return channel >= 128 ? 255 : uint8_t(2 * channel);
}
} // namespace

void ClTint::initialize()
{
    ClDevConsole::printf("ClTint: Initialize\n");
    sData = ClTintData();
}

void ClTint::setParams(bool enabled, uint8_t red, uint8_t green, uint8_t blue)
{
    sData.mbTintEnabled = enabled;
    sData.maTint[0] = red;
    sData.maTint[1] = green;
    sData.maTint[2] = blue;
}

void ClTint::setCinematicParams(bool enabled, uint8_t red, uint8_t green, uint8_t blue)
{
    sData.mbCinematic = enabled;
    sData.maCinematic[0] = red;
    sData.maCinematic[1] = green;
    sData.maCinematic[2] = blue;
}

bool ClTint::isEnabled()
{
    return sData.mbTintEnabled || sData.mbCinematic;
}

void ClTint::postPhase()
{
    QzCallLog::record("ClTint::postPhase");
    if (!isEnabled())
    {
        return;
    }
    const uint8_t* tint = sData.mbCinematic ? sData.maCinematic : sData.maTint;
    QzScreenPassState();
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    // The frame times the source colour.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCCLR, GX_LO_CLEAR);
    // A tint of 64 is sent as 128, so a picture value of 200 becomes about 100.
    QzScreenPassStrip({doubled(tint[0]), doubled(tint[1]), doubled(tint[2]), 255}, false);
}
