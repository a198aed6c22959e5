/*
 * Plays a playlist through audio player 0 and draws two slots, each with a title line and a time
 * bar. All state sits in one static block: initialize clears it and registers the change callback,
 * enter fills it from development variables and loads the playlist, and tick refreshes the active
 * slot's times before drawing. The callback switches slots when the playing entry changes, so
 * initialize has to run before enter.
 */
#include "Tarvo/Mode/ClGameModeAudioViewer.h"

#include <new>

#include "QzEngine/Assets/ClPlaylistAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"
#include "Tarvo/Mode/QzLoadFile.h"

namespace
{
ClAudioViewerData sData;

constexpr int scLeft = 128;
constexpr int scTop = 128;
constexpr int scBarHeight = 8;
constexpr int scSlotStep = 48;
const ClColor scActiveColor{{{32, 128, 32, 255}}};
const ClColor scInactiveColor{{{64, 64, 64, 255}}};
const ClColor scElapsedColor{{{255, 255, 255, 255}}};
const ClColor scSeekColor{{{255, 0, 0, 255}}};

const int* integerKey(const char* name)
{
    return static_cast<const int*>(ClDevConfiguration::get(name));
}

// Both slots look up their title by index, but the segment title belongs to what the player is
// playing now, so the inactive slot shows a placeholder instead.
void drawSlot(int slot, int y)
{
    const ClPlaylistData& data = sData.maPlaylist[slot];
    const bool active = slot == sData.mActivePlaylist;
    const char* title = ClAudio::playlistGetTitle(0, data.mIndex);
    const char* segment = active ? ClAudio::playlistGetSegmentTitle(0) : "*NO SEGMENT*";
    ClDevFont::printf(scLeft, y, "Playlist: {g%s} {g(%s)} Playback=%.2fs Seek=%.2fs", title ? title : "",
                      segment ? segment : "", double(data.mTimeElapsed), double(data.mSeekToTime));
    const int barY = y + ClDevFont::getHeight() + 2;
    // The bar takes half the display width less a margin on both sides: a half width of 640 gives
    // 640 - 256 = 384. A half width of 256 or less leaves no room, and only the text is drawn.
    const int width = ClDisplay::smHalfWidthInt - 2 * scLeft;
    if (width <= 0)
    {
        return;
    }
    ClDraw2D::box(scLeft, barY, width, scBarHeight, active ? scActiveColor : scInactiveColor);
    // An unknown total of 0 becomes 1 second, which avoids a division by zero in the marker.
    const float total = data.mTotalTime > 0.0f ? data.mTotalTime : 1.0f;
    auto marker = [&](float seconds, const ClColor& colour)
    {
        float fraction = seconds / total;
        // Clamping keeps the marker on the bar. With a total of 120 s and a width of 384, 30 s
        // gives 0.25 and x = 128 + 96 = 224, while 200 s lands on the right end.
        fraction = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
        const int x = scLeft + int(fraction * float(width));
        ClDraw2D::line(x, barY - 2, x, barY + scBarHeight + 2, colour);
    };
    marker(data.mTimeElapsed, scElapsedColor);
    marker(data.mSeekToTime, scSeekColor);
}
} // namespace

const ClAudioViewerData& ClGameModeAudioViewer::getData()
{
    return sData;
}

void ClGameModeAudioViewer::onPlaylistChange(int, int index, void*)
{
    // The exclusive-or turns 0 into 1 and 1 into 0. Only the newly active slot takes the new
    // index; the other keeps its old one.
    sData.mActivePlaylist ^= 1;
    sData.maPlaylist[sData.mActivePlaylist].mIndex = index;
}

void ClGameModeAudioViewer::initialize()
{
    // Clearing the block also nulls the asset pointer, so the next loadPlaylist allocates the
    // asset afresh.
    sData = ClAudioViewerData{};
    sData.mpPlaylistBuf = static_cast<char*>(ClMemory::permanentAllocate(ClAudioViewerData::scPlaylistBufferSize, 16));
    // Starting at 1 means that the first change callback makes slot 0 active.
    sData.mActivePlaylist = 1;
    sData.maPlaylist[0].mIndex = 0;
    sData.maPlaylist[1].mIndex = 1;
    sData.mInstantChangeTime = 2000;
    sData.mInstantChangeVolume = -46.0f;
    ClAudio::registerPlaylistChangeCb(0, onPlaylistChange, nullptr);
}

bool ClGameModeAudioViewer::loadPlaylist(const char* name)
{
    char path[256];
    QzSnprintf(path, sizeof(path), "ww\\audio\\%s.ply", name);
    // The loader gets the address of a local copy, so the stored buffer pointer stays as it was
    // whatever the loader does to its argument.
    char* buffer = sData.mpPlaylistBuf;
    if (!buffer || QzLoadFile(path, &buffer, int(ClAudioViewerData::scPlaylistBufferSize)) < 0)
    {
        ClDevConsole::printf("Unable to load playlist file %s\n", path);
        return false;
    }
    if (!sData.mpPlaylistAsset)
    {
        void* memory = ClMemory::allocate(sizeof(ClPlaylistAsset), 16);
        if (!memory)
        {
            ClDevConsole::printf("Unable to initialize playlist asset\n");
            return false;
        }
        sData.mpPlaylistAsset = new (memory) ClPlaylistAsset(buffer);
    }
    else
    {
        // A later load constructs the asset again in the memory already held, over the same file
        // buffer, so neither is allocated twice.
        new (sData.mpPlaylistAsset) ClPlaylistAsset(buffer);
    }
    if (!sData.mpPlaylistAsset->initialize(ClMemory::getAllocator()))
    {
        ClDevConsole::printf("Unable to initialize playlist asset\n");
        return false;
    }
    return ClAudio::loadPlaylist(0, sData.mpPlaylistAsset, sData.maPlaylist[0].mIndex);
}

void ClGameModeAudioViewer::enter()
{
    if (const int* time = integerKey("VIEWER_TIME"))
    {
        // The variable is in milliseconds and negative values count as 0: 2500 becomes 2.5 s, -10
        // becomes 0.
        sData.maPlaylist[0].mSeekToTime = float(*time < 0 ? 0 : *time) / 1000.0f;
    }
    if (const int* first = integerKey("VIEWER_FIRST"))
    {
        // This has to come before loadPlaylist, which passes slot 0's index to the audio player.
        sData.maPlaylist[0].mIndex = *first;
    }
    if (const int* next = integerKey("VIEWER_NEXT"))
    {
        sData.maPlaylist[1].mIndex = *next;
    }
    if (const char* name = static_cast<const char*>(ClDevConfiguration::get("VIEWER_PLAYLIST")))
    {
        loadPlaylist(name);
    }
    else
    {
        ClDevConsole::printf("Audio viewer: *** {rError:} Configuration variable {vVIEWER_PLAYLIST} not set ***\n");
    }
    ClEngine::smpEngine->initializeBeforeLoad(true);
    ClEngine::smpEngine->initializeAfterLoad(true, false);
    ClConsole::disable();
    // Stays on for as long as the mode runs; exit turns it off again.
    ClFile::enableLoadThrottle(true);
    ClClock::reset();
}

void ClGameModeAudioViewer::render()
{
    ClDisplay::clearScreen(uint8_t(sData.maClearColor[0]), uint8_t(sData.maClearColor[1]),
                           uint8_t(sData.maClearColor[2]), 0xffffff, 0);
    drawSlot(0, scTop);
    drawSlot(1, scTop + scSlotStep);
}

bool ClGameModeAudioViewer::tick()
{
    const bool own = beginViewerFrame();
    // File work is ticked even while the console has taken over the frame.
    ClFile::tick();
    int elapsed = 0, total = 0;
    ClAudio::playlistGetTime(0, elapsed, total);
    // The player reports milliseconds, and only the active slot is updated; the other keeps its
    // last times, which its bar goes on showing.
    ClPlaylistData& active = sData.maPlaylist[sData.mActivePlaylist];
    active.mTimeElapsed = float(elapsed) / 1000.0f;
    active.mTotalTime = float(total) / 1000.0f;
    if (own)
    {
        const float dt = ClClock::getPhysicalDeltaSec();
        ClTickManager::smManager.process(dt);
        ClParticleTickManager::process(dt);
        render();
    }
    endViewerFrame();
    return false;
}

void ClGameModeAudioViewer::exit()
{
    ClFile::enableLoadThrottle(false);
}
