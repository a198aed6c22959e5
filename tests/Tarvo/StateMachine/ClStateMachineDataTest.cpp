/*
 * Loads state machine blobs through the asset classes and checks the relocated records, the
 * refusal of damaged blobs and the readers for a state's auxiliary bytes. Relocation turns the
 * indexes and offsets in the blob into pointers between states, rules, targets and strings, so
 * every such value has to be checked against its bounds first. The damage tests start from the
 * same sample blob that loads correctly and change one thing in it. The readers share a cursor and
 * a count of bytes left, which move together on success and stay put on failure.
 */
#include "Tarvo/StateMachine/ClStateMachineData.h"

#include <cstring>
#include <functional>
#include <string>

#include "QzEngine/Assets/AssetFixture.h"
#include "Tarvo/GameAssets/ClActionStateAsset.h"
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/StateMachineWriter.h"

namespace
{
using Writer = StateMachineWriter;

class ClStateMachineDataTest : public AssetFixture
{
};

TEST_F(ClStateMachineDataTest, BothAssetTypesRelocateTheBlobInPlace)
{
    const std::vector<uint8_t> blob = Writer::sample().write();
    auto* action = load<ClActionStateAsset>("ActionStateMachine", blob);
    ASSERT_NE(action, nullptr);
    ASSERT_NE(action->getData(), nullptr);
    auto* behavior = load<ClBehaviorStateAsset>("BehaviorStateMachine", blob);
    ASSERT_NE(behavior, nullptr);
    ClStateMachineData* data = behavior->getData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getStateCode(1), nullptr);

    ASSERT_EQ(data->mNumStates, 2);
    ASSERT_EQ(data->mNumRules, 3);
    EXPECT_EQ(data->mNumStrings, 5);
    const ClStateData* idle = data->getState(0);
    const ClStateData* run = data->getState(1);
    EXPECT_STREQ(idle->mpName.get(), "Idle");
    EXPECT_STREQ(run->mpName.get(), "Run");
    EXPECT_EQ(idle->mType.get(), 1);
    EXPECT_FLOAT_EQ(idle->mMaxTime.get(), 2.0f);
    ASSERT_EQ(idle->mNumRules.get(), 2);
    const ClRuleData* toRun = idle->mappRules.get()[0].get();
    const ClRuleData* nowhere = idle->mappRules.get()[1].get();
    // A state's rule list points at the shared rule records, so the address is the same and not
    // just the content.
    EXPECT_EQ(toRun, data->getRule(0));
    EXPECT_STREQ(toRun->mpExpressionString.get(), "IN_4 && !IN_5");
    EXPECT_EQ(toRun->mpToStates.get()[0].mpState.get(), run);
    EXPECT_FLOAT_EQ(toRun->mpToStates.get()[0].mWeight.get(), 2.0f);
    // Node 0 joins its two children and negates the second, which is node 2 with input 5. That is
    // the "!IN_5" half of the text above.
    EXPECT_EQ(toRun->getExpression()[0].getOpcode(), unsigned(ClBoolExpData::OP_AND));
    EXPECT_TRUE(toRun->getExpression()[0].getNot2());
    EXPECT_EQ(toRun->getExpression()[2].getValue(), 5u);
    // -1 names no state.
    EXPECT_EQ(nowhere->mpToStates.get()[0].mpState.raw(), 0u);
    EXPECT_EQ(run->mappRules.get()[0].get()->mpToStates.get()[0].mpState.get(), idle);

    // The aux data read front to back as the instance data reads it.
    unsigned char* aux = idle->mpAuxData.get();
    int left = static_cast<int>(idle->mAuxDataLen.get());
    int integer = 0;
    float real = 0.0f;
    char text[16] = {};
    bool flag = false;
    EXPECT_TRUE(ClStateData::eatInteger(&aux, &left, &integer));
    EXPECT_TRUE(ClStateData::eatFloat(&aux, &left, &real));
    EXPECT_TRUE(ClStateData::eatString(&aux, &left, text, sizeof(text)));
    EXPECT_TRUE(ClStateData::eatBoolean(&aux, &left, &flag));
    EXPECT_EQ(integer, -7);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_STREQ(text, "walk");
    EXPECT_TRUE(flag);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(ClStateData::eatInteger(&aux, &left, &integer));
}

TEST_F(ClStateMachineDataTest, ABlobThatBreaksItsBoundsIsRefusedWithALogLine)
{
    Writer::Layout layout;
    const std::vector<uint8_t> good = Writer::sample().write(&layout);
    // Offsets of records in the good blob. In a rule, +8 is the target count, +12 the offset of
    // the targets, +16 the index of the expression's text, +24 the start node and +28 the first
    // node. In a state, +0 is the name's index, +4 its own index, +24 the aux length, +28 the rule
    // count and +32 the offset of the rule list.
    const uint32_t rule0 = layout.maRule[0];
    const uint32_t rule1 = layout.maRule[1];
    const uint32_t idle = layout.maState[0];
    // The string count sits at offset 8 and the five string offsets follow from 12, which puts the
    // string area's word at 8 + 4 + 5 * 4 = 32.
    const uint32_t stringCount = 8;
    struct Case
    {
        const char* mpWhat;
        std::function<void(std::vector<uint8_t>&)> mBreak;
        const char* mpLine;
    };
    // Many values are the first invalid ones: target state 2 of two states, rule 3 of three, text
    // 5 of five strings. The huge counts catch a size check that overflows: 0x20000000 targets of
    // eight bytes, or 0x40000000 rule indexes of four, come to 0 in 32 bits.
    const Case cases[] = {
        {"short", [](std::vector<uint8_t>& b) { b.resize(10); }, "count at 0x8"},
        {"negative string count", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, stringCount, 0xffffffff); },
         "strings"},
        {"string area past the end",
         [&](std::vector<uint8_t>& b) { QzImageWrite32(b, stringCount + 4 + 5 * 4, 0x10000); }, "string area"},
        {"string outside", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, stringCount + 4, 0x10000); }, "string 0"},
        {"rule outside", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, rule0 - 16, 0xfffffff0); }, "rule 0"},
        {"huge target count", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, rule0 + 8, 0x20000000); },
         "targets of rule 0"},
        {"target past the states", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, QzImageRead32(b, rule0 + 12), 2); },
         "target state"},
        {"expression text not a string", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, rule0 + 16, 5); },
         "expression string"},
        {"root past 255", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, rule0 + 24, 256); }, "starts at node"},
        {"node its own child", [&](std::vector<uint8_t>& b) { b[rule0 + 28 + 2] = 0; }, "reached twice"},
        {"child past the end",
         [&](std::vector<uint8_t>& b)
         {
             // The node's 16 bits are stored high byte first and the opcode is the top three, so
             // 0xe0 gives opcode 7, which has a single child. That child's index, in byte 2, then
             // becomes 200.
             b[rule1 + 28 + 0] = 0xe0;
             b[rule1 + 28 + 2] = 200;
         },
         "lies outside"},
        {"state numbered apart", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, idle + 4, 1); }, "calls itself"},
        {"name not a string", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, idle, 9); }, "name string"},
        {"aux past the end", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, idle + 24, 0x1000); }, "aux bytes"},
        {"rule list past the end", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, idle + 28, 0x40000000); },
         "rules of state 0"},
        {"rule index past the rules",
         [&](std::vector<uint8_t>& b) { QzImageWrite32(b, QzImageRead32(b, idle + 32), 3); }, "rule index"},
        // Relocated twice, a shared target array would point nowhere.
        {"two rules share targets",
         [&](std::vector<uint8_t>& b) { QzImageWrite32(b, rule1 + 12, QzImageRead32(b, rule0 + 12)); },
         "share the bytes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        // Every case damages a fresh copy, so no damage carries over to the next.
        std::vector<uint8_t> bad = good;
        c.mBreak(bad);
        // The count below must cover this load alone.
        ClDevConsole::reset();
        EXPECT_EQ(load<ClActionStateAsset>("ActionStateMachine", bad), nullptr);
        EXPECT_EQ(logCount(c.mpLine), 1) << lastLogLine();
    }
}

TEST_F(ClStateMachineDataTest, AuxReadersStopAtTheEndOfTheirBytes)
{
    // mMaxSize is the size of the destination and includes the terminator, so "abcde" needs 6.
    // mConsumed is the text with its terminator rounded up to four bytes, 6 to 8 here, but not
    // beyond the bytes there are: with 6 left it stays 6.
    struct Case
    {
        const char* mpWhat;
        std::vector<uint8_t> mBytes;
        int mMaxSize;
        bool mbRead;
        int mConsumed;
    };
    const std::vector<uint8_t> five = {'a', 'b', 'c', 'd', 'e', 0, 0, 0};
    const Case cases[] = {
        {"five characters in eight bytes", five, 16, true, 8},
        {"exactly the size", five, 6, true, 8},
        {"one past the size", five, 5, false, 0},
        {"padding past the end", {'a', 'b', 'c', 'd', 'e', 0}, 16, true, 6},
        {"no terminator", {'a', 'b', 'c', 'd'}, 16, false, 0},
        {"empty", {}, 16, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        std::vector<uint8_t> bytes = c.mBytes;
        unsigned char* at = bytes.data();
        int left = static_cast<int>(bytes.size());
        // A known text in the destination shows that a failed read writes nothing to it.
        char text[16] = "kept";
        EXPECT_EQ(ClStateData::eatString(&at, &left, text, c.mMaxSize), c.mbRead);
        EXPECT_EQ(at - bytes.data(), c.mConsumed);
        // The cursor and the count have to agree, or the next reader would run past the end.
        EXPECT_EQ(left, static_cast<int>(bytes.size()) - c.mConsumed);
        EXPECT_STREQ(text, c.mbRead ? "abcde" : "kept");
    }

    std::vector<uint8_t> word = {0x80, 0, 0, 0};
    unsigned char* at = word.data();
    // One byte short of an integer: the read must fail without touching the cursor, the count or
    // the value.
    int left = 3;
    int value = 5;
    bool flag = false;
    EXPECT_FALSE(ClStateData::eatInteger(&at, &left, &value));
    EXPECT_EQ(at, word.data());
    EXPECT_EQ(left, 3);
    EXPECT_EQ(value, 5);
    // The one bit set is in the first byte of the word, so a reader that looked at the last byte
    // alone would give false.
    left = 4;
    EXPECT_TRUE(ClStateData::eatBoolean(&at, &left, &flag));
    EXPECT_TRUE(flag);
}
} // namespace
