#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"

namespace
{
class ClCharacterObjTriggerTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{7, "Slash", 3, "1"}})));
    }
    void TearDown() override
    {
        ClDB::unload(QzMakeSymbol("AttackDB"));
        AiTest::TearDown();
    }

    // A trigger of the kind in console memory, its parameters the words
    // given (big-endian), `size` the size it claims.
    ClAnimTriggerData* trigger(const char* kind, std::vector<int32_t> words, int size = -1)
    {
        auto* t = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData) + 48, 16));
        std::memset(static_cast<void*>(t), 0, sizeof(ClAnimTriggerData) + 48);
        t->mTriggerType = static_cast<uint16_t>(mConstants.id(C::eNoteTrackTypes, kind));
        auto* params = reinterpret_cast<QzBE<int32_t>*>(t + 1);
        for (size_t i = 0; i < words.size(); ++i)
        {
            params[i] = words[i];
        }
        t->mTriggerDataSize = static_cast<uint16_t>(size < 0 ? int(words.size() * 4) : size);
        if (!words.empty() || size > 0)
        {
            t->mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(params));
        }
        return t;
    }
};

TEST_F(ClCharacterObjTriggerTest, CollisionOnAtTheBodyStrikesWithTheAttackItNames)
{
    TestCharacter* c = makeCharacter();
    ASSERT_TRUE(c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {7}), 0, 0));
    EXPECT_TRUE(c->mbCharacterAsWeaponOn);
    ASSERT_NE(c->mpAttackRecord, nullptr);
    EXPECT_STREQ(c->mpAttackRecord->mName, "Slash");
    // An id naming no record keeps the attack it had.
    c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {99}), 0, 0);
    EXPECT_STREQ(c->mpAttackRecord->mName, "Slash");
    c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_OFF", {}), 0, 0);
    EXPECT_FALSE(c->mbCharacterAsWeaponOn);
    EXPECT_STREQ(c->mpAttackRecord->mName, "Slash") << "switching off keeps the attack";

    // A kind that reads parameters without them, or with fewer bytes than its record: skipped with a line.
    c->mpAttackRecord = nullptr;
    const int before = logCount("without its 4 parameter bytes");
    EXPECT_TRUE(c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {}), 0, 0));
    EXPECT_TRUE(c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {7}, 2), 0, 0));
    EXPECT_FALSE(c->mbCharacterAsWeaponOn);
    EXPECT_EQ(c->mpAttackRecord, nullptr);
    EXPECT_EQ(logCount("without its 4 parameter bytes"), before + 2);
    EXPECT_TRUE(c->handleAnimTrigger(nullptr, 0, 0));

    // Any other bone reaches only weapons held there; with none the attack type is 0.
    c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {7}), 3, 0);
    EXPECT_FALSE(c->mbCharacterAsWeaponOn);
    EXPECT_EQ(c->getAttackTypeFromWeaponAtBone(3, 1), 0);
    EXPECT_EQ(c->getAttackTypeFromWeaponAtBone(3, 6), 0) << "a slot outside 0-5";
}
} // namespace
