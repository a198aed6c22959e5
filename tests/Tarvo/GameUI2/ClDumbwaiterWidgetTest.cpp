/*
 * Drives the widget by hand, with no HUD manager in between, and reads back which of its animation
 * pictures are visible. The tests pass two times to tick, and the second is the game time that
 * steps the pictures. The flag given to initialize picks the mode: with false there is an exit
 * label and the pictures show at once, with true there is no label and they wait for a request.
 */
#include "Tarvo/GameUI2/Widgets/ClDumbwaiterWidget.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Widgets/ClAnimationWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "support/GameHudFixture.h"

namespace
{
class ClDumbwaiterWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        loadUi({"ThumbStickFront", "ThumbStickBack", "ThumbStickBackR", "ThumbStickFrontR", "Nunchuck", "Wiimote",
                "WiggleAnim0", "WiggleAnim1", "LeafComp"});
    }
    // The animations shown, by group.
    static int shown(ClDumbwaiterWidget& widget, int group)
    {
        int count = 0;
        for (unsigned int i = 0; i < widget.getChildCount(); ++i)
        {
            ClAnimationWidget* animation = ClAnimationWidget::findInstance(widget.getChildByIndex(i));
            // A null from findInstance ends the test early and adds nothing; otherwise the bool
            // counts as 0 or 1.
            count += animation && animation->mGroup == group && animation->isVisible();
        }
        return count;
    }
};

TEST_F(ClDumbwaiterWidgetTest, TheRemotePicturesBobOnGameTimeAndTheStickOnesWait)
{
    ClDumbwaiterWidget widget;
    widget.initialize(false);
    EXPECT_NE(widget.mpExitLabel, nullptr);
    EXPECT_EQ(shown(widget, ClDumbwaiterWidget::scGroupNunchuk), 2) << "the controller in use";
    EXPECT_EQ(shown(widget, ClDumbwaiterWidget::scGroupSticks), 0);
    ClAnimationWidget* bob = ClAnimationWidget::findInstance(widget.getChildByIndex(1));
    ASSERT_NE(bob, nullptr);
    // Game time reaches 0.2 s here, stays there in the next tick although 0.4 s of the other time
    // have passed, and gets to 0.4 s in the third, which crosses the 0.3 s step.
    widget.tick(0.2f, 0.2f);
    widget.tick(0.2f, 0.0f);
    EXPECT_EQ(bob->mCurrentChild, 0) << "game time only, past 0.3 s";
    widget.tick(0.2f, 0.2f);
    EXPECT_EQ(bob->mCurrentChild, 1);
    EXPECT_TRUE(widget.mpCenterLeaf->isVisible());
    widget.setVisible(false);
    EXPECT_EQ(shown(widget, ClDumbwaiterWidget::scGroupNunchuk), 0);
    widget.setVisible(true);
    EXPECT_EQ(shown(widget, ClDumbwaiterWidget::scGroupNunchuk), 2);
}

TEST_F(ClDumbwaiterWidgetTest, TheShakeOffIndicatorGoesFiveSecondsAfterTheLastRequest)
{
    ClDumbwaiterWidget widget;
    widget.initialize(true);
    EXPECT_EQ(widget.mpExitLabel, nullptr);
    widget.tick(0.4f, 0.4f);
    EXPECT_EQ(shown(widget, ClDumbwaiterWidget::scGroupNunchuk), 0) << "not asked for";
    widget.setWiggleIndicatorActive(true);
    widget.tick(0.4f, 0.4f);
    EXPECT_EQ(shown(widget, ClDumbwaiterWidget::scGroupNunchuk), 2);
    // The tick above made 0.4 s, so eleven more give 12 * 0.4 = 4.8 s, just short of five; the one
    // after the loop makes 5.2 s.
    for (int i = 0; i < 11; ++i)
    {
        widget.tick(0.4f, 0.4f);
    }
    EXPECT_TRUE(widget.mWiggleActive) << "4.8 s";
    widget.tick(0.4f, 0.4f);
    EXPECT_FALSE(widget.mWiggleActive);
    EXPECT_EQ(shown(widget, ClDumbwaiterWidget::scGroupNunchuk), 0);
    EXPECT_FALSE(widget.mpCenterLeaf->isVisible());
}
} // namespace
