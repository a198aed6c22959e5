/*
 * Puts one static interface over the sound system: nearly every call goes straight on to
 * ClAudioData, which looks after banks, cues, categories, segments and playlists, or to
 * ClAudioVirtualMachine, the audio machine beneath it. Little state is kept here: whether start-up
 * ran, whether playCue may play, a tick counter and a borrowed threat-level address. initialize
 * comes first, tick then advances both layers in a fixed order, and terminate resets them before
 * it shuts the machine down. Callers hold cues and segments as integer handles, and the calls that
 * give one up take it by reference so that it can be cleared.
 */
#include "QzEngine/Audio/ClAudio.h"

#include "QzEngine/Assets/ClPlaylistAsset.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzEngine/ClEngine.h"

#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

namespace
{
struct ClAudioHostData
{
    bool mbInitialized;
    bool mbPlayCue = true;
    // Counts calls of tick, not time. Neither initialize nor reset sets it back, and it wraps to 0
    // after 4294967295.
    uint32_t mTickCount;
    // Borrowed and not read through here. The int must stay alive until setAMSThreatLevel replaces
    // the address or reset clears it.
    int* mpThreatLevel;
};
// Static storage is zeroed before the member initialisers apply, so the members without one start
// as false, 0 and null. A local instance would leave them indeterminate.
ClAudioHostData sData;

// Translates the public parameters into ClAudioData's own request type for allocateCue and
// playCue. The copy goes field by field, so a field added to both structs is lost unless it is
// copied here too.
ClAudioData::ClCueRequest request(const ClAudio::ClCueParameters& params)
{
    ClAudioData::ClCueRequest r;
    r.mPosition = params.mPosition;
    r.mMaterial = params.mMaterial;
    r.mVolumeLeft = params.mVolumeLeft;
    r.mVolumeRight = params.mVolumeRight;
    r.mBankId = params.mBankID;
    r.mCueId = params.mCueID;
    r.mb3D = params.mIs3D;
    r.mPlayOnRemoteOverride = params.mPlayOnRemoteOverride;
    return r;
}

// Categories of group 5 pause while the game clock is frozen.
class QzAudioFreezeListener final : public ClListener<bool>
{
public:
    // Passing the flag through serves both changes: true pauses the group, false lets it go on. A
    // freeze needs this hook because tick runs on real time and does not slow down with the game
    // clock.
    void notify(const bool& frozen) override { ClAudioData::pauseCategoryGroup(5, frozen); }
};
// Static so that it outlives its registration with the clock, which lasts from initialize to
// terminate.
QzAudioFreezeListener sFreezeListener;

} // namespace

// Clears the ClAudioData side first, then starts the machine with the result handler that
// ClAudioData supplies, and hooks the clock last. A failed machine start is printed and start-up
// goes on, so isInitialized tells that this function ran through, not that the machine is running.
void ClAudio::initialize()
{
    ClDevConsole::printf("ClAudio: Initializing\n");
    ClAudioData::resetListener();
    ClAudioData::initializeBanks();
    ClAudioData::resetBanks();
    ClAudioData::resetCues();
    ClAudioData::resetPlaylists();
    if (!ClAudioVirtualMachine::initialize(ClAudioData::resultHandler()))
    {
        ClDevConsole::printf("ClAudio: {rERROR}: the audio machine did not start\n");
    }
    ClAudioVirtualMachine::setSpeakerMode(ClAudioData::hardwareSpeakerMode());
    // The language folder follows the console's language ("us" unless set).
    ClAudioVirtualMachine::setPath("audio");
    // Pairs with the removal in terminate; a second initialize without a terminate between them
    // would add the same listener again.
    ClClock::addFreezeListener(sFreezeListener);
    sData.mbInitialized = true;
    ClDevConsole::printf("ClAudio: Initialized\n");
}

// reset has to run while the machine still stands, because it calls into it. The freeze listener
// goes before the machine does, so no freeze notice arrives after the shutdown.
void ClAudio::terminate()
{
    ClDevConsole::printf("ClAudio: Terminate\n");
    reset();
    ClClock::removeFreezeListener(sFreezeListener);
    ClAudioVirtualMachine::terminate();
    sData.mbInitialized = false;
}

void ClAudio::tick()
{
    ++sData.mTickCount;
    // Real time: freezing or scaling the game clock does not slow sound.
    const float milliseconds = ClClock::getPhysicalDeltaMilli();
    ClAudioData::tickMaster(milliseconds);
    ClAudioData::tickAudioOptions();
    ClAudioData::tickCategories(milliseconds);
    ClAudioData::tickBanks();
    ClAudioData::tickCues(milliseconds);
    ClAudioData::tickSystemCues(milliseconds);
    ClAudioData::tickSegments(milliseconds);
    ClAudioData::tickPlaylists();
    // The machine ticks after the ClAudioData stages, so what they set in this tick is already
    // there when it runs.
    ClAudioVirtualMachine::tick();
    // Stays last: it turns a listener set since the previous tick into a valid one, so the stages
    // above first see that change on the next tick.
    ClAudioData::tickListener();
}

// Writes into the shared listener record, which is copied whenever a 3D cue or segment record is
// filled, so new values count from the next fill. A reset puts the defaults back.
void ClAudio::setListenerAttenuation(float nearDistance, float farDistance)
{
    ClAudioData::listener().maAttenuation[0] = nearDistance;
    ClAudioData::listener().maAttenuation[1] = farDistance;
}

void ClAudio::setAttenuationScale(float innerScale, float falloffScale)
{
    ClAudioData::listener().maScale[0] = innerScale;
    ClAudioData::listener().maScale[1] = falloffScale;
}

void ClAudio::getListenerAttenuation(float& nearDistance, float& farDistance)
{
    nearDistance = ClAudioData::listener().maAttenuation[0];
    farDistance = ClAudioData::listener().maAttenuation[1];
}

void ClAudio::getAttenuationScale(float& innerScale, float& falloffScale)
{
    innerScale = ClAudioData::listener().maScale[0];
    falloffScale = ClAudioData::listener().maScale[1];
}

bool ClAudio::isInitialized()
{
    return sData.mbInitialized;
}

uint32_t ClAudio::getTickCount()
{
    return sData.mTickCount;
}

// Brings the sound back to its starting state without a restart; the clock listener, the tick
// count and the initialized flag stay as they are. ClAudioData's stored state and the machine are
// cleared first, then the machine gets its volume and speaker mode again, and postReset closes the
// sequence.
void ClAudio::reset()
{
    QzCallLog::record("ClAudio::reset");
    // Bank reads finish before their tables go.
    ClAudioData::resetBanks();
    ClAudioVirtualMachine::reset();
    ClAudioData::resetListener();
    ClAudioData::resetCues();
    ClAudioData::resetPlaylists();
    // Neither the playCue switch nor the threat-level address survives a reset, so a caller that
    // still needs them must set them again.
    sData.mbPlayCue = true;
    sData.mpThreatLevel = nullptr;
    float left = 0.0f;
    float right = 0.0f;
    // Hands the machine whatever master volume ClAudioData holds at this point, so the two agree
    // after the machine's own reset.
    ClAudioData::getMasterVolume(left, right);
    ClAudioVirtualMachine::setMasterVolume(left, right);
    ClAudioVirtualMachine::setSpeakerMode(ClAudioData::hardwareSpeakerMode());
    ClAudioVirtualMachine::postReset();
}

void ClAudio::masterPause(bool pause)
{
    QzCallLog::record("ClAudio::masterPause");
    ClAudioData::masterPause(pause);
}

bool ClAudio::isMasterPaused()
{
    return ClAudioData::isMasterPaused();
}

// Gates playCue alone: cues made by allocateCue and started with keyOnCue still play, and those
// already playing are not touched.
void ClAudio::setPlayCue(bool play)
{
    QzCallLog::record("ClAudio::setPlayCue");
    sData.mbPlayCue = play;
}

bool ClAudio::areBanksLoading()
{
    QzCallLog::record("ClAudio::areBanksLoading");
    return ClAudioData::areBanksLoading();
}

bool ClAudio::isBankLoading(int bank)
{
    return ClAudioData::isBankLoading(bank);
}

bool ClAudio::allocateBank(int bank, int size)
{
    return ClAudioData::allocateBank(bank, size);
}

bool ClAudio::loadBank(int bank, const char* file)
{
    return ClAudioData::loadBank(bank, file);
}

// Blocks for the vertical blank, so a loop around it is paced by the display instead of spinning.
// The engine's whole I/O tick can run inside this call, so calling it from within that tick would
// nest the tick in itself.
void ClAudio::waitForIO()
{
    ClDisplay::waitForVSync();
    ClMachine::tickIO();
    // The engine's I/O tick ticks the sound; before there is an engine, the
    // sound ticks itself.
    if (ClEngine::smpEngine)
    {
        ClEngine::smpEngine->tickIO();
    }
    else
    {
        tick();
    }
}

// Starts the load and then keeps the system ticking until the bank no longer counts as loading.
// The loop has no time limit and relies on those ticks to bring the load to an end.
bool ClAudio::loadBankAndWait(int bank, const char* file)
{
    if (ClAudioData::loadBank(bank, file))
    {
        while (ClAudioData::isBankLoading(bank))
        {
            waitForIO();
        }
        // The end of loading is not yet success, since a failed load ends the loop too. A refused
        // start and a failed load both fall through to the message below.
        if (ClAudioData::getBankStatus(bank) == ClAudioData::eBankLoaded)
        {
            return true;
        }
    }
    // A null name prints as an empty string, because standard printf does not define %s for null.
    ClDevConsole::printf("ClAudio: *** {rError}: Unable to load bank {r%s} ***\n", file ? file : "");
    return false;
}

int ClAudio::getBankStatus(int bank)
{
    return ClAudioData::getBankStatus(bank);
}

bool ClAudio::isBankDynamic(int bank)
{
    return ClAudioData::isBankDynamic(bank);
}

void ClAudio::freeDynamicBanks()
{
    ClAudioData::freeDynamicBanks();
}

void ClAudio::setListener(const ClVector3d& position, const ClMatrix& orientation)
{
    QzCallLog::record("ClAudio::setListener");
    ClAudioData::setListener(position, orientation);
    // Read back after the store above, so the machine gets the same axes as the 3D cues. Taken
    // earlier, they would be copied from the previous orientation.
    const ClVector3d& forward = ClAudioData::listener().mForward;
    const ClVector3d& up = ClAudioData::listener().mUp;
    const float p[3] = {position.x, position.y, position.z};
    const float u[3] = {up.x, up.y, up.z};
    const float f[3] = {forward.x, forward.y, forward.z};
    // The order is position, up, forward. All three are float arrays, so a swap would compile
    // unnoticed.
    ClAudioVirtualMachine::setListener(p, u, f);
    // Follows the store so that the cues are placed against the new listener, not the old one.
    ClAudioData::updatePositionalCues();
}

// Looks the type up without allocating a cue. True means that the type was found, not that it is
// spatialised; on false the out argument keeps its old value and must not be relied on.
bool ClAudio::isCueSpatialized(const ClCueParameters& params, bool& positional)
{
    const ClCueType* type = ClAudioData::getCueType(params.mBankID, params.mCueID);
    if (!type)
    {
        return false;
    }
    positional = type->isSpatialised();
    return true;
}

// The same rule holds here: looping is written only when the result is true.
bool ClAudio::isCueLooping(const ClCueParameters& params, bool& looping)
{
    const ClCueType* type = ClAudioData::getCueType(params.mBankID, params.mCueID);
    if (!type)
    {
        return false;
    }
    looping = type->isLooping();
    return true;
}

// Passes false for both flags where playCue passes true, and the handle stays with the caller, who
// starts it with keyOnCue and gives it up through releaseCue or freeCue.
int ClAudio::allocateCue(const ClCueParameters& params)
{
    return ClAudioData::allocateCueHandle(request(params), false, false);
}

void ClAudio::keyOnCue(int handle)
{
    ClAudioData::keyOnCue(handle);
}

bool ClAudio::isCuePlaying(int handle)
{
    return ClAudioData::isCuePlaying(handle);
}

bool ClAudio::isCueIdle(int handle)
{
    return ClAudioData::isCueIdle(handle);
}

void ClAudio::setCueVolume(int handle, float left, float right)
{
    ClAudioData::setCueVolume(handle, left, right);
}

void ClAudio::getCueVolume(int handle, float& left, float& right)
{
    ClAudioData::getCueVolume(handle, left, right);
}

void ClAudio::setCuePosition(int handle, const ClVector3d& position)
{
    ClAudioData::setCuePosition(handle, position);
}

void ClAudio::keyOffCue(int handle)
{
    ClAudioData::keyOffCue(handle);
}

void ClAudio::playCue(const ClCueParameters& params)
{
    if (!sData.mbPlayCue)
    {
        return;
    }
    // The handle is not kept, so the caller cannot move or stop this cue later. When no cue can be
    // had the handle is 0 and is passed on as it is, so keyOnCue has to accept 0.
    ClAudioData::keyOnCue(ClAudioData::allocateCueHandle(request(params), true, true));
}

void ClAudio::releaseCue(int& handle)
{
    ClAudioData::releaseCue(handle);
}

void ClAudio::freeCue(int& handle)
{
    ClAudioData::freeCue(handle);
}

// Rebuilds the orientation from the stored axes, in the x, y, z order that setListener derived
// them in. Loading the identity first gives defined values to whatever setAxes leaves alone. A
// translation in the matrix once given to setListener is not put back; the place comes out through
// position.
void ClAudio::getListener(ClVector3d& position, ClMatrix& orientation)
{
    const ClAudioData::ClListener& l = ClAudioData::listener();
    position = l.mPosition;
    orientation.loadIdentity();
    orientation.setAxes(l.mRight, l.mForward, l.mUp);
}

void ClAudio::pauseCategory(int category)
{
    ClAudioData::pauseCategory(category, true);
}

void ClAudio::resumeCategory(int category)
{
    ClAudioData::pauseCategory(category, false);
}

bool ClAudio::isCategoryPaused(int category)
{
    return ClAudioData::isCategoryPaused(category);
}

void ClAudio::duckCategory(int category, float fadeTime, float volume)
{
    ClAudioData::duckCategory(category, fadeTime, volume);
}

void ClAudio::unduckCategory(int category, float fadeTime)
{
    ClAudioData::unduckCategory(category, fadeTime);
}

void ClAudio::pauseCategory(int category, bool pause)
{
    ClAudioData::pauseCategory(category, pause);
}

void ClAudio::setCategoryCueLimitCount(int category, int count)
{
    ClAudioData::setCategoryCueLimitCount(category, count);
}

void ClAudio::setCategoryGroupVolume(int group, float left, float right)
{
    ClAudioData::setCategoryGroupVolume(group, left, right);
}

void ClAudio::fadeMasterVolume(float target, float time)
{
    ClAudioData::fadeMasterVolume(target, time);
}

int ClAudio::allocateSegment(const char* name, bool positional)
{
    return ClAudioData::allocateSegment(name, positional);
}

int ClAudio::getSegmentStatus(int handle)
{
    return ClAudioData::getSegmentStatus(handle);
}

void ClAudio::setSegmentPosition(int handle, const ClVector3d& position)
{
    ClAudioData::setSegmentPosition(handle, position);
}

void ClAudio::setSegmentVolume(int handle, float volume)
{
    ClAudioData::setSegmentVolume(handle, volume);
}

// The last four arguments stand in the same order as in stopSegment. Three of them are floats, so
// a mix-up of time, delay and volume compiles.
void ClAudio::setSegmentTargetVolume(int handle, int curve, float time, float delay, float volume)
{
    ClAudioData::setSegmentTargetVolume(handle, curve, time, delay, volume);
}

void ClAudio::setSegmentReverb(int handle, bool reverb)
{
    ClAudioData::setSegmentReverb(handle, reverb);
}

void ClAudio::keyOnSegment(int handle)
{
    ClAudioData::keyOnSegment(handle);
}

void ClAudio::stopSegment(int& handle, int curve, float time, float delay, float volume)
{
    ClAudioData::stopSegment(handle, curve, time, delay, volume);
}

void ClAudio::releaseSegment(int& handle)
{
    ClAudioData::releaseSegment(handle);
}

void ClAudio::freeSegment(int& handle)
{
    ClAudioData::freeSegment(handle);
}

// Keeps the address, not the value, so later changes to the int show through getAMSThreatLevel
// without another call. Null withdraws it.
void ClAudio::setAMSThreatLevel(int* level)
{
    sData.mpThreatLevel = level;
}

const int* ClAudio::getAMSThreatLevel()
{
    return sData.mpThreatLevel;
}

void ClAudio::setDeferredJumpCallback(void (*callback)())
{
    ClAudioData::setDeferredJumpCallback(callback);
}

int ClAudio::playlistGetCurrentIndex(int slot)
{
    return ClAudioData::playlistGetCurrentIndex(slot);
}

void ClAudio::playlistChangeInstant(int slot, float fadeOutTime, float fadeOutVolume, int index)
{
    ClAudioData::playlistChangeInstant(slot, fadeOutTime, fadeOutVolume, index);
}

// The change waits for a jump marker, and until then playlistCancelDeferredChange can still
// withdraw it.
void ClAudio::playlistChangeDeferred(int slot, int index)
{
    ClAudioData::playlistChangeDeferred(slot, index);
}

void ClAudio::playlistCancelDeferredChange(int slot)
{
    ClAudioData::playlistCancelDeferredChange(slot);
}

// The two unnamed arguments are accepted and dropped; slot, time and offset are what takes effect.
void ClAudio::playlistChangeVolume(int slot, int, float time, float offset, float)
{
    ClAudioData::playlistChangeVolume(slot, time, offset);
}

void ClAudio::playlistPause(int slot, float time, float volume)
{
    ClAudioData::playlistPause(slot, time, volume);
}

void ClAudio::playlistResume(int slot, float time, float volume)
{
    ClAudioData::playlistResume(slot, time, volume);
}

void ClAudio::playlistStop(int slot, float fadeOutTime, float fadeOutVolume)
{
    ClAudioData::playlistStop(slot, fadeOutTime, fadeOutVolume);
}

void ClAudio::keyOnPlaylist(int player)
{
    ClAudioData::keyOnPlaylist(player);
}

bool ClAudio::loadPlaylist(int player, ClPlaylistAsset* asset, int index)
{
    // A null asset becomes a null header, for which the load returns false. static_cast checks
    // nothing at run time, so the asset's data must really start with a ClPlaylistHeader.
    return ClAudioData::loadPlaylist(player, asset ? static_cast<ClPlaylistHeader*>(asset->getHeader()) : nullptr,
                                     index);
}

void ClAudio::setReverb(const ClAudioEffectsAssetWii* asset, int presetId)
{
    ClAudioVirtualMachine::setReverb(asset, presetId);
}

// A caller that reads the two out arguments afterwards must have given them values beforehand.
int ClAudio::playlistGetTime(int, int&, int&)
{
    return 0;
}

const char* ClAudio::playlistGetTitle(int, int)
{
    return nullptr;
}

const char* ClAudio::playlistGetSegmentTitle(int)
{
    return nullptr;
}

// The callback is not stored and so is never called from here; a caller that needs to notice a
// change can poll playlistGetCurrentIndex.
void ClAudio::registerPlaylistChangeCb(int, PlaylistChangeCb, void*)
{
}
