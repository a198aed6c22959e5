/*
 * Runs the timed start-up sequence of strap pictures and notices from a table of phases. Each tick
 * lets advance move the timer and pick the phase, by time or by a skip, and draws when the phase
 * has not changed. Two indices are kept: the running phase, which sets the fade, and the displayed
 * one, which sets the picture under it. The strap wad and the notices live above memory frame 0,
 * so exit drops every pointer to them before it rolls that frame back. This state is at file scope
 * and is reset in enter.
 */
#include "Tarvo/Mode/ClGameModePlatformInit.h"

#include <cstdio>
#include <cstring>

#include "HostSdk/SC/SC.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

namespace
{
const ClGameMode::eMode scaBoot[] = {ClGameMode::BOOT};
const ClGameMode::eMode scaProfileCheck[] = {ClGameMode::PROFILE_CHECK};

using Phase = ClGameModePlatformInit::phase_type;
using P = ClGameModePlatformInit;
// The order is the running order, and start times follow from the durations: the first strap
// starts at 0.5 s, the first notice at 21.5 s and PHASE_END at 42 s. Each fade-in must be followed
// by the phase it reveals, because advance displays the next entry during the fade. The 10 seconds
// of PHASE_END are not waited out, as reaching it ends the mode.
const Phase sFlowControl[P::scPhaseCount] = {
    {P::PHASE_FADE_IN, 0.5f, false, false},  {P::PHASE_STRAP_A, 5.0f, false, false},
    {P::PHASE_STRAP_B, 5.0f, true, false},   {P::PHASE_STRAP_A, 5.0f, true, false},
    {P::PHASE_STRAP_B, 5.0f, true, false},   {P::PHASE_FADE_OUT, 0.5f, false, true},
    {P::PHASE_FADE_IN, 0.5f, false, true},   {P::PHASE_NOTICE_1, 5.0f, false, false},
    {P::PHASE_FADE_OUT, 0.5f, false, true},  {P::PHASE_FADE_IN, 0.5f, false, true},
    {P::PHASE_NOTICE_2, 5.0f, true, false},  {P::PHASE_FADE_OUT, 0.5f, false, true},
    {P::PHASE_FADE_IN, 0.5f, false, true},   {P::PHASE_NOTICE_3, 8.0f, false, false},
    {P::PHASE_FADE_OUT, 0.5f, false, false}, {P::PHASE_END, 10.0f, false, false},
};
// Indexed by the console's language code; codes without an entry of their own give "US".
const char scLangText[10][5] = {"US", "US", "DE", "FR", "ES", "IT", "NL", "US", "US", "US"};
// A press this early is kept and acted on once this much has passed.
constexpr float scFirstSkipSec = 1.5f;

float smTimer = 0.0f;
// Minus one means that no phase has begun, so the first advance reports a change whichever phase
// it finds.
int smLastPhase = -1;
int smDisplayPhase = -1;
bool sbSkipRequested = false;
char spWadName[256] = {};
bool sbWadLoaded = false;
ClTextureAsset* sapTexture[2] = {};
// Notices 1 to 3, in the memory frame that exit rolls back.
ClTextWidget* sapText[3] = {};
const char* const scaNoticeIds[3] = {"XU_19_005", "XU_19_006", "XU_32_001"};
constexpr float scNoticeWidth = 0.7f;
const ClControllerStringMap_WII sControllerStringMap;

// The first phase that ends after the timer: a phase change sets the timer to
// the new phase's start, which is the previous phase's end, and must find the
// new phase there even in a frame of no time.
int findCurrentPhase()
{
    for (int i = 0; i < P::scPhaseCount; ++i)
    {
        // The comparison is strict: at 0.5 s the fade-in, which ends at 0.5, is over and phase 1
        // is found. startTime adds the same durations in the same order, so a phase's end and the
        // next one's start come out equal.
        if (P::startTime(i) + sFlowControl[i].mDuration > smTimer)
        {
            return i;
        }
    }
    // A timer past the whole table stays on the last phase.
    return P::scPhaseCount - 1;
}

bool anyButtonPressed()
{
    InInputDeviceManager& devices = InInputDeviceManager::instance();
    for (unsigned int d = 0; d < devices.getInputDeviceCount(); ++d)
    {
        const InInputDevice* device = devices.getInputDevice(d);
        for (unsigned int b = 0; device && b < device->getButtonCount(); ++b)
        {
            const char* name = device->getButtonName(b);
            // The two home buttons do not count as a skip.
            if (device->getButtonPressed(b) && name && std::strcmp(name, "home") != 0 &&
                std::strcmp(name, "cl_home") != 0)
            {
                sbSkipRequested = true;
            }
        }
    }
    // The request is remembered across frames, so a press at 0.8 s takes effect at 1.5 s even if
    // the button has been released by then.
    return smTimer >= scFirstSkipSec && sbSkipRequested;
}

int skip()
{
    // Cleared before the phase is examined, so a press that arrives where skipping is not allowed
    // is dropped and not saved for a later phase.
    sbSkipRequested = false;
    if (smLastPhase < 0 || !sFlowControl[smLastPhase].mbAllowSkip)
    {
        return findCurrentPhase();
    }
    // Looks forward from the running phase to the nearest one marked as a stop. The caller then
    // sets the timer to its start, which jumps over everything between.
    for (int i = smLastPhase; i < P::scPhaseCount; ++i)
    {
        if (sFlowControl[i].mbSkipStop)
        {
            return i;
        }
    }
    return findCurrentPhase();
}

bool isWristStrap()
{
    // Goes by the displayed phase, not the running one, so the fades into and out of a strap
    // picture count as strap too.
    const int type = smDisplayPhase >= 0 ? sFlowControl[smDisplayPhase].mType : -1;
    return type == P::PHASE_STRAP_A || type == P::PHASE_STRAP_B;
}

ClTextureAsset* findTexture(const char* name)
{
    // Gives null both when the asset is missing and when it is not a texture.
    return dynamic_cast<ClTextureAsset*>(QzAssetRepository::getAsset(QzMakeSymbol(name)));
}

void fullScreenBox(uint8_t grey, float alpha)
{
    // Held to 0 to 1 first, since converting a float outside the byte's range is undefined.
    const float clamped = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    const ClColor colour{{grey, grey, grey, static_cast<uint8_t>(255.0f * clamped)}};
    ClDraw2D::boxNoSafe(0, 0, ClDisplay::smWidthInt, ClDisplay::smHeightInt, colour);
}

// The strap picture over the whole screen; a missing picture is a white box.
void drawStrap(ClTextureAsset* texture)
{
    int width = 0;
    int height = 0;
    ClImageWii* image = texture ? texture->getImage() : nullptr;
    // A texture that cannot tell its size is treated like a missing one, because the sprite needs
    // the size for its lower right corner.
    if (!image || !texture->getSize(width, height))
    {
        fullScreenBox(255, 1.0f);
        return;
    }
    const ClColor white{{255, 255, 255, 255}};
    const float w = static_cast<float>(ClDisplay::smWidthInt);
    const float h = static_cast<float>(ClDisplay::smHeightInt);
    ClDraw2D::texturedSprite(image, {0.0f, 0.0f, 0.0f, 0.0f, white},
                             {w, h, static_cast<float>(width), static_cast<float>(height), white}, nullptr);
}

void draw()
{
    ClDisplay::begin();
    ClDisplay::flip();
    ClDisplay::clearScreen(0, 0, 0, 0xffffff, 0);
    const int displayType = smDisplayPhase >= 0 ? sFlowControl[smDisplayPhase].mType : -1;
    if (displayType == P::PHASE_STRAP_A || displayType == P::PHASE_STRAP_B)
    {
        drawStrap(sapTexture[displayType == P::PHASE_STRAP_A ? 0 : 1]);
    }
    else if (displayType == P::PHASE_NOTICE_1 || displayType == P::PHASE_NOTICE_2 || displayType == P::PHASE_NOTICE_3)
    {
        const int notice = displayType == P::PHASE_NOTICE_1 ? 0 : (displayType == P::PHASE_NOTICE_2 ? 1 : 2);
        if (sapText[notice])
        {
            sapText[notice]->draw();
        }
    }
    // smLastPhase is a valid index here: tick draws only on STEP_DRAW, and advance returns that
    // only when the phase equals smLastPhase.
    const Phase& phase = sFlowControl[smLastPhase];
    // The share of the phase that has passed. The fade-out that starts at 20.5 s and lasts 0.5 s
    // is at 0.5 when the timer reads 20.75, so the black box is half opaque.
    const float elapsed = (smTimer - P::startTime(smLastPhase)) / phase.mDuration;
    if (phase.mType == P::PHASE_FADE_IN)
    {
        fullScreenBox(0, 1.0f - elapsed);
    }
    else if (phase.mType == P::PHASE_FADE_OUT)
    {
        fullScreenBox(0, elapsed);
    }
    ClDisplay::end();
}
// A notice centred on the screen, its height taken from its lines.
ClTextWidget* createNotice(const ClTextStyle* style, const char* id)
{
    ClWidget* element = ClGameHudElementFactory::instance().createTextWidget();
    ClTextWidget* text = element ? ClTextWidget::findInstance(element) : nullptr;
    ClParentAnchor* anchor = ClGameHudAnchorFactory::instance().createParentAnchor(0.5f, 0.5f, 0.5f, 0.5f);
    // A notice needs both the widget and its anchor. The null returned otherwise is kept in
    // sapText, and draw leaves that notice out.
    if (!text || !anchor)
    {
        ClDevConsole::printf("ClGameModePlatformInit: {rERROR}: no memory for the notice {g%s}\n", id);
        return nullptr;
    }
    // A missing text only gives a warning; the widget is still built with whatever the registry
    // returns.
    if (!QzStringRegistry::contains(QzMakeSymbol(id)))
    {
        ClDevConsole::printf("ClGameModePlatformInit: {yWARNING}: no text {g%s} in the string tables\n", id);
    }
    text->setStyle(style);
    text->setString(QzStringRegistry::get(QzMakeSymbol(id)));
    text->setAnchor(anchor);
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
    text->setWidth(scNoticeWidth);
    return text;
}
} // namespace

void ClGameModePlatformInit::getDependencies(const eMode*& modes, unsigned int& count)
{
    // Must make the same choice as the end of exit, so that the mode declared here is the one that
    // follows.
    modes = shouldUseBoot() ? scaBoot : scaProfileCheck;
    count = 1;
}

const ClGameModePlatformInit::phase_type& ClGameModePlatformInit::getPhase(int index)
{
    // An index outside the table is moved to the nearest end, so the reference is valid for any
    // value.
    return sFlowControl[index < 0 ? 0 : (index >= scPhaseCount ? scPhaseCount - 1 : index)];
}

float ClGameModePlatformInit::startTime(int index)
{
    // Sums the durations before the index: phase 2 starts at 0.5 + 5 = 5.5 s. An index of zero or
    // less gives 0, and one past the table gives the full 52 s.
    float time = 0.0f;
    for (int i = 0; i < index && i < scPhaseCount; ++i)
    {
        time += sFlowControl[i].mDuration;
    }
    return time;
}

float ClGameModePlatformInit::getTimer()
{
    return smTimer;
}

int ClGameModePlatformInit::getLastPhase()
{
    return smLastPhase;
}

int ClGameModePlatformInit::getDisplayPhase()
{
    return smDisplayPhase;
}

const char* ClGameModePlatformInit::getLanguageCode()
{
    return getLanguageCode(SCGetLanguage());
}

const char* ClGameModePlatformInit::getLanguageCode(uint8_t language)
{
    // The table has ten entries, so any higher code falls back to the first.
    return scLangText[language < 10 ? language : 0];
}

void ClGameModePlatformInit::enter()
{
    resetSequence();
    char consoleAssets[64];
    std::snprintf(consoleAssets, sizeof(consoleAssets), "ConsoleAssets_%s", getLanguageCode());
    if (!QzAssetRepository::loadWad(consoleAssets))
    {
        // The loading screen then draws without its pictures.
        ClDevConsole::printf("ClGameModePlatformInit: {rERROR}: the wad {g%s} did not load\n", consoleAssets);
    }
    // Marked between the two wads on purpose of order: ConsoleAssets lies below frame 0 and
    // survives the rollback in exit, while the strap wad and the notices lie above it and go.
    ClMemory::setFrame(0);
    ClMemory::setFrame(1);
    // For language code 2 on a console not set to 4:3 this gives "STRAP_DE_WIDE".
    std::snprintf(spWadName, sizeof(spWadName), "STRAP_%s%s", getLanguageCode(),
                  SCGetAspectRatio() != SC_ASPECT_RATIO_4x3 ? "_WIDE" : "");
    sbWadLoaded = QzAssetRepository::loadWad(spWadName);
    // Without the wad both textures stay null, and the strap phases show white boxes for their
    // usual time.
    sapTexture[0] = sbWadLoaded ? findTexture("STRAP_A") : nullptr;
    sapTexture[1] = sbWadLoaded ? findTexture("STRAP_B") : nullptr;
    if (!sbWadLoaded)
    {
        ClDevConsole::printf("ClGameModePlatformInit: {rERROR}: the wad {g%s} did not load\n", spWadName);
    }
    ClConsole::disable();
    const ClTextStyle* style = QzTextStyleManagement::getByName("default");
    if (!style)
    {
        ClDevConsole::printf(
            "ClGameModePlatformInit: {yWARNING}: no text style {gdefault}: the notices use the plain style\n");
    }
    for (int i = 0; i < 3; ++i)
    {
        sapText[i] = createNotice(style, scaNoticeIds[i]);
    }
    // The map has static storage, so it outlives this mode.
    QzStringRegistry::setStringMap(&sControllerStringMap);
}

void ClGameModePlatformInit::resetSequence()
{
    smTimer = 0.0f;
    smLastPhase = -1;
    smDisplayPhase = -1;
    sbSkipRequested = false;
}

ClGameModePlatformInit::eStep ClGameModePlatformInit::advance(float dt)
{
    smTimer += dt;
    const int phase = anyButtonPressed() ? skip() : findCurrentPhase();
    if (phase == smLastPhase)
    {
        return STEP_DRAW;
    }
    // The timer snaps to the phase's start, so a late frame takes no time from the new phase: 0.52
    // s finds phase 1 and becomes 0.5. A skip moves the timer forward in the same way.
    smTimer = startTime(phase);
    const int type = sFlowControl[phase].mType;
    if (type == PHASE_END)
    {
        // Returns before smLastPhase is set, so the end phase does not become the running one and
        // is not drawn.
        return STEP_END;
    }
    if (type == PHASE_FADE_IN)
    {
        // The picture to come is already displayed under the fade. A fade-out changes nothing
        // here, so the old picture stays until the screen is black.
        smDisplayPhase = phase + 1;
    }
    else if (type != PHASE_FADE_OUT)
    {
        smDisplayPhase = phase;
    }
    smLastPhase = phase;
    // The HOME menu and its ban icon would cover the strap pictures.
    ClPlatform_WII::setHBMEnabled(!isWristStrap());
    ClPlatform_WII::setBanIconEnabled(!isWristStrap());
    return STEP_CHANGED;
}

bool ClGameModePlatformInit::tick()
{
    const float dt = ClClock::getMissionDeltaSec();
    if (ClEngine::smpEngine)
    {
        ClEngine::smpEngine->tick(dt);
    }
    const eStep step = advance(dt);
    // The frame in which a phase changes draws nothing; the new phase first appears in the next
    // tick.
    if (step == STEP_DRAW)
    {
        draw();
    }
    return step == STEP_END;
}

void ClGameModePlatformInit::exit()
{
    // Switched on again whatever phase the mode ends in, so later modes do not inherit the strap's
    // setting.
    ClPlatform_WII::setHBMEnabled(true);
    ClPlatform_WII::setBanIconEnabled(true);
    // Textures and notices lie in memory that the unload and the rollback below give back, so no
    // pointer to them may remain.
    sapTexture[0] = nullptr;
    sapTexture[1] = nullptr;
    for (ClTextWidget*& text : sapText)
    {
        text = nullptr;
    }
    // Also when it failed: a wad whose assets failed keeps its slot, and its
    // memory goes back here.
    QzAssetRepository::unloadWad(spWadName);
    sbWadLoaded = false;
    // Comes after the unload, so the repository has let go of the wad before its memory is
    // reclaimed.
    ClMemory::rollbackFrame(0);
    ClMemory::fillFreeMemory();
    ClConsole::enable(1);
    setNextMode(shouldUseBoot() ? BOOT : PROFILE_CHECK);
}
