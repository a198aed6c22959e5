/*
 * Checks how HUD control states become bit masks and how a decorator passes those masks along a
 * chain of actions. A mask is either built from control names or handed straight to trigger(), and
 * a RecordingAction in the chain logs what reached it. The player-specific decorator is driven
 * through onUpdate() instead, which runs the chain only with focus, a port that resolves to a
 * human player, and a matching player index. The controller managers it depends on are global, so
 * their fixture resets them before and after a test.
 */
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClPlayerSpecificTriggerDecorator.h"

#include <gtest/gtest.h>

#include <vector>

#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "support/HudZoo.h"
#include "support/MachineFixtures.h"

namespace
{
// A control state with the named HUD controls set.
ClControlState controls(std::initializer_list<const char*> names)
{
    ClControlState state(0);
    for (const char* name : names)
    {
        state.updateValue(QzMakeSymbol(name), true);
    }
    return state;
}

TEST(ClTriggerDecoratorTest, BuildMaskGivesEachHudControlItsBit)
{
    // Masks written as numbers pin the bit positions themselves, while rows with MASK_ names only
    // tie a control to its constant. HUD_NEXT_ITEM gives 0 and HUD_PREV_ITEM adds nothing beyond
    // MASK_BACK, so stepping through items has no bit here.
    struct Case
    {
        std::initializer_list<const char*> mControls;
        int mMask;
    } const cases[] = {
        {{"HUD_SELECT", "HUD_DRAG_START"}, 0x8004},
        {{"HUD_NEXT_ITEM"}, 0},
        {{"HUD_PREV_ITEM", "HUD_BACK"}, MASK_BACK},
        {{"HUD_NEXT_WIDGET", "HUD_PREV_WIDGET"}, MASK_NEXT | MASK_PREV},
        {{"HUD_NEXT_VALUE", "HUD_PREV_VALUE", "HUD_NEXT_SECTION", "HUD_PREV_SECTION"}, 0xF00},
        {{"HUD_CONTINUE", "HUD_DRAG_END"}, MASK_CONTINUE | MASK_DRAG_END},
        {{}, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClTriggerDecorator::buildMask(controls(c.mControls)), c.mMask) << std::hex << c.mMask;
    }
    // A control that is present but false adds nothing.
    ClControlState state(0);
    state.updateValue(QzMakeSymbol("HUD_SELECT"), false);
    EXPECT_EQ(ClTriggerDecorator::buildMask(state), 0);
}

TEST(ClTriggerDecoratorTest, EveryActionSeesTheIncomingMaskAndTheAnswerIsWhatNoneConsumed)
{
    ZooWidget widget;
    ClTriggerDecorator trigger(&widget);
    // With no action in the chain nothing is consumed, so the whole mask comes back.
    EXPECT_EQ(trigger.trigger(MASK_SELECT | MASK_NEXT), MASK_SELECT | MASK_NEXT);
    RecordingAction select(MASK_SELECT), back(MASK_BACK);
    trigger.addAction(&select);
    trigger.addAction(&back);
    // An action already in the chain is not linked again (the chain would loop).
    trigger.addAction(&select);
    // Each action takes its own bit and NEXT is left over. The log of the second action still
    // holds all three bits, so consumed bits leave the answer but not the mask that later actions
    // see.
    EXPECT_EQ(trigger.trigger(MASK_SELECT | MASK_BACK | MASK_NEXT), MASK_NEXT);
    EXPECT_EQ(select.maMasks.size(), 1u);
    EXPECT_EQ(back.maMasks, std::vector<int>{MASK_SELECT | MASK_BACK | MASK_NEXT});
    // Searched from the top layer inwards, never outwards from the widget.
    EXPECT_EQ(ClTriggerDecorator::findInstance(widget.getTopLayer()), &trigger);
    EXPECT_EQ(ClTriggerDecorator::findInstance(&widget), nullptr);
}

TEST(ClTriggerDecoratorTest, TheRejectionTimerSwallowsMasksForItsMachineTime)
{
    ZooWidget widget;
    ClTriggerDecorator trigger(&widget);
    RecordingAction action;
    trigger.addAction(&action);
    trigger.setInputRejectionTimer(0.5f);
    // A refused mask answers 0 and not the incoming bits, so the caller has nothing left over to
    // pass on.
    EXPECT_EQ(trigger.trigger(MASK_SELECT), 0);
    // Game time does not count.
    trigger.tick(0.0f, 1.0f);
    EXPECT_EQ(trigger.trigger(MASK_SELECT), 0);
    // The first argument is the machine time. 0.5 less 0.3 leaves 0.2, so the next mask is still
    // refused; the second 0.3 uses up the rest.
    trigger.tick(0.3f, 0.0f);
    EXPECT_EQ(trigger.trigger(MASK_SELECT), 0);
    trigger.tick(0.3f, 0.0f);
    EXPECT_EQ(trigger.trigger(MASK_SELECT), MASK_SELECT);
    // The three refused masks were dropped, not queued: only the last call is logged.
    EXPECT_EQ(action.maMasks, std::vector<int>{MASK_SELECT});
}

TEST(ClTriggerDecoratorTest, GetActionFindsTheFirstOfATypeAlongTheChain)
{
    RecordingAction a(0, "first"), b(0, "second"), c(0, "second");
    a.setNextAction(&b);
    b.setNextAction(&c);
    // Two actions share the type "second", and the nearer one wins.
    EXPECT_EQ(a.getAction("second"), &b);
    EXPECT_EQ(a.getAction("first"), &a);
    // The search only runs forward from the action it is called on, so an earlier link is not
    // found.
    EXPECT_EQ(b.getAction("first"), nullptr);
}
} // namespace

namespace
{
TEST(ClPlayerSpecificTriggerDecoratorTest, UnfocusedOrWithoutAPlayerItIgnoresInput)
{
    ZooWidget widget;
    ClPlayerSpecificTriggerDecorator trigger(&widget);
    RecordingAction action;
    trigger.addAction(&action);
    trigger.setPlayer(1);
    const ClControlState state = controls({"HUD_SELECT"});
    // Sent before setFocused(true), so this update fails on focus and the later one on the missing
    // player. The single empty log below covers both.
    trigger.onUpdate(state);
    trigger.setFocused(true);
    // Port 0 has no player here.
    trigger.onUpdate(state);
    EXPECT_TRUE(action.maMasks.empty());
    // Its own type: the focus dispatch, which looks for "trigger", passes it by.
    EXPECT_EQ(ClTriggerDecorator::findInstance(&trigger), nullptr);
    EXPECT_EQ(ClPlayerSpecificTriggerDecorator::findInstance(&trigger), &trigger);
}
} // namespace

namespace
{
// Port 0 is held by one player, whose index and humanity a case sets.
class OnePlayer final : public InControllerPlayers
{
public:
    ClPlayer* findPlayer(const ClInputController& controller) const override
    {
        return controller.getPort() == 0 ? mpPlayer : nullptr;
    }
    bool isActive(const ClPlayer& player) const override { return player.isHuman(); }
    const InProfile* getProfile(const ClPlayer&) const override { return nullptr; }
    // Borrowed, not owned: each case points it at a player that lives for one pass of the loop.
    ClPlayer* mpPlayer = nullptr;
};

class ClPlayerSpecificWithControllersTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        WPADHostReset();
        QzControllerManagement::hostReset();
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        QzControllerManagement::initialize();
        // Connected last, once the device manager and the controller management are running.
        QzControllerManagement::setPlayers(&mPlayers);
    }
    void TearDown() override
    {
        // mPlayers dies with the fixture, so the global management must let go of it first.
        QzControllerManagement::setPlayers(nullptr);
        QzControllerManagement::hostReset();
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
    }
    OnePlayer mPlayers;
};

TEST_F(ClPlayerSpecificWithControllersTest, OnlyItsOwnHumanPlayerReachesTheActions)
{
    // The first row meets every condition and each later row breaks exactly one, so a failing row
    // names the check that went wrong.
    struct Case
    {
        uint8_t mIndex;
        bool mHuman;
        bool mFocused;
        unsigned int mPort;
        std::vector<int> mMasks;
    } const cases[] = {
        {1, true, true, 0, {MASK_SELECT}},
        {1, false, true, 0, {}}, // a computer player in the slot
        {2, true, true, 0, {}},  // another player's controller
        {1, true, false, 0, {}}, // not focused
        {1, true, true, 1, {}},  // a port without a player
    };
    for (const Case& c : cases)
    {
        ClPlayer player(c.mIndex);
        player.setHuman(c.mHuman);
        mPlayers.mpPlayer = &player;
        ZooWidget widget;
        ClPlayerSpecificTriggerDecorator trigger(&widget);
        RecordingAction action;
        trigger.addAction(&action);
        // The decorator is always bound to player 1; the case varies the index of the player who
        // holds port 0.
        trigger.setPlayer(1);
        trigger.setFocused(c.mFocused);
        ClControlState state = controls({"HUD_SELECT"});
        state.mPort = c.mPort;
        trigger.onUpdate(state);
        EXPECT_EQ(action.maMasks, c.mMasks) << int(c.mIndex) << c.mHuman << c.mFocused << c.mPort;
    }
}
} // namespace
