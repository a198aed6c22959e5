// The mounted and the aimed shots on characters wearing the goblin figure:
// its root bone, and its head bone one unit above it in bone enumeration 8.
#include <gtest/gtest.h>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_TargetOffsetBoneOffsetLookat.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "support/CharacterScene.h"
#include "support/ExpectVector.h"

namespace
{
constexpr float scHalfPi = 1.5707964f;
constexpr int scHeadSlot = 8;

ClVector3d row(const ClMatrix& m, int r)
{
    const float* v = &m._11 + 4 * r;
    return ClVector3d(v[0], v[1], v[2]);
}

class ClCamComponentBoneShotsTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startScene({});
        loadEnemies({EnemyRow{}});
        ClCameraMgr::reset();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(1);
    }
    void TearDown() override
    {
        ClCameraMgr::reset();
        QzPlayerManagement::hostReset();
        CharacterSceneTest::TearDown();
    }
    // Poses the figure where the character stands, as a drawn frame does.
    static void pose(ClCharacterObj& c)
    {
        ASSERT_NE(c.getRuvoActor(), nullptr);
        c.getRuvoActor()->buildActor();
    }
    // The head bone's place in the world.
    static ClVector3d headOf(const ClCharacterObj& c)
    {
        const ClRuvoActor* actor = c.getRuvoActor();
        const ClMatrix* head = actor ? actor->getBoneToModelMatrix(actor->getBoneIndex(scHeadSlot, 0)) : nullptr;
        EXPECT_NE(head, nullptr);
        return head ? c.mLocation.mMatrix.transform4x3(row(*head, 3)) : ClVector3d(0, 0, 0);
    }
};

// Mounted on bone 8 the camera stands at the head, turned half a turn from
// the character's facing; a bone the figure lacks leaves the character's own
// place.
TEST_F(ClCamComponentBoneShotsTest, TheMountedCameraRidesTheNamedBone)
{
    ClCharacterObj goblin;
    place(goblin, "Goblin", ClVector3d(3.0f, 4.0f, 0.0f), scHalfPi);
    pose(goblin);
    const ClVector3d head = headOf(goblin);
    EXPECT_NEAR(head.z, 1.0f, 0.1f) << "the head one unit up";
    const ClVector3d facing = row(goblin.mLocation.mMatrix, 1);
    const struct
    {
        const char* mWhat;
        int mBone;
        ClVector3d mAt;
    } cases[] = {
        {"the head bone", scHeadSlot, head},
        {"a bone the figure lacks", 7, goblin.mLocation.mPosition},
    };
    for (const auto& c : cases)
    {
        ClCamComponent_RelativePositionFixedOffset mount(QzMakeSymbol("RelativePosition"), nullptr);
        mount.setCameraSubject(&goblin);
        mount.doUseBone = true;
        mount.optionalBoneAttachment = c.mBone;
        ClCameraParams out;
        mount.onCameraTick(out, out);
        expectVector(position(out), c.mAt, c.mWhat, 1e-3f);
        // The head bone does not turn the figure about z, so the camera looks back along the facing.
        expectVector(row(out.worldMatrix, 1), facing * -1.0f, c.mWhat, 2e-2f);
    }
    remove(goblin);
}

// The aimed shot stands at the camera bone plus its offset along that bone's
// axes and looks at the look-at bone; ids of 0 or less take bone 6, which
// this figure lacks, so the root.
TEST_F(ClCamComponentBoneShotsTest, TheAimedShotLooksFromOneBoneToAnother)
{
    ClPlayerObj player;
    place(player, "Goblin", ClVector3d(-2.0f, 1.0f, 0.0f));
    pose(player);
    QzPlayerManagement::findPlayer(1)->setHuman(true);
    QzPlayerManagement::findPlayer(1)->setCharacter(player.getEngineCharacter());
    ClCamComponent_TargetOffsetBoneOffsetLookat shot(QzMakeSymbol("Combat_Focus_Cam"), nullptr);
    shot.setTickDuration(2.0f);
    const ClVector3d offset(0.0f, -3.0f, 0.5f);
    ASSERT_TRUE(shot.setup(30.0f, true, true, scHeadSlot, offset, true, 0, ClVector3d(0, 0, 0)));
    EXPECT_EQ(shot.mpCameraOffsetSubject, &player);
    EXPECT_EQ(shot.mpLookatOffsetSubject, &player);
    EXPECT_EQ(shot.mCameraPosBoneIndex, 1u) << "the head";
    EXPECT_EQ(shot.mLookAtBoneIndex, 0u) << "bone 6 is missing: the root";

    const ClRuvoActor* actor = player.getRuvoActor();
    const ClMatrix& head = *actor->getBoneToModelMatrix(1);
    const ClMatrix& root = *actor->getBoneToModelMatrix(0);
    const ClVector3d at = row(head, 3) + player.mLocation.mPosition + row(head, 0) * offset.x +
                          row(head, 1) * offset.y + row(head, 2) * offset.z;
    const ClVector3d aim = row(root, 3) + player.mLocation.mPosition;
    EXPECT_NEAR(at.z, 1.5f, 0.1f) << "half a unit above the head";
    ClCameraParams out;
    shot.onCameraTick(out, out);
    expectVector(position(out), at, "from the head bone", 1e-3f);
    ClVector3d toAim = aim - at;
    normalize3d(toAim);
    expectVector(row(out.worldMatrix, 1), toAim, "at the root bone", 1e-3f);
    EXPECT_FALSE(shot.mDuration < 0.0f) << "still running";

    // A character without a figure cannot be framed: the shot ends.
    QzPlayerManagement::findPlayer(1)->setCharacter(nullptr);
    ClCamComponent_TargetOffsetBoneOffsetLookat none(QzMakeSymbol("Combat_Focus_Cam"), nullptr);
    EXPECT_FALSE(none.setup(30.0f, true, true, scHeadSlot, offset, true, 0, ClVector3d(0, 0, 0)));
    remove(player);
}
} // namespace
