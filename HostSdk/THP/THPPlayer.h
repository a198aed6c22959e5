#pragma once
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMutex.h"

#include <cstdint>

// The movie player: one movie at a time, read from the disc in the project's
// own layout (docs/movie-format.md), its pictures motion JPEG decoded on the
// player's own thread, its audio track played in the mixer. A picture drawn
// over a viewport that covers the frame is copied to the screen as decoded;
// over any other it is drawn from RGBA8 texels written into the caller's
// buffer for it. The shown frame follows the time since play began
// (the OS time base, so console time in tests): frame = elapsed x rate. The
// thread decodes the next frames ahead; a frame not ready when drawn is waited
// for, so the picture shown at a time is always the same.

constexpr int32_t THP_PLAYER_STOP = 0;
constexpr int32_t THP_PLAYER_PREPARE = 1;
constexpr int32_t THP_PLAYER_PLAY = 2;
constexpr int32_t THP_PLAYER_PLAYED = 3;
constexpr int32_t THP_PLAYER_ERROR = 5;

constexpr uint32_t THP_MAX_AUDIO_TRACKS = 8;

struct THPAudioInfo
{
    uint32_t mSndChannels;   // 1: each track is mono
    uint32_t mSndFrequency;  // samples a second
    uint32_t mSndNumSamples; // of one track, over the whole movie
    uint32_t mSndNumTracks;
};

struct THPVideoInfo
{
    uint32_t mXSize;
    uint32_t mYSize;
};

// Once a program; true when the player is ready (again true once done).
bool THPPlayerInit();
// Stops, closes and lets the thread go; Init starts it again.
void THPPlayerQuit();
// Opens a movie file by its disc path and checks its header; false with a log
// line for a file that cannot be read or whose header does not hold.
bool THPPlayerOpen(const char* path, bool onMemory);
bool THPPlayerClose();
// What the open movie's work takes from the caller's buffer; 0 with none open.
uint32_t THPPlayerCalcNeedMemory();
// The caller's buffer, at least THPPlayerCalcNeedMemory bytes, in console
// memory (the pictures are textures in it). Kept until the movie closes.
bool THPPlayerSetBuffer(uint8_t* buffer);
// Reads the frame table (every record checked against the file) and readies
// `frame` to be shown first; `track` is the audio track (past the file's
// tracks: no sound). False with a log line when the file does not hold.
bool THPPlayerPrepare(int32_t frame, bool loop, int32_t track);
bool THPPlayerPlay();
void THPPlayerStop();

bool THPPlayerGetAudioInfo(THPAudioInfo* info);
bool THPPlayerGetVideoInfo(THPVideoInfo* info);
float THPPlayerGetFrameRate();
uint32_t THPPlayerGetTotalFrame();
// The frame that the time since play began shows (the last one once played
// to the end); -1 when none is playing.
int32_t THPPlayerGetFrame();
int32_t THPPlayerGetState();
// 0 to 127, reached over `time` milliseconds (0: at once).
bool THPPlayerSetVolume(int32_t volume, int32_t time);
int32_t THPPlayerGetVolume();
// The current picture into a rectangle of the render mode's frame, in pixels
// from the top left, filtered when scaled. Nothing without a decoded picture.
// Sets the graphics state it needs (projection, one textured stage, no
// blending).
void THPPlayerDrawCurrentFrame(const GXRenderModeObj* mode, uint32_t x, uint32_t y, uint32_t width,
                               uint32_t height);
// Called when the display has shown a frame: the pictures it no longer
// shows go back to the decoder.
void THPPlayerDrawDone();

// ---- Host ----

// Where the player's log lines go (each ends in a newline); null: standard error.
void THPHostSetLog(void (*log)(const char* line));

// The mutex the decoder holds while it decodes (the machine's locked-cache
// mutex); null for none.
void THPHostSetDecodeMutex(OSMutex* mutex);
// What a draw does first: the picture for the time made the shown one (decoded
// and waited for when needed). False with no picture to show.
bool THPHostShowFrame();
// Frames decoded since THPPlayerInit, for tests.
uint32_t THPHostGetDecodeCount();
// Waits until the player's thread has read ahead all it may, for tests.
void THPHostWaitIdle();
// Decodes one JPEG picture of `width` x `height` into RGBA8 texels (the GX
// tiled layout, GXGetTexBufferSize bytes) at `texels`; false when the data is
// not such a picture. The player's decode, for benchmarks and tests.
bool THPHostDecodePicture(const uint8_t* jpeg, uint32_t size, uint32_t width, uint32_t height, uint8_t* texels);
// Test hook: back to the state before THPPlayerInit.
void THPHostReset();
