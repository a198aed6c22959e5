/*
 * Follows hint cards from the request to the end of their flight off the screen. A request opens
 * the card, freezes the clock and takes the focus; the card can be dismissed once it has swung in,
 * and then either the waiting hint follows or the card closes. At most one request waits, in a
 * static member, so it does not belong to one widget. Tests have to tick until the card is
 * readable before dismissing it, or the dismissal is ignored.
 */
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

#include <gtest/gtest.h>

#include <memory>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "support/GameHudFixture.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;

// Counts its calls, which lets a test tell "not yet" from "once" and from "twice".
class CountingListener final : public ClListener<void>
{
public:
    void notify() override { ++mCount; }
    int mCount = 0;
};

class ClHintWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        // The store file must be on the disc before initializeAll reads it. The flag starts as
        // false, meaning the sprite hint has not been shown.
        mDisc.addFile("ww/db/store.bin", StoreWriter().addBool("/Game/Training/SpriteRecord", false).build());
        ClPersistentStore::initializeAll();
        loadUi({"PopUpCard"}, {{"H_ONE", "First hint"},
                               {"H_TWO", "Second hint"},
                               {"H_THREE", "Third hint"},
                               {"XU_20_024", "Continue"},
                               {"XU_21_051", "Got it"},
                               {"XU_21_004", "Aim with the pointer"},
                               {"XU_21_016", "Sprites"},
                               {"XU_20_030", "Training"}});
        mpHint = std::make_unique<ClHintWidget>();
        ASSERT_TRUE(Hud::registerNamedElement("hint", mpHint->getTopLayer(), Hud::eManager0));
    }
    void TearDown() override
    {
        // A test may end with a card still up, so it is taken down before the store and the rest
        // of the fixture go.
        mpHint->deactivate();
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    void open(const char* id) { ClHintWidget::activateHintMessageBox(id); }
    // Gives the number of ticks it took, so a test can check the length of the swing: 36 ticks of
    // 1/60 s are 0.6 s.
    int untilReadable() { return tickUntil([&] { return mpHint->isReadable(); }); }
    // Goes through the trigger on the top layer, as a button press would, so the readable check is
    // tested along with the closing.
    void dismiss() { ClTriggerDecorator::triggerElement(mpHint->getTopLayer(), MASK_CONTINUE); }
    // A std::string must not be made from a null pointer, so missing text becomes an empty one.
    std::string text() const { return mpHint->getText() ? mpHint->getText() : ""; }

    std::unique_ptr<ClHintWidget> mpHint;
};

TEST_F(ClHintWidgetTest, AWaitingHintFollowsTheFirstAndTheCallbackWaitsForTheLast)
{
    CountingListener closed;
    open("H_ONE");
    ClHintWidget::setClosingCallback(&closed);
    open("H_TWO");
    open("H_THREE"); // one waits at most: this one is lost
    EXPECT_EQ(Hud::getFocus(), ClHashedString("hint"));
    // Kept to show later that the second hint runs under the same request. A new one would mean
    // the clock had been let go between the two cards.
    const ClClock::RequestId freeze = mpHint->mFreezeId;
    EXPECT_NE(freeze, ClClock::NO_REQUEST);

    // Dismissed before it can be read, nothing happens.
    dismiss();
    EXPECT_EQ(untilReadable(), 36) << "0.6 s of swing";
    EXPECT_EQ(text(), "First hint");
    dismiss();
    // The waiting text is in place right after the dismissal, without a tick, and the card starts
    // its swing afresh.
    EXPECT_EQ(text(), "Second hint");
    EXPECT_EQ(mpHint->mpStateDecor->getState(), ClTimedStateDecorator::WIDGET_COMING_IN);
    EXPECT_EQ(mpHint->mFreezeId, freeze) << "the clock stays frozen";
    EXPECT_EQ(closed.mCount, 0);
    EXPECT_EQ(untilReadable(), 36);
    dismiss();
    EXPECT_EQ(closed.mCount, 1);
    EXPECT_TRUE(mpHint->canOpen()) << "the freeze goes when the last close begins";
    tickUntil([&] { return !mpHint->isCardVisible(); });
    EXPECT_EQ(Hud::getFocus(), ClHashedString());
    EXPECT_FALSE(mpHint->isCardVisible());
    EXPECT_EQ(text(), "Second hint") << "the third was dropped";
    // The card is gone by now, so one more press must not reach the listener again.
    dismiss();
    EXPECT_EQ(closed.mCount, 1) << "told once";
}

TEST_F(ClHintWidgetTest, AHintAskedForWhileTheCardFliesAwayOpensAtOnce)
{
    open("H_ONE");
    untilReadable();
    dismiss();
    // 0.2 s is inside the closing flight, so the new request meets a card that is neither open nor
    // gone.
    Hud::tick(0.2f, 0.2f);
    EXPECT_TRUE(mpHint->isClosing());
    open("H_TWO");
    EXPECT_FALSE(mpHint->isClosing());
    EXPECT_FALSE(mpHint->canOpen());
    // The card swings in for the full time, not just for the part it had already flown.
    EXPECT_EQ(untilReadable(), 36);
    EXPECT_EQ(text(), "Second hint");
    EXPECT_EQ(Hud::getFocus(), ClHashedString("hint"));
}

TEST_F(ClHintWidgetTest, PromptAndLayoutFollowTheKindOfHint)
{
    open("XU_21_004");
    EXPECT_STREQ(mpHint->mpTextBtn->getText(), "Got it");
    // Without a title the description takes 0.7 of the height; the titled hint below gives up 0.1
    // of it and has 0.6.
    EXPECT_FLOAT_EQ(mpHint->mpHintTextDesc->getHeight(), 0.7f) << "no title";
    untilReadable();
    dismiss();
    tickUntil([&] { return !mpHint->isCardVisible(); });

    // The sprite record shows once for the game's state.
    ClHintWidget::onTutorialEvent("XU_21_016");
    EXPECT_EQ(text(), "Sprites");
    EXPECT_STREQ(mpHint->mpHintTextName->getText(), "Training");
    EXPECT_STREQ(mpHint->mpTextBtn->getText(), "Continue");
    EXPECT_FLOAT_EQ(mpHint->mpHintTextDesc->getHeight(), 0.6f);
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/Training/SpriteRecord"));
    // The flag is set as soon as the hint opens, not when it is dismissed.
    EXPECT_TRUE(*ClPersistentStore::sCurrentStore.getBoolData(index));
    untilReadable();
    dismiss();
    tickUntil([&] { return !mpHint->isCardVisible(); });
    // The set flag now stops the first event, and the second has no hint to open, so the card
    // stays down after both.
    ClHintWidget::onTutorialEvent("XU_21_016");
    ClHintWidget::onTutorialEvent("XU_21_017");
    EXPECT_TRUE(mpHint->canOpen());
    EXPECT_FALSE(mpHint->isCardVisible());
}

TEST_F(ClHintWidgetTest, TakenAwayWhileUpTheHintLetsTheClockAndTheFocusGo)
{
    open("H_ONE");
    open("H_TWO");
    untilReadable();
    Hud::deactivateElementSubtree("hint");
    EXPECT_TRUE(mpHint->canOpen());
    EXPECT_EQ(Hud::getFocus(), ClHashedString());
    // The waiting hint has to go as well, or it would turn up later for a card that was taken away
    // on purpose.
    EXPECT_FALSE(ClHintWidget::smDeferredRequest.mbIsValid);
}
} // namespace
