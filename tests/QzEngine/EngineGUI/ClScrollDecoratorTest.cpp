/*
 * Puts a widget 300 pixels high behind a scroll region of 100 and moves it purely by calling tick,
 * reading the result from the content's own resolved position. The decorator acts on the content
 * it is built around, so the checks ask the content for its place. One test follows a scroll timed
 * in seconds; the other shows short content at rest and then a scroll counted in ticks.
 */
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/HudZoo.h"

namespace
{
// Content 300 pixels high in a region 100 pixels high at the top left of a
// 640 x 447 display.
class ClScrollDecoratorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mRoot.addChild(&mContent, &mAnchor);
        mContent.setAnchor(&mAnchor);
        mContent.setWidth(0.5f);
        mContent.setHeight(300.0f / 447.0f);
    }
    ZooWidget mRoot;
    ZooWidget mContent;
    ClParentAnchor mAnchor; // top left on top left
    DisplaySize mDisplay{640.0f, 447.0f};
};

TEST_F(ClScrollDecoratorTest, TheContentPausesScrollsThroughItsExcessRestsAndStartsOver)
{
    ClScrollDecorator scroll(&mContent);
    scroll.setHeight(100.0f / 447.0f);
    EXPECT_FLOAT_EQ(mContent.getTopLayer()->getResolvedHeight(), 100.0f) << "the chain answers with the region";
    scroll.setAutoScrollY(2.0f);
    scroll.resetAutoScroll();
    // The excess is 300 - 100 = 200 pixels. The content rests for 1 s, covers the 200 pixels
    // between 1 s and 5 s (50 a second, so -100 at 3 s), rests again until 6 s and is back at 0 by
    // 6.5 s.
    struct Step
    {
        float mTime;
        float mTop;
    } const steps[] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {3.0f, -100.0f}, {5.0f, -200.0f}, {6.0f, -200.0f}, {6.5f, 0.0f}};
    float time = 0.0f;
    for (const Step& s : steps)
    {
        // The time runs on from row to row, so mTime counts from the start; steps of 0.5 add up
        // exactly in a float.
        for (; time < s.mTime; time += 0.5f)
        {
            scroll.tick(0.5f, 0.0f);
        }
        EXPECT_FLOAT_EQ(mContent.getResolvedYPos(), s.mTop) << s.mTime;
        EXPECT_FLOAT_EQ(mContent.getResolvedHeight(), 300.0f);
    }
    // Stopped, the content keeps its place.
    for (int i = 0; i < 4; ++i)
    {
        scroll.tick(0.5f, 0.0f);
    }
    const float kept = mContent.getResolvedYPos();
    scroll.setAutoScrollY(0.0f);
    scroll.tick(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(mContent.getResolvedYPos(), kept);
}

TEST_F(ClScrollDecoratorTest, ShortContentStaysAndAbsoluteRatesRollAndWrap)
{
    mContent.setHeight(50.0f / 447.0f);
    ClScrollDecorator still(&mContent);
    still.setHeight(100.0f / 447.0f);
    still.setAutoScrollY(1.0f);
    still.tick(5.0f, 0.0f);
    EXPECT_FLOAT_EQ(mContent.getResolvedYPos(), 0.0f);
    EXPECT_FLOAT_EQ(mContent.getResolvedXPos(), 0.0f);

    still.setAbsoluteScrollRate(1.0f);
    for (int i = 1; i <= 50; ++i)
    {
        // No time passes here, so the movement comes from the number of ticks: tick 50 reaches
        // -50, the content's height, and tick 51 is back at 0.
        still.tick(0.0f, 0.0f);
        ASSERT_FLOAT_EQ(mContent.getResolvedYPos(), -float(i)) << "a pixel a tick";
    }
    still.tick(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(mContent.getResolvedYPos(), 0.0f) << "past the content's height it starts over";
}
} // namespace
