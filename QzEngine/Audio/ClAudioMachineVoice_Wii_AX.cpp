/*
 * Plays one ADPCM wave or stream on one or two AX voices and follows its state from tick. setup
 * acquires the DSP voices, queueData reads the wave header and sets addresses, decoder and mix,
 * and keyOn asks for a start that tick carries out in a later mixer frame. For a stream, tick also
 * watches the play cursor cross the halves of the ring, which lowers the queued count so that
 * isQueueReady can ask for another block. The drop callback only sets flags; tick acts on them,
 * and free returns what the voice holds.
 */
#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"

#include <cmath>
#include <cstring>

#include "HostSdk/AX/MIX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudioMachineMaster.h"
#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"

namespace
{
constexpr int scRingSize = ClAudioMachineVoice::scStreamBufferSize;
constexpr int scStereoRing = scRingSize / 2;
constexpr int scMaxSampleRate = 8 * 32000; // the converter's top ratio

// The DSP addresses main memory physically.
uint32_t physicalOf(const void* p)
{
    return QzToAddress(p) - OS_MEM1_ADDRESS;
}

// Marks the owner of the lost DSP voice and leaves its pointers alone, since tick may be about to
// use them; tick clears them itself.
void dropCallback(void* vpb)
{
    OSWaitSemaphore(ClAudioMachineVoice::dropSemaphore());
    ClAudioArray<ClAudioMachineVoice_Wii_AX>& pool = ClAudioMachineVoice::pool();
    for (int i = 0; i < pool.getCount(); ++i)
    {
        pool.get(i)->markDropped(static_cast<const AXVPB*>(vpb));
    }
    OSSignalSemaphore(ClAudioMachineVoice::dropSemaphore());
}

// A pan that is not a number is the centre.
float clampUnit(float v)
{
    return v < -1.0f ? -1.0f : v > 1.0f ? 1.0f : v == v ? v : 0.0f;
}

int panValue(float v)
{
    // -1 gives 0, 0 gives 64 and 1 gives 127.5, cut to 127, so the result stays in 0..127 with 64
    // as the centre.
    return int(64.0f + 63.5f * clampUnit(v));
}
} // namespace

bool ClAudioMachineVoice_Wii_AX::setup(int channels, int sampleRate, int type, int blockSize, bool looping,
                                       bool positional)
{
    const int index = mPoolIndex;
    *this = ClAudioMachineVoice_Wii_AX();
    mPoolIndex = index;
    mChannels = channels == 2 ? 2 : 1;
    mSampleRate = sampleRate;
    mCurrentSampleRate = sampleRate;
    mType = type;
    mBlockSize = blockSize;
    mbLooping = looping;
    mbPositional = positional;
    mbIdle = true;
    if (type == ClAudioMachineVoice::TYPE_STREAM)
    {
        // A block holds its channels back to back, so a stereo block of 16384 bytes puts the
        // second half of each channel's ring at 8192. The first half starts at 0.
        maHalfStart[1] = mChannels == 2 ? blockSize / 2 : blockSize;
    }
    const uint32_t priority = type == ClAudioMachineVoice::TYPE_STREAM ? 31 : 15;
    mapDsp[0] = AXAcquireVoice(priority, dropCallback, this);
    if (mapDsp[0] && mChannels == 2)
    {
        mapDsp[1] = AXAcquireVoice(priority, dropCallback, this);
    }
    return mapDsp[0] && (mChannels == 1 || mapDsp[1]);
}

void ClAudioMachineVoice_Wii_AX::free()
{
    if (!ClAudioMachineVoice::pool().isLive(this))
    {
        return;
    }
    for (AXVPB*& vpb : mapDsp)
    {
        // A DSP voice that the mixer dropped has been nulled by tick, so only those still owned
        // are stopped and freed.
        if (vpb)
        {
            MIXReleaseChannel(vpb);
            AXSetVoiceState(vpb, AX_PB_STATE_STOP);
            AXFreeVoice(vpb);
            vpb = nullptr;
        }
    }
    if (mpStreamBuffer)
    {
        ClAudioMachineVoice::releaseStreamBuffer(mpStreamBuffer);
        mpStreamBuffer = nullptr;
    }
    ClAudioMachineVoice::pool().free(this);
}

void ClAudioMachineVoice_Wii_AX::stamp()
{
    mFrameStamp = ClAudioMachine_Wii_AX::getFrameCount();
}

void ClAudioMachineVoice_Wii_AX::keyOn()
{
    // Keyed on while paused, the voice is no longer idle but has no start pending; setPause(false)
    // then asks for it.
    mbIdle = false;
    if (!mbPaused)
    {
        mPlayState = PLAY_START;
        stamp();
    }
}

void ClAudioMachineVoice_Wii_AX::keyOff()
{
    if (!mbPaused)
    {
        mPlayState = PLAY_STOP;
        stamp();
    }
}

void ClAudioMachineVoice_Wii_AX::stop()
{
    // A paused voice never reads as idle: stopped, it would never free itself.
    mbPaused = false;
    // Unlike keyOff, this hands the voice back: tick frees it once it finds the DSP voice stopped.
    mFreeWhenStopped = 1;
    mPlayState = PLAY_STOP;
    stamp();
}

bool ClAudioMachineVoice_Wii_AX::isIdle()
{
    return mbIdle;
}

void ClAudioMachineVoice_Wii_AX::setPause(bool pause)
{
    mbPaused = pause;
    if (!mbIdle)
    {
        mPlayState = pause ? PLAY_STOP : PLAY_START;
        stamp();
    }
}

void ClAudioMachineVoice_Wii_AX::setMute(bool mute)
{
    if (!mapDsp[0])
    {
        return;
    }
    // Set before the loop because bufferSetVolume sends nothing while the flag is up; on unmute it
    // must be down for the stored volumes to go out.
    mbMuted = mute;
    for (int c = 0; c < mChannels; ++c)
    {
        if (mute && mapDsp[c])
        {
            MIXSetInput(mapDsp[c], scMinVolume);
        }
        else
        {
            bufferSetVolume(c, maVolume[c]);
        }
    }
}

void ClAudioMachineVoice_Wii_AX::setReverb(bool reverb)
{
    if (!mapDsp[0])
    {
        return;
    }
    for (AXVPB* vpb : mapDsp)
    {
        if (vpb)
        {
            // Levels are in tenths of a decibel: 0 is the full send and -904 is -90.4 dB. The flag
            // is kept below because initAdpcm sets the channel up from it.
            MIXSetAuxA(vpb, reverb ? 0 : scMinVolume);
        }
    }
    mbReverb = reverb;
    stamp();
}

void ClAudioMachineVoice_Wii_AX::setEnvelope(const ClAudioEnvelope*)
{
}

void ClAudioMachineVoice_Wii_AX::setRange(const ClVector2d&)
{
}

void ClAudioMachineVoice_Wii_AX::setPosition(const ClVector3d& position)
{
    if (!mbPositional || mChannels != 1 || !mapDsp[0])
    {
        return;
    }
    const ClVector3d d = position - ClAudioMachine_Wii_AX::getListenerPosition();
    const float dist = d.magnitude3d();
    // Up to 5 units away a sound stays centred, and from 50 units on it pans fully. At 27.5 the
    // weight is 0.5, so a source straight to the right gets pan 0.5.
    float weight = (dist - 5.0f) / 45.0f;
    weight = weight < 0.0f ? 0.0f : weight > 1.0f ? 1.0f : weight;
    const ClVector3d direction = dist > 0.0f ? d * (1.0f / dist) : d;
    bufferSetPan(0, dotProduct3d(direction, ClAudioMachine_Wii_AX::getListenerRight()) * weight);
    bufferSetSPan(0, dotProduct3d(direction, ClAudioMachine_Wii_AX::getListenerForward()) * weight);
}

void ClAudioMachineVoice_Wii_AX::setVolume(const ClVector2d& volume)
{
    if (!mapDsp[0])
    {
        return;
    }
    if (mChannels == 2)
    {
        bufferSetVolume(0, volume.x - 6.0f);
        bufferSetVolume(1, volume.y - 6.0f);
        return;
    }
    // A mono voice takes the mean as its level and the difference as its pan: (-16, 0) gives -8 dB
    // and, with 32 dB as full scale, pan 0.5. A positional voice leaves its pan to setPosition.
    bufferSetVolume(0, (volume.x + volume.y) * 0.5f);
    if (!mbPositional)
    {
        float balance = volume.y - volume.x;
        balance = balance < -32.0f ? -32.0f : balance > 32.0f ? 32.0f : balance;
        bufferSetPan(0, balance / 32.0f);
    }
}

void ClAudioMachineVoice_Wii_AX::setSampleRate(int rate)
{
    if (!mapDsp[0])
    {
        return;
    }
    // Bounded before the 16.16 conversion: a rate out of range would overflow it.
    rate = rate < 0 ? 0 : rate > scMaxSampleRate ? scMaxSampleRate : rate;
    mCurrentSampleRate = rate;
    const float ratio = float(rate) / 32000.0f;
    for (AXVPB* vpb : mapDsp)
    {
        if (!vpb)
        {
            continue;
        }
        // Before the voice runs, the whole converter state is set, with its history zeroed; while
        // it plays only the ratio changes, so the history is kept. 48000 Hz is a ratio of 1.5, or
        // 98304 in 16.16: ratioHi 1 and ratioLo 32768.
        if (mPlayState < PLAY_PLAYING)
        {
            const uint32_t fixed = uint32_t(65536.0f * ratio);
            AXPBSRC src{};
            src.ratioHi = uint16_t(fixed >> 16);
            src.ratioLo = uint16_t(fixed & 0xFFFF);
            AXSetVoiceSrcType(vpb, AX_SRC_TYPE_4TAP);
            AXSetVoiceSrc(vpb, &src);
        }
        else
        {
            AXSetVoiceSrcRatio(vpb, ratio);
        }
    }
}

void ClAudioMachineVoice_Wii_AX::setPlayOnRemote(int mask)
{
    // Has to come before the first queueData, because initAdpcm reads the mask to switch the
    // remote output on. With the speaker volume at 0 the voice uses the main output instead.
    mRemoteMask = WPADGetSpeakerVolume() != 0 ? mask : 0;
}

int ClAudioMachineVoice_Wii_AX::getCurrentSampleRate()
{
    return mCurrentSampleRate;
}

int ClAudioMachineVoice_Wii_AX::getCurrentSampleCount()
{
    if (mChannels <= 0)
    {
        return 0;
    }
    // An ADPCM frame of 8 bytes holds 14 samples, so 1.75 a byte: 16 bytes of stereo are 28
    // samples, 14 for each channel. tick counts bytes for streams only, so a memory wave stays at
    // 0.
    return int(std::floor(1.75 * double(mConsumed))) / mChannels;
}

bool ClAudioMachineVoice_Wii_AX::isQueueReady()
{
    // The type value doubles as the queue depth: one block for a memory wave, two for a stream,
    // one for each half of the ring.
    return mQueued < mType;
}

void ClAudioMachineVoice_Wii_AX::closeQueue()
{
    mbQueueClosed = true;
}

void ClAudioMachineVoice_Wii_AX::bufferSetVolume(int channel, int tenths)
{
    if (channel < 0 || channel > 1)
    {
        return;
    }
    tenths = tenths < scMinVolume ? scMinVolume : tenths > 0 ? 0 : tenths;
    maVolume[channel] = tenths;
    AXVPB* vpb = mapDsp[channel];
    if (!mbMuted && vpb)
    {
        if (mRemoteMask)
        {
            int f[4];
            for (int i = 0; i < 4; ++i)
            {
                f[i] = (mRemoteMask & (1 << i)) ? tenths : scMinVolume;
            }
            MIXRmtSetVolumes(vpb, 0, f[0], 0, f[1], 0, f[2], 0, f[3], 0);
        }
        else
        {
            MIXSetInput(vpb, tenths);
        }
    }
    stamp();
}

void ClAudioMachineVoice_Wii_AX::bufferSetVolume(int channel, float dB)
{
    // A volume that is not a number is silence.
    const float tenths = dB * 10.0f;
    // The limits are tested as floats, since casting an infinite or huge value to int is
    // undefined. The cast drops the fraction: -6.04 dB is sent as -60.
    bufferSetVolume(channel, !(tenths > float(scMinVolume)) ? scMinVolume : tenths > 0.0f ? 0 : int(tenths));
}

void ClAudioMachineVoice_Wii_AX::bufferSetPan(int channel, float pan)
{
    if (channel < 0 || channel > 1)
    {
        return;
    }
    maPan[channel] = clampUnit(pan);
    if (mapDsp[channel])
    {
        MIXSetPan(mapDsp[channel], panValue(pan));
    }
}

void ClAudioMachineVoice_Wii_AX::bufferSetSPan(int channel, float pan)
{
    if (channel < 0 || channel > 1)
    {
        return;
    }
    maSPan[channel] = clampUnit(pan);
    if (mapDsp[channel] && ClAudioMachineMaster::getSpeakerMode() == ClAudioMachineMaster::SPEAKER_SURROUND)
    {
        MIXSetSPan(mapDsp[channel], panValue(pan));
    }
}

namespace
{
// The header's three nibble addresses must lie in the data after it.
bool headerFits(const uint8_t* header, int dataBytes)
{
    if (dataBytes <= 0 || QzReadBE16(header + 14) != AX_PB_FORMAT_ADPCM)
    {
        return false;
    }
    // The addresses count nibbles from the end of the header, two to a byte: 100 data bytes are
    // nibbles 0..199, so an end of 200 is refused.
    const uint32_t nibbles = uint32_t(dataBytes) * 2u;
    const uint32_t loop = QzReadBE32(header + 16);
    const uint32_t end = QzReadBE32(header + 20);
    const uint32_t current = QzReadBE32(header + 24);
    return end < nibbles && loop <= end && current <= end;
}
} // namespace

// With a null ring the wave plays where it lies, with the header's own loop and end. With a ring
// only the start comes from the header, and loop and end span the ring's two halves.
void ClAudioMachineVoice_Wii_AX::initAdpcm(int voice, const uint8_t* header, const uint8_t* ring)
{
    AXVPB* vpb = mapDsp[voice];
    AXSetVoiceType(vpb, AX_PB_TYPE_STREAM);
    AXPBADDR addr{};
    addr.loopFlag = mbLooping ? 1 : 0;
    addr.format = QzReadBE16(header + 14);
    if (!ring)
    {
        // A header at physical byte 4096 puts its data at byte 4192, so the base is nibble 8384
        // and a loop offset of 2 becomes 8386.
        const uint32_t base = 2u * (physicalOf(header) + scHeaderSize);
        addr.loopAddress = QzReadBE32(header + 16) + base;
        addr.endAddress = QzReadBE32(header + 20) + base;
        addr.currentAddress = QzReadBE32(header + 24) + base;
    }
    else
    {
        const uint32_t physical = physicalOf(ring);
        // The two nibbles passed over are the first frame's predictor and scale byte, which the
        // DSP takes from the loop context on a wrap.
        addr.loopAddress = 2u * physical + 2u;
        addr.endAddress = 2u * (physical + 2u * uint32_t(maHalfStart[1])) - 1u;
        addr.currentAddress = QzReadBE32(header + 24) + 2u * (physical + scHeaderSize);
    }
    AXSetVoiceAddr(vpb, &addr);
    AXPBADPCM adpcm{};
    for (int i = 0; i < 16; ++i)
    {
        adpcm.a[i / 2][i % 2] = int16_t(QzReadBE16(header + 28 + 2 * i));
    }
    adpcm.gain = QzReadBE16(header + 60);
    adpcm.pred_scale = QzReadBE16(header + 62);
    adpcm.yn1 = int16_t(QzReadBE16(header + 64));
    adpcm.yn2 = int16_t(QzReadBE16(header + 66));
    AXSetVoiceAdpcm(vpb, &adpcm);
    AXPBADPCMLOOP loop{};
    loop.loop_pred_scale = QzReadBE16(header + 68);
    loop.loop_yn1 = int16_t(QzReadBE16(header + 70));
    loop.loop_yn2 = int16_t(QzReadBE16(header + 72));
    AXSetVoiceAdpcmLoop(vpb, &loop);
    // This puts level and pan back to starting values, which is why queueData sends volume and pan
    // after it.
    MIXInitChannel(vpb, 0, 0, mbReverb ? 0 : scMinVolume, scMinVolume, scMinVolume, 64, 127, 0);
    if (mRemoteMask)
    {
        // The fader silences the main output, so the sound comes only from the chosen remotes.
        // Each has two mix entries: remote 2 uses mix[4] and mix[5].
        MIXSetFader(vpb, scMinVolume);
        AXSetVoiceRmtOn(vpb, 1);
        uint16_t mix[2 * AX_REMOTE_COUNT] = {};
        for (int i = 0; i < AX_REMOTE_COUNT; ++i)
        {
            if (mRemoteMask & (1 << i))
            {
                mix[2 * i] = 32768;
                mix[2 * i + 1] = 32768;
            }
        }
        AXSetVoiceRmtMix(vpb, mix);
    }
    else
    {
        AXSetVoiceRmtOn(vpb, 0);
    }
}

bool ClAudioMachineVoice_Wii_AX::queueData(const void* data, bool)
{
    if (mQueued >= mType)
    {
        return false;
    }
    if (!data)
    {
        return true;
    }
    if (!mapDsp[0])
    {
        return false;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (mType == ClAudioMachineVoice::TYPE_MEMORY)
    {
        // The order matters: the size is checked first, then that the bytes lie in console memory,
        // and only then does headerFits read them.
        if (mBlockSize < scHeaderSize || !QzIsConsoleMemory(bytes, uint32_t(mBlockSize)) ||
            !headerFits(bytes, mBlockSize - scHeaderSize))
        {
            ClDevConsole::printf("ClAudioMachineVoice_Wii_AX: {yWARNING}: wave header does not fit its %d bytes\n",
                                 mBlockSize);
            return false;
        }
        initAdpcm(0, bytes, nullptr);
        bufferSetVolume(0, maVolume[0]);
        // A pan sent before the channel was set up (a balanced mono voice) is sent again.
        if (maPan[0] != 0.0f)
        {
            bufferSetPan(0, maPan[0]);
        }
    }
    else
    {
        if (!mpStreamBuffer)
        {
            mpStreamBuffer = ClAudioMachineVoice::takeStreamBuffer();
        }
        const int perChannel = mBlockSize / mChannels;
        const int ring = mChannels == 2 ? scStereoRing : scRingSize;
        // Both halves must fit in a channel's ring. A stereo block of 16384 bytes gives 8192 per
        // channel, which twice over just fills 16384; a mono block may also be 16384 at most.
        if (!mpStreamBuffer || perChannel <= 0 || maHalfStart[1] + perChannel > ring ||
            (!mbSetUp && perChannel < scHeaderSize))
        {
            return false;
        }
        // Every channel's first block starts with its own header, and each sets its DSP voice's addresses.
        for (int c = 0; !mbSetUp && c < mChannels; ++c)
        {
            // The headers are checked before anything is copied or sent to a DSP voice, so a
            // refused block leaves the ring as it was.
            if (!headerFits(bytes + c * perChannel, perChannel - scHeaderSize))
            {
                ClDevConsole::printf("ClAudioMachineVoice_Wii_AX: {yWARNING}: stream header of channel %d does not "
                                     "fit its %d bytes\n",
                                     c, perChannel);
                return false;
            }
        }
        uint8_t* buffer = static_cast<uint8_t*>(mpStreamBuffer);
        for (int c = 0; c < mChannels; ++c)
        {
            std::memcpy(buffer + c * ring + maHalfStart[mNextHalf], bytes + c * perChannel, size_t(perChannel));
        }
        if (!mbSetUp)
        {
            for (int c = 0; c < mChannels; ++c)
            {
                initAdpcm(c, buffer + c * ring + maHalfStart[mNextHalf], buffer + c * ring);
                bufferSetPan(c, mChannels == 2 ? (c == 0 ? -1.0f : 1.0f) : 0.0f);
                bufferSetVolume(c, maVolume[c]);
                std::memcpy(maaStartHeader[c], bytes + c * perChannel, scHeaderSize);
            }
        }
        else if (mNextHalf == 0 && bringsStartAgain(bytes, perChannel))
        {
            skipHeaders();
        }
        else if (mNextHalf == 0)
        {
            for (int c = 0; c < mChannels; ++c)
            {
                // New data in the first half brings a new first predictor and scale byte. The wrap
                // starts just after that byte, so without this the DSP would decode the frame with
                // the old one.
                AXPBADPCMLOOP loop{buffer[c * ring], 0, 0};
                AXSetVoiceAdpcmLoop(mapDsp[c], &loop);
            }
        }
    }
    mbSetUp = true;
    mNextHalf ^= 1;
    ++mQueued;
    return true;
}

bool ClAudioMachineVoice_Wii_AX::bringsStartAgain(const uint8_t* block, int perChannel) const
{
    if (perChannel < scHeaderSize)
    {
        return false;
    }
    for (int c = 0; c < mChannels; ++c)
    {
        // The whole header must match for each channel; one difference means the block is ordinary
        // data.
        if (std::memcmp(block + c * perChannel, maaStartHeader[c], scHeaderSize) != 0)
        {
            return false;
        }
    }
    return true;
}

// Played as data, a header is a burst of noise at every loop of the stream.
// When the first block comes round into the ring's first half, the DSP's wrap
// from the end of the ring goes past each header into the data, with the
// header's loop context, as a memory wave loops; `endHeaderSkip` puts the
// ring's own loop back once it has wrapped. (The wrap is the one jump the ring
// has: a stream of an odd number of blocks brings its first block into the
// second half every other round, and there it still plays its header.)
void ClAudioMachineVoice_Wii_AX::skipHeaders()
{
    const int ring = mChannels == 2 ? scStereoRing : scRingSize;
    uint8_t* buffer = static_cast<uint8_t*>(mpStreamBuffer);
    for (int c = 0; c < mChannels; ++c)
    {
        if (!mapDsp[c])
        {
            continue;
        }
        const uint8_t* header = maaStartHeader[c];
        const uint32_t data = physicalOf(buffer + c * ring) + scHeaderSize;
        // The loop offset is in nibbles and the data address in bytes, hence the factor 2: an
        // offset of 2 lands 194 nibbles past the ring's start, 192 of them header.
        AXSetVoiceLoopAddr(mapDsp[c], QzReadBE32(header + 16) + 2u * data);
        AXPBADPCMLOOP loop{QzReadBE16(header + 68), int16_t(QzReadBE16(header + 70)), int16_t(QzReadBE16(header + 72))};
        AXSetVoiceAdpcmLoop(mapDsp[c], &loop);
        // A normal voice takes the loop history at the jump; a stream voice keeps its own.
        AXSetVoiceType(mapDsp[c], AX_PB_TYPE_NORMAL);
    }
    mbSkippingHeaders = true;
}

// tick calls this with the cursor back in the first half, so the jump has been made. Done sooner,
// the wrap would land at the ring's start and play the header.
void ClAudioMachineVoice_Wii_AX::endHeaderSkip()
{
    const int ring = mChannels == 2 ? scStereoRing : scRingSize;
    uint8_t* buffer = static_cast<uint8_t*>(mpStreamBuffer);
    for (int c = 0; c < mChannels; ++c)
    {
        if (mapDsp[c])
        {
            AXSetVoiceType(mapDsp[c], AX_PB_TYPE_STREAM);
            AXSetVoiceLoopAddr(mapDsp[c], 2u * physicalOf(buffer + c * ring) + 2u);
        }
    }
    mbSkippingHeaders = false;
}

void ClAudioMachineVoice_Wii_AX::queueZeroData()
{
    if (!mapDsp[0] || !mpStreamBuffer)
    {
        return;
    }
    uint8_t* buffer = static_cast<uint8_t*>(mpStreamBuffer);
    const int ring = mChannels == 2 ? scStereoRing : scRingSize;
    const int half = maHalfStart[1];
    for (int c = 0; c < mChannels; ++c)
    {
        std::memset(buffer + c * ring + maHalfStart[mNextHalf], 0, size_t(half));
        if (mNextHalf == 0 && mapDsp[c])
        {
            AXPBADPCMLOOP loop{buffer[c * ring], 0, 0};
            AXSetVoiceAdpcmLoop(mapDsp[c], &loop);
        }
    }
    mNextHalf ^= 1;
}

void ClAudioMachineVoice_Wii_AX::markDropped(const AXVPB* vpb)
{
    // Null is ruled out because a mono voice has a null second pointer. Each DSP voice has its own
    // bit, so both can be dropped before tick looks.
    if (vpb && mapDsp[0] == vpb)
    {
        mDropped |= 1;
    }
    if (vpb && mapDsp[1] == vpb)
    {
        mDropped |= 2;
    }
}

void ClAudioMachineVoice_Wii_AX::setDspState(uint16_t state)
{
    for (AXVPB* vpb : mapDsp)
    {
        if (vpb)
        {
            AXSetVoiceState(vpb, state);
        }
    }
}

int ClAudioMachineVoice_Wii_AX::halfOf(int offset) const
{
    return offset >= maHalfStart[1] ? 1 : 0;
}

void ClAudioMachineVoice_Wii_AX::tick()
{
    if (mbIdle || !mapDsp[0])
    {
        return;
    }
    // Held while the flags are read and cleared, so that a drop arriving in between is not lost.
    OSWaitSemaphore(ClAudioMachineVoice::dropSemaphore());
    if (mDropped)
    {
        if (mDropped & 1)
        {
            // Only forgotten, not freed: the mixer already has it back, and free skips null
            // pointers.
            mapDsp[0] = nullptr;
            // Without its first DSP voice it can never be heard to stop: it is idle now.
            mbIdle = true;
        }
        if (mDropped & 2)
        {
            mapDsp[1] = nullptr;
        }
        mDropped = 0;
        OSSignalSemaphore(ClAudioMachineVoice::dropSemaphore());
        if (mFreeWhenStopped)
        {
            free();
        }
        return;
    }
    OSSignalSemaphore(ClAudioMachineVoice::dropSemaphore());

    const uint32_t frames = ClAudioMachine_Wii_AX::getFrameCount();
    // A keyOn in frame 100 starts in frame 101 at the earliest. Volume and reverb changes stamp
    // too, so one made while a start waits puts it off again.
    if (mPlayState == PLAY_START && frames > mFrameStamp)
    {
        setDspState(AX_PB_STATE_RUN);
        mPlayState = PLAY_PLAYING;
    }
    else if (mPlayState == PLAY_STOP && frames > mFrameStamp)
    {
        setDspState(AX_PB_STATE_STOP);
        mPlayState = PLAY_STOPPED;
    }
    // True when a wave has ended by itself or a stop has taken effect. A voice still waiting to
    // start also reads as stopped, hence the test against PLAY_START, and a paused one must live
    // on to be resumed.
    if (AXGetVoiceState(mapDsp[0]) == AX_PB_STATE_STOP && !mbPaused && mPlayState > PLAY_START)
    {
        mbIdle = true;
        if (mFreeWhenStopped)
        {
            free();
        }
        return;
    }
    if (mType != ClAudioMachineVoice::TYPE_STREAM || !mpStreamBuffer)
    {
        return;
    }
    const int cursor = int(AXGetVoiceCurrentAddr(mapDsp[0]) / 2u - physicalOf(mpStreamBuffer));
    // Going backward is the wrap; otherwise a change of half marks a finished block. With halves
    // of 8192 bytes, 8000 to 8300 counts and so does 16000 to 200. One block at most is counted
    // per call, so tick must run at least once per half.
    const bool played = cursor < mLastCursor || halfOf(cursor) != halfOf(mLastCursor);
    if (played)
    {
        if (mbSkippingHeaders && halfOf(cursor) == 0)
        {
            endHeaderSkip();
        }
        mQueued = mQueued > 0 ? mQueued - 1 : 0;
        if (mbQueueClosed)
        {
            if (mQueued > 0)
            {
                // The half just played would come round again after the last queued block, so it
                // is blanked. Silence is not counted in mQueued.
                queueZeroData();
            }
            else
            {
                AXSetVoiceState(mapDsp[0], AX_PB_STATE_STOP);
            }
        }
    }
    // Across a boundary the distance is the rest of the old half plus the way into the new one:
    // with halves of 8192 bytes, 16000 to 200 is 384 + 200 = 584.
    if (!mbIdle)
    {
        // Counted on the first channel's ring, for every channel.
        const int moved = played ? (cursor - maHalfStart[halfOf(cursor)]) + maHalfStart[1] -
                                       (mLastCursor - maHalfStart[halfOf(mLastCursor)])
                                 : cursor - mLastCursor;
        mConsumed += moved * mChannels;
    }
    mLastCursor = cursor;
}
