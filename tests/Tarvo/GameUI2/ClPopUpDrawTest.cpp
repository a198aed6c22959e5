#include <gtest/gtest.h>

#include <memory>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/GameUI2/ClDialogWidget.h"
#include "Tarvo/GameUI2/Widgets/ClAlertMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClMessageBoxWidget.h"

#include <vector>
#include "support/DisplayTest.h"

namespace
{
using Hud = QzHudManagement;

// The pop-ups opened through their entry points and drawn headless on a
// 640 x 480 display. Without textures the boxes draw in their plain colours.
class ClPopUpDrawTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        Hud::hostResetElements();
    }
    void TearDown() override
    {
        if (mpHint)
        {
            mpHint->deactivate();
        }
        Hud::hostResetElements();
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Hud::tick(1.0f / 60.0f, 1.0f / 60.0f);
        }
    }
    static int brightness(const Pixel& p) { return p[0] + p[1] + p[2]; }

    std::unique_ptr<ClHintWidget> mpHint;
};

TEST_F(ClPopUpDrawTest, TheHintDarkensTheScreenBehindItsCard)
{
    mpHint = std::make_unique<ClHintWidget>();
    ASSERT_TRUE(Hud::registerNamedElement("hint", mpHint->getTopLayer(), Hud::eManager0));
    ClHintWidget::activateHintMessageBox("H_ONE");
    frames(60);
    ASSERT_TRUE(mpHint->isReadable());
    Hud::draw();
    // The dimmer: black at alpha 160 over the grey.
    const Pixel corner = probe(4, 4);
    EXPECT_LT(brightness(corner), brightness(scClear) / 2);
    // The card, white, stands at the middle of the screen.
    const Pixel card = probe(320, 200);
    EXPECT_GT(brightness(card), 600);
}

TEST_F(ClPopUpDrawTest, TheAlertAndTheDialogBoxDrawWhereTheyStand)
{
    ClAlertMessageWidget alert;
    ClDialogWidget dialog;
    ASSERT_TRUE(Hud::registerNamedElement("alertmsg", alert.getTopLayer(), Hud::eManager0));
    ASSERT_TRUE(Hud::registerNamedElement("dialog", dialog.getTopLayer(), Hud::eManager0));
    ClAlertMessageWidget::activateAlertMessageBox("MSG", 5.0f);
    frames(40);
    Hud::draw();
    // The alert's near-black box in the lower middle (x 0.24..0.74, y 0.625..0.805).
    const Pixel box = probe(320, 340);
    EXPECT_LT(brightness(box), brightness(scClear));
    EXPECT_GT(brightness(box), brightness(scClear) / 2) << "mostly transparent";
    EXPECT_EQ(probe(320, 250), scClear) << "above it";

    dialog.onActivateDialog();
    dialog.setString(ClUtf8Ptr("Hello"));
    frames(40);
    Hud::draw();
    // The dialog card from (0.24, 0.55), 0.48 x 0.33 of the screen, opaque white.
    const Pixel card = probe(250, 420);
    EXPECT_GT(brightness(card), 700);
    // Outside both, the grey stays.
    EXPECT_EQ(probe(20, 100), scClear);
}

// The frame back to the clear grey, as each frame starts.
void clearFrame()
{
    GXCopyDisp(ClWii::smpFrameBuffer0, true);
}

// Pixels of the rectangle that are not the clear grey.
int changed(int left, int top, int right, int bottom)
{
    std::vector<uint8_t> pixels(size_t(right - left) * size_t(bottom - top) * 4);
    EXPECT_TRUE(GXHostReadPixels(uint16_t(left), uint16_t(top), uint16_t(right - left), uint16_t(bottom - top),
                                 pixels.data()));
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        count += pixels[i] != DisplayTest::scClear[0] || pixels[i + 1] != DisplayTest::scClear[1] ||
                 pixels[i + 2] != DisplayTest::scClear[2];
    }
    return count;
}

TEST_F(ClPopUpDrawTest, TheMessageBoxSpraysItsLeavesAroundItsBandAndTakesThemAway)
{
    ClMessageBoxWidget box;
    ASSERT_TRUE(Hud::registerNamedElement("messagebox", box.getTopLayer(), Hud::eManager0));
    ASSERT_TRUE(Hud::activateElementSubtree("messagebox", Hud::PRIORITY_HUD));
    // The band: 0.8 x 0.15 of the screen centred at 28 % down, with room for the leaves.
    const int left = 40, top = 80, right = 600, bottom = 190;
    Hud::draw();
    EXPECT_EQ(changed(left, top, right, bottom), 0) << "nothing before a message";
    box.setMessage(QzMakeSymbol("MSG"));
    frames(40);
    clearFrame();
    Hud::draw();
    const int open = changed(left, top, right, bottom);
    EXPECT_GT(open, 200) << "the leaves stand around the band";
    EXPECT_EQ(changed(0, 300, 640, 480), 0) << "and nowhere far below it";
    box.clearMessage();
    frames(120);
    clearFrame();
    Hud::draw();
    EXPECT_EQ(changed(left, top, right, bottom), 0) << "gone once closed";
}
} // namespace
