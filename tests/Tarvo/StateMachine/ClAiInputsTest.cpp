/*
 * Runs the two-stage input set through its whole cycle. Named values arrive through updateValue
 * and wait in a buffer, clearInputs(nullptr) latches that buffer into the live set, and testInput
 * and getAnalogInput read the live set, which setInput writes directly. The bound tables give the
 * set its size and turn names into ids, so each test binds them before it constructs a set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "Tarvo/StateMachine/ClAiInputs.h"
#include "support/MachineFixtures.h"

namespace
{
class ClAiInputsTest : public HeapTest
{
protected:
    // The tables are bound outside the set, so they are unbound here to keep one test's names from
    // reaching the next.
    void TearDown() override { mTables.unbind(); }

    AiInputsOnDisc mTables;
};

TEST_F(ClAiInputsTest, CountsComeFromTheTablesAndIdsAtTheCountAreIgnored)
{
    // 40 digital inputs: ids 0 to 39.
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
    {
        names.push_back("INP_" + std::to_string(i));
    }
    mTables.bind(names, {"AINP_X", "AINP_Y"});
    ClAiInputs inputs;
    EXPECT_EQ(inputs.getNumInputs(), 40u);
    EXPECT_EQ(inputs.getNumAnalogInputs(), 2u);
    // Id 40 equals the count and is the first invalid id, while 39 is the last valid one.
    inputs.setInput(40, true);
    inputs.setInput(39, true);
    EXPECT_FALSE(inputs.testInput(40));
    EXPECT_TRUE(inputs.testInput(39));
    inputs.setAnalogInput(2, 1.0f);
    EXPECT_EQ(inputs.getAnalogInput(2), 0.0f);

    // An unbound table: nothing allocated, every test false, every set ignored.
    mTables.unbind();
    // This set is built after the unbind, so it gets a size of zero and null lists, and the calls
    // below have to cope with both.
    ClAiInputs none;
    EXPECT_EQ(none.getNumInputs(), 0u);
    EXPECT_EQ(none.mpInputList, nullptr);
    EXPECT_EQ(none.mpaAnalogInputs, nullptr);
    none.setInput(0, true);
    none.updateValue(QzMakeSymbol("INP_0"), true);
    none.clearInputs(nullptr);
    EXPECT_FALSE(none.testInput(0));
}

TEST_F(ClAiInputsTest, TheLatchMakesTheLiveSetWhatTheSinkBufferedSinceTheLastOne)
{
    // Ids follow the position in these lists: INP_A is 1, INP_B is 2 and AINP_HEADING is 1. The
    // literal ids used further down depend on this order.
    mTables.bind({"INP_ZERO", "INP_A", "INP_B"}, {"AINP_ZERO", "AINP_HEADING"});
    const SYMBOL a = QzMakeSymbol("INP_A"), heading = QzMakeSymbol("AINP_HEADING");

    // Each step runs on a fresh set; the results are after the last latch.
    enum Step
    {
        SetB,      // code sets INP_B live
        SinkA,     // the control map gives INP_A and a heading
        SinkClear, // the translator's clearValues
        SinkAbsent,
        Latch,
    };
    struct Case
    {
        const char* mpName;
        std::vector<Step> maSteps;
        bool mZero, mA, mB;
        float mHeading;
    } const cases[] = {
        {"sink then latch", {SinkA, Latch}, false, true, false, 0.5f},
        {"two latches", {SinkA, Latch, Latch}, false, false, false, 0.0f},
        {"code input lost at the latch", {SetB, Latch}, false, false, false, 0.0f},
        {"set after the latch", {Latch, SetB}, false, false, true, 0.0f},
        {"clear values empties the buffer", {SinkA, SinkClear, Latch}, false, false, false, 0.0f},
        {"absent name lands on id 0", {SinkAbsent, Latch}, true, false, false, 0.0f},
    };
    // In "two latches" the first latch makes INP_A and the heading of 0.5 live and leaves the
    // buffer empty. The second latch then copies the empty buffer, so both are gone again.
    for (const Case& c : cases)
    {
        ClAiInputs inputs;
        for (Step step : c.maSteps)
        {
            switch (step)
            {
            case SetB:
                inputs.setInput(2, true);
                break;
            case SinkA:
                inputs.updateValue(a, true);
                inputs.updateValue(heading, 0.5f);
                break;
            case SinkClear:
                inputs.clearValues();
                break;
            case SinkAbsent:
                // A name the table lacks resolves to id 0, so after the latch INP_ZERO reads as
                // set. That slot is kept free of real use here to make the effect visible.
                inputs.updateValue(QzMakeSymbol("INP_NOT_THERE"), true);
                break;
            case Latch:
                inputs.clearInputs(nullptr);
                break;
            }
        }
        EXPECT_EQ(inputs.testInput(0), c.mZero) << c.mpName;
        EXPECT_EQ(inputs.testInput(1), c.mA) << c.mpName;
        EXPECT_EQ(inputs.testInput(2), c.mB) << c.mpName;
        EXPECT_EQ(inputs.getAnalogInput(1), c.mHeading) << c.mpName;
    }

    // The plain set copies what it is given, or clears with null.
    ClInputs plain;
    // One entry for each of the three bound digital inputs, indexed by id.
    const bool values[] = {true, false, true};
    plain.clearInputs(values);
    EXPECT_TRUE(plain.testInput(0) && plain.testInput(2) && !plain.testInput(1));
    plain.clearInputs(nullptr);
    EXPECT_FALSE(plain.testInput(0) || plain.testInput(2));
}
} // namespace
