#pragma once
#include "HostSdk/AX/AX.h"

// The mixer's channel settings over AX voices: levels in tenths of a dB
// (-904 is silence, 0 unity, up to +60), pan and surround pan 0..127 with 64
// in the middle. Changes take effect at MIXUpdateSettings, which the frame
// callback calls at a frame boundary. Surround modes fold to stereo here
// (the surround pan is kept, not heard); mono sends the same signal to both
// sides.
constexpr uint32_t MIX_SOUND_MODE_MONO = 0;
constexpr uint32_t MIX_SOUND_MODE_STEREO = 1;
constexpr uint32_t MIX_SOUND_MODE_SURROUND = 2;
constexpr uint32_t MIX_SOUND_MODE_DPL2 = 3;

constexpr int MIX_VOLUME_MIN = -904;

void MIXInit();
void MIXQuit();
void MIXSetSoundMode(uint32_t mode);
uint32_t MIXGetSoundMode();

void MIXInitChannel(AXVPB* vpb, uint32_t mode, int input, int auxA, int auxB, int auxC, int pan, int span, int fader);
void MIXReleaseChannel(AXVPB* vpb);
void MIXSetInput(AXVPB* vpb, int dB);
void MIXSetAuxA(AXVPB* vpb, int dB);
void MIXSetAuxB(AXVPB* vpb, int dB);
void MIXSetAuxC(AXVPB* vpb, int dB);
void MIXSetPan(AXVPB* vpb, int pan);
void MIXSetSPan(AXVPB* vpb, int span);
void MIXSetFader(AXVPB* vpb, int dB);
// Each controller's speaker fader and auxiliary level.
void MIXRmtSetVolumes(AXVPB* vpb, int mode, int fader0, int aux0, int fader1, int aux1, int fader2, int aux2,
                      int fader3, int aux3);
void MIXUpdateSettings();

// Host: a channel's settings as last set (false for a voice with no channel).
struct MIXHostChannel
{
    int mInput, mAuxA, mAuxB, mAuxC, mPan, mSPan, mFader;
    int maRemoteFader[AX_REMOTE_COUNT];
};
bool MIXHostGetChannel(const AXVPB* vpb, MIXHostChannel& channel);
// Linear gain of a level in tenths of a dB.
float MIXHostGain(int dB);
