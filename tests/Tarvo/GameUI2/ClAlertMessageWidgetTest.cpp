/*
 * Runs the alert box and the control indicator through their timed states and checks when they
 * appear, can be read and leave the HUD layer. The widgets are registered by name, the static
 * activate calls show them, and ticking the HUD moves them on, so times are measured in frames.
 * The camera message also brings up the indicator, whose animation frames need their textures
 * loaded. A last test checks two event actions alone, without the HUD.
 */
#include "Tarvo/GameUI2/Widgets/ClAlertMessageWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/Widgets/ClAnimationWidget.h"
#include "Tarvo/GameUI2/Actions/ClDeviceEventHandlerAction.h"
#include "Tarvo/GameUI2/Actions/ClEventAction.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/Widgets/ClControlIndicatorWidget.h"
#include "support/GameHudFixture.h"
#include "support/LogLines.h"

namespace
{
using Hud = QzHudManagement;
using State = ClTimedStateDecorator;
constexpr float scFrame = 1.0f / 60.0f;

const char* const scaCameraFrames[] = {"CameraCtrlLft", "CameraCtrlCntr", "CameraCtrlRt"};

// The layer holds the widget's top layer rather than the widget itself, and a negative index means
// that it is not there.
bool inLayer(InHudElement* element, Hud::ePriority priority)
{
    return Hud::getManager(Hud::eManager0)->getLayer(priority)->getChildIndex(element->getTopLayer()) >= 0;
}

class ClAlertMessageWidgetTest : public GameHudTest
{
protected:
    // Must run first in each test: it loads the textures and texts, then creates and registers
    // both widgets. Leaving a texture out of the list is how a test makes it missing.
    void make(const std::vector<std::string>& textures)
    {
        loadUi(textures, {{"XU_21_039", "Turn the camera"}, {"MSG_A", "First"}, {"MSG_B", "Second"}});
        mpAlert = std::make_unique<ClAlertMessageWidget>();
        mpIndicator = std::make_unique<ClControlIndicatorWidget>();
        ASSERT_TRUE(Hud::registerNamedElement("alertmsg", mpAlert->getTopLayer(), Hud::eManager0));
        ASSERT_TRUE(Hud::registerNamedElement("ctrlindicator", mpIndicator->getTopLayer(), Hud::eManager0));
    }
    State::eWidgetState indicatorState() const { return mpIndicator->mpStateDecor->getState(); }

    std::unique_ptr<ClAlertMessageWidget> mpAlert;
    std::unique_ptr<ClControlIndicatorWidget> mpIndicator;
};

TEST_F(ClAlertMessageWidgetTest, AnAlertShowsForItsTimeAfterTheZoomAndThenGoesByItself)
{
    make({});
    ClAlertMessageWidget::activateAlertMessageBox("MSG_A", 3.0f);
    EXPECT_TRUE(inLayer(mpAlert.get(), Hud::PRIORITY_HUD));
    EXPECT_EQ(Hud::getFocus(), ClHashedString()) << "it takes no input";
    // 0.3 s at 60 frames per second is 18 frames. The text stays hidden until the box has zoomed
    // open.
    EXPECT_EQ(tickUntil([&] { return mpAlert->isTextVisible(); }), 18) << "0.3 s of zoom";
    EXPECT_STREQ(mpAlert->getText(), "First");
    // A margin of one and a half frames allows for the frame in which the state changes.
    EXPECT_NEAR(tickUntil([&] { return !mpAlert->isTextVisible(); }) * scFrame, 3.0f, 1.5f * scFrame);
    EXPECT_TRUE(mpAlert->isBoxVisible()) << "it zooms shut";
    // The text goes first and the box follows, and only then does the widget leave its layer.
    EXPECT_EQ(tickUntil([&] { return !mpAlert->isBoxVisible(); }), 19);
    EXPECT_FALSE(inLayer(mpAlert.get(), Hud::PRIORITY_HUD));

    // A second alert restarts the zoom with its own text; nothing queues.
    ClAlertMessageWidget::activateAlertMessageBox("MSG_A", 3.0f);
    tickUntil([&] { return mpAlert->isTextVisible(); });
    ClAlertMessageWidget::activateAlertMessageBox("MSG_B", 3.0f);
    EXPECT_FALSE(mpAlert->isTextVisible());
    // Again the full 18 frames, so the zoom starts from the beginning and does not go on from the
    // first alert.
    EXPECT_EQ(tickUntil([&] { return mpAlert->isTextVisible(); }), 18);
    EXPECT_STREQ(mpAlert->getText(), "Second");
}

TEST_F(ClAlertMessageWidgetTest, AnAlertOfTimeZeroStaysUntilClosed)
{
    make({});
    ClAlertMessageWidget::activateAlertMessageBox("MSG_A", 0.0f);
    // A close during the zoom is lost.
    ClAlertMessageWidget::deactivateAlertMessageBox();
    tickUntil([&] { return mpAlert->isTextVisible(); });
    // The wait uses up its limit of 1200 frames, 20 seconds, which shows that the text never went
    // away. It also shows that the early close had no later effect.
    EXPECT_EQ(tickUntil([&] { return !mpAlert->isTextVisible(); }, 1200), 1200);
    ClAlertMessageWidget::deactivateAlertMessageBox();
    // The text is hidden at once by the close, without a tick; the box still needs its zoom.
    EXPECT_FALSE(mpAlert->isTextVisible());
    EXPECT_LT(tickUntil([&] { return !mpAlert->isBoxVisible(); }), 30);
}

TEST_F(ClAlertMessageWidgetTest, TheCameraAlertShowsTheControlIndicatorForItsTime)
{
    std::vector<std::string> textures(std::begin(scaCameraFrames), std::end(scaCameraFrames));
    make(textures);
    ClAlertMessageWidget::activateAlertMessageBox("XU_21_039", 2.0f);
    // The message id alone brings up the indicator; the call is the same as for a plain alert.
    EXPECT_TRUE(mpAlert->mbUsingCtrlIndicator);
    EXPECT_TRUE(inLayer(mpIndicator.get(), Hud::PRIORITY_HUD));
    ClAnimationWidget* frames = mpIndicator->mpAnimContainer;
    // Three textures make four animation children.
    EXPECT_EQ(frames->getChildCount(), 4u);
    // The animation is measured only once the indicator has reached its reading state.
    tickUntil([&] { return indicatorState() == State::WIDGET_BEING_READ; });
    // A frame at once, then one every 0.3 s.
    Hud::tick(scFrame, scFrame);
    EXPECT_EQ(frames->mCurrentChild, 1);
    const int steps = tickUntil([&] { return frames->mCurrentChild == 2; });
    EXPECT_NEAR(steps * scFrame, 0.3f, 1.5f * scFrame);

    // Closed with the alert, its frames go too.
    ClAlertMessageWidget::deactivateAlertMessageBox();
    // The frames are removed within the call, while the indicator itself is still on its way out
    // and leaves the layer some ticks later.
    EXPECT_EQ(frames->getChildCount(), 0u);
    EXPECT_EQ(indicatorState(), State::WIDGET_GOING_OUT_PREP);
    tickUntil([&] { return !mpIndicator->isVisible(); });
    EXPECT_FALSE(inLayer(mpIndicator.get(), Hud::PRIORITY_HUD));
}

TEST_F(ClAlertMessageWidgetTest, AMissingFrameTextureLeavesNoFrameBehind)
{
    // The third frame's texture is missing.
    make({"CameraCtrlLft", "CameraCtrlCntr"});
    // The second attempt shows that a failed one leaves nothing that would add up or block the
    // next. Two frames could be built before the third fails, so a count of 0 means that they were
    // taken out again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_FALSE(ClControlIndicatorWidget::activateIndicator(ClControlIndicatorWidget::SHOW_CAMERA_CTRL,
                                                                 "XU_21_039", 1.0f));
        EXPECT_EQ(mpIndicator->mpAnimContainer->getChildCount(), 0u) << attempt;
        EXPECT_FALSE(mpIndicator->isVisible());
        EXPECT_FALSE(inLayer(mpIndicator.get(), Hud::PRIORITY_HUD));
    }
    // One log line for each attempt: the missing texture is looked up again each time.
    EXPECT_EQ(logCount("no texture \"CameraCtrlRt\""), 2);
}

class CountingListener final : public ClListener<void>
{
public:
    // Counts calls, so a test can tell one notification from several.
    void notify() override { ++mCount; }
    int mCount = 0;
};

TEST(ClEventActionTest, ActionsConsumeOnlyTheirOwnBits)
{
    ClEventAction event;
    CountingListener first;
    CountingListener second;
    // Either bit sets the event off. Of the three triggers below the first and third match, which
    // gives each listener a count of 2; the middle one passes through without a notification.
    event.setMask(MASK_SELECT | MASK_CONTINUE);
    event.addListener(&first);
    event.addListener(&second);
    EXPECT_EQ(event.trigger(MASK_SELECT), 0);
    EXPECT_EQ(event.trigger(MASK_NEXT), MASK_NEXT);
    // The continue bit is consumed and the back bit stays.
    EXPECT_EQ(event.trigger(MASK_CONTINUE | MASK_BACK), MASK_BACK);
    EXPECT_EQ(first.mCount, 2);
    EXPECT_EQ(second.mCount, 2);

    ClDeviceEventHandlerAction handler;
    EXPECT_EQ(handler.mMask, unsigned(MASK_CONTINUE));
    EXPECT_EQ(handler.trigger(MASK_SELECT), MASK_SELECT);
    EXPECT_EQ(handler.trigger(MASK_CONTINUE | MASK_NEXT), MASK_NEXT);
    // The new mask replaces the default one, so select, passed through above, is now consumed.
    handler.setMask(MASK_SELECT);
    EXPECT_EQ(handler.trigger(MASK_SELECT), 0);
}
} // namespace
