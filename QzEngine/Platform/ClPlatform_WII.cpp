/*
 * Handles the console's system services: HOME, reset and power buttons, disc errors and the "not
 * allowed" icon. Callbacks only raise flags; tick polls them and the HOME button, and shuts down
 * or runs the HOME-button menu. The menu and the disc-error trap are frame loops of their own that
 * hold the caller, so both poll doPowerReset themselves and freeze the game clock with a request
 * that they release at the end. The icon runs apart from these, advanced and drawn by a callback
 * that ClDisplay holds.
 */
#include "QzEngine/Platform/ClPlatform_WII.h"

#include <algorithm>
#include <cstring>

#include "HostSdk/AX/AX.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXMtx.h"
#include "HostSdk/HBM/HBM.h"
#include "HostSdk/OS/OSReset.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/SC/SC.h"
#include "HostSdk/TPL/TPL.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Platform/ClHBM.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClROMFont.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMath/ClHashedString.h"

bool ClPlatform_WII::mbResetPressed = false;
bool ClPlatform_WII::mbPowerPressed = false;
ClValidatorList<void> ClPlatform_WII::mHBMValidators(true, false);
// Set together with the freeze request in tickInputDevices; the menu runs later in the same tick.
bool ClPlatform_WII::mbRunHBM = false;
// The freeze request held for the menu; 0 means none is held.
uint32_t ClPlatform_WII::mFreezeId = 0;
// While this is false, a HOME press can bring up only the icon.
bool ClPlatform_WII::mbHBMEnabled = false;
bool ClPlatform_WII::mbBanIconEnabled = true;
// True while the icon is fading in, holding or fading out.
bool ClPlatform_WII::mbBanIconSwitch = false;
int ClPlatform_WII::miBanIconMode = BAN_ICON_FADE_IN;
// Seconds spent in the current phase of the icon, not since it appeared.
float ClPlatform_WII::mfBanIconTime = 0.0f;

namespace
{
constexpr float scFrameTime = 1.0f / 30.0f;
constexpr float scFadeTime = 0.25f;
constexpr float scHoldTime = 1.0f;
// Times are counted in frames: a sum of frame steps that should reach a limit
// may fall short of it by rounding.
constexpr float scTimeSlack = 1e-4f;
constexpr int scRemotes = 4;
constexpr uint32_t scSpeakerOff = 0;

// The icon: 56 x 56 texels of RGB5A3 behind a one-image palette file header.
constexpr uint32_t scIconSide = 56;
// Leaves room for the file's headers and puts the texels on a 32-byte boundary, which GX requires
// of texture data. The file size is 64 + 56 * 56 * 2 = 6336 bytes.
constexpr uint32_t scIconDataOffset = 64;
constexpr uint32_t scIconFileSize = scIconDataOffset + scIconSide * scIconSide * 2;
static_assert(scIconFileSize == 6336);

struct ClPlatformData
{
    OSResetCallback mpPreviousResetCallback = nullptr;
    // HOME state of the previous poll; a press counts only when this was false.
    bool mbHomeWasPressed = false;
    bool mbHomeEdge = false;
    bool mbDiscMessageDrawn = false;
    bool mbDiscMessagesReady = false;
    // A GXTexObj refers to texel memory instead of copying it, so the file stays in static
    // storage.
    alignas(32) uint8_t maIconFile[scIconFileSize] = {};
    GXTexObj mIconTexture = {};
    bool mbIconBound = false;
};
ClPlatformData sData;

// The position in this table is the language index, so both text tables below must keep the same
// order.
const char* const scaLanguageCodes[ClPlatform_WII::scLanguageCount] = {"us", "uk", "de", "fr", "es", "it"};

// Single-byte texts (Windows-1252), as the boot-ROM font draws them.
const char* const scaInsertDiscTexts[ClPlatform_WII::scLanguageCount] = {
    "Please insert the Tarvo Game Disc.", "Please insert the Tarvo Game Disc.",
    "Bitte schiebe die Tarvo-Disc ein.",  "Veuillez ins\xe9rer le disque de Tarvo.",
    "Inserta el disco de Tarvo.",         "Inserisci il disco di Tarvo.",
};
// The French text is split after "\xe9" because a hex escape takes in every hex digit that
// follows, and the next letter is an "f".
const char* const scaReadErrorTexts[ClPlatform_WII::scLanguageCount] = {
    "The Game Disc could not be read.\nPlease read the Wii Operations Manual for more information.",
    "The Game Disc could not be read.\nPlease read the Wii Operations Manual for more information.",
    "Diese Disc kann nicht gelesen werden.\nBitte lies die Wii-Bedienungsanleitung,\num weitere Informationen zu "
    "erhalten.",
    "Impossible de lire le disque.\nVeuillez vous r\xe9"
    "f\xe9rer au mode d'emploi Wii pour plus de d\xe9tails.",
    "No se puede leer el disco.\nConsulta el manual de\ninstrucciones de la consola Wii\npara obtener m\xe1s "
    "informaci\xf3n.",
    "Impossibile leggere il disco.\nPer maggiori informazioni,\nconsulta il manuale di istruzioni della console Wii.",
};

// Writes the high byte first whatever the machine's byte order, as palette files are big-endian:
// put32 of 0x12345678 gives 12 34 56 78.
void put16(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value >> 8);
    at[1] = uint8_t(value);
}

void put32(uint8_t* at, uint32_t value)
{
    put16(at, uint16_t(value >> 16));
    put16(at + 2, uint16_t(value));
}

// A red ring with a bar across on white, clear outside the ring.
uint16_t iconTexel(uint32_t x, uint32_t y)
{
    // Offsets run from the icon's centre to the texel's centre. Texel (0, 0) gives (-27.5, -27.5)
    // and r2 = 1512.5, above 729, so the corner is clear; texel (28, 2) gives 0.25 + 650.25 =
    // 650.5, which lies in the ring.
    const float cx = float(x) + 0.5f - 28.0f;
    const float cy = float(y) + 0.5f - 28.0f;
    const float r2 = cx * cx + cy * cy;
    if (r2 > 27.0f * 27.0f)
    {
        return 0x0000;
    }
    const bool ring = r2 > 21.0f * 21.0f;
    // The offset turned by 45 degrees: the bar is 8 texels wide and reaches 22 from the centre,
    // just past the ring's inner radius of 21, so no gap shows at its ends.
    const float along = (cx - cy) * 0.70710678f;
    const float across = (cx + cy) * 0.70710678f;
    const bool bar = across > -4.0f && across < 4.0f && along > -22.0f && along < 22.0f;
    // In RGB5A3 a set top bit means opaque 5-bit colour, so 0xFC00 is pure red and 0xFFFF white;
    // 0x0000 has the bit clear and an alpha of 0.
    return ring || bar ? 0xFC00 : 0xFFFF;
}

void buildIconFile(uint8_t* file)
{
    // Fields not written below, such as the palette offset, rely on being zero.
    std::memset(file, 0, scIconFileSize);
    put32(file, TPL_MAGIC);
    put32(file + 4, 1);
    put32(file + 8, TPL_HEADER_SIZE);
    put32(file + 12, TPL_HEADER_SIZE + TPL_TABLE_ENTRY_SIZE);
    uint8_t* header = file + TPL_HEADER_SIZE + TPL_TABLE_ENTRY_SIZE;
    put16(header, uint16_t(scIconSide));
    put16(header + 2, uint16_t(scIconSide));
    put32(header + 4, TPL_FORMAT_RGB5A3);
    put32(header + 8, scIconDataOffset);
    put32(header + 20, GX_LINEAR);
    put32(header + 24, GX_LINEAR);
    uint8_t* texels = file + scIconDataOffset;
    // GX stores 16-bit texels in tiles of 4 x 4, tile after tile, not row after row. With tx = 1,
    // ty = 0 and p = 6 the texel is x = 4 + 2 = 6, y = 0 + 1 = 1.
    for (uint32_t ty = 0; ty < scIconSide / 4; ++ty)
    {
        for (uint32_t tx = 0; tx < scIconSide / 4; ++tx)
        {
            for (uint32_t p = 0; p < 16; ++p)
            {
                put16(texels, iconTexel(tx * 4 + p % 4, ty * 4 + p / 4));
                texels += 2;
            }
        }
    }
}

void stopRumble()
{
    for (int channel = 0; channel < scRemotes; ++channel)
    {
        WPADControlMotor(channel, WPAD_MOTOR_STOP);
    }
}

const ClHashedString& homeName()
{
    static const ClHashedString sName("home");
    return sName;
}

const ClHashedString& classicHomeName()
{
    static const ClHashedString sName("cl_home");
    return sName;
}
} // namespace

void ClPlatform_WII::initialize()
{
    // From here on the console's buttons reach this class; the callbacks may come at any time,
    // which is why they do no work themselves.
    sData.mpPreviousResetCallback = OSSetResetCallback(&ClPlatform_WII::resetCallback);
    OSSetPowerCallback(&ClPlatform_WII::powerCallback);
    ClDisplay::smBanIconCallback = &ClPlatform_WII::banIconLogic;
    buildIconFile(sData.maIconFile);
    TPLDescriptor icon = {};
    // TPLGet runs only if the bind succeeded. If either fails, mbIconBound stays false and
    // drawBanIcon draws nothing.
    sData.mbIconBound = TPLBind(sData.maIconFile, scIconFileSize) && TPLGet(sData.maIconFile, scIconFileSize, 0, &icon);
    if (sData.mbIconBound)
    {
        GXInitTexObj(&sData.mIconTexture, icon.mImage.mpData, icon.mImage.mWidth, icon.mImage.mHeight,
                     GXTexFmt(icon.mImage.mFormat), GX_CLAMP, GX_CLAMP, false);
        GXInitTexObjLOD(&sData.mIconTexture, GX_LINEAR, GX_LINEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
    }
    ClHBM::initialize();
    sData.mbDiscMessagesReady = true;
    // Lets the disc reading code enter the error loop as well, so trapIO must cope with being
    // called in the middle of a frame.
    QzDVDReadSetTrapCallback(&ClPlatform_WII::trapIO);
}

void ClPlatform_WII::resetCallback()
{
    mbResetPressed = true;
}

void ClPlatform_WII::powerCallback()
{
    mbPowerPressed = true;
}

// Does nothing and answers 0; ClHBM::initialize puts it into the menu's start-up record.
int ClPlatform_WII::soundCallback(int, int)
{
    return 0;
}

void ClPlatform_WII::tick()
{
    tickInputDevices();
    // Comes before the menu, so a pending reset or power press wins over a HOME press from the
    // same tick.
    doPowerReset();
    if (mbRunHBM)
    {
        runHomeButtonMenu();
    }
}

void ClPlatform_WII::tickInputDevices()
{
    InInputDeviceManager& devices = InInputDeviceManager::instance();
    bool pressed = false;
    const SYMBOL home = homeName().getSymbol();
    const SYMBOL classicHome = classicHomeName().getSymbol();
    // Ends at the first device with a HOME button down, so presses on several remotes in one poll
    // count as one.
    for (unsigned int port = 0; port < devices.getInputDeviceCount() && !pressed; ++port)
    {
        const InInputDevice* device = devices.getInputDevice(port);
        if (!device)
        {
            continue;
        }
        for (unsigned int b = 0; b < device->getButtonCount(); ++b)
        {
            if (!device->getButtonPressed(b))
            {
                continue;
            }
            const SYMBOL name = QzMakeSymbol(device->getButtonName(b));
            if (name == home || name == classicHome)
            {
                pressed = true;
                break;
            }
        }
    }
    // Both states are updated before the early return below, so a button held through the icon
    // does not count as a new press afterwards.
    sData.mbHomeEdge = pressed && !sData.mbHomeWasPressed;
    sData.mbHomeWasPressed = pressed;
    // While the icon is showing, further presses are dropped, even if the menu would be allowed by
    // now.
    if (!sData.mbHomeEdge || mbBanIconSwitch)
    {
        return;
    }
    // The menu needs all four conditions; if one fails, the press starts the icon instead,
    // provided that is enabled.
    if (mbHBMEnabled && !ClConsole::isEnabled() && mHBMValidators.validate() && !sData.mbDiscMessageDrawn)
    {
        // Stops game time for the menu. runHomeButtonMenu releases the request, or hostReset if
        // the menu never ran.
        mFreezeId = ClClock::addFreezeRequest();
        mbRunHBM = true;
    }
    else if (mbBanIconEnabled)
    {
        mbBanIconSwitch = true;
        mfBanIconTime = 0.0f;
        miBanIconMode = BAN_ICON_FADE_IN;
    }
}

void ClPlatform_WII::doPowerReset()
{
    // Neither flag is cleared, because both branches end in a call that leaves the program. Reset
    // is handled first when both are set.
    if (mbResetPressed)
    {
        basicShutdown();
        const int32_t status = DVDGetDriveStatus();
        // A restart needs the game disc, so without the right one the console goes to the system
        // menu.
        if (status == DVD_STATE_NO_DISC || status == DVD_STATE_WRONG_DISC)
        {
            OSReturnToMenu();
        }
        OSRestart(0);
    }
    if (mbPowerPressed)
    {
        basicShutdown();
        OSShutdownSystem();
    }
}

// Brings the hardware to rest before the program is left; callers follow it with a restart, a
// power-off or the return to the menu. Storage is closed first, while everything else is still
// running.
void ClPlatform_WII::basicShutdown()
{
    if (InStorageManager* storage = InStorageManager::instance())
    {
        storage->terminate();
    }
    // The sound is muted before the audio library is shut down.
    AXSetMasterVolume(0);
    AXQuit();
    GXAbortFrame();
    // Black takes effect only after the flush and the next retrace, so without the wait the last
    // picture could stay on screen.
    VISetBlack(true);
    VIFlush();
    VIWaitForRetrace();
    SCFlush();
    stopRumble();
    for (int channel = 0; channel < scRemotes; ++channel)
    {
        WPADControlSpeaker(channel, scSpeakerOff, nullptr);
    }
}

void ClPlatform_WII::shutdownToMenu()
{
    basicShutdown();
    OSReturnToMenu();
}

void ClPlatform_WII::runHomeButtonMenu()
{
    stopRumble();
    // The menu runs without the 30 fps cap; the game's own setting is put back after the loop.
    const bool capped = ClDisplay::isCappedTo30FPS();
    ClDisplay::capTo30FPS(false);
    ClHBM::start();
    for (;;)
    {
        // The menu is a frame loop of its own: the remotes' frame point too.
        WPADHostAdvanceFrame();
        // tick does not run while this loop holds the thread, so reset and power presses are
        // picked up here.
        doPowerReset();
        // The choice is evaluated before drawing, so no further menu frame is drawn once the menu
        // closes.
        if (!ClHBM::tick())
        {
            break;
        }
        ClDisplay::forceClearToBlack();
        ClDisplay::clearScreen(0, 0, 0, 16777215, 0);
        ClDisplay::begin();
        ClDisplay::flip();
        drawHomeButtonMenu();
        ClDisplay::end();
    }
    ClHBM::stop();
    // Three empty frames go out before the game's next picture.
    for (int i = 0; i < 3; ++i)
    {
        ClDisplay::clearScreen(0, 0, 0, 0, 0);
        ClDisplay::forceClearToBlack();
        ClDisplay::begin();
        ClDisplay::flip();
        ClDisplay::end();
    }
    ClDisplay::capTo30FPS(capped);
    mbRunHBM = false;
    ClClock::removeFreezeRequest(mFreezeId);
    // Cleared so that hostReset does not release the same request again.
    mFreezeId = 0;
    // mbHomeWasPressed is left true, so a HOME button still down as the menu closes does not
    // reopen it at once.
    sData.mbHomeEdge = false;
}

// Also an identity position matrix in slot 3, made current, and no culling.
void ClPlatform_WII::initProjection(bool wide)
{
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX3);
    GXSetCurrentMtx(GX_PNMTX3);
    GXSetCullMode(GX_CULL_NONE);
    Mtx44 projection;
    // Half the width for a half height of 228; y points up and the origin is the screen's centre.
    // The wide view shows more units across, it does not stretch the narrow one.
    const float side = wide ? 416.0f : 304.0f;
    C_MTXOrtho(projection, 228.0f, -228.0f, -side, side, 0.0f, 500.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
}

void ClPlatform_WII::drawHomeButtonMenu()
{
    // Gives HBMDraw a known starting state: untextured vertex colours, no blending and depth
    // testing on, whatever the game drew last.
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetZMode(true, GX_LEQUAL, true);
    initProjection(ClDisplay::is16x9());
    HBMDraw();
    // initProjection made slot 3 current; later drawing gets slot 0 back.
    GXSetCurrentMtx(GX_PNMTX0);
}

// Advances the icon by a fixed 1/30 second a call and draws it, through three phases that each
// start from time 0. Fading in adds about 34 to the alpha per call: about 238 on the seventh, and
// 255 on the eighth, as 8/30 passes 0.25. The hold takes 30 calls and the fade out 8 more, 46 in
// all.
void ClPlatform_WII::banIconLogic()
{
    if (!mbBanIconSwitch)
    {
        return;
    }
    mfBanIconTime += scFrameTime;
    unsigned char alpha = 0;
    switch (miBanIconMode)
    {
    case BAN_ICON_FADE_IN:
        // The last step of the fade may pass its end: the alpha stops at 255.
        alpha = (unsigned char)(255.0f * std::min(mfBanIconTime / scFadeTime, 1.0f));
        if (mfBanIconTime >= scFadeTime - scTimeSlack)
        {
            mfBanIconTime = 0.0f;
            alpha = 255;
            miBanIconMode = BAN_ICON_HOLD;
        }
        break;
    case BAN_ICON_HOLD:
        alpha = 255;
        if (mfBanIconTime >= scHoldTime - scTimeSlack)
        {
            // The last hold frame is still drawn at full alpha; fading starts with the next call.
            mfBanIconTime = 0.0f;
            miBanIconMode = BAN_ICON_FADE_OUT;
        }
        break;
    default:
        // The last call of the fade draws at alpha 0 and clears the switch, which lets HOME
        // presses through again.
        if (mfBanIconTime >= scFadeTime - scTimeSlack)
        {
            alpha = 0;
            mbBanIconSwitch = false;
        }
        else
        {
            alpha = (unsigned char)(255.0f * std::max((scFadeTime - mfBanIconTime) / scFadeTime, 0.0f));
        }
        break;
    }
    drawBanIcon(alpha);
}

void ClPlatform_WII::drawBanIcon(unsigned char alpha)
{
    if (!sData.mbIconBound)
    {
        return;
    }
    initProjection(ClDisplay::is16x9());
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_S16, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, 0);
    GXSetNumChans(1);
    GXSetNumTexGens(1);
    // The identity matrix passes the texture coordinates on unchanged.
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // The fade reaches the hardware as the alpha of this constant colour, so the texture itself is
    // never altered.
    GXSetTevKColor(GX_KCOLOR0, GXColor{255, 255, 255, alpha});
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K0_A);
    // The colour stage passes the texel's colour through; the alpha stage below multiplies texel
    // alpha by the constant. Texels outside the ring therefore stay clear at every step of the
    // fade.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_TEXA, GX_CA_KONST, GX_CA_ZERO);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    // Depth is neither tested nor written, so the icon lies over whatever the frame holds.
    GXSetZMode(false, GX_ALWAYS, false);
    GXLoadTexObj(&sData.mIconTexture, GX_TEXMAP0);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    // A square of 56 units in the upper left, one per texel. Its left edge is 48 units from the
    // screen's edge in the narrow view and 160 in the wide one.
    GXPosition2s16(-256, 132);
    GXTexCoord2s16(0, 1);
    GXPosition2s16(-256, 188);
    GXTexCoord2s16(0, 0);
    GXPosition2s16(-200, 188);
    GXTexCoord2s16(1, 0);
    GXPosition2s16(-200, 132);
    GXTexCoord2s16(1, 1);
    GXEnd();
    GXSetCurrentMtx(GX_PNMTX0);
}

// Compares the first two characters only, so "fr" and any longer code starting with it give 3.
// Null and unknown codes give 0, the "us" entry.
int ClPlatform_WII::getLanguageIndex(const char* code)
{
    for (int i = 0; code && i < scLanguageCount; ++i)
    {
        if (std::strncmp(code, scaLanguageCodes[i], 2) == 0)
        {
            return i;
        }
    }
    return 0;
}

const char* ClPlatform_WII::getInsertDiscText(int language)
{
    // An index outside the table falls back to entry 0.
    return scaInsertDiscTexts[language >= 0 && language < scLanguageCount ? language : 0];
}

const char* ClPlatform_WII::getReadErrorText(int language)
{
    return scaReadErrorTexts[language >= 0 && language < scLanguageCount ? language : 0];
}

void ClPlatform_WII::drawDiscMessage(int32_t status)
{
    // Cleared first, so the flag is true only if this call drew a message; it also keeps the
    // HOME-button menu from opening.
    sData.mbDiscMessageDrawn = false;
    const int language = getLanguageIndex(ClAudioVirtualMachine::getLanguage());
    const char* text = nullptr;
    if (status == DVD_STATE_NO_DISC || status == DVD_STATE_WRONG_DISC)
    {
        text = getInsertDiscText(language);
    }
    else if (status == DVD_STATE_RETRY)
    {
        text = getReadErrorText(language);
    }
    // Every other drive state, including a fatal error, has no text and leaves the cleared screen
    // as it is.
    if (!text)
    {
        return;
    }
    ClDraw2D::box(0, 0, ClDisplay::smWidthInt, ClDisplay::smHeightInt, ClColor{{0, 0, 0, 255}});
    ClROMFont::printf(short(ClDisplay::smBorderSizeX), short(ClDisplay::smHeightInt / 3), 0, "%s", text);
    sData.mbDiscMessageDrawn = true;
}

void ClPlatform_WII::trapIO()
{
    const int32_t first = DVDGetDriveStatus();
    // Any other state counts as normal, which makes the call cheap enough for every frame and
    // every read.
    if (first != DVD_STATE_FATAL_ERROR && first != DVD_STATE_NO_DISC && first != DVD_STATE_WRONG_DISC &&
        first != DVD_STATE_RETRY)
    {
        return;
    }
    const bool consoleShown = ClConsole::isEnabled();
    if (consoleShown)
    {
        ClConsole::disable();
    }
    // Remembered so that audio which was paused before the error stays paused afterwards.
    const bool wasPaused = ClAudio::isMasterPaused();
    ClAudio::masterPause(true);
    // If a read came in the middle of a frame, that frame is closed here, since the loop opens and
    // closes its own.
    const bool frameOpen = ClDisplay::isInsideBeginEnd();
    if (frameOpen)
    {
        ClDisplay::end();
    }
    stopRumble();
    // The game waits for the disc: its time stands still meanwhile, so timed
    // slow motion and game timers do not run out behind the message.
    const ClClock::RequestId freeze = ClClock::addFreezeRequest();
    for (;;)
    {
        WPADHostAdvanceFrame();
        // Audio, files and clock are ticked here because the engine's own frame does not run
        // meanwhile.
        ClAudio::tick();
        ClFile::tick();
        ClClock::tick();
        ClDisplay::clearScreen(0, 0, 0, 0, 0);
        ClDisplay::begin();
        const int32_t status = DVDGetDriveStatus();
        drawDiscMessage(status);
        ClDisplay::end();
        ClDisplay::flip();
        // Only an idle drive ends the loop. A drive that is still busy after a disc change keeps
        // it going, with no text drawn.
        if (status == DVD_STATE_IDLE)
        {
            break;
        }
        doPowerReset();
    }
    sData.mbDiscMessageDrawn = false;
    ClClock::removeFreezeRequest(freeze);
    // Opens a fresh frame in place of the one closed above, so the interrupted caller finds the
    // display as it left it and its own end still matches.
    if (frameOpen)
    {
        ClDisplay::clearScreen(0, 0, 0, 0, 0);
        ClDisplay::begin();
    }
    ClAudio::masterPause(wasPaused);
    if (consoleShown)
    {
        ClConsole::enable(1);
    }
}

// Puts the button, menu and icon state back to its starting values. The callbacks and the icon
// texture set up by initialize are kept.
void ClPlatform_WII::hostReset()
{
    mbResetPressed = mbPowerPressed = false;
    mbRunHBM = false;
    // A menu that was requested but not run still holds its freeze request; without this release
    // the clock would stay frozen.
    if (mFreezeId)
    {
        ClClock::removeFreezeRequest(mFreezeId);
    }
    mFreezeId = 0;
    mbHBMEnabled = false;
    mbBanIconEnabled = true;
    mbBanIconSwitch = false;
    miBanIconMode = BAN_ICON_FADE_IN;
    mfBanIconTime = 0.0f;
    sData.mbHomeWasPressed = sData.mbHomeEdge = sData.mbDiscMessageDrawn = false;
}
