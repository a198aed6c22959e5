/*
 * Runs the device message handler against host versions of the pads, clock, audio and HUD, and
 * checks when a message appears, what it freezes and how it goes away. Most tests post an event
 * through send, which also ticks the handler, because a waiting event is turned into a message
 * during a tick. One test starts from the simulated remote instead, and another closes the message
 * through HUD input. The engine parts are reached through static calls and singletons, so the
 * fixture resets them before and after each test.
 */
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "Tarvo/GameHID/QzDeviceEventHandler.h"

#include <gtest/gtest.h>

#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/ClHudInputManager.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "support/MachineFixtures.h"

namespace
{
// Two players, player 1 human on port 0; player 2 joins port 1 when a test binds it.
class QzDeviceEventHandlerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        // Manual time is switched on before the base fixture and the clock start, and TearDown
        // gives it back last, so no step in between runs on real time.
        OSHostSetManualTime(true);
        HeapTest::SetUp();
        QzHudManagement::hostResetElements();
        ClClock::initialize();
        ClAudio::reset();
        WPADHostReset();
        QzControllerManagement::hostReset();
        QzPlayerManagement::hostReset();
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs.
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        QzControllerManagement::initialize();
        QzPlayerManagement::initialize(2);
        // Must follow the player and controller setup, since bind uses the looked-up player
        // without a null check.
        bind(1, 0);
        // Turned on so that a test can see a message switch the pointer off and an acknowledgement
        // bring it back.
        QzHudManagement::enableScreenPointer(true);
        QzDeviceEventHandler::initialize();
    }
    void TearDown() override
    {
        QzDeviceEventHandler::reset();
        QzHudManagement::hostResetElements();
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
        ClAudio::reset();
        OSHostSetManualTime(false);
    }

    // Players count from 1 and ports from 0, so player 1 sits on port 0 and player 2 on port 1.
    static void bind(unsigned int player, unsigned int port)
    {
        ClPlayer* p = QzPlayerManagement::findPlayer(player);
        p->setController(QzControllerManagement::getController(port));
        p->setHuman(true);
    }
    static void send(DeviceEventType type, uint32_t port)
    {
        QzOnDeviceEvent({type, nullptr, port});
        QzDeviceEventHandler::tick();
    }
    // Needs both the handler's own record of the name and an element linked into its layer; either
    // one alone does not count as shown.
    static bool shown(const char* name)
    {
        return QzDeviceEventHandler::getDisplayedName().getSymbol() == QzMakeSymbol(name) && active(name);
    }
    // Activated: linked into its layer.
    static bool isInLayer(InHudElement* element)
    {
        // A parent pointer alone is not enough: the layer must also list the element as a child,
        // and a negative index means it does not.
        InHudElement* layer = element->getParent();
        return layer && layer->getChildIndex(element) >= 0;
    }
    static bool active(const char* name)
    {
        InHudElement* element = QzHudManagement::getUntypedNamedElement(name);
        return element && isInLayer(element);
    }
    // The clock decides its frozen flag when it ticks.
    static bool frozen()
    {
        ClClock::tick();
        return ClClock::isFrozen();
    }
    // True only with both categories paused, so a false result tells that at least one is running.
    static bool soundPaused() { return ClAudio::isCategoryPaused(90) && ClAudio::isCategoryPaused(99); }
};
} // namespace

TEST_F(QzDeviceEventHandlerTest, AMessageFreezesTheGameUntilItIsAcknowledged)
{
    struct Case
    {
        DeviceEventType mType;
        const char* mElement;
    };
    // The digit that ends each element name is the port: port 0 gives "devicelost0", and the same
    // event on port 1 gives "devicelost1".
    const Case cases[] = {{EVENT_DEVICE_LOST, "devicelost0"},
                          {EVENT_DEVICE_CHANGED, "devicechanged0"},
                          {EVENT_DEVICE_LOWBATTERY, "devicelowbattery0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mElement);
        send(c.mType, 0);
        EXPECT_TRUE(QzDeviceEventHandler::isMessage());
        EXPECT_TRUE(shown(c.mElement));
        EXPECT_EQ(QzHudManagement::getFocus().getSymbol(), QzMakeSymbol(c.mElement));
        EXPECT_EQ(QzHudManagement::getFocusPlayerIndex(), 1u);
        EXPECT_TRUE(frozen());
        EXPECT_TRUE(soundPaused());
        EXPECT_FALSE(QzHudManagement::isScreenPointerEnabled());

        // Select on the box acknowledges it; other buttons do not.
        InHudElement* box = QzHudManagement::getUntypedNamedElement(ClHashedString(c.mElement));
        ASSERT_NE(box, nullptr);
        // The call returns the button mask that is left over. Button 1 comes back as 1, so the box
        // ignored it; button 4 must come back as something else, which means the box used it.
        EXPECT_FALSE(ClTriggerDecorator::triggerElement(box, 1) != 1);
        EXPECT_TRUE(QzDeviceEventHandler::isMessage());
        EXPECT_TRUE(ClTriggerDecorator::triggerElement(box, 4) != 4);
        EXPECT_FALSE(QzDeviceEventHandler::isMessage());
        // The box pointer is still read after the acknowledgement: closing unlinks the element
        // from its layer but leaves the object in place.
        EXPECT_FALSE(isInLayer(box));
        EXPECT_FALSE(QzHudManagement::getFocus().hasBeenSet());
        EXPECT_FALSE(frozen());
        EXPECT_FALSE(soundPaused());
        // The pointer comes back as it was, the cursor shown.
        EXPECT_TRUE(QzHudManagement::isScreenPointerEnabled());
        EXPECT_FALSE(QzHudManagement::isCursorHidden());
        EXPECT_FALSE(QzDeviceEventHandler::getDisplayedName().hasBeenSet());
        QzDeviceEventHandler::reset();
    }
}

TEST_F(QzDeviceEventHandlerTest, AnEventWaitsForAHumanPlayerOnItsPort)
{
    // Port 1 has no human player yet, so the event stays pending through this tick and the next
    // one.
    send(EVENT_DEVICE_LOST, 1);
    EXPECT_FALSE(QzDeviceEventHandler::isMessage());
    QzDeviceEventHandler::tick();
    EXPECT_FALSE(QzDeviceEventHandler::isMessage());
    bind(2, 1);
    // No second event is sent; the tick alone raises the kept one, now that player 2 is bound to
    // port 1.
    QzDeviceEventHandler::tick();
    EXPECT_TRUE(shown("devicelost1"));
    EXPECT_EQ(QzHudManagement::getFocusPlayerIndex(), 2u);
}

TEST_F(QzDeviceEventHandlerTest, MaskedKindsAreDroppedSilently)
{
    struct Case
    {
        int mMask;
        DeviceEventType mType;
    };
    const Case cases[] = {{QzDeviceEventHandler::MASK_LOST, EVENT_DEVICE_LOST},
                          {QzDeviceEventHandler::MASK_CHANGED, EVENT_DEVICE_CHANGED},
                          {QzDeviceEventHandler::MASK_LOW_BATTERY, EVENT_DEVICE_LOWBATTERY}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMask);
        // Has to come before send, whose tick would otherwise show the message straight away.
        QzDeviceEventHandler::setDisableMask(c.mMask);
        send(c.mType, 0);
        EXPECT_FALSE(QzDeviceEventHandler::isMessage());
        // Dropped, not kept: with the mask lifted nothing comes back.
        QzDeviceEventHandler::setDisableMask(0);
        QzDeviceEventHandler::tick();
        EXPECT_FALSE(QzDeviceEventHandler::isMessage());
    }
}

TEST_F(QzDeviceEventHandlerTest, ANewerMessageReplacesTheShownOneAndGainingShowsNothing)
{
    bind(2, 1);
    send(EVENT_DEVICE_LOST, 0);
    // A gained event neither opens a message of its own nor closes the lost message already on
    // screen.
    send(EVENT_DEVICE_GAINED, 0);
    EXPECT_TRUE(shown("devicelost0"));
    send(EVENT_DEVICE_LOST, 0);
    EXPECT_TRUE(shown("devicelost0"));

    // Another port and another kind: the old box leaves its layer and the focus moves to the new
    // one, while the game stays frozen throughout.
    send(EVENT_DEVICE_LOWBATTERY, 1);
    EXPECT_TRUE(shown("devicelowbattery1"));
    EXPECT_FALSE(active("devicelost0"));
    EXPECT_EQ(QzHudManagement::getFocus().getSymbol(), QzMakeSymbol("devicelowbattery1"));
    EXPECT_TRUE(frozen());
    // One freeze held: one acknowledgement ends it.
    QzDeviceEventHandler::unfreeze();
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(soundPaused());
}

TEST_F(QzDeviceEventHandlerTest, ARemoteThatDropsOutShowsItsPlayersMessage)
{
    WPADHostState s;
    s.mConnected = true;
    // With its Nunchuk: a bare remote would ask for its attachment instead.
    s.mDevType = WPAD_DEV_NUNCHUK;
    s.mDataFormat = WPAD_FMT_NUNCHUK_ACC_DPD;
    WPADHostSetState(0, s);
    // Each frame runs in the order pad, device manager, handler, so a change seen by the manager
    // can become a message in the same frame. Twenty frames of 0.125 hand the manager 2.5 in
    // total.
    auto frames = [](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            WPADHostAdvanceFrame();
            InInputDeviceManager::instance().tick(0.125f, 0.125f);
            QzDeviceEventHandler::tick();
        }
    };
    frames(20);
    // The remote must be seen as connected first, or the later drop would be no change to report.
    ASSERT_TRUE(InInputDeviceManager::instance().getInputDevice(0)->isConnected());
    EXPECT_FALSE(QzDeviceEventHandler::isMessage());
    s.mConnected = false;
    WPADHostSetState(0, s);
    frames(20);
    EXPECT_TRUE(shown("devicelost0"));
}

TEST_F(QzDeviceEventHandlerTest, TheFocusPlayersSelectReachesTheNoticeThroughHudInput)
{
    send(EVENT_DEVICE_LOST, 0);
    ASSERT_TRUE(shown("devicelost0"));
    ClHudInputManager& input = ClHudInputManager::instance();
    // The rows share one open message, so the row that closes it has to stay last.
    struct Case
    {
        uint32_t mPort;
        bool mLocked;
        const char* mControl;
        bool mCloses;
    } const cases[] = {
        {1, false, "HUD_SELECT", false}, // not the focus player's controller
        {0, true, "HUD_SELECT", false},  // the lock stops the masks
        {0, false, "HUD_BACK", false},
        {0, false, "HUD_SELECT", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mPort << " " << c.mLocked << " " << c.mControl);
        ClControlState state(c.mPort);
        state.updateValue(QzMakeSymbol(c.mControl), true);
        // Set for every row, so the lock from the second row does not carry over into the third.
        c.mLocked ? QzHudManagement::lockUI() : QzHudManagement::unlockUI();
        // Input counts as handled even in the rows that leave the message open, so the result does
        // not tell whether it closed.
        EXPECT_TRUE(input.handleInput(state));
        // Whoever the focus player is, nobody moves while the notice holds the focus.
        EXPECT_FALSE(state.mAllowCharacterMovement);
        EXPECT_FALSE(state.mAllowCameraMovement);
        EXPECT_FALSE(state.mAllowCharacterControl);
        // For port 1 with HUD_SELECT the message must stay, as the focus belongs to player 1 on
        // port 0; the same control from port 0, unlocked, ends it.
        EXPECT_EQ(QzDeviceEventHandler::isMessage(), !c.mCloses);
        EXPECT_EQ(input.getCurrentControllerPort(), -1);
    }
    QzHudManagement::unlockUI();
    // Without a focus the game keeps its movement.
    ClControlState state(0);
    input.handleInput(state);
    EXPECT_TRUE(state.mAllowCharacterMovement);
}
