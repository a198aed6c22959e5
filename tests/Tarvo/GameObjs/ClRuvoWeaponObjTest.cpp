/*
 * Checks how a figure weapon answers the triggers in its animations: it launches projectiles at
 * its wielder's target, asks the wielder for a projectile type, or sets the reticle's charge
 * state. The first fixture hands hand-made trigger blocks straight to handleAnimTrigger. The
 * second loads a figure whose own animation carries a launch trigger, so ticking the weapon has to
 * lead to the same launch. Results are read from the static list and count of ClProjectileManager,
 * which start empty for each test and are emptied before the databases are unloaded.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/DbWriter.h"
#include "support/FigureWads.h"
#include "support/WadWriter.h"
#include "support/TextureWriter.h"
#include "support/ModelWriter.h"
#include "support/ImageWriter.h"
#include "support/AnimWriter.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "support/LogLines.h"
#include "support/MessageRecorder.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "Tarvo/GameObjs/Character/ClPlayWeaponAnimVisitor.h"

namespace
{
// A wielder that aims at what the test gives it; its aimed weapon shoots
// `mPlain` or, charged, `mCharged`.
class Archer final : public ClCharacterObj
{
public:
    ClAttributeObj* getTarget() override { return mpAim; }
    // Notes each question before answering, so a test can compare both how often it was asked and
    // with which flag.
    int useDynamicProjectileType(bool charged) const override
    {
        mAsked.push_back(charged);
        return charged ? mCharged : mPlain;
    }
    ClAttributeObj* mpAim = nullptr;
    // -1 stands for no projectile type, the same answer a plain ClCharacterObj gives.
    int mPlain = -1;
    int mCharged = -1;
    // Mutable because the override that fills it is const.
    mutable std::vector<bool> mAsked;
};

// The note-track constants, attack 1 and projectile type 4 (a straight bolt);
// a weapon standing at (1, 2, 1), its Y axis along +x.
class ClRuvoWeaponObjTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{1, "Bolt", 5, "0"}})));
        ProjectileRow bolt;
        bolt.mId = 4;
        bolt.mName = "Bolt";
        // Links the projectile to the attack row loaded above by its id.
        bolt.mAttackId = 1;
        bolt.mSpeed = 20.0f;
        bolt.mGravity = 0.0f;
        ASSERT_TRUE(loadDbImage("ProjectileDB", writeProjectileRows({bolt})));
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(4);
        ClProjectileManager::initialize();
        ClMatrix m;
        m.loadIdentity();
        // Turning by -90 degrees takes the Y axis from (0, 1) to (1, 0), that is onto +x.
        m.rotateZ(-1.5707964f);
        m.translate(ClVector3d(1.0f, 2.0f, 1.0f));
        mBow.setMatrix(m);
        // Ten units from the weapon along -y, at right angles to the weapon's own axis, so an
        // aimed launch and an unaimed one give clearly different matrices.
        mTarget.setPosition(ClVector3d(1.0f, -8.0f, 1.0f));
    }
    void TearDown() override
    {
        // Live projectiles hold a pointer to their database record, so they are stopped before
        // ProjectileDB is unloaded.
        ClProjectileManager::stopAllProjectiles();
        ClProjectileManager::reset();
        ClTickManager::smManager.reset();
        ClDB::unload(QzMakeSymbol("ProjectileDB"));
        ClDB::unload(QzMakeSymbol("AttackDB"));
        AiTest::TearDown();
    }

    // A trigger of the named kind in console memory whose first parameter is
    // `param`, claiming `size` bytes.
    ClAnimTriggerData* trigger(const char* kind, int param, int size = 4)
    {
        // One block holds the header and, right behind it, 16 bytes for the parameters. Clearing
        // it leaves every field not set below at zero.
        auto* t = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData) + 16, 16));
        std::memset(static_cast<void*>(t), 0, sizeof(ClAnimTriggerData) + 16);
        // The numeric type is looked up by name in the loaded constants, so the tests do not
        // depend on its value.
        t->mTriggerType = static_cast<uint16_t>(mConstants.id(C::eNoteTrackTypes, kind));
        const int type = param;
        // The parameter is stored big-endian, the byte order of the console data.
        auto* params = reinterpret_cast<QzBE<int32_t>*>(t + 1);
        params[0] = type;
        // Only the claimed size varies; the four parameter bytes are written regardless. A claim
        // of 2 therefore imitates a trigger too short for its int.
        t->mTriggerDataSize = static_cast<uint16_t>(size);
        t->mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(params));
        return t;
    }
    ClAnimTriggerData* launch(int type, int size = 4) { return trigger("TRIG_TYPE_PROJECTILE_LAUNCH", type, size); }

    ClRuvoWeaponObj mBow;
    Archer mArcher;
    MessageRecorder mTarget;
};

TEST_F(ClRuvoWeaponObjTest, ALaunchTriggerFiresItsTypeFromTheWeaponAtTheWieldersTarget)
{
    mBow.setWielder(&mArcher);
    mArcher.mpAim = &mTarget;
    EXPECT_TRUE(mBow.handleAnimTrigger(launch(4), 0, 0));
    ASSERT_EQ(ClProjectileManager::smNumProjectiles, 1);
    // The manager's list holds elements, so the first one is cast to its real type to reach the
    // projectile.
    const ClProjectileObj* const bolt =
        static_cast<ClProjectileElement*>(ClProjectileManager::smActiveProjectiles.getFirstElement())
            ->getProjectileObject();
    EXPECT_EQ(bolt->mpFirer, &mArcher);
    EXPECT_EQ(bolt->mpTargetObj, &mTarget);
    EXPECT_STREQ(bolt->mpProjectileRecord->mName, "Bolt");
    // The launch matrix: at the weapon, -Y towards the target.
    const ClMatrix aimed = mBow.getInitialProjectileMatrix(0);
    EXPECT_NEAR(aimed._41, 1.0f, 1e-5f);
    EXPECT_NEAR(aimed._42, 2.0f, 1e-5f);
    EXPECT_NEAR(aimed._21, 0.0f, 1e-5f);
    EXPECT_NEAR(aimed._22, 1.0f, 1e-5f) << "-Y looks at the target along -y";
    EXPECT_NEAR(aimed._33, 1.0f, 1e-5f);

    // Without a target, along the weapon's own Y (here +x).
    mArcher.mpAim = nullptr;
    const ClMatrix own = mBow.getInitialProjectileMatrix(0);
    EXPECT_NEAR(own._21, 1.0f, 1e-5f);
    EXPECT_NEAR(own._22, 0.0f, 1e-5f);
}

// handleAnimTrigger reports the trigger as handled even when nothing is launched, so the
// projectile count is what tells the cases apart.
TEST_F(ClRuvoWeaponObjTest, NothingFiresWithoutAWielderARecordOrTheTypesBytes)
{
    EXPECT_TRUE(mBow.handleAnimTrigger(launch(4), 0, 0)) << "no one holds it";
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0);
    mBow.setWielder(&mArcher);
    // ProjectileDB holds type 4 alone.
    EXPECT_TRUE(mBow.handleAnimTrigger(launch(9), 0, 0)) << "no such type";
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0);
    // Compared as a difference, so lines logged earlier do not matter.
    const int before = logCount("launch trigger without its projectile type");
    EXPECT_TRUE(mBow.handleAnimTrigger(launch(4, 2), 0, 0));
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0);
    EXPECT_EQ(logCount("launch trigger without its projectile type"), before + 1);
    // The same weapon still fires a good trigger, which shows that the earlier zeros came from the
    // refused input and not from a broken set-up.
    EXPECT_TRUE(mBow.handleAnimTrigger(launch(4), 0, 0));
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 1);
}

TEST_F(ClRuvoWeaponObjTest, DynamicLaunchesFireTheTypeTheWielderPicksChargedOrNot)
{
    // Only the plain type has a record. A charged launch therefore shows up in the recorded
    // question, while its count stays at zero.
    mArcher.mPlain = 4;
    mArcher.mCharged = 9;
    struct Case
    {
        const char* kind;
        bool wielded;
        std::vector<bool> asked;
        int fired;
    };
    const Case cases[] = {
        {"TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH", true, {false}, 1},
        {"TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH_CHARGED", true, {true}, 0}, // type 9 has no record
        {"TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH", false, {}, 0},            // no one to spend ammunition
    };
    for (const Case& c : cases)
    {
        // Projectiles and questions are cleared so that each case counts from nothing.
        ClProjectileManager::stopAllProjectiles();
        mArcher.mAsked.clear();
        mBow.setWielder(c.wielded ? &mArcher : nullptr);
        // These kinds carry no parameter, hence a claimed size of 0: the type comes from the
        // wielder.
        EXPECT_TRUE(mBow.handleAnimTrigger(trigger(c.kind, 0, 0), 0, 0)) << c.kind;
        EXPECT_EQ(mArcher.mAsked, c.asked) << c.kind;
        EXPECT_EQ(ClProjectileManager::smNumProjectiles, c.fired) << c.kind;
    }
    // No type at all (the slot is empty): nothing.
    mBow.setWielder(&mArcher);
    mArcher.mPlain = -1;
    EXPECT_TRUE(mBow.handleAnimTrigger(trigger("TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH", 0, 0), 0, 0));
    // The list was cleared for the last case, which had no wielder to ask, so it holds just this
    // one question.
    EXPECT_EQ(mArcher.mAsked, std::vector<bool>{false});
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0);
    EXPECT_EQ(ClCharacterObj().useDynamicProjectileType(false), -1) << "a character without an aimed weapon";
}

TEST_F(ClRuvoWeaponObjTest, TheReticleTriggerChargesTheReticleOnTwoOnly)
{
    // The registry of named elements is static; clearing it makes sure the first trigger finds no
    // reticle.
    QzHudManagement::hostResetElements();
    const char* const kind = "TRIG_TYPE_SHOW_RANGED_RETICLE";
    EXPECT_TRUE(mBow.handleAnimTrigger(trigger(kind, 2), 0, 0)) << "no reticle: nothing";
    ClReticleWidget reticle;
    ASSERT_TRUE(QzHudManagement::registerNamedElement("reticle", &reticle, QzHudManagement::eManager0));
    // Each uncharged value follows a charged one, so a trigger that left the state alone would be
    // noticed.
    for (const auto& [param, charged] : {std::pair{2, true}, {1, false}, {2, true}, {0, false}})
    {
        EXPECT_TRUE(mBow.handleAnimTrigger(trigger(kind, param), 0, 0));
        EXPECT_EQ(reticle.getChargeState(), charged) << param;
    }
    const int before = logCount("reticle trigger without its charge state");
    // Starts from charged because the parameter 1 would clear it if it were read; the state
    // surviving proves the short trigger was ignored.
    reticle.setChargeState(true);
    EXPECT_TRUE(mBow.handleAnimTrigger(trigger(kind, 1, 2), 0, 0));
    EXPECT_TRUE(reticle.getChargeState()) << "too short to hold the state: left";
    EXPECT_EQ(logCount("reticle trigger without its charge state"), before + 1);
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0);
    // The reticle is a local, so its name has to leave the registry before it is destroyed.
    QzHudManagement::hostResetElements();
}

// Adds a weapon database and a real figure to the base fixture. The base SetUp has to run first,
// since the trigger type is looked up in the constants it loads.
class ClRuvoWeaponFigureTest : public ClRuvoWeaponObjTest
{
protected:
    void SetUp() override
    {
        ClRuvoWeaponObjTest::SetUp();
        ClTransformGraphManager::instance().reset();
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(4);
        WeaponRow net;
        net.mName = "Butterfly Net";
        net.mIsMeleeWeapon = false;
        // A copy that differs in name alone, so any difference between the two weapons comes from
        // the name.
        WeaponRow bow = net;
        bow.mName = "Bow";
        ASSERT_TRUE(loadDbImage("WeaponDB", writeWeaponRows({net, bow})));
        // "Bow": a figure standing 0.5 above the weapon whose idle animation
        // (300 ms) reaches a launch trigger naming type 4 at 100 ms.
        AnimWriter::Trigger launch{100, 0, uint16_t(mConstants.id(C::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_LAUNCH")),
                                   false};
        // The projectile type 4 as the four bytes of a big-endian int, the same layout trigger()
        // builds.
        launch.mParams = {0, 0, 0, 4};
        mDisc.addFile("ww/Wads/Bow.wad", oneBoneFigureWad("Bow", ClVector3d(0, 0, 0.5f), 300, {launch}));
        ASSERT_TRUE(QzAssetRepository::loadWad("Bow"));
    }
    void TearDown() override
    {
        // The weapon is a fixture member and outlives the test body, so it has to give up its
        // figure before the archive and the managers go.
        mBow.deactivate();
        mBow.destroy();
        QzAssetRepository::unloadWad("Bow");
        ClDB::unload(QzMakeSymbol("WeaponDB"));
        ClDrawManager::smManager.reset();
        ClTransformGraphManager::instance().reset();
        ClRuvoWeaponObjTest::TearDown();
    }
};

TEST_F(ClRuvoWeaponFigureTest, TheFiguresLaunchTriggerFiresFromItsBoneAndOnlyTheNetTakesTheHighResolutionHead)
{
    mBow.setWeaponDBName("Bow");
    mBow.setAssetCollection(QzMakeSymbol("Bow"));
    ASSERT_NE(mBow.getRuvoActor(), nullptr);
    ASSERT_TRUE(mBow.getRuvoActor()->hasFigure());
    ASSERT_TRUE(mBow.getRuvoActor()->hasHighResHead());
    mBow.setWielder(&mArcher);
    mArcher.mpAim = &mTarget;
    mBow.activate();
    ASSERT_NE(mBow.getDrawAttrib(), nullptr);
    EXPECT_FALSE(mBow.getRuvoActor()->mbHeadActive) << "a bow keeps its plain head";

    // The two steps end at 50 ms and 150 ms, on either side of the trigger at 100 ms. Each step
    // runs the action tick and then the build tick with the same time.
    mBow.tickAction(0.05f);
    mBow.tickBuild(0.05f);
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0) << "before the trigger";
    mBow.tickAction(0.1f);
    mBow.tickBuild(0.1f);
    ASSERT_EQ(ClProjectileManager::smNumProjectiles, 1) << "the animation passed its launch trigger";
    const ClProjectileObj* const bolt =
        static_cast<ClProjectileElement*>(ClProjectileManager::smActiveProjectiles.getFirstElement())
            ->getProjectileObject();
    EXPECT_EQ(bolt->mpFirer, &mArcher);
    EXPECT_STREQ(bolt->mpProjectileRecord->mName, "Bolt");
    // It left from bone 0, the skeleton's root, whose bone-to-model matrix
    // stays the identity: the weapon's own place.
    const ClMatrix launch = mBow.getInitialProjectileMatrix(0);
    EXPECT_NEAR(launch._43, 1.0f, 1e-4f);

    // The figure stays the same and only the record name changes between the activations, so the
    // head follows from the name.
    mBow.deactivate();
    mBow.setWeaponDBName("Butterfly Net");
    mBow.activate();
    EXPECT_TRUE(mBow.getRuvoActor()->mbHeadActive) << "the net's figure shows its high-resolution head";
}

TEST_F(ClRuvoWeaponFigureTest, TheWeaponAnimationVisitorPlaysOnFigureWeaponsAtItsBone)
{
    mBow.setWeaponDBName("Bow");
    mBow.setAssetCollection(QzMakeSymbol("Bow"));
    ASSERT_NE(mBow.getRuvoActor(), nullptr);
    ClWeaponObj plain;
    ClTransformNode node;
    // The visitor is given a bone number and has to act only on leaves whose parent node is linked
    // to that bone, here 3.
    node.mBoneLinkIndex = 3;
    // The plain weapon has no figure to play on and must be passed over without effect; the bow
    // must react at bone 3 but not at bone 2.
    for (ClWeaponObj* weapon : {static_cast<ClWeaponObj*>(&plain), static_cast<ClWeaponObj*>(&mBow)})
    {
        ClTransformLeaf leaf;
        leaf.mpParent = &node;
        leaf.mpAttributeObj = weapon;
        for (const int bone : {2, 3})
        {
            // Cleared before every visit so that an animation started in an earlier round cannot
            // pass for a new one.
            mBow.getRuvoActor()->mAnimId = -1;
            ClPlayWeaponAnimVisitor visitor(0, 50, true, bone);
            // The visit asks to continue whether or not it played anything, so one leaf does not
            // end the walk through the graph.
            EXPECT_EQ(visitor.visit(&leaf), ClTransformGraphVisitor::eVisitContinue);
            EXPECT_EQ(mBow.getRuvoActor()->mAnimId, weapon == &mBow && bone == 3 ? 0 : -1) << bone;
        }
    }
}
} // namespace
