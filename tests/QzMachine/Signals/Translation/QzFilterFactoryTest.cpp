/*
 * Builds small filter trees with QzFilterFactory and checks what they read, what they return over
 * several frames and what they report about themselves. Most tests are tables: a build function
 * makes a tree from a fresh SignalNodes, apply sets the input signals, and the result or the read
 * log is compared with the row. State lives in the nodes, so one tree is kept through all frames
 * of a row and a new one is made for the next. The sequence tests use a fixture that also moves a
 * manual clock, since that filter depends on the time between presses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineHID/ClInputDescription.h"
#include "support/SignalNodes.h"

namespace
{
using F = QzFilterFactory;
using Build = std::function<ClDataSource*(SignalNodes&)>;
using Inputs = std::vector<std::pair<const char*, float>>;

// Replaces the whole input state. Clearing first means that a signal missing from the list reads
// as zero or released, so an empty list stands for a frame with nothing pressed.
void apply(SignalNodes& n, const Inputs& inputs)
{
    n.mSource.clear();
    for (const auto& input : inputs)
    {
        n.mSource.set(input.first, input.second);
    }
}

// One evaluation of a tree. mReads is the expected read log, with the signal names in order and
// separated by spaces; a child that is skipped must be absent from it.
struct OrderCase
{
    const char* mName;
    Build mBuild;
    Inputs mInputs;
    const char* mReads;
};

// Several evaluations of one tree. mExpected runs parallel to mFrames and needs an entry for every
// frame, because the loop takes its length from mFrames alone.
struct FramesCase
{
    const char* mName;
    Build mBuild;
    std::vector<Inputs> mFrames;
    std::vector<float> mExpected;
};

// Holds a sequence filter that watches a and b and completes on the steps a, b, a. Beginning and
// ending on the same signal lets the tests tell a restarted sequence from a continued one: a
// continued sequence would complete on an a that merely begins a restarted one.
class SequenceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Time has to be manual before the clock starts, so that frame alone decides how much time
        // passes between evaluations.
        OSHostSetManualTime(true);
        ClClock::initialize();
        ClClock::setMinimumFramerate(15);
        // Room for two watched signals and three steps, exactly what is added below.
        mFilter = F::createSequenceFilter(2, 3);
        ASSERT_NE(mFilter, nullptr);
        mFilter->addSetElement(n.b("a"));
        mFilter->addSetElement(n.b("b"));
        mFilter->addStep(n.b("a"));
        mFilter->addStep(n.b("b"));
        mFilter->addStep(n.b("a"));
    }

    // One frame of 1/30 s with the given watched signals down.
    bool frame(const Inputs& down)
    {
        // The time base moves first and the clock picks it up in tick; in the opposite order the
        // filter would see this frame's time one evaluation late.
        OSHostAdvanceTicks(OS_TIMER_CLOCK / 30);
        ClClock::tick();
        apply(n, down);
        return mFilter->getBooleanValue(&n.mSource);
    }

    // Presses a signal for one frame and releases it in the next. The result comes from the frame
    // with the signal down, since a sequence completes on the press; the release itself must not
    // report completion.
    bool press(const char* name)
    {
        const bool result = frame({{name, 1.0f}});
        EXPECT_FALSE(frame({}));
        return result;
    }

    SignalNodes n;
    ClSequenceFilter* mFilter = nullptr;
};
} // namespace

TEST(QzFilterFactory, ChildrenAreAskedInTheirOrder)
{
    // The rows pin down orders that the argument lists do not suggest: HEADING reads y before x,
    // COMPARE goes from its last child to its first, and XOR takes b before a. CACHE and SWITCH
    // leave out the child whose value is not needed. AND and OR read both children even when the
    // first settles the answer, which matters when the second one keeps state.
    const OrderCase cases[] = {
        {"ABS", [](SignalNodes& n) { return F::createAbsValueFilter(n.f("x")); }, {}, "x"},
        {"ADD", [](SignalNodes& n) { return F::createAnalogSumFilter(n.f("x"), n.f("y")); }, {}, "x y"},
        {"MULTIPLY", [](SignalNodes& n) { return F::createAnalogMultiplyFilter(n.f("x"), n.f("y")); }, {}, "x y"},
        {"POW", [](SignalNodes& n) { return F::createAnalogPowerFilter(n.f("x"), n.f("y")); }, {}, "x y"},
        {"MAGNITUDE", [](SignalNodes& n) { return F::createMagnitudeFilter(n.f("x"), n.f("y")); }, {}, "x y"},
        {"HEADING", [](SignalNodes& n) { return F::createHeadingFilter(n.f("x"), n.f("y")); }, {}, "y x"},
        {"NORMALIZE",
         [](SignalNodes& n) { return F::createNormalizationFilter(n.f("x"), n.f("y"), n.f("z")); },
         {},
         "x y z"},
        {"CACHE taking", [](SignalNodes& n) { return F::createAnalogCacheFilter(n.f("x"), n.b("h")); }, {}, "h x"},
        {"CACHE holding",
         [](SignalNodes& n) { return F::createAnalogCacheFilter(n.f("x"), n.b("h")); },
         {{"h", 1.0f}},
         "h"},
        {"SWITCH false",
         [](SignalNodes& n) { return F::createAnalogSwitchFilter(n.b("c"), n.f("x"), n.f("y")); },
         {},
         "c x"},
        {"SWITCH true",
         [](SignalNodes& n) { return F::createAnalogSwitchFilter(n.b("c"), n.f("x"), n.f("y")); },
         {{"c", 1.0f}},
         "c y"},
        {"COMPARE",
         [](SignalNodes& n) { return F::createAnalogComparisonFilter(n.f("x"), n.f("y"), n.f("z")); },
         {},
         "z y x"},
        {"AND without short cut",
         [](SignalNodes& n) { return F::createLogicalAndFilter(n.b("a"), n.b("b")); },
         {},
         "a b"},
        {"OR without short cut",
         [](SignalNodes& n) { return F::createLogicalOrFilter(n.b("a"), n.b("b")); },
         {{"a", 1.0f}},
         "a b"},
        {"XOR", [](SignalNodes& n) { return F::createLogicalXorFilter(n.b("a"), n.b("b")); }, {}, "b a"},
        {"LATCH", [](SignalNodes& n) { return F::createMemoryCellFilter(n.b("a"), n.b("b")); }, {{"a", 1.0f}}, "a b"},
        {"RESET", [](SignalNodes& n) { return F::createDigitalResetFilter(n.b("a"), n.b("b")); }, {}, "a b"},
    };
    for (const OrderCase& c : cases)
    {
        SignalNodes n;
        ClDataSource* node = c.mBuild(n);
        ASSERT_NE(node, nullptr) << c.mName;
        apply(n, c.mInputs);
        // The value itself is dropped here; evaluating the node fills the log that the next line
        // takes.
        n.value(node);
        EXPECT_EQ(n.mSource.takeLog(), c.mReads) << c.mName;
    }
}

TEST(QzFilterFactory, ValuesAndStateFrameByFrame)
{
    // The heading is 0 along positive y and minus pi / 2 along positive x. With both axes at 0
    // there is no angle to compute, so the fourth HEADING frame repeats the third.
    const float pi = 3.14159265f;
    // NORMALIZE works on the magnitude and puts the sign back: -0.6 between 0.2 and 1.0 gives (0.6
    // - 0.2) / 0.8 = 0.5, hence -0.5, while 0.1 falls to 0 and 3.0 is held at 1. With equal limits
    // the range is 0 and the expected result is 1. COMPARE needs a distance strictly below its
    // tolerance: 0.7 is 0.2 away from 0.5 and passes, 0.75 is exactly 0.25 away and fails.
    const FramesCase cases[] = {
        {"ABS", [](SignalNodes& n) { return F::createAbsValueFilter(n.f("x")); }, {{{"x", -2.5f}}}, {2.5f}},
        {"ADD", [](SignalNodes& n) { return F::createAnalogSumFilter(n.f("x"), n.k(0.5f)); }, {{{"x", 2.0f}}}, {2.5f}},
        {"MULTIPLY",
         [](SignalNodes& n) { return F::createAnalogMultiplyFilter(n.f("x"), n.k(-3.0f)); },
         {{{"x", 2.0f}}},
         {-6.0f}},
        {"POW keeps the sign",
         [](SignalNodes& n) { return F::createAnalogPowerFilter(n.f("x"), n.k(2.0f)); },
         {{{"x", -0.5f}}, {{"x", 0.5f}}},
         {-0.25f, 0.25f}},
        {"MAGNITUDE",
         [](SignalNodes& n) { return F::createMagnitudeFilter(n.f("x"), n.f("y")); },
         {{{"x", 3.0f}, {"y", -4.0f}}},
         {5.0f}},
        {"HEADING keeps its last angle at rest",
         [](SignalNodes& n) { return F::createHeadingFilter(n.f("x"), n.f("y")); },
         {{}, {{"y", 1.0f}}, {{"x", 1.0f}}, {}, {{"x", -0.5f}}},
         {0.0f, 0.0f, -pi / 2, -pi / 2, pi / 2}},
        {"NORMALIZE",
         [](SignalNodes& n) { return F::createNormalizationFilter(n.f("x"), n.k(0.2f), n.k(1.0f)); },
         {{{"x", 0.1f}}, {{"x", -0.6f}}, {{"x", 3.0f}}, {{"x", 0.6f}}},
         {0.0f, -0.5f, 1.0f, 0.5f}},
        {"NORMALIZE of an empty range",
         [](SignalNodes& n) { return F::createNormalizationFilter(n.f("x"), n.k(0.5f), n.k(0.5f)); },
         {{{"x", 0.0f}}, {{"x", -9.0f}}},
         {1.0f, 1.0f}},
        {"DERIVATIVE per evaluation",
         [](SignalNodes& n) { return F::createDerivativeFilter(n.f("x")); },
         {{{"x", 1.0f}}, {{"x", 3.0f}}, {{"x", 3.0f}}},
         {1.0f, 2.0f, 0.0f}},
        {"INTEGRAL",
         [](SignalNodes& n) { return F::createIntegralFilter(n.f("x")); },
         {{{"x", 1.0f}}, {{"x", 3.0f}}, {{"x", -0.5f}}},
         {1.0f, 4.0f, 3.5f}},
        {"CACHE",
         [](SignalNodes& n) { return F::createAnalogCacheFilter(n.f("x"), n.b("h")); },
         {{{"x", 1.0f}}, {{"x", 5.0f}, {"h", 1.0f}}, {{"x", 5.0f}}},
         {1.0f, 1.0f, 5.0f}},
        {"SWITCH leaves the other branch alone",
         [](SignalNodes& n)
         { return F::createAnalogSwitchFilter(n.b("c"), n.k(0.0f), F::createDerivativeFilter(n.f("x"))); },
         {{{"c", 1.0f}, {"x", 1.0f}}, {{"x", 5.0f}}, {{"c", 1.0f}, {"x", 6.0f}}},
         {1.0f, 0.0f, 5.0f}},
        {"COMPARE",
         [](SignalNodes& n) { return F::createAnalogComparisonFilter(n.f("x"), n.k(0.5f), n.k(0.25f)); },
         {{{"x", 0.7f}}, {{"x", 0.75f}}},
         {1.0f, 0.0f}},
        {"NOT", [](SignalNodes& n) { return F::createLogicalNotFilter(n.b("a")); }, {{}, {{"a", 1.0f}}}, {1.0f, 0.0f}},
        {"XOR",
         [](SignalNodes& n) { return F::createLogicalXorFilter(n.b("a"), n.b("b")); },
         {{}, {{"a", 1.0f}}, {{"a", 1.0f}, {"b", 1.0f}}, {{"b", 1.0f}}},
         {0.0f, 1.0f, 0.0f, 1.0f}},
        {"DEBOUNCE gives no edge for a button held from the start",
         [](SignalNodes& n) { return F::createDigitalDebounceFilter(n.b("a")); },
         {{{"a", 1.0f}}, {{"a", 1.0f}}, {}, {{"a", 1.0f}}, {{"a", 1.0f}}},
         {0.0f, 0.0f, 0.0f, 1.0f, 0.0f}},
        {"LATCH: clear wins",
         [](SignalNodes& n) { return F::createMemoryCellFilter(n.b("s"), n.b("c")); },
         {{{"s", 1.0f}, {"c", 1.0f}}, {{"s", 1.0f}}, {}, {{"c", 1.0f}}, {}},
         {0.0f, 1.0f, 1.0f, 0.0f, 0.0f}},
        {"RESET reads x before resetting it",
         [](SignalNodes& n)
         { return F::createDigitalResetFilter(F::createMemoryCellFilter(n.b("s"), n.b("never")), n.b("r")); },
         {{{"s", 1.0f}}, {}, {{"r", 1.0f}}, {}},
         {1.0f, 1.0f, 1.0f, 0.0f}},
    };
    // Two rows depend on when a child is evaluated. In the SWITCH row the derivative is not asked
    // in the second frame, so in the third it still compares with 1 and gives 6 - 1 = 5, not 6 - 5
    // = 1. In the RESET row the latch is read before r clears it, so the frame with r pressed
    // still gives 1 and the 0 appears one frame later.
    for (const FramesCase& c : cases)
    {
        // Fresh nodes for each row, so neither signals nor filter state carry over from the row
        // before.
        SignalNodes n;
        ClDataSource* node = c.mBuild(n);
        ASSERT_NE(node, nullptr) << c.mName;
        for (size_t i = 0; i < c.mFrames.size(); ++i)
        {
            // A frame is one evaluation here; the clock does not move, and DERIVATIVE and INTEGRAL
            // count evaluations, not seconds.
            apply(n, c.mFrames[i]);
            EXPECT_NEAR(n.value(node), c.mExpected[i], 1e-6f) << c.mName << ", frame " << i;
        }
    }
}

TEST(QzFilterFactory, ResetForgetsStateAcrossTheTree)
{
    SignalNodes n;
    ClFloatSource* heading = F::createHeadingFilter(n.f("x"), n.f("y"));
    ClFloatSource* integral = F::createIntegralFilter(F::createDerivativeFilter(n.f("x")));
    ClBooleanSource* debounce = F::createDigitalDebounceFilter(n.b("a"));
    n.mSource.set("x", 1.0f);
    n.value(heading);
    n.value(integral);
    n.value(debounce);
    // After the first pass the heading holds minus pi / 2, and the derivative and the integral
    // both hold 1. Resetting the outer integral must reach the derivative below it: otherwise x
    // going back to 0 would give a derivative of -1 and an integral of -1, not 0.
    heading->reset();
    integral->reset();
    debounce->reset();
    n.mSource.clear();
    n.mSource.set("a", 1.0f);
    EXPECT_EQ(n.value(heading), 0.0f);
    EXPECT_EQ(n.value(integral), 0.0f);
    // Reset starts the debounce as if the button were held.
    EXPECT_EQ(n.value(debounce), 0.0f);
}

TEST(QzFilterFactory, NormalizeResetLeavesItsLimitsAlone)
{
    SignalNodes n;
    // The upper limit is an integral of 1, so it grows to 1, 2 and 3 over the three evaluations
    // and serves as a counter.
    ClFloatSource* normalize = F::createNormalizationFilter(n.f("x"), n.k(0.0f), F::createIntegralFilter(n.k(1.0f)));
    n.mSource.set("x", 1.0f);
    EXPECT_FLOAT_EQ(n.value(normalize), 1.0f);
    EXPECT_FLOAT_EQ(n.value(normalize), 0.5f);
    normalize->reset();
    // The limit has gone on to 3, giving 1 / 3. Had the reset reached it, the limit would be 1
    // again and so would the result.
    EXPECT_FLOAT_EQ(n.value(normalize), 1.0f / 3.0f);
}

TEST(QzFilterFactory, StateAndSourceUseOfCombinedNodes)
{
    // Expected answers for nodes that are built but not evaluated. MULTIPLY gains state from a
    // stateful child, yet it claims to use the source even when both children are constants. ABS
    // answers true to both questions whatever its child is, so these answers may be more cautious
    // than the tree requires.
    const struct
    {
        const char* mName;
        Build mBuild;
        bool mHasState;
        bool mUsesSource;
    } cases[] = {
        {"constant", [](SignalNodes& n) { return n.k(1.0f); }, false, false},
        {"button", [](SignalNodes& n) { return n.b("a"); }, false, true},
        {"MULTIPLY of constants", [](SignalNodes& n) { return F::createAnalogMultiplyFilter(n.k(1.0f), n.k(2.0f)); },
         false, true},
        {"MULTIPLY with a DERIVATIVE",
         [](SignalNodes& n) { return F::createAnalogMultiplyFilter(n.k(1.0f), F::createDerivativeFilter(n.f("x"))); },
         true, true},
        {"NORMALIZE of an axis",
         [](SignalNodes& n) { return F::createNormalizationFilter(n.f("x"), n.k(0.2f), n.k(1.0f)); }, false, true},
        {"SWITCH of constants",
         [](SignalNodes& n)
         { return F::createAnalogSwitchFilter(n.mFactory.createConstantAdapter(true), n.k(1.0f), n.k(2.0f)); },
         false, true},
        {"ABS keeps the default", [](SignalNodes& n) { return F::createAbsValueFilter(n.k(1.0f)); }, true, true},
    };
    for (const auto& c : cases)
    {
        SignalNodes n;
        ClDataSource* node = c.mBuild(n);
        EXPECT_EQ(node->hasState(), c.mHasState) << c.mName;
        EXPECT_EQ(node->usesSource(), c.mUsesSource) << c.mName;
    }
}

TEST(QzFilterFactory, NullChildOrNoAllocatorCreatesNothing)
{
    SignalNodes n;
    EXPECT_EQ(F::createAnalogSumFilter(n.f("x"), nullptr), nullptr);
    EXPECT_EQ(F::createAnalogSwitchFilter(nullptr, n.f("x"), n.f("y")), nullptr);
    EXPECT_EQ(F::createMemoryCellFilter(n.b("a"), nullptr), nullptr);
    // The two arguments are the numbers of watched signals and of steps; a sequence with none of
    // either is refused.
    EXPECT_EQ(F::createSequenceFilter(0, 1), nullptr);
    EXPECT_EQ(F::createSequenceFilter(1, 0), nullptr);
    // The child exists before the allocator is taken away, so the null results below do not come
    // from a null child.
    ClFloatSource* x = n.f("x");
    F::setAllocator(nullptr);
    EXPECT_EQ(F::createAbsValueFilter(x), nullptr);
    EXPECT_EQ(F::createSequenceFilter(1, 1), nullptr);
}

TEST(QzFilterFactory, NodesGetTheAlignmentOfTheirType)
{
    ClLinearAllocator<4096> inner;
    RecordingAllocator allocator(inner);
    SignalNodes n;
    // The leaf nodes and the filters get their memory through separate settings. Both have to
    // point at the recorder for all blocks to show up in its list.
    n.mFactory.mpAllocator = &allocator;
    F::setAllocator(&allocator);
    // A one-byte block first, so that an alignment below the pointer size shows.
    allocator.allocate(1, 1);
    F::createLogicalNotFilter(n.b("a"));
    F::createSequenceFilter(1, 1);
    F::createHeadingFilter(n.f("x"), n.k(1.0f));
    // Keeps the loop from passing because little was recorded. The loop starts at 1 because block
    // 0 is the single byte above, which asked for no alignment.
    ASSERT_GT(allocator.mRequests.size(), 5u);
    for (size_t i = 1; i < allocator.mRequests.size(); ++i)
    {
        const RecordingAllocator::Request& r = allocator.mRequests[i];
        // The requested alignment and the resulting address are checked apart, since an address
        // can be a multiple of the pointer size by luck.
        EXPECT_GE(r.mAlignment, alignof(void*)) << i;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r.mpBlock) % alignof(void*), 0u) << i;
    }
}

TEST(QzFilterFactory, DescriptionsFollowTheChildThatSpeaks)
{
    // mInputs lists the signals expected in the description, in order. An empty list means that
    // the node adds no entry at all.
    struct Case
    {
        const char* mName;
        Build mBuild;
        std::vector<const char*> mInputs;
    };
    // A filter passes the request to one child, and a constant has nothing to add, so CACHE and
    // COMPARE turn to another child when the first is a constant. SWITCH follows the branch that a
    // constant condition selects, here y for true. With a button as its condition it describes the
    // whenFalse branch.
    const Case cases[] = {
        {"AND by its first", [](SignalNodes& n) { return F::createLogicalAndFilter(n.b("a"), n.b("b")); }, {"a"}},
        {"HEADING by b", [](SignalNodes& n) { return F::createHeadingFilter(n.f("x"), n.f("y")); }, {"y"}},
        {"XOR by none", [](SignalNodes& n) { return F::createLogicalXorFilter(n.b("a"), n.b("b")); }, {}},
        {"CACHE of a constant by hold",
         [](SignalNodes& n) { return F::createAnalogCacheFilter(n.k(1.0f), n.b("h")); },
         {"h"}},
        {"COMPARE of a constant by b",
         [](SignalNodes& n) { return F::createAnalogComparisonFilter(n.k(1.0f), n.f("y"), n.f("z")); },
         {"y"}},
        {"SWITCH on a constant by its branch",
         [](SignalNodes& n)
         { return F::createAnalogSwitchFilter(n.mFactory.createConstantAdapter(true), n.f("x"), n.f("y")); },
         {"y"}},
        {"SWITCH on a button by whenFalse",
         [](SignalNodes& n) { return F::createAnalogSwitchFilter(n.b("c"), n.f("x"), n.f("y")); },
         {"x"}},
        {"NOT of DEBOUNCE",
         [](SignalNodes& n) { return F::createLogicalNotFilter(F::createDigitalDebounceFilter(n.b("a"))); },
         {"a"}},
        {"ADD of NORMALIZE",
         [](SignalNodes& n)
         { return F::createAnalogSumFilter(F::createNormalizationFilter(n.f("x"), n.f("y"), n.f("z")), n.f("w")); },
         {"x"}},
    };
    for (const Case& c : cases)
    {
        SignalNodes n;
        ClDataSource* node = c.mBuild(n);
        ASSERT_NE(node, nullptr) << c.mName;
        // The description keeps its entries in this caller-owned buffer, so the buffer has to stay
        // alive until the entries are compared.
        unsigned char buffer[64];
        ClInputDescription description;
        description.setBuffer(buffer, sizeof(buffer));
        node->buildDescription(&description);
        // Stops the test on a wrong count, so the loop below does not ask for an entry that is not
        // there.
        ASSERT_EQ(description.getCount(), c.mInputs.size()) << c.mName;
        for (size_t i = 0; i < c.mInputs.size(); ++i)
        {
            EXPECT_EQ(description.getEntry(i).mName, QzMakeSymbol(c.mInputs[i])) << c.mName;
        }
    }
}

TEST_F(SequenceTest, SinglePressesInOrderComplete)
{
    EXPECT_FALSE(press("a"));
    EXPECT_FALSE(press("b"));
    // This uses frame and not press, so that a is still down in the next evaluation.
    EXPECT_TRUE(frame({{"a", 1.0f}}));
    // Complete for that one evaluation only.
    EXPECT_FALSE(frame({{"a", 1.0f}}));
}

TEST_F(SequenceTest, HeldPressCountsOnce)
{
    EXPECT_FALSE(frame({{"a", 1.0f}}));
    // A second count of the held a would be a wrong press at step b, and the sequence could not
    // complete below.
    EXPECT_FALSE(frame({{"a", 1.0f}}));
    EXPECT_FALSE(frame({}));
    EXPECT_FALSE(press("b"));
    EXPECT_TRUE(frame({{"a", 1.0f}}));
}

TEST_F(SequenceTest, TwoAtOnceOrAWrongPressRestarts)
{
    EXPECT_FALSE(press("a"));
    // Both signals go down together after the first step, which throws that step away. The
    // following b and a prove it: without the restart they would be steps two and three, and the
    // press of a would return true.
    EXPECT_FALSE(frame({{"a", 1.0f}, {"b", 1.0f}}));
    EXPECT_FALSE(frame({}));
    EXPECT_FALSE(press("b"));
    EXPECT_FALSE(press("a"));
    EXPECT_FALSE(press("b"));
    EXPECT_TRUE(frame({{"a", 1.0f}}));
    frame({});
    EXPECT_FALSE(press("a"));
    // A second a where b is due is a wrong press. It restarts the sequence but is not itself taken
    // as the new first step, since then the b and a that follow would complete it.
    EXPECT_FALSE(press("a"));
    EXPECT_FALSE(press("b"));
    EXPECT_FALSE(press("a"));
}

TEST_F(SequenceTest, MoreThanFourSecondsBetweenPressesRestarts)
{
    EXPECT_FALSE(press("a"));
    EXPECT_FALSE(press("b"));
    // 122 frames of 1/30 s are about 4.07 s, just over the limit.
    for (int i = 0; i < 4 * 30 + 2; ++i)
    {
        frame({});
    }
    // This a would complete the sequence had it not expired. It counts as the first step of a new
    // one, so b and a are enough to finish below.
    EXPECT_FALSE(frame({{"a", 1.0f}}));
    frame({});
    EXPECT_FALSE(press("b"));
    EXPECT_TRUE(frame({{"a", 1.0f}}));
}

TEST_F(SequenceTest, GuardIsAskedOnlyWhileNothingIsPressed)
{
    ClBooleanSource* guard = n.b("g");
    mFilter->setGuard(guard);
    apply(n, {{"a", 1.0f}, {"g", 1.0f}});
    mFilter->getBooleanValue(&n.mSource);
    // Both watched signals are read first, then the signal of the step that is due, which is a
    // again.
    EXPECT_EQ(n.mSource.takeLog(), "a b a");
    // Waiting for the release: the guard is not asked.
    apply(n, {{"g", 1.0f}});
    mFilter->getBooleanValue(&n.mSource);
    EXPECT_EQ(n.mSource.takeLog(), "a b");
    EXPECT_FALSE(frame({{"b", 1.0f}, {"g", 1.0f}}));
    // The release ends the wait; in the frame after it the guard is asked, and
    // being released it starts the sequence again.
    EXPECT_FALSE(frame({}));
    // Empties the log so that the next comparison covers a single evaluation.
    n.mSource.takeLog();
    EXPECT_FALSE(frame({}));
    EXPECT_EQ(n.mSource.takeLog(), "a b g");
    // With the sequence restarted by the released guard, this a is step one again; as step three
    // it would have returned true.
    EXPECT_FALSE(frame({{"a", 1.0f}, {"g", 1.0f}}));
}
