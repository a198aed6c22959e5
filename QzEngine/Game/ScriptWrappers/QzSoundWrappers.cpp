#include <iterator>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
// Once, in 2D, at the two volumes.
void sauPlayCue()
{
    ClAudio::ClCueParameters params{};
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

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauPlayCue", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiff", .mResult = '-', .mpFunc = &sauPlayCue},
    {.mpName = "sauPlayCue3D", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiv", .mResult = '-'},
    {.mpName = "sauAllocateBank", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauLoadBank", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "is", .mResult = '-'},
    {.mpName = "sauLoadBankAsync", .mKind = ClScriptNativeDef::KIND_LATENT, .mpParams = "is", .mResult = '-'},
    {.mpName = "sauAllocateSegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i'},
    {.mpName = "sauAllocateSegmentAndWait", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i'},
    {.mpName = "sauPlaySegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-'},
    {.mpName = "sauReleaseSegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauAttachSoundEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'i'},
    {.mpName = "sauAttachFireAndForgetSoundEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hoii", .mResult = '-'},
    {.mpName = "sauKeyOffSoundEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauCreateSoundPathEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oiiivvvvvvvv", .mResult = 'i'},
    {.mpName = "sauKeyOffSoundPathEmitter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauSendSetSegmentVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hffb", .mResult = '-'},
    {.mpName = "sauSetSegmentVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-'},
    {.mpName = "sauSetSegmentTargetVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-'},
    {.mpName = "sauStopSegment", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "rff", .mResult = '-'},
    {.mpName = "sauSetListenerAttenuation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = '-'},
    {.mpName = "sauSetReverb", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iffff", .mResult = '-'},
    {.mpName = "sauSetAttenuationScale", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = '-'},
    {.mpName = "sauPlaylistChangeVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-'},
    {.mpName = "sauPlaylistKeyOn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauPlaylistKeyOn},
    {.mpName = "sauPlaylistPause", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-'},
    {.mpName = "sauPlaylistResume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-'},
    {.mpName = "sauPlaylistStop", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-'},
    {.mpName = "sauSetCategoryCueLimitCount", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauSetCategoryGroupVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-'},
    {.mpName = "sauFadeMasterVolume", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = '-'},
    {.mpName = "sauFreeDynamicBanks", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
};
} // namespace

void QzRegSoundWrappers()
{
    QzCallLog::record("QzRegSoundWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
