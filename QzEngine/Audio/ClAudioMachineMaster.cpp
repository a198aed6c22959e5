/*
 * Keeps the master output's settings in one static record and passes changes on to the AX mixer.
 * Speaker mode, reverb and listener go through ClAudioMachine_Wii_AX, while the volume goes
 * straight to the AX master volume. The getters read the record and never ask the mixer.
 */
#include "QzEngine/Audio/ClAudioMachineMaster.h"

#include <cmath>

#include "HostSdk/AX/AX.h"
#include "QzEngine/Assets/ClAudioEffectsAssetWii.h"
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"

namespace
{
struct ClMaster
{
    ClAudioMachineMaster::EnSpeakerMode mMode = ClAudioMachineMaster::SPEAKER_DEFAULT;
    ClVector2d mVolume{0.0f, 0.0f};
    const ClAudioReverb* mpReverb = nullptr;
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mUp{0.0f, 0.0f, 1.0f};
    ClVector3d mForward{0.0f, 1.0f, 0.0f};
};
ClMaster sMaster;
} // namespace

bool ClAudioMachineMaster::initialize()
{
    reset();
    return true;
}

void ClAudioMachineMaster::reset()
{
    sMaster = ClMaster{};
}

void ClAudioMachineMaster::postReset()
{
}

void ClAudioMachineMaster::terminate()
{
}

void ClAudioMachineMaster::setSpeakerMode(EnSpeakerMode mode)
{
    sMaster.mMode = mode;
    ClAudioMachine_Wii_AX::applySpeakerMode();
}

ClAudioMachineMaster::EnSpeakerMode ClAudioMachineMaster::getSpeakerMode()
{
    return sMaster.mMode;
}

void ClAudioMachineMaster::setVolume(const ClVector2d& volume)
{
    sMaster.mVolume = volume;
    float gain = std::pow(10.0f, volume.x / 20.0f);
    // The negated test turns a gain that is not a number into silence; anything above 0 dB is held
    // at full level.
    gain = !(gain > 0.0f) ? 0.0f : gain > 1.0f ? 1.0f : gain;
    // Full gain is 32768 and the added half rounds: -20 dB is a gain of 0.1, or 3276.8, so 3277 is
    // sent.
    const int value = int(0.5f + 32768.0f * gain);
    AXSetMasterVolume(uint16_t(value > 0xFFFF ? 0xFFFF : value));
}

const ClVector2d& ClAudioMachineMaster::getVolume()
{
    return sMaster.mVolume;
}

void ClAudioMachineMaster::setReverb(const ClAudioReverb* reverb)
{
    sMaster.mpReverb = reverb;
    if (reverb)
    {
        ClAudioMachine_Wii_AX::applyReverb(*reverb);
    }
}

void ClAudioMachineMaster::setReverb(const ClAudioEffectsAssetWii* asset, int presetId)
{
    if (!asset)
    {
        return;
    }
    // The asset's loader has checked that its presets lie inside it.
    const unsigned char* presets = static_cast<const unsigned char*>(asset->getReverbSettings());
    for (int i = 0; presets && i < asset->getReverbCount(); ++i)
    {
        // A preset is 92 bytes, with its id at byte 64 and its six values in the 24 bytes from 68.
        // Preset 2 starts at 184, so its id is read at 248.
        const unsigned char* preset = presets + i * scPresetSize;
        if (int32_t(QzReadBE32(preset + 64)) == presetId)
        {
            // The pointer kept from here on points into the preset data, so that data must stay
            // loaded while the reverb is in use.
            setReverb(reinterpret_cast<const ClAudioReverb*>(preset + 68));
            return;
        }
    }
}

const ClAudioReverb* ClAudioMachineMaster::getReverb()
{
    return sMaster.mpReverb;
}

void ClAudioMachineMaster::setListener(const ClVector3d& position, const ClVector3d& up, const ClVector3d& forward)
{
    sMaster.mPosition = position;
    sMaster.mUp = up;
    sMaster.mForward = forward;
    ClAudioMachine_Wii_AX::setListener(position, up, forward, crossProduct3d(forward, up));
}

const ClVector3d& ClAudioMachineMaster::getListenerPosition()
{
    return sMaster.mPosition;
}
