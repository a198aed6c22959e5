/*
 * Checks that a signal translator evaluates its named nodes against a source and passes the
 * results to a sink, newest definition first. SignalNodes supplies the nodes and a source that
 * logs which signals are read, while FakeSignalSink keeps the values by symbol. With both, the
 * tests compare evaluation order, final values and the memory taken for entries.
 */
#include <gtest/gtest.h>

#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "support/SignalNodes.h"

namespace
{
const SYMBOL scA = QzMakeSymbol("a");
const SYMBOL scB = QzMakeSymbol("b");
const SYMBOL scC = QzMakeSymbol("c");
} // namespace

TEST(ClSignalTranslator, EmptyOrWithoutSourceOnlyClearsTheSink)
{
    SignalNodes n;
    FakeSignalSink sink;
    ClSignalTranslator empty(&n.mAllocator);
    empty.translate(&n.mSource, &sink);
    EXPECT_EQ(sink.mClears, 1);
    EXPECT_TRUE(sink.mOrder.empty());

    ClSignalTranslator filled(&n.mAllocator);
    filled.addNode(scA, n.b("a"));
    filled.translate(nullptr, &sink);
    EXPECT_EQ(sink.mClears, 2);
    EXPECT_TRUE(sink.mOrder.empty());
    // A null sink must be tolerated even with a node present; nothing is left to compare, so
    // returning is the whole check.
    filled.translate(&n.mSource, nullptr);
}

TEST(ClSignalTranslator, NewestControlsComeFirst)
{
    SignalNodes n;
    ClSignalTranslator translator(&n.mAllocator);
    ClBooleanSource* first = n.b("a");
    ClFloatSource* axis = n.f("x");
    ClBooleanSource* second = n.b("b");
    translator.addNode(scA, first);
    translator.addNode(scB, axis);
    translator.addNode(scC, static_cast<ClBooleanSource*>(nullptr));
    translator.addNode(scC, n.k(0.5f));
    translator.addNode(scA, second);

    EXPECT_EQ(translator.getNodeCount(), 4u);
    // The null node takes no place, so five addNode calls leave four entries. Index 4 lies past
    // the last one and yields SYMBOL_NULL.
    const SYMBOL expected[] = {scA, scC, scB, scA, SYMBOL_NULL};
    for (unsigned int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(translator.getNodeName(i), expected[i]) << i;
    }
    // A name defined twice: the lookup finds the later definition, while the
    // earlier one is written last.
    EXPECT_EQ(translator.getSource(scA), second);
    EXPECT_EQ(translator.getSource(QzMakeSymbol("absent")), nullptr);

    n.mSource.set("a", 1.0f);
    n.mSource.set("x", -0.25f);
    FakeSignalSink sink;
    translator.translate(&n.mSource, &sink);
    // The constant for scC reads no signal, so it leaves no trace in the log.
    EXPECT_EQ(n.mSource.takeLog(), "b x a");
    ASSERT_EQ(sink.mOrder.size(), 4u);
    // scA is written twice, first 0 from b and then 1 from a, and the later write stays.
    EXPECT_EQ(sink.mValues[scA].mValue, 1.0f);
    EXPECT_TRUE(sink.mValues[scA].mIsBoolean);
    EXPECT_EQ(sink.mValues[scB].mValue, -0.25f);
    EXPECT_FALSE(sink.mValues[scB].mIsBoolean);
    EXPECT_EQ(sink.mValues[scC].mValue, 0.5f);
}

TEST(ClSignalTranslator, ResetAndClear)
{
    SignalNodes n;
    RecordingAllocator allocator(n.mAllocator);
    ClSignalTranslator translator(&allocator);
    translator.addNode(scA, QzFilterFactory::createIntegralFilter(n.k(1.0f)));
    FakeSignalSink sink;
    translator.translate(&n.mSource, &sink);
    translator.translate(&n.mSource, &sink);
    // The integral gains 1 with each translate, giving 1 and then 2; after resetNodes it starts
    // again at 1.
    EXPECT_EQ(sink.mValues[scA].mValue, 2.0f);
    EXPECT_EQ(allocator.mRequests.size(), 1u);
    translator.resetNodes();
    translator.translate(&n.mSource, &sink);
    EXPECT_EQ(sink.mValues[scA].mValue, 1.0f);

    translator.clearNodes();
    EXPECT_EQ(translator.getNodeCount(), 0u);
    EXPECT_TRUE(allocator.mRequests.empty());
}

TEST(ClSignalTranslator, RefusedAllocationAddsNothing)
{
    SignalNodes n;
    // Eight bytes are too few for one entry, so addNode has to leave the list unchanged.
    ClLinearAllocator<8> tiny;
    ClSignalTranslator translator(&tiny);
    translator.addNode(scA, n.b("a"));
    EXPECT_EQ(translator.getNodeCount(), 0u);
}
