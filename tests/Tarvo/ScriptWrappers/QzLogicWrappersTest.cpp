/*
 * Tests the quest flag and combat status natives against a script image holding one quest object.
 * The first test writes the object's variables directly into script memory and reads one back
 * through the native. The second stores a combat test through one native, checks the stored data,
 * and then asks the other native for its outcome. The combat data is static, so it is initialized
 * both before and after each test.
 */
#include <vector>

#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMath/QzBE.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/ClCombatStatus.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"

namespace
{
class QzLogicWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClCharacterManager::reset();
        ClCombatStatus::initialize();
        mHarness.declare("sauSetCombatStatusTest", 4, 0);
        mHarness.declare("sauCombatStatus", 0, 1);
        mHarness.declare("sauGetQuestFlag", 1, 1);
        // The last argument gives the object two words of variables, and the flag test writes
        // both.
        mQuest = mHarness.mBuilder.addObject(mHarness.mBuilder.addClass("Quest"), "quest", "", 2);
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        ClCombatStatus::initialize();
        ScriptTest::TearDown();
    }
    NativeCallHarness mHarness{&QzRegLogicWrappers};
    int mQuest = 0;
};

TEST_F(QzLogicWrappersTest, TheQuestFlagIsTheObjectsSecondVariable)
{
    // Variables start right after the ClObjHeader, one 32-bit word each, so the second lies 4
    // bytes further on. The first gets a different value, 5, so reading the wrong word would show.
    QzWriteBE32(ClScript::refToPtr(mQuest + int(sizeof(ClObjHeader))), 5u);
    QzWriteBE32(ClScript::refToPtr(mQuest + int(sizeof(ClObjHeader)) + 4), 77u);
    EXPECT_EQ(mHarness.invoke("sauGetQuestFlag", {static_cast<uint32_t>(mQuest)}).at(0), 77u);
    EXPECT_EQ(mHarness.invoke("sauGetQuestFlag", {0u}).at(0), 0u);
    EXPECT_EQ(mHarness.invoke("sauGetQuestFlag", {0x7FFFFFF0u}).at(0), 0u) << "outside the image";
}

// With nobody about, health is 0 on both sides and no enemy is engaged.
TEST_F(QzLogicWrappersTest, TheCombatStatusNativesSetAndAnswerTheTest)
{
    struct Case
    {
        float mScale;
        int mTest, mComparison, mCount;
        uint32_t mStatus;
    };
    // Comparison codes seen here are 0 for <, 1 for <= and 2 for ==. The last two rows differ only
    // in that code: 0 <= 0 holds, 0 < 0 does not.
    const Case cases[] = {
        {2.5f, 1, 2, 0, 1u}, // 0 enemies == 0
        {1.0f, 1, 2, 3, 0u}, // 0 enemies == 3
        {1.0f, 0, 1, 0, 1u}, // 0 <= 0
        {1.0f, 0, 0, 0, 0u}, // 0 < 0
    };
    for (const Case& c : cases)
    {
        mHarness.invoke("sauSetCombatStatusTest",
                        {NativeCallHarness::word(c.mScale), static_cast<uint32_t>(c.mTest),
                         static_cast<uint32_t>(c.mComparison), static_cast<uint32_t>(c.mCount)});
        const ClCombatStatusData& d = ClCombatStatus::getStatusData();
        // Exact comparison is right for the scale, because the float travels as a word and no
        // arithmetic is done on it here.
        EXPECT_EQ(d.mScale, c.mScale);
        EXPECT_EQ(d.mTest, c.mTest);
        EXPECT_EQ(d.mComparison, c.mComparison);
        EXPECT_EQ(d.mCount, c.mCount);
        EXPECT_EQ(mHarness.invoke("sauCombatStatus", {}).at(0), c.mStatus) << c.mTest << " " << c.mCount;
    }
}
} // namespace
