#include "Tarvo/GameRudi/ClRudiInterfaceProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/SoundBanks.h"

namespace
{
// Cinematic memory: the level's kilobytes, the default without a positive
// setting, none when the byte count would overflow.
TEST(ClRudiInterfaceProjectTest, CinematicMemoryComesFromTheLevelsKilobytes)
{
    const struct
    {
        int mKilobytes;
        int mBytes;
    } cases[] = {
        {0, 819200}, {-5, 819200}, {1024, 1048576}, {2097151, 2147482624}, {2097152, 0}, {0x7fffffff, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ClRudiInterfaceProject::getMemorySize(c.mKilobytes), c.mBytes) << c.mKilobytes;
    }
}

using ClRudiInterfacePropTest = DiscTest;

// A record naming a world prop finds none: world props are the world's.
TEST_F(ClRudiInterfacePropTest, AWorldPropIsNotMadeForACinematic)
{
    EXPECT_EQ(ClRudiInterfaceProject::smInterface.getPropByAC(QzMakeSymbol("Crate"), QzMakeSymbol("Crate"), 3),
              nullptr);
    EXPECT_EQ(logCount("no world prop 3 for a cinematic"), 1);
}
} // namespace

namespace
{
// A player's character that is or is not human-controlled and notes its rumbles.
struct Player final : ClCharacterObj
{
    bool isHumanControlled() const override { return mbHuman; }
    void handleRumble(float first, float second) override
    {
        ++mRumbles;
        mLastRumble = {first, second};
    }
    bool mbHuman = true;
    // Kept in the heap, never destroyed: no members that own memory.
    int mRumbles = 0;
    std::pair<float, float> mLastRumble;
};

class ClRudiInterfaceCharacterTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        QzPlayerObjectManagement::reset();
        mpAi = QzMakeScriptObject<Player>();
        mpAi->mbHuman = false;
        mpHuman = QzMakeScriptObject<Player>();
        QzPlayerObjectManagement::setPlayerObject(mpAi, 0);
        QzPlayerObjectManagement::setPlayerObject(mpHuman, 1);
    }
    void TearDown() override
    {
        QzPlayerObjectManagement::reset();
        ScriptTest::TearDown();
    }

    ClRudiInterfaceProject& game() { return ClRudiInterfaceProject::smInterface; }
    Player* mpAi = nullptr;
    Player* mpHuman = nullptr;
};

// "HumanPlayer" is the first human-controlled character, and only an active
// character is handed to a cinematic (possessed).
TEST_F(ClRudiInterfaceCharacterTest, TheHumanPlayerIsTheFirstHumanControlledCharacter)
{
    const unsigned int human = QzMakeSymbol("HumanPlayer");
    mpHuman->mActive = false;
    EXPECT_EQ(game().getCharacterByName(human, SYMBOL_NULL), nullptr) << "inactive";
    EXPECT_FALSE(mpHuman->mbPossessed);
    mpHuman->mActive = true;
    EXPECT_EQ(game().getCharacterByName(human, SYMBOL_NULL), mpHuman);
    EXPECT_TRUE(mpHuman->mbPossessed);
    EXPECT_EQ(game().getCharacterByName(QzMakeSymbol("Nobody"), SYMBOL_NULL), nullptr);
}

// Rumble reaches the human-controlled characters only; hiding weapons
// deactivates every held weapon whatever the flag, until the character goes
// back to the game.
TEST_F(ClRudiInterfaceCharacterTest, RumbleReachesHumansAndHidingWeaponsDeactivatesThem)
{
    game().doRudiControllerRumble(3, 0.5f, 0.25f);
    EXPECT_EQ(mpAi->mRumbles, 0);
    EXPECT_EQ(mpHuman->mRumbles, 1);
    EXPECT_EQ(mpHuman->mLastRumble, (std::pair<float, float>{0.5f, 0.25f}));

    ClRudiInterface::ClInfo info;
    info.initialize();
    game().initialize(false, info);
    for (const bool hide : {true, false})
    {
        ClWeaponObj* weapon = QzMakeScriptObject<ClWeaponObj>();
        weapon->mActive = true;
        mpHuman->mpWeapon[3] = weapon;
        game().hideWeapons(mpHuman, hide);
        EXPECT_FALSE(weapon->isActive()) << hide;
        // Back in the game, the character holds its weapons out again.
        game().removeCharacterFromScene(mpHuman, true);
        EXPECT_TRUE(weapon->isActive()) << hide;
    }
    mpHuman->mpWeapon[3] = nullptr;
}

class ClRudiInterfaceFullScreenTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ClCameraMgr::reset();
    }
    void TearDown() override
    {
        ClCameraMgr::reset();
        DbFixture::TearDown();
    }
    ClRudiInterfaceProject& game() { return ClRudiInterfaceProject::smInterface; }
};

// A full-screen start ends the game's effects first and ducks by the "igc"
// rows; its stop gives the volume back. Other cinematics change nothing.
TEST_F(ClRudiInterfaceFullScreenTest, AFullScreenCinematicDucksByTheIgcRows)
{
    ASSERT_TRUE(load("AudioDuckingDB", DbWriter()
                                           .row()
                                           .setString("name", "igc")
                                           .setInt("category", 3)
                                           .setFloat("time_in", 0.5f)
                                           .setFloat("time_out", 1.0f)
                                           .setFloat("volume", -12.0f)
                                           .write()));
    SoundBanks sound;
    ClCategoryTable& categories = ClAudioData::categories();
    QzCallLog::enable(true);
    game().startCinematic(false);
    EXPECT_EQ(QzCallLog::countOf("ClGameEffects::forceEnd"), 0u);
    EXPECT_EQ(categories.findCategory(3), nullptr) << "nothing ducked";

    game().startCinematic(true);
    EXPECT_EQ(QzCallLog::countOf("ClGameEffects::forceEnd"), 1u);
    QzCallLog::enable(false);
    ASSERT_NE(categories.findCategory(3), nullptr);
    ClAudioData::tickCategories(600.0f);
    EXPECT_FLOAT_EQ(categories.findCategory(3)->mDuck.get(), -12.0f);
    game().stopCinematic(false);
    ClAudioData::tickCategories(1100.0f);
    EXPECT_FLOAT_EQ(categories.findCategory(3)->mDuck.get(), -12.0f) << "still ducked";
    game().stopCinematic(true);
    ClAudioData::tickCategories(1100.0f);
    EXPECT_FLOAT_EQ(categories.findCategory(3)->mDuck.get(), 0.0f);
}

// A cinematic's shake joins the game camera's active stack and jolts the
// view for its duration, then the view settles back.
TEST_F(ClRudiInterfaceFullScreenTest, ACinematicShakeJoltsTheGameCameraForItsDuration)
{
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ASSERT_NE(camera, nullptr);
    ClCamComponentStack stack;
    stack.mComponenetExplicit.setPosition(ClVector3d(1.0f, 2.0f, 3.0f));
    stack.mComponenetExplicit.setForward(ClVector3d(0.0f, 1.0f, 0.0f));
    stack.addComponentToStackBottom(&stack.mComponenetExplicit);
    camera->pushComponentStack(&stack);
    ClCameraMgr::tick(0.1f);
    const ClVector3d still = camera->mCamera.getCamPosition();

    game().doRudiCameraShake(1.0f, 1.0f, 1.0f, 0.5f, 20.0f, 0.0f);
    float largest = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
    {
        ClCameraMgr::tick(1.0f / 60.0f);
        largest = std::max(largest, (camera->mCamera.getCamPosition() - still).magnitude3d());
    }
    EXPECT_GT(largest, 0.01f) << "the view shakes";
    for (int frame = 0; frame < 60; ++frame)
    {
        ClCameraMgr::tick(1.0f / 60.0f);
    }
    EXPECT_LT((camera->mCamera.getCamPosition() - still).magnitude3d(), 1e-4f) << "and settles";
    camera->popComponentStack(&stack, false);
}
} // namespace
