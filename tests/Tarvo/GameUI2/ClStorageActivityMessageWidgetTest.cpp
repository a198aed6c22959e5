/*
 * Checks how the storage activity message appears, pulses and goes away. The widget comes from the
 * HUD element factory, is registered under a name and is then ticked by hand, so each test step
 * controls the time exactly. The checks read the widget's state, its message time, the
 * background's alpha and the alpha of the text modulation.
 */
#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "support/GameHudFixture.h"

namespace
{
class ClStorageActivityMessageWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        // The active theme is global, so TearDown sets it back to null and leaves nothing for the
        // next test.
        ClMenuTheme::setActive(&ClMenuTheme::instance());
        mpWidget = ClGameHudElementFactory::instance().createStorageActivityMessageWidget();
        ASSERT_NE(mpWidget, nullptr);
        ASSERT_NE(mpWidget->mpTextModulation, nullptr);
        ASSERT_TRUE(QzHudManagement::registerNamedElement(name(), mpWidget, QzHudManagement::eManager0));
    }
    void TearDown() override
    {
        ClMenuTheme::setActive(nullptr);
        GameHudTest::TearDown();
    }
    static ClHashedString name() { return ClHashedString("storage_activity_message"); }
    void tick(float seconds)
    {
        // Only this tick counts towards the message time; the extra millisecond goes to the
        // modulation alone. Two calls of 0.5 therefore leave mMessageTime at 1.0.
        mpWidget->tick(seconds, seconds);
        // The modulation takes a change at its next tick.
        mpWidget->mpTextModulation->tick(0.001f, 0.001f);
    }

    ClStorageActivityMessageWidget* mpWidget = nullptr;
};

TEST_F(ClStorageActivityMessageWidgetTest, AMessagePulsesAndGoesAtOnceOrTwoSecondsAfterItsRemoval)
{
    mpWidget->setMessage("", false, true, true, ClColor{{255, 0, 0, 255}});
    EXPECT_EQ(mpWidget->mState, ClStorageActivityMessageWidget::S_IDLE) << "an empty id shows nothing";

    mpWidget->setMessage("XU_32_002", false, true, false, ClColor{{255, 0, 0, 255}});
    EXPECT_EQ(mpWidget->mState, ClStorageActivityMessageWidget::S_MESSAGE);
    EXPECT_NE(mpWidget->getParent(), nullptr) << "shown at the storage priority";
    EXPECT_EQ(mpWidget->mpBackground->getColor().maRgba[3], 0) << "no background";
    tick(0.5f);
    EXPECT_NEAR(mpWidget->mpTextModulation->getModulationAlpha(), 0.5f, 1e-4f);
    tick(0.5f);
    EXPECT_NEAR(mpWidget->mpTextModulation->getModulationAlpha(), 1.0f, 1e-4f);

    // A second message keeps the first one's colour and its time.
    mpWidget->setMessage("XU_32_003", false, false, true, ClColor{{0, 255, 0, 255}});
    EXPECT_EQ(mpWidget->mpText->getStringId(), QzMakeSymbol("XU_32_003"));
    EXPECT_FLOAT_EQ(mpWidget->mMessageTime, 1.0f);
    EXPECT_EQ(mpWidget->mpBackground->getColor().maRgba[3], 255);

    struct Case
    {
        bool mImmediately;
        float mUpFor;
        float mStaysFor; // what it is still shown for after the removal
    } const cases[] = {{false, 4.0f, 2.0f}, {true, 4.0f, 0.0f}, {false, 0.0f, 2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mImmediately);
        // Forces a fresh start. A message set while another one is shown keeps the running time,
        // as seen above, and the cases would then depend on each other.
        mpWidget->mState = ClStorageActivityMessageWidget::S_IDLE;
        mpWidget->setMessage("XU_32_002", false, true, true, ClColor{{255, 255, 255, 255}});
        tick(c.mUpFor);
        EXPECT_EQ(mpWidget->mState, ClStorageActivityMessageWidget::S_MESSAGE) << "no auto removal";
        mpWidget->removeMessage(c.mImmediately);
        if (c.mStaysFor > 0.0f)
        {
            // The two seconds run from the removal, not from the showing: after 4 seconds up, 1.99
            // more still show the message and the next 0.02 make it 2.01 and end it. An immediate
            // removal skips this wait and is gone at the next tick.
            tick(c.mStaysFor - 0.01f);
            EXPECT_EQ(mpWidget->mState, ClStorageActivityMessageWidget::S_MESSAGE);
        }
        tick(0.02f);
        EXPECT_EQ(mpWidget->mState, ClStorageActivityMessageWidget::S_IDLE);
    }

    // Shown with its own removal: gone once up for more than 5 s.
    mpWidget->setMessage("XU_32_002", true, true, true, ClColor{{255, 255, 255, 255}});
    // 4.99 seconds are within the limit; the next tick makes it 5.01.
    tick(4.99f);
    EXPECT_EQ(mpWidget->mState, ClStorageActivityMessageWidget::S_MESSAGE);
    tick(0.02f);
    EXPECT_EQ(mpWidget->mState, ClStorageActivityMessageWidget::S_IDLE);
}
} // namespace
