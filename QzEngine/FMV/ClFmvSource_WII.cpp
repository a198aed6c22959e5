/*
 * Plays one movie at a time by driving the console's movie player and display settings together. A
 * load takes the frame hook and the 30 fps cap first, then opens, checks, buffers, prepares and
 * starts the movie; a failure at any step goes through unload, which gives both back. The player
 * itself is shared static state, started on first need and shut down by the destructor. Each tick
 * copies the player's frame number, from which the playback time is derived.
 */
#include "QzEngine/FMV/ClFmvSource_WII.h"

#include "HostSdk/THP/THPPlayer.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/File/ClFileNode.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMath/QzString.h"

#include <algorithm>
#include <cstdio>

bool ClFmvSource_WII::sbPlayerStarted = false;

namespace
{
void logPlayerLine(const char* line)
{
    ClDevConsole::printf("%s", line);
}

// The player's drawing was the last to set the graphics state; the HUD sets
// what it needs again.
void playerDrawDone()
{
    THPPlayerDrawDone();
}
} // namespace

ClFmvSource_WII::ClFmvSource_WII(unsigned char* buffer, unsigned int size)
    : mBufferSize(size), mpBuffer(buffer), mAudioTrack(InFmvSource::getLocalizedAudioTrack())
{
    ClPlatform_WII::addHBMValidator(mHBMValidator);
}

ClFmvSource_WII::~ClFmvSource_WII()
{
    // Must come before the player is shut down, since unload stops and closes the movie through
    // it.
    unload();
    if (sbPlayerStarted)
    {
        THPPlayerQuit();
        // Else every later load would take the player as running.
        sbPlayerStarted = false;
    }
    ClPlatform_WII::removeHBMValidator(mHBMValidator);
}

void ClFmvSource_WII::hostReset()
{
    THPHostReset();
    sbPlayerStarted = false;
    ClDisplay::smFmvCallback = nullptr;
}

bool ClFmvSource_WII::onValidate()
{
    return !mbLoaded;
}

void ClFmvSource_WII::preloadAssets()
{
    if (!sbPlayerStarted)
    {
        THPHostSetLog(logPlayerLine);
        THPHostSetDecodeMutex(&ClWii::sCacheMutex);
        // A failed start leaves the flag false, so the next load tries again.
        sbPlayerStarted = THPPlayerInit();
    }
}

bool ClFmvSource_WII::loadByName(const char* name)
{
    if (!name || !*name)
    {
        return false;
    }
    char file[scFilenameSize];
    std::snprintf(file, sizeof(file), "fmv/%s.thp", name);
    char resolved[scResolvedSize];
    if (!QzAssetRepository::resolveFilename(file, resolved, sizeof(resolved)))
    {
        ClDevConsole::printf("InFmvSource: {yWARNING}: no movie %s on the disc; not played\n", file);
        // A missing file still ends whatever movie was playing, and gives back its hook and cap.
        unload();
        return false;
    }
    if (!load(file))
    {
        ClDevConsole::printf("InFmvSource: {rERROR}: cannot play {g%s}\n", name);
        return false;
    }
    ClDevConsole::printf("InFmvSource: Playing {g%s}\n", name);
    return true;
}

bool ClFmvSource_WII::load(const char* path)
{
    if (mbLoaded)
    {
        unload();
    }
    mCurrentFrame = 0;
    ClDisplay::smFmvCallback = playerDrawDone;
    // Remembers the cap once per load. If the display was uncapped, false is kept here and unload
    // lifts the cap again; reading it a second time would find this source's own cap and make it
    // permanent.
    if (!mbCapTaken)
    {
        mbCapBefore = ClDisplay::isCappedTo30FPS();
        mbCapTaken = true;
    }
    ClDisplay::capTo30FPS(true);

    char resolved[scResolvedSize];
    char full[scResolvedSize + ClFileNode::scPathLength];
    bool ok = path && QzAssetRepository::resolveFilename(path, resolved, sizeof(resolved));
    if (ok)
    {
        std::snprintf(full, sizeof(full), "%s%s", ClFile::getRoot(), resolved);
        preloadAssets();
        ok = sbPlayerStarted && THPPlayerOpen(full, false);
    }
    // Read again for each load, so a language chosen after construction still counts.
    mAudioTrack = InFmvSource::getLocalizedAudioTrack();
    THPAudioInfo audio{};
    ok = ok && THPPlayerGetAudioInfo(&audio);
    // Tracks count from 0: with 2 tracks, 1 is kept and 2 falls back to 0. A movie with no sound
    // also ends up with 0.
    if (ok && audio.mSndNumTracks <= mAudioTrack)
    {
        mAudioTrack = 0;
    }
    if (ok && THPPlayerCalcNeedMemory() > mBufferSize)
    {
        ClDevConsole::printf("InFmvSource: {rERROR}: %s needs %u bytes, the buffer holds %u\n", path,
                             THPPlayerCalcNeedMemory(), mBufferSize);
        ok = false;
    }
    // The order matters, and each step runs only if those before it succeeded.
    ok = ok && THPPlayerSetBuffer(mpBuffer) && THPPlayerPrepare(0, mbLoop, int32_t(mAudioTrack)) && THPPlayerPlay();
    if (!ok)
    {
        // Runs even though nothing is marked as loaded, because the hook, the cap and perhaps an
        // open file are already held.
        unload();
        return false;
    }
    mbLoaded = true;
    QzStrcpy(maFilename, sizeof(maFilename), path);
    return true;
}

bool ClFmvSource_WII::unload()
{
    // Tests the player, not the loaded flag, so that a load that failed halfway is closed too.
    if (sbPlayerStarted)
    {
        THPPlayerStop();
        THPPlayerClose();
    }
    ClDisplay::smFmvCallback = nullptr;
    mbLoaded = false;
    maFilename[0] = '\0';
    // Only the cap this source set is lifted: a cap the level set stays.
    if (mbCapTaken)
    {
        ClDisplay::capTo30FPS(mbCapBefore);
        mbCapTaken = false;
    }
    return true;
}

void ClFmvSource_WII::resetPlayback()
{
    if (!mbLoaded)
    {
        return;
    }
    THPPlayerStop();
    // The track chosen at load, so a restart keeps the language.
    if (THPPlayerPrepare(0, mbLoop, int32_t(mAudioTrack)))
    {
        THPPlayerPlay();
    }
}

void ClFmvSource_WII::tick(float, float)
{
    const InHardwareConfiguration& hardware = InHardwareConfiguration::instance();
    // The player's volume runs from 0 to 127: master 0.5 and effects 0.5 give 31.75, cut to 31.
    const int32_t volume = int32_t(127.0f * hardware.getMasterVolume() * hardware.getSfxVolume());
    if (volume != THPPlayerGetVolume())
    {
        THPPlayerSetVolume(volume, 0);
    }
    const int32_t frame = mbLoaded ? THPPlayerGetFrame() : -1;
    // A negative frame, or no movie, counts as frame 0.
    mCurrentFrame = frame >= 0 ? uint32_t(frame) : 0;
}

float ClFmvSource_WII::getPlaybackTime() const
{
    const float rate = mbLoaded ? THPPlayerGetFrameRate() : 0.0f;
    // Frame 90 at 30 frames a second gives 3 seconds. The frame is the one stored by the last
    // tick, so the time moves only when tick runs. A zero rate gives 0 instead of a division by
    // zero.
    return rate != 0.0f ? float(mCurrentFrame) / rate : 0.0f;
}

float ClFmvSource_WII::getMovieDuration() const
{
    const float rate = mbLoaded ? THPPlayerGetFrameRate() : 0.0f;
    return rate != 0.0f ? float(THPPlayerGetTotalFrame()) / rate : 0.0f;
}

unsigned int ClFmvSource_WII::getMovieFrameCount() const
{
    return mbLoaded ? THPPlayerGetTotalFrame() : 0;
}

bool ClFmvSource_WII::getPlaybackFinished() const
{
    // Having no movie counts as finished, so a caller waiting for the end does not hang after a
    // failed load.
    if (!mbLoaded)
    {
        return true;
    }
    const int32_t state = THPPlayerGetState();
    return state == THP_PLAYER_STOP || state == THP_PLAYER_PLAYED || state == THP_PLAYER_ERROR;
}

float ClFmvSource_WII::getMovieWidth() const
{
    THPVideoInfo video{};
    return mbLoaded && THPPlayerGetVideoInfo(&video) ? float(video.mXSize) : 0.0f;
}

float ClFmvSource_WII::getMovieHeight() const
{
    THPVideoInfo video{};
    const float height = mbLoaded && THPPlayerGetVideoInfo(&video) ? float(video.mYSize) : 0.0f;
    const ClDisplay::EnAspectRatioMode mode = ClDisplay::smAspectRatioMode;
    const bool narrow = mode == ClDisplay::ASPECT_RATIO_4X3 || mode == ClDisplay::ASPECT_RATIO_CROPPED_16X9 ||
                        mode == ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9;
    // In these modes a picture 480 lines high reports 360.
    return narrow ? height * 0.75f : height;
}

void ClFmvSource_WII::draw(float x, float y, float width, float height, float alpha)
{
    if (mbLoaded && !getPlaybackFinished())
    {
        // Negative values are raised to 0 because converting them to unsigned is undefined. The
        // alpha is not passed on: it affects only the black box below.
        THPPlayerDrawCurrentFrame(&ClWii::smRenderMode, uint32_t(std::max(0.0f, x)), uint32_t(std::max(0.0f, y)),
                                  uint32_t(std::max(0.0f, width)), uint32_t(std::max(0.0f, height)));
        return;
    }
    ClColor black;
    black.maRgba[0] = black.maRgba[1] = black.maRgba[2] = 0;
    // Clamped before the cast so that an alpha outside 0 to 1 cannot leave the 8-bit range; 0.5
    // gives 127.
    black.maRgba[3] = uint8_t(std::clamp(255.0f * alpha, 0.0f, 255.0f));
    QzHudDisplay::drawBox(x, y, x + width, y + height, black, nullptr, QzHudDisplay::DRAW_MODE_TEXTURE);
}
