/*
 * Drives one decorator through its phases, first with a real length and then with none, and checks
 * the clock and the phase queries. The same object serves throughout, so each setState call has to
 * start the count afresh: the table expects 0 although the first phase ended at 1.2. The last
 * check finds the decorator again from its widget's top layer.
 */
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"

#include <gtest/gtest.h>

#include "support/HudZoo.h"

namespace
{
TEST(ClTimedStateDecorator, CountsMachineTimeUpToItsTotal)
{
    ZooWidget widget;
    ClTimedStateDecorator timed(&widget);
    EXPECT_EQ(timed.getState(), ClTimedStateDecorator::WIDGET_HIDING);
    timed.setState(ClTimedStateDecorator::WIDGET_COMING_IN, 1.0f);
    EXPECT_TRUE(timed.isOpening());
    // Steps add up only while the count is below the total of 1.0: 0.3, 0.6, 0.9, 1.2. The last
    // two of the six change nothing.
    for (int i = 0; i < 6; ++i)
    {
        // Machine time counts; the game's frozen clock does not stop it.
        timed.tick(0.3f, 0.0f);
    }
    // The last step carries it past the total.
    EXPECT_FLOAT_EQ(timed.getCurTime(), 1.2f);
    // The ratio is 1.2 / 1.0 without a clamp, so code that reads it has to cope with values above
    // 1.
    EXPECT_FLOAT_EQ(timed.getTimeRatio(), 1.2f);

    struct Case
    {
        ClTimedStateDecorator::eWidgetState mState;
        bool mOpening, mReadable, mClosing;
    } const cases[] = {
        {ClTimedStateDecorator::WIDGET_HIDING, false, false, false},
        {ClTimedStateDecorator::WIDGET_COMING_IN_PREP, true, false, false},
        {ClTimedStateDecorator::WIDGET_BEING_READ, false, true, false},
        {ClTimedStateDecorator::WIDGET_GOING_OUT_PREP, false, false, true},
        {ClTimedStateDecorator::WIDGET_GOING_OUT, false, false, true},
    };
    for (const Case& c : cases)
    {
        // A phase of no length neither runs nor divides.
        timed.setState(c.mState, c.mState == ClTimedStateDecorator::WIDGET_GOING_OUT ? -1.0f : 0.0f);
        timed.tick(0.5f, 0.5f);
        EXPECT_FLOAT_EQ(timed.getCurTime(), 0.0f) << c.mState;
        EXPECT_FLOAT_EQ(timed.getTimeRatio(), 0.0f) << c.mState;
        EXPECT_EQ(timed.isOpening(), c.mOpening) << c.mState;
        EXPECT_EQ(timed.isReadable(), c.mReadable) << c.mState;
        EXPECT_EQ(timed.canClose(), c.mReadable) << c.mState;
        EXPECT_EQ(timed.isClosing(), c.mClosing) << c.mState;
    }
    EXPECT_EQ(ClTimedStateDecorator::findInstance(widget.getTopLayer()), &timed);
}
} // namespace
