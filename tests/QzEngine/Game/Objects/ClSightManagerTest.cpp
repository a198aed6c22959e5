/*
 * Tests the sight manager, which turns a chosen state, the character's sight level and the use of
 * a stone into a mode, and from the mode gives objects a target alpha and a fade towards it. The
 * manager's state is static: setState and setUsingStone take effect on the mode at the next tick,
 * so the tests call tick before they read results. Both the manager and the persistent store are
 * reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"
#include "support/MachineFixtures.h"

namespace
{
// A store with the player's character and the children's sight levels.
class ClSightManagerTest : public DiscTest
{
protected:
    void SetUp() override
    {
        // Keeps expected log messages off stderr; TearDown turns the mirror back on.
        ClDevConsole::setMirrorToStderr(false);
        DiscTest::SetUp();
        ClPersistentStore::hostReset();
        ClSightManager::hostReset();
    }
    void TearDown() override
    {
        ClPersistentStore::hostReset();
        ClSightManager::hostReset();
        DiscTest::TearDown();
        ClDevConsole::setMirrorToStderr(true);
    }

    // Without the character, the store lacks "/Player/Character" altogether, which is not the same
    // as holding 0 there.
    void loadStore(bool withCharacter)
    {
        StoreWriter w;
        if (withCharacter)
        {
            w.addWord("/Player/Character", 0);
        }
        w.addWord("/Game/Characters/Tavik/Sight", 0)
            .addWord("/Game/Characters/Orrin/Sight", 0)
            .addWord("/Game/Characters/Brenna/Sight", 0);
        // The file has to be on the disc before initializeAll reads the store.
        mDisc.addFile("ww/db/store.bin", w.build());
        ClPersistentStore::initializeAll();
    }

    // Writes straight into the loaded store, so loadStore must have run and the key must be one it
    // added.
    static void set(const char* key, int value)
    {
        *ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(QzMakeSymbol(key))) = value;
    }
};
} // namespace

TEST_F(ClSightManagerTest, CharacterSightLevelsDecideTheMode)
{
    loadStore(true);
    ClSightManager::setState(ClSightManager::eByCharacter, false);
    struct Case
    {
        int mCharacter;
        int mSight;
        bool mStone;
        int mMode;
    };
    // Columns are character, sight level, stone and expected mode. For character 2 the stone lifts
    // level 1 from mode 0 to 1 but does nothing at level 0. Character 0 gets mode 2 even at level
    // 0.
    const Case cases[] = {
        {2, 0, true, 0},  {2, 1, false, 0}, {2, 1, true, 1},  {2, 2, false, 1},
        {3, 3, false, 2}, {1, 7, false, 3}, {0, 0, false, 2}, {4, 3, false, 2},
    };
    for (const Case& c : cases)
    {
        set("/Player/Character", c.mCharacter);
        const char* keys[] = {"/Game/Characters/Tavik/Sight", "/Game/Characters/Orrin/Sight",
                              "/Game/Characters/Brenna/Sight"};
        // All three levels get the same value, so a case does not depend on which child the
        // character number selects.
        for (const char* k : keys)
        {
            set(k, c.mSight);
        }
        ClSightManager::setUsingStone(c.mStone);
        ClSightManager::tick(0.0f);
        EXPECT_EQ(ClSightManager::getInternalState(), c.mMode)
            << "character " << c.mCharacter << " sight " << c.mSight << " stone " << c.mStone;
    }
}

// The distance of 500 matters: a cone would give 0 that far out, so an alpha of 1 shows that
// distance plays no part.
TEST_F(ClSightManagerTest, WithoutTheCharacterKeyEverythingIsSeen)
{
    loadStore(false);
    ClSightManager::setState(ClSightManager::eByCharacter, false);
    ClSightManager::tick(0.0f);
    EXPECT_EQ(ClSightManager::getInternalState(), ClSightManager::eSeen);
    EXPECT_FLOAT_EQ(ClSightManager::getTargetAlpha(ClVector3d(500, 0, 0)), 1.0f);
}

TEST_F(ClSightManagerTest, TheConeGivesTargetsByDistanceAndAngle)
{
    ClSightManager::setState(ClSightManager::eCone, false);
    ClSightManager::tick(0.0f);
    ClSightManager::setCone(ClVector3d(0, 0, 0), 0.0f);
    struct Case
    {
        ClVector3d mPosition;
        float mAlpha;
    };
    // An object at distance r whose direction to the apex has heading a.
    auto at = [](float r, float a)
    {
        return ClVector3d(static_cast<float>(r * std::sin(static_cast<double>(a))),
                          static_cast<float>(-r * std::cos(static_cast<double>(a))), 0.0f);
    };
    // The range part is 1 - r / 100, not below 0: 0.95 at 5 units, 0.8 at 20 and 0 at 150. Beyond
    // the near zone it is multiplied by the cone part, which is 1 at angle 0.2, 0.5 at 1.0 and 0
    // at 1.7, so 20 units at angle 1.0 give 0.8 x 0.5 = 0.4.
    const Case cases[] = {
        {at(5.0f, 0.0f), 0.95f}, {at(5.0f, 3.0f), 0.95f}, // within 10 units every direction is seen
        {at(20.0f, 1.0f), 0.4f},                          // range 0.8, cone 0.5
        {at(20.0f, 0.2f), 0.8f}, {at(20.0f, 1.7f), 0.0f}, {at(150.0f, 0.0f), 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(ClSightManager::getTargetAlpha(c.mPosition), c.mAlpha, 1e-5f)
            << c.mPosition.x << ", " << c.mPosition.y;
    }
    // At the apex there is no direction to measure, and the result is full alpha.
    EXPECT_FLOAT_EQ(ClSightManager::getTargetAlpha(ClVector3d(0, 0, 0)), 1.0f);

    ClSightManager::setState(ClSightManager::eUnseen, false);
    ClSightManager::tick(0.0f);
    // One unit away is inside the near zone, yet the unseen state still gives 0.
    EXPECT_FLOAT_EQ(ClSightManager::getTargetAlpha(at(1.0f, 0.0f)), 0.0f);
}

// An object moves 0.05 a frame towards its target, except during a reset or on its first update,
// when it takes the target at once.
TEST_F(ClSightManagerTest, ObjectsFadeAStepAFrameUnlessReset)
{
    ClSightManager::setState(ClSightManager::eUnseen, false);
    ClSightManager::tick(0.0f);
    ClSightManager::QzObjectState state{true};
    ClSightManager::QzObjectStateParams params{1.0f, 1.0f};
    int frames = 0;
    // The limit of 100 ends the loop if the alpha never reaches 0. From 1 in steps of 0.05 it
    // takes 20 frames.
    while (params.mOutputTargetAlpha > 0.0f && frames < 100)
    {
        ClSightManager::updateObjectState(ClVector3d(1, 1, 0), state, params);
        // The caller carries the alpha from frame to frame: the output of one update is the input
        // of the next.
        params.mInputCurrentAlpha = params.mOutputTargetAlpha;
        ++frames;
    }
    EXPECT_EQ(frames, 20);

    ClSightManager::setState(ClSightManager::eSeen, false);
    ClSightManager::tick(0.0f);
    ClSightManager::setUsingStone(true); // a reset until the next tick: snap
    ClSightManager::updateObjectState(ClVector3d(1, 1, 0), state, params);
    EXPECT_FLOAT_EQ(params.mOutputTargetAlpha, 1.0f);

    // This tick ends the reset, so the same update now moves a single step, from 0 to 0.05.
    ClSightManager::tick(0.0f);
    params = {0.0f, 0.0f};
    ClSightManager::updateObjectState(ClVector3d(1, 1, 0), state, params);
    EXPECT_FLOAT_EQ(params.mOutputTargetAlpha, 0.05f);
    ClSightManager::QzObjectState fresh{false};
    ClSightManager::updateObjectState(ClVector3d(1, 1, 0), fresh, params);
    EXPECT_FLOAT_EQ(params.mOutputTargetAlpha, 1.0f); // a new object starts at its target
}
