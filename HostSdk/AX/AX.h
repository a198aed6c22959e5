#pragma once
#include <cstdint>

// The DSP mixer, in software. 64 voices play ADPCM (or 16-bit PCM) from console
// memory through a 4-tap sample-rate converter into a stereo mix at 32 kHz,
// in frames of AX_FRAME_SAMPLES samples. The mix runs on its own thread (the
// DSP); the frame callback, the drop callback and the OS alarms run there too,
// with interrupts taken (OSDisableInterrupts on another thread waits for them,
// and they wait for it). Main-thread calls take effect at the next frame.
//
// Headless on console time, the mixer makes exactly the frames that console time
// has reached since AXInit, settled before the retrace wait that moved time
// returns. In real time it follows the host clock.

constexpr uint32_t AX_SAMPLE_RATE = 32000;
constexpr uint32_t AX_FRAME_SAMPLES = 160; // 5 ms
constexpr uint32_t AX_FRAMES_PER_SECOND = AX_SAMPLE_RATE / AX_FRAME_SAMPLES;
constexpr int AX_MAX_VOICES = 64;
constexpr uint32_t AX_PRIORITY_FREE = 0;
constexpr uint32_t AX_PRIORITY_MAX = 31;

constexpr uint16_t AX_PB_STATE_STOP = 0;
constexpr uint16_t AX_PB_STATE_RUN = 1;

// Voice types: a normal voice takes the loop context at its loop; a stream
// voice keeps its history across the loop (its data changes under it).
constexpr uint16_t AX_PB_TYPE_NORMAL = 0;
constexpr uint16_t AX_PB_TYPE_STREAM = 1;

constexpr uint16_t AX_PB_FORMAT_ADPCM = 0;
constexpr uint16_t AX_PB_FORMAT_PCM16 = 10;

constexpr uint32_t AX_SRC_TYPE_NONE = 0;
constexpr uint32_t AX_SRC_TYPE_4TAP = 1;

constexpr uint32_t AX_MODE_STEREO = 0;
constexpr uint32_t AX_MODE_SURROUND = 1;
constexpr uint32_t AX_MODE_DPL2 = 2;

constexpr int AX_REMOTE_COUNT = 4;
// Each controller's speaker mix runs at 6 kHz (40 samples every 6.667 ms).
constexpr uint32_t AX_REMOTE_SAMPLE_RATE = 6000;

// Where a voice reads: nibble addresses (2 x physical byte address; the
// physical address of console address A is A - 0x80000000). An ADPCM frame is
// 8 bytes, 16 nibbles: nibbles 0 and 1 hold its predictor/scale byte.
struct AXPBADDR
{
    uint16_t loopFlag;
    uint16_t format;
    uint32_t loopAddress;
    uint32_t endAddress; // the last nibble played
    uint32_t currentAddress;
};

struct AXPBADPCM
{
    int16_t a[8][2];
    uint16_t gain;
    uint16_t pred_scale;
    int16_t yn1;
    int16_t yn2;
};

struct AXPBADPCMLOOP
{
    uint16_t loop_pred_scale;
    int16_t loop_yn1;
    int16_t loop_yn2;
};

// The converter's step in 16.16 (0x10000 plays at 32 kHz) and its history.
struct AXPBSRC
{
    uint16_t ratioHi;
    uint16_t ratioLo;
    uint16_t currentAddressFrac;
    int16_t last_samples[4];
};

struct AXVPB;
typedef void (*AXVoiceCallback)(void* vpb);
typedef void (*AXUserCallback)();
typedef void (*AXExceedCallback)(unsigned long cycles);
// Aux bus callback: data points to three int32 buffers (left, right, surround)
// of AX_FRAME_SAMPLES each, changed in place.
typedef void (*AXAuxCallback)(void* data, void* context);

// A voice of the mixer. What the main thread sets lands in the frame being
// prepared; state and current address read back as the last frame left them.
struct AXVPB
{
    uint32_t index;
    uint32_t priority; // AX_PRIORITY_FREE when not acquired
    void* userContext;
};

void AXInit();
void AXQuit();

// Called on the mixer thread at the start of every frame, before it mixes.
AXUserCallback AXRegisterCallback(AXUserCallback callback);
AXExceedCallback AXRegisterExceedCallback(AXExceedCallback callback);
void AXRegisterAuxACallback(AXAuxCallback callback, void* context);
void AXGetAuxACallback(AXAuxCallback* callback, void** context);

// A free voice at this priority (1 to 31); when none is free, the least
// important voice below this priority is taken from its owner (its callback
// runs with it) and given out. Null when none can be had.
AXVPB* AXAcquireVoice(uint32_t priority, AXVoiceCallback callback, void* userContext);
void AXFreeVoice(AXVPB* vpb);
void AXSetVoicePriority(AXVPB* vpb, uint32_t priority);

void AXSetVoiceState(AXVPB* vpb, uint16_t state);
uint16_t AXGetVoiceState(const AXVPB* vpb);
void AXSetVoiceType(AXVPB* vpb, uint16_t type);
// Refused (the voice will not run) when the region between the addresses does
// not lie in console memory.
void AXSetVoiceAddr(AXVPB* vpb, const AXPBADDR* addr);
void AXSetVoiceLoop(AXVPB* vpb, uint16_t loopFlag);
void AXSetVoiceLoopAddr(AXVPB* vpb, uint32_t address);
void AXSetVoiceEndAddr(AXVPB* vpb, uint32_t address);
uint32_t AXGetVoiceCurrentAddr(const AXVPB* vpb);
void AXSetVoiceAdpcm(AXVPB* vpb, const AXPBADPCM* adpcm);
void AXSetVoiceAdpcmLoop(AXVPB* vpb, const AXPBADPCMLOOP* loop);
void AXSetVoiceSrcType(AXVPB* vpb, uint32_t type);
void AXSetVoiceSrc(AXVPB* vpb, const AXPBSRC* src);
void AXSetVoiceSrcRatio(AXVPB* vpb, float ratio);
// Remote speakers: whether the voice feeds them, and its gain into each (the
// main and auxiliary send of each controller; 0x8000 is unity).
void AXSetVoiceRmtOn(AXVPB* vpb, uint16_t on);
void AXSetVoiceRmtMix(AXVPB* vpb, const uint16_t gains[2 * AX_REMOTE_COUNT]);

// 0x8000 is unity.
void AXSetMasterVolume(uint16_t volume);
uint16_t AXGetMasterVolume();
void AXSetMode(uint32_t mode);
uint32_t AXGetMode();

// The speaker mix of a controller: up to `count` samples (6 kHz) from the read
// point, without moving it; the count copied.
uint32_t AXRmtGetSamples(int32_t chan, int16_t* buffer, uint32_t count);
void AXRmtAdvancePtr(uint32_t count);

// ---- Host ----

// The mix's channel gains of a voice, linear (MIX sets them at its update).
struct AXHostVoiceGains
{
    float mLeft, mRight;
    float mAuxLeft, mAuxRight;
    float maRemote[AX_REMOTE_COUNT];
};
void AXHostSetVoiceGains(AXVPB* vpb, const AXHostVoiceGains& gains);
AXVPB* AXHostGetVoice(int index);

// Tests: with offline on (before AXInit) no thread starts and frames are made
// only by AXHostStepFrames, on the caller's thread.
void AXHostSetOffline(bool offline);
void AXHostStepFrames(uint32_t frames);
// The portable mixer in place of the vector one (they give the same bytes).
void AXHostSetPortableMixer(bool portable);
// Frames mixed since AXInit.
uint64_t AXHostGetFrameCount();
// The most voices that played in one frame since AXInit.
int AXHostGetMostVoices();
// Console time reached: make every frame up to it and wait for them (the
// retrace wait calls this). Nothing offline or before AXInit.
void AXHostSettle();

// The mix as 16-bit stereo pairs, kept from now on (bounded at one minute);
// reading takes from the front.
void AXHostCaptureOutput(bool capture);
uint32_t AXHostReadOutput(int16_t* pairs, uint32_t maxPairs);

// The mixer takes this voice away from its owner (the drop callback runs).
void AXHostDropVoice(AXVPB* vpb);

// Test hook: back to the state before AXInit (stops the thread).
void AXHostReset();
bool AXHostIsQuit();

// A record of the calls that set voices up and change them, one line each in
// the form "<call> <voice> <values...>" (MIX and AX alike), for tests.
void AXHostRecordCalls(bool record);
void AXHostRecordCall(const char* format, ...) __attribute__((format(printf, 1, 2)));
int AXHostGetCallCount();
// Empty past the end.
const char* AXHostGetCall(int index);
void AXHostClearCalls();

// Output beyond the capture: a 16-bit stereo 32 kHz WAV file (its sizes right
// after each flush, which follows every catch-up of the mixer), and the host's
// sound device through SDL2 (its audio stream converts to the device's rate).
// Both are kept until AXHostCloseOutput.
bool AXHostOpenOutputFile(const char* path);
// The device's rate on success.
bool AXHostOpenDevice(int* deviceRate);
// Pairs written to the file so far; false when it could not be written.
bool AXHostCloseOutput(uint64_t* pairsWritten);
