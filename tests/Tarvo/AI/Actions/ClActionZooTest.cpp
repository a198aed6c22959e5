// The animation viewer on a real figure whose only animation is 0.
#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "Tarvo/AI/Actions/ClActionZoo.h"
#include "Tarvo/StateMachine/ClStateMachine.h"
#include "Tarvo/StateMachine/ClStateMachineData.h"
#include "support/CharacterScene.h"

namespace
{
class ClActionZooTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startScene({"INP_A"});
        loadEnemies({EnemyRow{}});
        std::memset(mStateBytes, 0, sizeof(mStateBytes));
        mMachine.mpCurState = reinterpret_cast<const ClStateData*>(mStateBytes);
        mMachine.mappStateInstanceData = mRecords;
        mRecords[0] = &mData;
        mData.initialize(nullptr);
    }

    alignas(16) unsigned char mStateBytes[sizeof(ClStateData)];
    ClStateInstanceData* mRecords[1] = {};
    ClActionZooInstanceData mData;
    ClStateMachine mMachine;
};

TEST_F(ClActionZooTest, EntryPlaysTheFirstIdTheFigureHasAndStepsWrapRoundTheIds)
{
    ClCharacterObj c;
    place(c, "Goblin", ClVector3d(1.0f, 2.0f, 0.0f), 0.5f);
    mMachine.mpCharacterObj = &c;
    ClRuvoActor* actor = c.getRuvoActor();
    ASSERT_TRUE(actor && actor->hasFigure());
    ClActionZoo zoo;
    zoo.enter(&mMachine);
    EXPECT_EQ(mData.mAnimId, 0) << "from -1 upward";
    EXPECT_TRUE(c.mLocation.mbHeadingLocked);

    // Up from 0 the search runs to 512 and wraps to 0; down from 0 wraps to
    // 512 and searches down to 0.
    for (int direction : {1, -1})
    {
        SCOPED_TRACE(direction);
        mData.mAnimId = 0;
        ClActionZoo::playNewAnim(&mMachine, direction);
        EXPECT_EQ(mData.mAnimId, 0);
    }

    // A figure without any animation in range: one cycle of the ids, then
    // nothing is played.
    auto& header = const_cast<ClAnimBatchHeader&>(actor->getAnimData()->getHeader());
    const uint16_t ids = header.mNumAnimIds.get();
    header.mNumAnimIds = 0;
    mData.mAnimId = 7;
    actor->mAnimId = 0;
    ClActionZoo::playNewAnim(&mMachine, 1);
    header.mNumAnimIds = ids;
    EXPECT_EQ(mData.mAnimId, 7);
    EXPECT_EQ(actor->mAnimId, 0) << "nothing new played";

    // Moved meanwhile, it is put back where it stood on entry.
    c.setPosition(ClVector3d(4.0f, 4.0f, 0.0f));
    zoo.exit(&mMachine, 0);
    EXPECT_FLOAT_EQ(c.mLocation.mMatrix.getTranslation().x, 1.0f);
    EXPECT_FLOAT_EQ(c.mLocation.mMatrix.getTranslation().y, 2.0f);
    remove(c);
}
} // namespace
