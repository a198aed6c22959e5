#include "support/SoundBanks.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzMachine/File/ClFile.h"
#include "QzMath/ClMatrix.h"
#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/PlaylistWriter.h"
#include "support/SegmentWriter.h"
#include "support/TestDisc.h"

SoundBanks::SoundBanks(TestDisc* disc) : mpDisc(disc)
{
    // Without a disc from the caller it makes and owns one, and starts the file layer itself. A
    // disc passed in stays the caller's, and so does its file layer.
    if (!mpDisc)
    {
        mpOwnDisc = std::make_unique<TestDisc>(std::filesystem::temp_directory_path().string());
        mpDisc = mpOwnDisc.get();
        mbFileLayer = mpDisc->startFileLayer();
    }
    ClFile::hostSetLoadsSettle(true);
    AXHostReset();
    WPADHostResetSpeakers();
    OSHostSetManualTime(true);
    AXHostSetOffline(true);
    ClAudio::initialize();
    ClAudio::reset();
}

SoundBanks::~SoundBanks()
{
    ClAudio::terminate();
    ClAudioVirtualMachine::setLanguage(nullptr);
    AXHostReset();
    OSHostSetManualTime(false);
    ClFile::hostSetLoadsSettle(false);
    // Stops only a file layer that belongs to the own disc. The disc itself still exists here, as
    // members are destroyed after this body.
    if (mpOwnDisc)
    {
        TestDisc::stopFileLayer();
    }
}

void SoundBanks::addFile(const char* file, const BankOptions& bank)
{
    mpDisc->addFile(std::string("ww/") + file, writeBank(bank));
}

// The bank goes onto the disc under a name made from its id, such as bank7.bnk for 7, before
// anything asks for it. False means that the file layer is not running, that a call failed or that
// the bank was not loaded in time.
bool SoundBanks::load(const BankOptions& bank, int size)
{
    const std::string file = "bank" + std::to_string(bank.mId) + ".bnk";
    addFile(file.c_str(), bank);
    // The checks run from left to right, so room for the bank is allocated before the load is
    // requested.
    if (!mbFileLayer || !ClAudio::allocateBank(bank.mId, size) || !ClAudio::loadBank(bank.mId, file.c_str()))
    {
        return false;
    }
    // Loading advances with the ticks. The limit of 20 keeps a stuck load from hanging the test;
    // the status below then turns it into a failure.
    for (int i = 0; i < 20 && ClAudio::isBankLoading(bank.mId); ++i)
    {
        ClAudio::tick();
    }
    return ClAudio::getBankStatus(bank.mId) == ClAudioData::eBankLoaded;
}

BankCue SoundBanks::silence(int cueId, int ms, bool spatialised, bool looping)
{
    BankCue c;
    c.mCueId = cueId;
    c.mKind = 0;
    c.mValue = ms;
    c.mFlags = (spatialised ? ClCueType::scSpatialised : 0u) | (looping ? ClCueType::scLooping : 0u);
    return c;
}

// Every cue lasts 100 ms; those of the second list also carry the spatialised flag.
BankOptions SoundBanks::silentBank(int bankId, std::initializer_list<int> cues, std::initializer_list<int> spatialised)
{
    BankOptions o;
    o.mId = bankId;
    for (int id : cues)
    {
        o.mCues.push_back(silence(id, 100));
    }
    for (int id : spatialised)
    {
        o.mCues.push_back(silence(id, 100, true));
    }
    return o;
}

void SoundBanks::setListener(const ClVector3d& position)
{
    ClMatrix orientation;
    orientation.loadIdentity();
    ClAudio::setListener(position, orientation);
    ClAudio::tick();
}

void SoundBanks::advance(int ms)
{
    ClAudioData::tickCues(float(ms));
    ClAudioData::tickSystemCues(float(ms));
}

// Counts the live cues that match both the bank and the cue id. If asked, it also hands back the
// last match in list order, or null when there is none.
int SoundBanks::countLive(int bankId, int cueId, const ClAudioData::ClCue** last)
{
    int count = 0;
    if (last)
    {
        *last = nullptr;
    }
    for (int i = 0; const ClAudioData::ClCue* cue = ClAudioData::getLiveCue(i); ++i)
    {
        // The bank and the cue type are tested for null before their ids are read, so a live cue
        // lacking either is passed over.
        if (cue->mpBank && cue->mpBank->mId == bankId && cue->mpCueType && cue->mpCueType->mCueId.get() == cueId)
        {
            ++count;
            if (last)
            {
                *last = cue;
            }
        }
    }
    return count;
}

// Writes a one-track segment and a playlist whose types all play it, then loads that playlist into
// the player. With play false it stops after loading and reports success without starting
// anything.
bool SoundBanks::playMusic(int player, int types, int type, bool play)
{
    // About 3.6 s of sound with a jump marker every 0.15 s.
    SegmentOptions options;
    options.mBlocks = 4;
    options.mTrackCategories = {100};
    // The local position counts within the loop length: longer than the data.
    options.mLoopLength = 1 << 20;
    // A mono block of 16,384 bytes holds 2,048 frames, or 28,672 samples, so the bound is four
    // blocks' worth. The markers run from 1,600 to 112,000, 24 in all.
    for (int at = 1600; at < 4 * 28672; at += 4800)
    {
        SegmentMarker jump;
        jump.mType = 2;
        jump.mValue = -96.0f;
        jump.mSamplePosition = at;
        jump.maParameters[2] = -1;
        options.mMarkers.push_back(jump);
    }
    mpDisc->addFile("ww/audio/music.seg", writeSegment(options));
    std::vector<PlaylistTypeRow> rows(types);
    for (PlaylistTypeRow& row : rows)
    {
        PlaylistStep step;
        step.mSegment = "music";
        step.mStartVolume = 0.0f;
        step.mFadeOutStart = 1 << 30;
        row.mSequences = {{0, {step}}};
    }
    const std::vector<uint8_t> bytes = writePlaylist(rows);
    void* data = ClMemory::allocate(uint32_t(bytes.size()), 32);
    if (!data)
    {
        return false;
    }
    // The local vector ends with this function, so the playlist gets its own allocated copy,
    // aligned to 32 bytes.
    std::memcpy(data, bytes.data(), bytes.size());
    // The pointers in the raw bytes have to be corrected before the data is used as a playlist
    // header; if that fails, the load is not tried.
    if (!ClPlaylistHeader::correctPointers(data, uint32_t(bytes.size()), "music") ||
        !ClAudioData::loadPlaylist(player, static_cast<ClPlaylistHeader*>(data), type))
    {
        return false;
    }
    if (!play)
    {
        return true;
    }
    ClAudioData::keyOnPlaylist(player);
    return runUntilPlaying(player, type);
}

// Looks before each frame, so a type that is already current costs no time. The check after the
// loop also counts a change made by the very last frame.
bool SoundBanks::runUntilPlaying(int player, int type, int frames)
{
    for (int i = 0; i < frames && ClAudioData::playlistGetCurrentIndex(player) != type; ++i)
    {
        runFrames(1);
    }
    return ClAudioData::playlistGetCurrentIndex(player) == type;
}

void SoundBanks::runFrames(int frames)
{
    // The interface's tick order, on a field's time.
    for (int i = 0; i < frames; ++i)
    {
        AXHostStepFrames(5);
        ClAudioData::tickSegments(16.0f);
        ClAudioData::tickPlaylists();
        ClAudioVirtualMachine::tick();
    }
}
