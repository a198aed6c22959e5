#include "support/SoundBanks.h"

#include <filesystem>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzMachine/File/ClFile.h"
#include "QzMath/ClMatrix.h"
#include "support/TestDisc.h"

SoundBanks::SoundBanks(TestDisc* disc) : mpDisc(disc)
{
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
    if (mpOwnDisc)
    {
        TestDisc::stopFileLayer();
    }
}

void SoundBanks::addFile(const char* file, const BankOptions& bank)
{
    mpDisc->addFile(std::string("ww/") + file, writeBank(bank));
}

bool SoundBanks::load(const BankOptions& bank, int size)
{
    const std::string file = "bank" + std::to_string(bank.mId) + ".bnk";
    addFile(file.c_str(), bank);
    if (!mbFileLayer || !ClAudio::allocateBank(bank.mId, size) || !ClAudio::loadBank(bank.mId, file.c_str()))
    {
        return false;
    }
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

int SoundBanks::countLive(int bankId, int cueId, const ClAudioData::ClCue** last)
{
    int count = 0;
    if (last)
    {
        *last = nullptr;
    }
    for (int i = 0; const ClAudioData::ClCue* cue = ClAudioData::getLiveCue(i); ++i)
    {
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
