/*
 * Tests a list of input channels and names kept in a block that the caller supplies, filled either
 * entry by entry or by build() from the filter tree of one control.
 */
#include <gtest/gtest.h>

#include "QzMachine/MachineHID/ClInputDescription.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "support/SignalNodes.h"

// Twenty bytes have room for two entries. Appending gives 0 on success and -1 when there is no
// room, which includes the time before setBuffer(), when the capacity is zero.
TEST(ClInputDescription, CapacityComesFromTheBlock)
{
    unsigned char buffer[20];
    ClInputDescription description;
    EXPECT_EQ(description.appendButton(0, QzMakeSymbol("a")), -1);
    description.setBuffer(buffer, sizeof(buffer));
    EXPECT_EQ(description.getCapacity(), 2u);
    EXPECT_EQ(description.appendButton(0, QzMakeSymbol("a")), 0);
    EXPECT_EQ(description.appendButton(1, QzMakeSymbol("b")), 0);
    EXPECT_EQ(description.appendButton(2, QzMakeSymbol("c")), -1);
    EXPECT_EQ(description.getCount(), 2u);
    EXPECT_EQ(description.getEntry(1).mChannel, 1u);
    EXPECT_EQ(description.getEntry(1).mName, QzMakeSymbol("b"));
}

// Jump combines two inputs, but just the one created with a channel is listed. The inputs of Turn,
// in the same translator, must not appear.
TEST(ClInputDescription, BuildListsTheInputsOfAControl)
{
    SignalNodes n;
    ClSignalTranslator translator(&n.mAllocator);
    translator.addNode(QzMakeSymbol("Jump"), QzFilterFactory::createLogicalAndFilter(n.b("a", 1), n.b("b")));
    translator.addNode(QzMakeSymbol("Turn"),
                       QzFilterFactory::createAnalogSumFilter(
                           n.f("fs_x", 2), QzFilterFactory::createAnalogSumFilter(n.f("stick"), n.f("other"))));
    unsigned char buffer[32];
    ClInputDescription description;
    description.setBuffer(buffer, sizeof(buffer));

    ASSERT_EQ(description.build(&translator, QzMakeSymbol("Jump")), 1u);
    EXPECT_EQ(description.getEntry(0).mChannel, 1u);
    EXPECT_EQ(description.getEntry(0).mName, QzMakeSymbol("a"));

    // Leaves a second entry behind the built one. Both failing builds return 0 and must also clear
    // old entries, which the loop checks over the whole capacity, since the count would hide
    // leftovers.
    description.appendButton(9, QzMakeSymbol("stale"));
    EXPECT_EQ(description.build(&translator, QzMakeSymbol("Absent")), 0u);
    EXPECT_EQ(description.build(nullptr, QzMakeSymbol("Jump")), 0u);
    for (uint32_t i = 0; i < description.getCapacity(); ++i)
    {
        EXPECT_EQ(description.getEntry(i).mChannel, ClInputDescription::scEmptyChannel);
        EXPECT_EQ(description.getEntry(i).mName, SYMBOL_NULL);
    }
}
