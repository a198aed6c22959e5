#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "Tarvo/AI/AiWorldFixture.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "support/ScriptImageBuilder.h"

namespace
{
constexpr int scMembers = 40;

// A goblin choosing among a headshot group's members: the player (human,
// bow drawn and charged) targets the group's leader, whose AI names the group,
// a script object whose data is a count and that many member references.
class ClTargetingHeadshotTest : public AiWorldTest
{
protected:
    void SetUp() override
    {
        AiWorldTest::SetUp();
        mInputs.bind({"NONE", "INP_USER_BOW", "INP_USER_CHARGE_ATTACK"});
        ClScript::clearSavedState();
        ClScript::setObjectFactoryCB(nullptr);
        ClScript::setObjectRepositoryCB(nullptr);
        ClScript::initialize();
        ScriptImageBuilder b;
        const int cls = b.addClass("Member", "");
        for (int i = 0; i < scMembers; ++i)
        {
            mRefs.push_back(b.addObject(cls, "M" + std::to_string(i)));
        }
        const int groupCls = b.addClass("Group", "");
        mGroupRef = b.addObject(groupCls, "Group", "", 1 + scMembers);
        // Last in the image: a count and two references.
        mSmallRef = b.addObject(groupCls, "Small", "", 3);
        mBytes = b.build();
        mpImage = QzPlaceScriptImage(mBytes);
        ASSERT_TRUE(mpImage && ClScript::loadData(mpImage, static_cast<unsigned int>(mBytes.size())));
        for (int i = 0; i < scMembers; ++i)
        {
            mMembers.push_back(inConsoleMemory(mRefs[i]));
        }
        mpGroup = inConsoleMemory(mGroupRef);
        mpSmall = inConsoleMemory(mSmallRef);

        ClCharacterManager::reset();
        AiCharacter& player = character(ClVector3d(0, 5, 0), 0);
        player.mbHuman = true;
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(4);
        QzPlayerManagement::findPlayer(1)->setHuman(true);
        QzPlayerManagement::findPlayer(1)->setCharacter(player.getEngineCharacter());
        player.giveAiScript();
        player.setInput(ClAiConstants::stringToId(ClAiConstants::eInputs, "INP_USER_BOW"));
        player.setInput(ClAiConstants::stringToId(ClAiConstants::eInputs, "INP_USER_CHARGE_ATTACK"));
        ClCharacterManager::addToActiveList(&player);
        AiCharacter& leader = character(ClVector3d(0, -5, 0), 1);
        leader.giveAiScript();
        mpLeaderAI = leader.mAI.get();
        mpLeaderAI->mpHeadshotGroupObj = mpGroup;
        player.mOwnTargeting.setBestTarget(&leader, false);
        mpChooser = &character(ClVector3d(0, 0, 0), 1);
        mpChooser->mOwnTargeting.setTargetingType(TARGETING_DUAL_HEADSHOT);
    }
    void TearDown() override
    {
        QzPlayerManagement::findPlayer(1)->setCharacter(nullptr);
        QzPlayerManagement::hostReset();
        ClCharacterManager::reset();
        ClScript::reset();
        mInputs.unbind();
        AiWorldTest::TearDown();
    }

    // Script natives live in console memory (the heap goes with the test).
    static ClScriptObj* inConsoleMemory(int ref)
    {
        auto* object = new (ClMemory::allocate(sizeof(ClScriptObj), 16)) ClScriptObj();
        ClScript::initializeObject(ClScript::refToHeader(ref), object);
        return object;
    }
    // The group's data word: 0 the count, then the references.
    static void setData(int groupRef, int index, int32_t value)
    {
        QzWriteBE32(ClScript::refToPtr(groupRef + int(sizeof(ClObjHeader)) + 4 * index), uint32_t(value));
    }
    ClAttributeObj* choose()
    {
        mpChooser->mOwnTargeting.setBestTarget(nullptr, false);
        mpChooser->mOwnTargeting.findTargets(0.0f);
        return mpChooser->mOwnTargeting.mpCurTarget;
    }

    AiInputsOnDisc mInputs;
    std::vector<uint8_t> mBytes;
    ClScriptHeader* mpImage = nullptr;
    std::vector<int> mRefs;
    int mGroupRef = 0;
    int mSmallRef = 0;
    std::vector<ClScriptObj*> mMembers;
    ClScriptObj* mpGroup = nullptr;
    ClScriptObj* mpSmall = nullptr;
    ClAIObj* mpLeaderAI = nullptr;
    AiCharacter* mpChooser = nullptr;
};

TEST_F(ClTargetingHeadshotTest, OnlyMembersWithinThe32FirstAndTheImageAreCandidates)
{
    // Member i stands 100 - i away: the later the nearer.
    for (int i = 0; i < scMembers; ++i)
    {
        mMembers[i]->setPosition(ClVector3d(100.0f - float(i), 0, 0));
        setData(mGroupRef, 1 + i, mRefs[i]);
    }
    setData(mGroupRef, 0, scMembers);
    EXPECT_EQ(choose(), mMembers[31]) << "the nearer ones past the 32nd are never looked at";
    setData(mGroupRef, 0, 2);
    EXPECT_EQ(choose(), mMembers[1]);
    // A reference that names no object is passed over.
    setData(mGroupRef, 2, 0x7FFFFFF0);
    EXPECT_EQ(choose(), mMembers[0]);

    // The last object's count runs far past the image: the members that are there.
    mpLeaderAI->mpHeadshotGroupObj = mpSmall;
    setData(mSmallRef, 0, 0x7FFFFFF0);
    setData(mSmallRef, 1, mRefs[3]);
    setData(mSmallRef, 2, mRefs[5]);
    EXPECT_EQ(choose(), mMembers[5]);
    setData(mSmallRef, 0, -3);
    EXPECT_EQ(choose(), nullptr) << "a negative count has no members";
}
} // namespace
