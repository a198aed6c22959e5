#pragma once
#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzMachine/File/ClFile.h"
#include "support/MachineFixtures.h"

// The sound interface's tables over the real machine, reporting to them, with
// the test disc's files and the mixer stepped by the test.
class AudioDataTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        ClFile::hostSetLoadsSettle(true);
        AXHostReset();
        WPADHostResetSpeakers();
        OSHostSetManualTime(true);
        AXHostSetOffline(true);
        ASSERT_TRUE(ClAudioVirtualMachine::initialize(ClAudioData::resultHandler()));
        ASSERT_TRUE(ClAudioData::initializeBanks());
        ClAudioData::resetBanks();
        ClAudioData::resetCues();
        ClAudioData::resetListener();
    }
    void TearDown() override
    {
        ClAudioData::resetCues();
        ClAudioData::resetBanks();
        ClAudioVirtualMachine::setLanguage(nullptr);
        ClAudioVirtualMachine::terminate();
        AXHostReset();
        OSHostSetManualTime(false);
        ClFile::hostSetLoadsSettle(false);
        DiscTest::TearDown();
    }
};
