/*
 * Drives the native sauVibratePad through a call harness and reads back the motor values of two
 * simulated remotes. The fixture builds the chain a request depends on: host remote state, input
 * devices, controllers, then players that have a character and a human flag. The vibrate helper
 * makes the call and runs one frame, and only then does a test read the motors. Much of this state
 * lives in static managers, so setup resets it before use and teardown resets it again.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineHID/InForceFeedbackModule.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"

namespace
{
// Stands at one fixed point, so its distance to a vibration is known exactly. Rotation and
// velocity answer with the position too, so they carry no meaning of their own.
class StandingCharacter final : public InCharacter
{
public:
    explicit StandingCharacter(const ClVector3d& at) : mPosition(at) {}
    bool isPlayable() const override { return true; }
    uint32_t getId() const override { return 1; }
    const ClVector3d& getPosition() const override { return mPosition; }
    const ClVector3d& getRotation() const override { return mPosition; }
    const ClVector3d& getVelocity() const override { return mPosition; }
    const ClMatrix& getMatrix() const override { return mMatrix; }
    void updateInputs(const ClControlState&) override {}

    ClVector3d mPosition;
    ClMatrix mMatrix{};
};

uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

// Two human players on connected remotes, at 5 and 12 units from the origin.
class QzDeviceMethodsTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        // Comes before ClClock::initialize and is undone last in TearDown, so everything in
        // between runs under manual time.
        OSHostSetManualTime(true);
        ScriptTest::SetUp();
        ClClock::initialize();
        WPADHostReset();
        QzControllerManagement::hostReset();
        QzPlayerManagement::hostReset();
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        QzControllerManagement::initialize();
        QzPlayerManagement::initialize(2);
        for (unsigned int port = 0; port < 2; ++port)
        {
            WPADHostState s;
            s.mConnected = true;
            s.mDevType = WPAD_DEV_CORE;
            s.mDataFormat = WPAD_FMT_CORE_ACC_DPD;
            WPADHostSetState(int32_t(port), s);
        }
        // Connecting may take several frames, so frames run until both remotes report it. The
        // bound of 20 keeps a remote that never connects from hanging the test.
        for (int i = 0; i < 20 && !(controller(0).isConnected() && controller(1).isConnected()); ++i)
        {
            frames(1);
        }
        for (unsigned int n = 0; n < 2; ++n)
        {
            // Player ids start at 1 and ports at 0: port 0 belongs to player 1, who stands at (3,
            // 4, 0), which is 5 units out.
            ClPlayer* player = QzPlayerManagement::findPlayer(n + 1);
            player->setCharacter(&maCharacters[n]);
            player->setController(&controller(n));
            player->setHuman(true);
            ASSERT_TRUE(player->isActive());
        }
        mHarness.declare("sauVibratePad", 9, 0);
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
        ScriptTest::TearDown();
        OSHostSetManualTime(false);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Host state advances before the devices are ticked, and the devices before the
            // controllers that sit on them.
            WPADHostAdvanceFrame();
            InInputDeviceManager::instance().tick(0.125f, 0.125f);
            QzControllerManagement::tick(0.125f, 0.125f);
        }
    }
    static ClInputController& controller(unsigned int port) { return *QzControllerManagement::getController(port); }
    static float motor(unsigned int port)
    {
        return InInputDeviceManager::instance().getInputDevice(port)->getFeedbackModule().getMotorValue(0);
    }
    void vibrate(int kind, float intensity, bool positional, float range)
    {
        // The three zeros before the range place the source at the origin, which is what makes the
        // characters' distances 5 and 12.
        mHarness.invoke("sauVibratePad", {static_cast<uint32_t>(kind), f(intensity), f(10.0f), positional ? 1u : 0u,
                                          f(0.0f), f(0.0f), f(0.0f), f(range), f(0.0f)});
        frames(1);
    }

    StandingCharacter maCharacters[2] = {StandingCharacter(ClVector3d(3.0f, 4.0f, 0.0f)),
                                         StandingCharacter(ClVector3d(0.0f, 12.0f, 0.0f))};
    NativeCallHarness mHarness{&QzRegDeviceMethods};
};
} // namespace

TEST_F(QzDeviceMethodsTest, APositionalVibrationFadesWithEachPlayersOwnDistance)
{
    struct Case
    {
        const char* mName;
        bool mPositional;
        float mRange;
        float mFirst, mSecond;
    };
    // Strength falls in a straight line, intensity * (1 - distance / range), and stops at 0. For
    // 0.8 and range 20 the first player gets 0.8 * (1 - 5 / 20) = 0.6 and the second 0.8 * (1 - 12
    // / 20) = 0.32. Without the positional flag distance plays no part, so both get the full 0.8
    // even with a range of 0.
    const Case cases[] = {
        {"everywhere", false, 0.0f, 0.8f, 0.8f},
        {"range 10: half at 5, none at 12", true, 10.0f, 0.4f, 0.0f},
        {"range 20", true, 20.0f, 0.6f, 0.32f},
        {"range 5: the first player is at its edge", true, 5.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Drops the request of the previous case, which could otherwise still feed the motors and
        // mix with this one.
        QzControllerManagement::clearVibrationRequests();
        vibrate(7, 0.8f, c.mPositional, c.mRange);
        EXPECT_NEAR(motor(0), c.mFirst, 1e-5f);
        EXPECT_NEAR(motor(1), c.mSecond, 1e-5f);
    }
    // A player who is not human feels nothing.
    QzControllerManagement::clearVibrationRequests();
    // Player 2 keeps the controller and character, so the human flag alone accounts for the still
    // motor.
    QzPlayerManagement::findPlayer(2)->setHuman(false);
    vibrate(0, 0.5f, false, 0.0f);
    EXPECT_NEAR(motor(0), 0.5f, 1e-5f);
    EXPECT_EQ(motor(1), 0.0f);
    QzControllerManagement::clearVibrationRequests();
}
