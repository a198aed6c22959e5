/*
 * Implements the sound natives that scripts call by name, and registers them through scaNatives.
 * Each native reads its parameters in the order the script passes them, then hands them to
 * ClAudio, ClAudioData or an emitter service. Segments and emitters reach the script as integer
 * handles in which 0 means none. Natives that end one take the script's variable by reference and
 * set it to 0, so that a repeated call does nothing. QzRegSoundWrappers has to run before scripts
 * can reach any of this.
 */
#include <iterator>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzEngine/Game/Services/ClLoadBankService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Services/ClSoundEmitterService.h"
#include "QzEngine/Game/Services/ClSoundPathEmitterService.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzBE.h"

namespace
{
// How long "sauAllocateSegmentAndWait" waits for a segment to prepare: 10 s of vertical blanks.
constexpr int scSegmentWaitFrames = 600;

// Once, in 2D, at the two volumes.
void sauPlayCue()
{
    ClAudio::ClCueParameters params{};
    // Each read takes the next script parameter, so these statements must stay in the order of the
    // entry's "iiff". They are not written as arguments of one call because C++ leaves the
    // evaluation order of call arguments open.
    params.mBankID = QzScriptParam<int>();
    params.mCueID = QzScriptParam<int>();
    params.mVolumeLeft = QzScriptParam<float>();
    params.mVolumeRight = QzScriptParam<float>();
    ClAudio::playCue(params);
}

void sauPlaylistKeyOn()
{
    ClAudio::keyOnPlaylist(QzScriptParam<int>());
}

void sauPlayCue3D()
{
    ClAudio::ClCueParameters params{};
    params.mBankID = QzScriptParam<int>();
    params.mCueID = QzScriptParam<int>();
    params.mPosition = QzScriptParam<ClVector3d>();
    params.mIs3D = true;
    // A bank or cue of 0 means there is nothing to play. The test comes after the reads, so the
    // parameters are consumed either way.
    if (params.mBankID != 0 && params.mCueID != 0)
    {
        ClAudio::playCue(params);
    }
}

void sauAllocateBank()
{
    const int bank = QzScriptParam<int>();
    const int size = QzScriptParam<int>();
    ClAudio::allocateBank(bank, size);
}

void sauLoadBank()
{
    const int bank = QzScriptParam<int>();
    const char* file = QzScriptParam<const char*>();
    // Bound as a plain native, so the script goes on once this returns; sauLoadBankAsync is the
    // latent counterpart.
    ClAudio::loadBankAndWait(bank, file);
}

// A refused load, or no slot for the service, would leave the caller waiting
// for good: it runs on at once.
void sauLoadBankAsync(ClScriptObj* caller)
{
    // Read before the caller is tested, so that both parameters are consumed on every path.
    const int bank = QzScriptParam<int>();
    const char* file = QzScriptParam<const char*>();
    // The tests run left to right: a load is started only for a real caller, and the service is
    // created only for a load that was accepted. When all three succeed, the caller stays
    // suspended.
    if (!caller || !ClAudio::loadBank(bank, file) || !QzCreateLoadBankService(caller, bank))
    {
        ClScript::runLatentCallerOn();
    }
}

void sauAllocateSegment()
{
    // The handle goes back without a look at its status, so the segment may still be loading when
    // the script gets it.
    ClScript::returnValue(ClAudioData::allocateSegment(QzScriptParam<const char*>(), false));
}

void sauAllocateSegmentAndWait()
{
    int segment = ClAudioData::allocateSegment(QzScriptParam<const char*>(), false);
    // A segment that never finishes preparing must not stall the game for good.
    for (int frame = 0; segment && ClAudioData::getSegmentStatus(segment) == ClAudioData::eSegmentLoading &&
                        frame < scSegmentWaitFrames;
         ++frame)
    {
        // Each pass counts as one frame. The limit of 600 passes comes to 10 s when a pass lasts
        // one vertical blank at 60 per second.
        ClAudio::waitForIO();
    }
    // The loop can end through a new status or through the frame limit, so the status is read
    // afresh. A segment of 0 is not queried.
    const int status = segment ? ClAudioData::getSegmentStatus(segment) : 0;
    // Not found, bad header and still loading all count as failure. If the status is still loading
    // after pass 600, the warning is printed, the segment is freed and the script gets 0.
    if (segment && (status == ClAudioData::eSegmentNotFound || status == ClAudioData::eSegmentBadHeader ||
                    status == ClAudioData::eSegmentLoading))
    {
        if (status == ClAudioData::eSegmentLoading)
        {
            ClDevConsole::printf("QzSoundWrappers: {yWARNING}: a segment still preparing after %d frames is freed\n",
                                 scSegmentWaitFrames);
        }
        ClAudioData::freeSegment(segment);
        // The script must not receive the handle of a segment that has just been freed.
        segment = 0;
    }
    ClScript::returnValue(segment);
}

void sauPlaySegment()
{
    const int segment = QzScriptParam<int>();
    const float volume = QzScriptParam<float>();
    // 0 is what sauAllocateSegmentAndWait answers on failure, so a script may pass its result on
    // unchecked.
    if (segment)
    {
        ClAudioData::keyOnSegment(segment);
        ClAudioData::setSegmentVolume(segment, volume);
    }
}

void sauReleaseSegment()
{
    // Taken by reference because the script's own variable is cleared below.
    int* handle = QzScriptHandleParam();
    int segment = QzReadScriptHandle(handle);
    // A null reference also reads as 0, so the write below never goes through a null handle.
    if (segment)
    {
        ClAudioData::releaseSegment(segment);
        // Clearing the variable makes a second release a no-op. Script variables are big-endian,
        // hence the same byte order as in the read.
        QzWriteBE32(handle, 0);
    }
}

void sauAttachSoundEmitter()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const int bank = QzScriptParam<int>();
    const int cue = QzScriptParam<int>();
    // Without an object, or with a bank or cue of 0 or less, no service is created and getHandle
    // is given null. There is no header to notify here, and the last argument is false where the
    // fire-and-forget native passes true.
    ClScript::returnValue(ClServiceManager::getHandle(
        object && bank > 0 && cue > 0 ? QzCreateSoundEmitterService(nullptr, object, bank, cue, false) : nullptr));
}

void sauAttachFireAndForgetSoundEmitter()
{
    ClObjHeader* notify = QzScriptParam<ClObjHeader*>();
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const int bank = QzScriptParam<int>();
    const int cue = QzScriptParam<int>();
    if (object && bank >= 1 && cue >= 1)
    {
        // The result is dropped and the script gets no handle, so it cannot key this emitter off
        // later.
        QzCreateSoundEmitterService(notify, object, bank, cue, true);
    }
}

// A stale or foreign handle keys nothing off; the variable lets go of it all the same.
template <typename Emitter> void keyOffEmitter()
{
    // Shared by both key-off natives; Emitter supplies the type to look up and the class to cast
    // to.
    int* handle = QzScriptHandleParam();
    const int value = QzReadScriptHandle(handle);
    // Leaves early for an empty variable and for a null reference, so handle can be written to
    // further down.
    if (!value)
    {
        return;
    }
    if (ClService* service = ClServiceManager::getLiveService(value, Emitter::scType))
    {
        // The cast relies on the lookup having asked for Emitter::scType.
        static_cast<Emitter*>(service)->keyOff();
    }
    QzWriteBE32(handle, 0);
}

void sauKeyOffSoundEmitter()
{
    keyOffEmitter<ClSoundEmitterService>();
}

void sauCreateSoundPathEmitter()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    const int bank = QzScriptParam<int>();
    const int cue = QzScriptParam<int>();
    int count = QzScriptParam<int>();
    ClVector3d points[ClSoundPathEmitterService::scMaxPoints];
    // Every slot is read whatever count says, so a script passes all the points even for a short
    // path. scMaxPoints and the number of 'v' letters in the table entry must therefore agree.
    for (ClVector3d& point : points)
    {
        point = QzScriptParam<ClVector3d>();
    }
    // A path needs a stretch; only the points given are used.
    if (count > ClSoundPathEmitterService::scMaxPoints)
    {
        // Keeps the count within the points array.
        count = ClSoundPathEmitterService::scMaxPoints;
    }
    // A count of 1, 0 or below creates no service, and getHandle is given null. A count of 2 is
    // the shortest path accepted.
    ClScript::returnValue(
        ClServiceManager::getHandle(count >= 2 ? QzCreateSoundPathEmitterService(owner, bank, cue, count, points) : nullptr));
}

void sauKeyOffSoundPathEmitter()
{
    keyOffEmitter<ClSoundPathEmitterService>();
}

void sauSendSetSegmentVolume()
{
    ClObjHeader* target = QzScriptParam<ClObjHeader*>();
    // Braces keep the reads in declared order.
    const ClScriptParam args[] = {ClScriptParam(QzScriptParam<float>()), ClScriptParam(QzScriptParam<float>()),
                                  ClScriptParam(QzScriptParam<bool>())};
    // Tested only after all four parameters have been read.
    if (target)
    {
        // The 3 has to match the number of arguments behind it. Their kinds are float, float and
        // bool, in the order the script gave them.
        ClScript::handleEvent(target, "SetSegmentVolume", 3, args[0], args[1], args[2]);
    }
}

void sauSetSegmentVolume()
{
    const int segment = QzScriptParam<int>();
    const float volume = QzScriptParam<float>();
    if (segment)
    {
        ClAudioData::setSegmentVolume(segment, volume);
    }
}

void sauSetSegmentTargetVolume()
{
    const int segment = QzScriptParam<int>();
    const float target = QzScriptParam<float>();
    const float time = QzScriptParam<float>();
    if (segment)
    {
        // Scripts give the target before the time, while this call takes the time first. Script
        // values 0.5 and 2.0 arrive as time 2.0 and target 0.5.
        ClAudioData::setSegmentTargetVolume(segment, 0, time, 0.0f, target);
    }
}

void sauStopSegment()
{
    int* handle = QzScriptHandleParam();
    const float target = QzScriptParam<float>();
    const float time = QzScriptParam<float>();
    // The variable is looked at only after the floats are read, so an empty one still consumes the
    // whole parameter list.
    int segment = QzReadScriptHandle(handle);
    if (segment)
    {
        ClAudioData::stopSegment(segment, 0, time, 0.0f, target);
        // The variable lets go as soon as the stop has been requested, whatever time was given.
        // Volume natives called with it afterwards see 0 and do nothing.
        QzWriteBE32(handle, 0);
    }
}

void sauSetListenerAttenuation()
{
    const float nearDistance = QzScriptParam<float>();
    const float farDistance = QzScriptParam<float>();
    ClAudio::setListenerAttenuation(nearDistance, farDistance);
}

void sauSetReverb()
{
    // The five parameters are read and dropped; the call changes no audio state and only prints
    // the notice.
    QzScriptParam<int>();
    for (int i = 0; i < 4; ++i)
    {
        QzScriptParam<float>();
    }
    ClDevConsole::printf("sauSetReverb is deprecated, please use the new reverb functionality!\n");
}

void sauSetAttenuationScale()
{
    const float inner = QzScriptParam<float>();
    const float falloff = QzScriptParam<float>();
    ClAudio::setAttenuationScale(inner, falloff);
}

void sauPlaylistChangeVolume()
{
    const int player = QzScriptParam<int>();
    const float time = QzScriptParam<float>();
    const float volume = QzScriptParam<float>();
    // The script gives one volume, which is used for both volume arguments. Time comes before
    // volume here, in the script's order too.
    ClAudio::playlistChangeVolume(player, 0, time, volume, volume);
}

template <void (*Ramp)(int, float, float)> void playlistRamp()
{
    // One body serves pause, resume and stop, which differ only in the ClAudio function given as
    // Ramp. All three scripts calls therefore share the order player, time, volume.
    const int player = QzScriptParam<int>();
    const float time = QzScriptParam<float>();
    const float volume = QzScriptParam<float>();
    Ramp(player, time, volume);
}

void sauPlaylistPause()
{
    playlistRamp<&ClAudio::playlistPause>();
}

void sauPlaylistResume()
{
    playlistRamp<&ClAudio::playlistResume>();
}

void sauPlaylistStop()
{
    playlistRamp<&ClAudio::playlistStop>();
}

void sauSetCategoryCueLimitCount()
{
    const int category = QzScriptParam<int>();
    const int count = QzScriptParam<int>();
    ClAudioData::setCategoryCueLimitCount(category, count);
}

void sauSetCategoryGroupVolume()
{
    const int group = QzScriptParam<int>();
    const float volume = QzScriptParam<float>();
    // The single script volume fills both volume arguments.
    ClAudioData::setCategoryGroupVolume(group, volume, volume);
}

void sauFadeMasterVolume()
{
    const float volume = QzScriptParam<float>();
    const float time = QzScriptParam<float>();
    // Volume comes before time here, the reverse of the playlist natives.
    ClAudioData::fadeMasterVolume(volume, time);
}

void sauFreeDynamicBanks()
{
    ClAudio::freeDynamicBanks();
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauPlayCue", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiff", .mResult = '-', .mpFunc = &sauPlayCue},
    {.mpName = "sauPlayCue3D", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiv", .mResult = '-', .mpFunc = &sauPlayCue3D},
    {.mpName = "sauAllocateBank", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauAllocateBank},
    {.mpName = "sauLoadBank", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "is", .mResult = '-', .mpFunc = &sauLoadBank},
    {.mpName = "sauLoadBankAsync", .mKind = ClScriptNativeDef::KIND_LATENT, .mpParams = "is", .mResult = '-', .mpLatent = &sauLoadBankAsync},
    {.mpName = "sauAllocateSegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &sauAllocateSegment},
    {.mpName = "sauAllocateSegmentAndWait", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &sauAllocateSegmentAndWait},
    {.mpName = "sauPlaySegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-', .mpFunc = &sauPlaySegment},
    {.mpName = "sauReleaseSegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauReleaseSegment},
    {.mpName = "sauAttachSoundEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'i', .mpFunc = &sauAttachSoundEmitter},
    {.mpName = "sauAttachFireAndForgetSoundEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hoii", .mResult = '-', .mpFunc = &sauAttachFireAndForgetSoundEmitter},
    {.mpName = "sauKeyOffSoundEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauKeyOffSoundEmitter},
    {.mpName = "sauCreateSoundPathEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oiiivvvvvvvv", .mResult = 'i', .mpFunc = &sauCreateSoundPathEmitter},
    {.mpName = "sauKeyOffSoundPathEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauKeyOffSoundPathEmitter},
    {.mpName = "sauSendSetSegmentVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hffb", .mResult = '-', .mpFunc = &sauSendSetSegmentVolume},
    {.mpName = "sauSetSegmentVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-', .mpFunc = &sauSetSegmentVolume},
    {.mpName = "sauSetSegmentTargetVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-', .mpFunc = &sauSetSegmentTargetVolume},
    {.mpName = "sauStopSegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "rff", .mResult = '-', .mpFunc = &sauStopSegment},
    {.mpName = "sauSetListenerAttenuation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = '-', .mpFunc = &sauSetListenerAttenuation},
    {.mpName = "sauSetReverb", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iffff", .mResult = '-', .mpFunc = &sauSetReverb},
    {.mpName = "sauSetAttenuationScale", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = '-', .mpFunc = &sauSetAttenuationScale},
    {.mpName = "sauPlaylistChangeVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-', .mpFunc = &sauPlaylistChangeVolume},
    {.mpName = "sauPlaylistKeyOn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauPlaylistKeyOn},
    {.mpName = "sauPlaylistPause", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-', .mpFunc = &sauPlaylistPause},
    {.mpName = "sauPlaylistResume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-', .mpFunc = &sauPlaylistResume},
    {.mpName = "sauPlaylistStop", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-', .mpFunc = &sauPlaylistStop},
    {.mpName = "sauSetCategoryCueLimitCount", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauSetCategoryCueLimitCount},
    {.mpName = "sauSetCategoryGroupVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-', .mpFunc = &sauSetCategoryGroupVolume},
    {.mpName = "sauFadeMasterVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = '-', .mpFunc = &sauFadeMasterVolume},
    {.mpName = "sauFreeDynamicBanks", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauFreeDynamicBanks},
};
} // namespace

void QzRegSoundWrappers()
{
    QzCallLog::record("QzRegSoundWrappers");
    // The count is taken from the table, so a new entry is bound without a change here. Each entry
    // must fill the function field of its kind, as sauLoadBankAsync does with mpLatent, or it gets
    // the least native.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
