/*
 * Drives the hardware and video settings singletons through saves and loads on a simulated flash,
 * comparing the files byte for byte with ones built by the writer helpers. A save() or load() just
 * queues the work; run() carries it out, and after that the pending flags, getters and stored
 * blocks are checked. Hardware settings mix two sources, the file and the console, so several
 * tests change the simulated console first. The singletons, the console settings and the clock are
 * shared by the whole process, so the fixture and the tests put them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HostSdk/OS/OSTime.h"
#include "HostSdk/SC/SC.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMachine/MachineConfiguration/Impl/ClHardwareConfiguration_Base.h"
#include "QzMachine/MachineConfiguration/Impl/ClVideoConfiguration_Base.h"
#include "support/ConfigurationFiles.h"
#include "support/StorageFixture.h"

using namespace QzStorage;

namespace
{
// The scan mode the video set-up runs, as the file keeps it.
int32_t consoleScanMode()
{
    // Gives 1 for non-interlaced and 2 otherwise, so 3 - consoleScanMode() is the mode the console
    // is not in: 3 - 1 = 2 and 3 - 2 = 1.
    return ClWii::smIsNonInterlaced ? 1 : 2;
}

// Copies the 512 bytes at data so that a settings block in memory can be compared with a whole
// written file. The caller must pass a block at least that long, as nothing checks its size.
std::vector<uint8_t> block(const void* data)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + 512);
}

// Runs each test on the singletons as if freshly started: whatever an earlier test left in them is
// forgotten on the way in and again on the way out.
class ClConfigurationTest : public StorageFixture
{
protected:
    // The console is reset before setToDefaults(), because the hardware defaults are taken from
    // the console's settings. In the other order a sound mode or aspect ratio left by an earlier
    // test would end up in the defaults.
    void SetUp() override
    {
        StorageFixture::SetUp();
        SCHostReset();
        hardware().hostForget();
        video().hostForget();
        hardware().setToDefaults();
        video().setToDefaults();
        start();
    }
    // Here too the console is reset before the hardware defaults are taken, so a test that picked
    // mono or 16:9 does not leave that in the singleton.
    void TearDown() override
    {
        hardware().hostForget();
        video().hostForget();
        SCHostReset();
        hardware().setToDefaults();
        StorageFixture::TearDown();
    }
    static ClHardwareConfiguration_Base& hardware() { return *ClHardwareConfiguration_Base::instance(); }
    static ClVideoConfiguration_Base& video() { return *ClVideoConfiguration_Base::instance(); }
};

// Saves two volumes and checks the file, then loads a file that disagrees with the console to show
// which side wins for each setting. The order matters: the first half leaves a music volume of
// 0.25 that the load must replace.
TEST_F(ClConfigurationTest, HardwareSettingsRoundTripByteForByteWithTheConsoleWinning)
{
    hardware().setMusicVolume(0.25f);
    EXPECT_EQ(hardware().getMusicVolume(), 0.25f); // before any save
    hardware().setSfxVolume(0.5f);
    EXPECT_TRUE(hardware().save());
    // The first save is still waiting for run(), so a second one is refused instead of queued. A
    // caller has to look at isSavePending() or at the result.
    EXPECT_FALSE(hardware().save()); // one save at a time
    run();
    EXPECT_FALSE(hardware().isSavePending());
    EXPECT_TRUE(hardware().getFlags() & ClConfigurationFile::FLAG_DONE_ONCE);
    // Just the three fields that differ from the writer's own starting values are set; the
    // comparison covers the remaining bytes too, so an unexpected change anywhere in the block
    // fails the test.
    HardwareConfigWriter expected;
    expected.mScanMode = consoleScanMode();
    expected.maVolumes[1] = 0.25f;
    expected.maVolumes[2] = 0.5f;
    EXPECT_EQ(mFlash.read("hardware.cfg"), expected.write());
    // The block held in memory must match the file as well, not just the flash copy.
    EXPECT_EQ(block(hardware().getStoredDataPointer()), expected.write());

    // A file saved on a 16:9 surround console, read on a 4:3 mono one: the
    // volumes and formats come from the file, the rest from the console.
    HardwareConfigWriter wide;
    wide.mAspectRatio = 2;
    wide.mSpeakerMode = 3;
    // The opposite of the running scan mode, so that finding consoleScanMode() after the load
    // proves the file's value was passed over.
    wide.mScanMode = 3 - consoleScanMode();
    wide.mDateFormat = 7;
    wide.maVolumes[0] = 0.75f;
    mFlash.addFile("hardware.cfg", wide.write());
    SCHostSetSoundMode(SC_SOUND_MODE_MONO);
    EXPECT_TRUE(hardware().load());
    EXPECT_FALSE(hardware().load()); // one load at a time
    run();
    EXPECT_EQ(hardware().getAspectRatio(), QzHardware::eAspectRatio4x3);
    EXPECT_EQ(hardware().getSpeakerMode(), QzHardware::eSpeakerModeMono);
    EXPECT_EQ(hardware().getScanMode(), consoleScanMode());
    EXPECT_EQ(hardware().getDateFormat(), 7);
    EXPECT_EQ(hardware().getMasterVolume(), 0.75f);
    // The file left this volume at the writer's starting value, which replaces the 0.25 set
    // earlier.
    EXPECT_EQ(hardware().getMusicVolume(), 1.0f);

    // The console's settings as they map.
    const struct
    {
        uint8_t mAspect, mSound;
        QzHardware::eAspectRatio mRatio;
        // The last row uses the values 7 and 9, which have no mapping of their own: they give 4:3
        // and stereo.
        QzHardware::eSpeakerMode mSpeakers;
    } cases[] = {
        {SC_ASPECT_RATIO_16x9, SC_SOUND_MODE_SURROUND, QzHardware::eAspectRatio16x9, QzHardware::eSpeakerModeSurround},
        {SC_ASPECT_RATIO_4x3, SC_SOUND_MODE_STEREO, QzHardware::eAspectRatio4x3, QzHardware::eSpeakerModeStereo},
        {7, 9, QzHardware::eAspectRatio4x3, QzHardware::eSpeakerModeStereo},
    };
    for (const auto& c : cases)
    {
        SCHostSetAspectRatio(c.mAspect);
        SCHostSetSoundMode(c.mSound);
        // Has to follow the two host calls, as this is the step that brings the new console values
        // into the settings.
        hardware().setToDefaults();
        EXPECT_EQ(hardware().getAspectRatio(), c.mRatio);
        EXPECT_EQ(hardware().getSpeakerMode(), c.mSpeakers);
    }
    // The last row above left the settings at 4:3, so both calls ask for a real change. They
    // return false and the getters keep the console's values.
    EXPECT_FALSE(hardware().setScanMode(QzHardware::eScanMode(3 - consoleScanMode())));
    EXPECT_FALSE(hardware().setAspectRatio(QzHardware::eAspectRatio16x9));
    EXPECT_EQ(hardware().getScanMode(), consoleScanMode());
    EXPECT_EQ(hardware().getAspectRatio(), QzHardware::eAspectRatio4x3);
}

// Feeds in an old version, a wrong magic number, a file of two bytes and no file. Each must end
// the load normally with default values, not with an error that leaves it pending.
TEST_F(ClConfigurationTest, BadOrMissingFilesGiveTheDefaults)
{
    HardwareConfigWriter oldVersion;
    oldVersion.mVersion = 1;
    oldVersion.maVolumes[1] = 0.1f;
    HardwareConfigWriter wrongMagic;
    wrongMagic.mMagic = 0x4844;
    wrongMagic.maVolumes[1] = 0.1f;
    // An empty vector stands for a missing file: the loop deletes hardware.cfg instead of writing
    // one of zero length.
    const std::vector<uint8_t> cases[] = {oldVersion.write(), wrongMagic.write(), {0x48, 0x43}, {}};
    for (const std::vector<uint8_t>& file : cases)
    {
        if (file.empty())
        {
            std::remove((mFlash.home() + "/hardware.cfg").c_str());
        }
        else
        {
            mFlash.addFile("hardware.cfg", file);
        }
        // Neither this 0.5 nor the 0.1 inside the two rejected files equals the default 1.0, so
        // the final check tells a reset from a kept value and from a file wrongly accepted.
        hardware().setMusicVolume(0.5f);
        // True means that the request was taken, not that the file is good; a bad file shows up
        // later, as defaults.
        ASSERT_TRUE(hardware().load());
        run();
        EXPECT_FALSE(hardware().isLoadPending());
        EXPECT_EQ(hardware().getMusicVolume(), 1.0f) << file.size();
    }

    VideoConfigWriter oldVideo;
    oldVideo.mVersion = 2;
    oldVideo.mGamma = 1.5f;
    mFlash.addFile("video.cfg", oldVideo.write());
    video().setGamma(1.2f);
    ASSERT_TRUE(video().load());
    run();
    EXPECT_EQ(video().getGamma(), 1.0f);
}

// Loads and saves the video block, then checks what setToDefaults() changes and that the 16:9
// answer comes from ClDisplay, not from the settings.
TEST_F(ClConfigurationTest, VideoSettingsRoundTripAndTheModeFollowsTheDisplay)
{
    VideoConfigWriter file;
    file.mGamma = 1.5f;
    file.mBrightness = 0.05f;
    file.mContrast = 0.9f;
    file.mTail = 0xDEADBEEF; // never read
    mFlash.addFile("video.cfg", file.write());
    ASSERT_TRUE(video().load());
    run();
    EXPECT_EQ(video().getGamma(), 1.5f);
    EXPECT_EQ(video().getBrightness(), 0.05f);
    EXPECT_EQ(video().getContrast(), 0.9f);
    // The stored block has zero where the file had its tail value, so the expected block is
    // changed to match before comparing.
    file.mTail = 0;
    EXPECT_EQ(block(video().getStoredDataPointer()), file.write());

    video().setBrightness(1.0f); // outside its range: nothing clamps it
    EXPECT_EQ(video().getBrightness(), 1.0f);
    ASSERT_TRUE(video().save());
    run();
    file.mBrightness = 1.0f;
    EXPECT_EQ(mFlash.read("video.cfg"), file.write());

    video().setToDefaults();
    EXPECT_EQ(video().getGamma(), 1.0f);
    EXPECT_EQ(video().getMinGamma(), 0.9f);
    EXPECT_EQ(video().getMaxGamma(), 1.7f);
    EXPECT_EQ(video().getMinBrightness(), -0.1f);
    EXPECT_EQ(video().getMaxBrightness(), 0.1f);
    // Still the value set above: setToDefaults() returned gamma to 1.0 but did not bring the
    // brightness inside its range of -0.1 to 0.1.
    EXPECT_EQ(video().getBrightness(), 1.0f);
    EXPECT_TRUE(video().isFullscreen());
    EXPECT_FALSE(video().setResolution(1, 1));
    // The mode is static and outlives the test, so it is kept here and put back at the end.
    const ClDisplay::EnAspectRatioMode mode = ClDisplay::smAspectRatioMode;
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_16X9);
    EXPECT_FALSE(video().set16x9(false));
    EXPECT_TRUE(video().get16x9());
    // Letterboxed 16:9 does not count as 16:9 for get16x9().
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9);
    EXPECT_FALSE(video().get16x9());
    ClDisplay::setAspectRatioMode(mode);
}

// A device that is not ready does not make a request fail: both requests are accepted, stay
// pending while each attempt reports busy, and complete once the device is ready.
TEST_F(ClConfigurationTest, ABusyDeviceIsAskedAgainUntilItIsReady)
{
    device().setState(ClStorageDevice_Base::STATE_UNAVAILABLE);
    hardware().setMusicVolume(0.25f);
    ASSERT_TRUE(hardware().save());
    ASSERT_TRUE(video().load());
    // Thirty frames of 1/60 s, half a second in total. run() is not used here, since the requests
    // cannot finish yet.
    for (int i = 0; i < 30; ++i)
    {
        manager().tick(1.0f / 60.0f, 1.0f / 60.0f);
    }
    EXPECT_TRUE(hardware().isSavePending());
    EXPECT_TRUE(video().isLoadPending());
    int busy = 0;
    for (const ClResult& r : mResults)
    {
        busy += r.mError == ERR_DEVICE_BUSY;
    }
    // A lower bound, because the test does not fix how the retries of the two files are spread
    // over the frames.
    EXPECT_GE(busy, 10);
    device().setState(ClStorageDevice_Base::STATE_READY);
    run();
    EXPECT_FALSE(hardware().isSavePending());
    EXPECT_FALSE(video().isLoadPending());
    HardwareConfigWriter expected;
    expected.mScanMode = consoleScanMode();
    expected.maVolumes[1] = 0.25f;
    EXPECT_EQ(mFlash.read("hardware.cfg"), expected.write());

    // An invalid device refuses both at once.
    manager().setDeviceValid(false);
    EXPECT_FALSE(hardware().load());
    EXPECT_FALSE(video().save());
    manager().setDeviceValid(true);
}

TEST_F(ClConfigurationTest, CurrentTimeIsTheConsolesCalendar)
{
    OSHostSetManualTime(true);
    // With manual time held at 0, the calendar origin alone decides the date, so the seconds
    // cannot move on during the checks.
    OSHostSetTime(0);
    // 2007-12-14 13:05:09, counted from 2000-01-01.
    OSHostSetCalendarOrigin((7 * 365 + 2 + 347) * 86400LL + 13 * 3600 + 5 * 60 + 9);
    const ClTimestamp now = hardware().getCurrentTime();
    EXPECT_EQ(now.getYear(), 2007u);
    EXPECT_EQ(now.getMonth(), 12u);
    EXPECT_EQ(now.getDay(), 14u);
    EXPECT_EQ(now.getHour(), 13u);
    EXPECT_EQ(now.getMinute(), 5u);
    EXPECT_EQ(now.getSecond(), 9u);
    EXPECT_EQ(now.getSeventh(), 0u);
    // The year starts at bit 16, the month at bit 12, the day at bit 7 and the hour at bit 2. The
    // two lowest bits are 0 for this time.
    EXPECT_EQ(uint32_t(now.mWord0), 2007u << 16 | 12u << 12 | 14u << 7 | 13u << 2);
    // Manual time applies to the whole process. The checks above are EXPECTs, which carry on after
    // a failure, so this line is still reached.
    OSHostSetManualTime(false);
}
} // namespace
