/*
 * Turns mixer settings held per voice into linear gains for the AX voices. The setters clamp a
 * value, store it in the voice's channel and mark the channel dirty; no gain reaches the voice
 * until MIXUpdateSettings runs. That call computes gains for the active channels that are dirty,
 * or for all active ones after a sound mode change. MIXReleaseChannel is the exception and
 * silences its voice at once. The public calls that touch the shared state do so under the host
 * interrupt lock, which is recursive.
 */
#include "HostSdk/AX/MIX.h"

#include "HostSdk/OS/OSInterrupt.h"

#include <cmath>

namespace
{
// A setter can mark a channel dirty while it is inactive; the update skips it until MIXInitChannel
// makes it active.
struct ClChannel
{
    bool mbActive;
    bool mbDirty;
    MIXHostChannel mSettings;
};

struct ClMix
{
    ClChannel maChannels[AX_MAX_VOICES];
    uint32_t mSoundMode = MIX_SOUND_MODE_STEREO;
    bool mbModeChanged = false;
};

ClMix& mix()
{
    static ClMix sMix;
    return sMix;
}

using ClInterruptLock = std::lock_guard<std::recursive_mutex>;

int clampLevel(int dB)
{
    return dB < MIX_VOLUME_MIN ? MIX_VOLUME_MIN : dB > 60 ? 60 : dB;
}

int clampPan(int pan)
{
    return pan < 0 ? 0 : pan > 127 ? 127 : pan;
}

// Gives null for a null voice, an index out of range, or a block that is not the very one AX holds
// at that index, such as a copy.
ClChannel* channelOf(const AXVPB* vpb)
{
    if (!vpb || vpb->index >= uint32_t(AX_MAX_VOICES) || AXHostGetVoice(int(vpb->index)) != vpb)
    {
        return nullptr;
    }
    // Settings sent before the channel is set up are kept until MIXInitChannel.
    return &mix().maChannels[vpb->index];
}

// Shared body of the setters. The lock covers both lookup and write, so an update cannot run
// between them. `set` does its own clamping, while the recorded call shows the value as the caller
// gave it. An unknown voice changes and records nothing.
template <typename F> void change(AXVPB* vpb, const char* name, int value, F set)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClChannel* channel = channelOf(vpb))
    {
        set(channel->mSettings);
        channel->mbDirty = true;
        AXHostRecordCall("%s %u %d", name, vpb->index, value);
    }
}

// Constant power: the middle (64) is -3 dB on each side.
void panGains(int pan, float& left, float& right)
{
    // Maps 0..127 onto a quarter circle: 0 gives left 1 and right 0, 127 the reverse, and 64 gives
    // about 0.703 and 0.711. The squares of the two sides add up to 1 at every position.
    const float angle = float(clampPan(pan)) / 127.0f * 1.57079633f;
    left = std::cos(angle);
    right = std::sin(angle);
}

AXHostVoiceGains gainsOf(const MIXHostChannel& s, uint32_t mode)
{
    AXHostVoiceGains g{};
    float left, right;
    if (mode == MIX_SOUND_MODE_MONO)
    {
        // Mono ignores the pan and gives both sides -3 dB, so its total power matches a panned
        // voice.
        left = right = 0.70710678f;
    }
    else
    {
        panGains(s.mPan, left, right);
    }
    // Multiplying gains adds the decibels: input -60 and fader -60 give 0.501 * 0.501 = 0.251,
    // which is -12 dB. Either one at the minimum silences the result.
    const float level = MIXHostGain(s.mInput) * MIXHostGain(s.mFader);
    g.mLeft = level * left;
    g.mRight = level * right;
    // The auxiliary send follows the input level and pan, before the fader.
    const float aux = MIXHostGain(s.mInput) * MIXHostGain(s.mAuxA);
    g.mAuxLeft = aux * left;
    g.mAuxRight = aux * right;
    for (int c = 0; c < AX_REMOTE_COUNT; ++c)
    {
        // The remote sends use neither the pan nor the main fader.
        g.maRemote[c] = MIXHostGain(s.mInput) * MIXHostGain(s.maRemoteFader[c]);
    }
    return g;
}
} // namespace

float MIXHostGain(int dB)
{
    // Tenths of a dB over 200 is dB over 20, the exponent for amplitude: 60 gives about 2.0 and
    // -60 about 0.5. The minimum is forced to exactly 0, as the formula would still leave a faint
    // signal.
    return dB <= MIX_VOLUME_MIN ? 0.0f : std::pow(10.0f, float(dB) / 200.0f);
}

void MIXInit()
{
    ClInterruptLock lock(OSHostInterruptLock());
    for (ClChannel& channel : mix().maChannels)
    {
        channel = ClChannel{};
    }
    mix().mSoundMode = MIX_SOUND_MODE_STEREO;
}

void MIXQuit()
{
    MIXInit();
}

void MIXSetSoundMode(uint32_t mode)
{
    ClInterruptLock lock(OSHostInterruptLock());
    mix().mSoundMode = mode;
    // Gains depend on the mode, so the next update must recompute even the channels whose own
    // settings did not change.
    mix().mbModeChanged = true;
    AXHostRecordCall("MIXSetSoundMode %u", mode);
}

uint32_t MIXGetSoundMode()
{
    ClInterruptLock lock(OSHostInterruptLock());
    return mix().mSoundMode;
}

void MIXInitChannel(AXVPB* vpb, uint32_t, int input, int auxA, int auxB, int auxC, int pan, int span, int fader)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (!vpb || vpb->index >= uint32_t(AX_MAX_VOICES) || AXHostGetVoice(int(vpb->index)) != vpb)
    {
        return;
    }
    ClChannel& channel = mix().maChannels[vpb->index];
    channel.mbActive = true;
    channel.mbDirty = true;
    // Replaces whatever earlier setters stored, so settings meant to last must be sent after this
    // call.
    channel.mSettings = MIXHostChannel{clampLevel(input), clampLevel(auxA), clampLevel(auxB),  clampLevel(auxC),
                                       clampPan(pan),     clampPan(span),   clampLevel(fader), {}};
    // The empty initializer left the remote faders at 0, which is unity gain, so they are set to
    // silence explicitly.
    for (int& remote : channel.mSettings.maRemoteFader)
    {
        remote = MIX_VOLUME_MIN;
    }
    AXHostRecordCall("MIXInitChannel %u %d %d %d %d %d %d %d", vpb->index, input, auxA, auxB, auxC, pan, span, fader);
}

void MIXReleaseChannel(AXVPB* vpb)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ClChannel* channel = channelOf(vpb);
    if (channel && channel->mbActive)
    {
        // Clearing the flag first makes a second release do nothing. The gains are zeroed here
        // because MIXUpdateSettings skips inactive channels.
        channel->mbActive = false;
        AXHostSetVoiceGains(vpb, AXHostVoiceGains{});
        AXHostRecordCall("MIXReleaseChannel %u", vpb->index);
    }
}

void MIXSetInput(AXVPB* vpb, int dB)
{
    change(vpb, "MIXSetInput", dB, [dB](MIXHostChannel& s) { s.mInput = clampLevel(dB); });
}

void MIXSetAuxA(AXVPB* vpb, int dB)
{
    change(vpb, "MIXSetAuxA", dB, [dB](MIXHostChannel& s) { s.mAuxA = clampLevel(dB); });
}

void MIXSetAuxB(AXVPB* vpb, int dB)
{
    change(vpb, "MIXSetAuxB", dB, [dB](MIXHostChannel& s) { s.mAuxB = clampLevel(dB); });
}

void MIXSetAuxC(AXVPB* vpb, int dB)
{
    change(vpb, "MIXSetAuxC", dB, [dB](MIXHostChannel& s) { s.mAuxC = clampLevel(dB); });
}

void MIXSetPan(AXVPB* vpb, int pan)
{
    change(vpb, "MIXSetPan", pan, [pan](MIXHostChannel& s) { s.mPan = clampPan(pan); });
}

void MIXSetSPan(AXVPB* vpb, int span)
{
    change(vpb, "MIXSetSPan", span, [span](MIXHostChannel& s) { s.mSPan = clampPan(span); });
}

void MIXSetFader(AXVPB* vpb, int dB)
{
    change(vpb, "MIXSetFader", dB, [dB](MIXHostChannel& s) { s.mFader = clampLevel(dB); });
}

void MIXRmtSetVolumes(AXVPB* vpb, int, int fader0, int, int fader1, int, int fader2, int, int fader3, int)
{
    // The mode and the auxiliary levels are unused, and only the first fader appears in the
    // recorded call.
    change(vpb, "MIXRmtSetVolumes", fader0,
           [=](MIXHostChannel& s)
           {
               s.maRemoteFader[0] = clampLevel(fader0);
               s.maRemoteFader[1] = clampLevel(fader1);
               s.maRemoteFader[2] = clampLevel(fader2);
               s.maRemoteFader[3] = clampLevel(fader3);
           });
}

void MIXUpdateSettings()
{
    ClInterruptLock lock(OSHostInterruptLock());
    ClMix& m = mix();
    for (int i = 0; i < AX_MAX_VOICES; ++i)
    {
        ClChannel& channel = m.maChannels[i];
        if (channel.mbActive && (channel.mbDirty || m.mbModeChanged))
        {
            AXHostSetVoiceGains(AXHostGetVoice(i), gainsOf(channel.mSettings, m.mSoundMode));
            channel.mbDirty = false;
        }
    }
    // Cleared after the loop so that each active channel sees the mode change. Inactive ones miss
    // nothing, since MIXInitChannel marks them dirty.
    m.mbModeChanged = false;
}

bool MIXHostGetChannel(const AXVPB* vpb, MIXHostChannel& channel)
{
    ClInterruptLock lock(OSHostInterruptLock());
    const ClChannel* c = channelOf(vpb);
    // An inactive channel may still hold settings, but it is reported as no channel and the
    // caller's struct stays untouched.
    if (c && !c->mbActive)
    {
        c = nullptr;
    }
    if (c)
    {
        channel = c->mSettings;
    }
    return c != nullptr;
}
