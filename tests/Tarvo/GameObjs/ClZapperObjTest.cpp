/*
 * Drives a beam object through a small script image and checks which collision volumes on the way
 * to its target are struck. The fixture gives the image three handlers and passes their arguments
 * through two globals; a test places spheres round the line from x = -4 to x = 4, starts the beam
 * by a script event and steps the tick manager one frame at a time. Strikes come back as messages,
 * which the sphere objects count. The tick, collision and script managers are static and shared,
 * so set-up resets and sizes them before any object is made, and tear-down empties them again.
 */
#include "Tarvo/GameObjs/ClZapperObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/ObjectDrawTest.h"
#include "support/ScriptImageBuilder.h"

namespace
{
using R = ScriptCode::Reg;

// A script object with a character's volume that keeps the device strikes it is sent.
class Zapped final : public ClScriptObj
{
public:
    struct Strike
    {
        const ClAttributeObj* mpInstigator;
        const ClAttackRecord* mpAttackRecord;
        int mDamage;
        int mAttackMask;
    };
    // It lives in console memory and is never destroyed: no heap of its own.
    bool handleMessage(const ClMsg* msg) override
    {
        // Other messages leave no trace here, yet they are answered with true as well.
        if (msg->mType == MSG_STRUCK_BY_DEVICE)
        {
            const auto* m = static_cast<const ClMsgStruckByDevice*>(msg);
            // Later strikes only raise the count, so the values a test checks are those of the
            // first. Instigator and record are kept as pointers, so both must still exist when the
            // test reads them.
            if (mCount == 0)
            {
                mFirst = {m->mpInstigator, m->mpAttackRecord, m->mDamage, m->mAttackMask};
            }
            ++mCount;
        }
        return true;
    }
    int mCount = 0;
    Strike mFirst{};
    // Null until target() takes a volume from the manager's pool; TearDown hands it back.
    ClCollisionAttrib* mpVolume = nullptr;
};

// A zapper "zapper" at (-4, 0, 1) and a target "post" at (4, 0, 1) over a
// 10 by 10 floor; the script starts zapping with the target and attack held
// in two globals, as a level script passes them. Attack 6 is "Zap".
class ClZapperObjTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        loadWithSector0(paleGreenFloorRoom());
        ClScript::clearSavedState();
        ClScript::setObjectFactoryCB(nullptr);
        ClScript::setObjectRepositoryCB(nullptr);
        ClScript::initialize();
        ClTickManager::smManager.reset();
        // With room for two, a second registration of the zapper would show up as mPoolUsed == 2
        // instead of being hidden by a full pool.
        ClTickManager::smManager.initializePool(2);
        ClCollisionManager::smManager.reset();
        // The first test takes three volumes and then nine more, 3 + 9 = 12, so one more target
        // there needs a larger pool.
        ClCollisionManager::smManager.initializePool(12);
        ClCollisionManager::smManager.initAll();
        // The test reads this row back as ID 6, damage 7 and, from the text "3", the attack mask 1
        // << 3 = 8.
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{6, "Zap", 7, "3"}})));

        ScriptImageBuilder b;
        const int zapper = b.addClass("Zapper", "ClZapperObj");
        for (const char* m : {"sauSetRadius", "sauStartZapping", "sauStopZapping"})
        {
            b.addMethod(zapper, m);
        }
        mZapper = b.addObject(zapper, "zapper");
        mPost = b.addObject(b.addClass("Post", "ClScriptObj"), "post");
        mRunner = b.addObject(b.addClass("Runner", "ClCharacterObj"), "runner");
        // The reference of the first of two adjacent 4-byte slots: the target lies at mArgs and
        // the attack at mArgs + 4. The radius handler reads the first slot too.
        mArgs = b.addGlobals(2);
        // The object itself is pushed first and counted, so the two script arguments make a call
        // with 3.
        b.addHandler(zapper, 0, "Start",
                     ScriptCode()
                         .pushInt(mZapper)
                         .load(R::BASE, int16_t(mArgs))
                         .load(R::BASE, int16_t(mArgs + 4))
                         .method("Zapper", "sauStartZapping", 3)
                         .ret(1, 0));
        b.addHandler(zapper, 0, "Stop", ScriptCode().pushInt(mZapper).method("Zapper", "sauStopZapping", 1).ret(1, 0));
        b.addHandler(
            zapper, 0, "Radius",
            ScriptCode().pushInt(mZapper).load(R::BASE, int16_t(mArgs)).method("Zapper", "sauSetRadius", 2).ret(1, 0));
        mBytes = b.build();
        ClScriptHeader* const image = QzPlaceScriptImage(mBytes);
        ASSERT_TRUE(image && ClScript::loadData(image, static_cast<unsigned int>(mBytes.size())));
        ClZapperObj::registerScriptMethods();
        mpZapper = QzMakeScriptObject<ClZapperObj>();
        mpPost = QzMakeScriptObject();
        // Ties each object to its header in the image. start() turns that header into the
        // reference it passes, so an object without this step cannot serve as a target.
        ClScript::initializeObject(ClScript::refToHeader(mZapper), mpZapper);
        ClScript::initializeObject(ClScript::refToHeader(mPost), mpPost);
        // The beam runs 8 units along x at height 1, which puts its middle at (0, 0, 1); the tests
        // place their volumes from that point.
        mpZapper->setPosition(ClVector3d(-4.0f, 0.0f, 1.0f));
        mpPost->setPosition(ClVector3d(4.0f, 0.0f, 1.0f));
    }
    void TearDown() override
    {
        // The zapper and the volumes leave their managers before those are reset, so nothing is
        // still registered when the pools go.
        mpZapper->removeAllAttributesAndServices();
        for (Zapped* t : mTargets)
        {
            ClCollisionManager::smManager.giveBack(t->mpVolume, true);
        }
        ClCollisionManager::smManager.reset();
        ClTickManager::smManager.reset();
        ClDB::unload(QzMakeSymbol("AttackDB"));
        ClScript::reset();
        WorldTest::TearDown();
    }

    // Places a strikeable sphere and remembers it for TearDown. The default mask 1 is one the beam
    // strikes. The volume is used as soon as it is allocated, so the pool must have room for each
    // target a test makes.
    Zapped* target(const ClVector3d& at, float radius = 0.3f, uint32_t mask = 1)
    {
        auto* t = QzMakeScriptObject<Zapped>();
        t->setPosition(at);
        t->mpVolume = ClCollisionManager::smManager.allocateFromPool();
        t->mpVolume->setSphere(radius);
        t->mpVolume->mMask = mask;
        ClCollisionManager::smManager.addAttribute(t->mpVolume, t, false);
        mTargets.push_back(t);
        return t;
    }
    // Starts the beam the way a level does, through the "Start" handler. A null target becomes
    // reference 0. A failed assertion in here ends only this helper, not the test that called it.
    void start(ClScriptObj* targetObject, int attack)
    {
        // Script memory is big-endian, so the values are written in that order whatever the host
        // uses.
        QzWriteBE32(ClScript::refToPtr(mArgs),
                    uint32_t(targetObject ? ClScript::ptrToRef(targetObject->mpObjHeader) : 0));
        QzWriteBE32(ClScript::refToPtr(mArgs + 4), uint32_t(attack));
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mZapper), "Start"));
    }
    void setRadius(float radius)
    {
        uint32_t bits = 0;
        // The float's bits are copied unchanged, because the global is a raw 32-bit slot; a
        // conversion to int would turn 0.8 into 0. Sharing the slot with start()'s target does no
        // harm, as each helper writes its arguments just before raising its event.
        std::memcpy(&bits, &radius, 4);
        QzWriteBE32(ClScript::refToPtr(mArgs), bits);
        ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mZapper), "Radius"));
    }
    static void frame() { ClTickManager::smManager.process(1.0f / 30.0f); }

    std::vector<uint8_t> mBytes;
    int mZapper = 0, mPost = 0, mRunner = 0, mArgs = 0;
    ClZapperObj* mpZapper = nullptr;
    ClScriptObj* mpPost = nullptr;
    std::vector<Zapped*> mTargets;
};

TEST_F(ClZapperObjTest, AStraightBeamStrikesEachCharacterOnItEveryFrameAtMostEight)
{
    // No radius is set, so the beam stays on y = 0. This sphere's centre is 0.1 off it, within its
    // radius of 0.3; the next is 1.0 off and is missed. The third lies right on the beam, so only
    // its mask can spare it.
    Zapped* onBeam = target(ClVector3d(0.0f, 0.1f, 1.0f));
    Zapped* beside = target(ClVector3d(0.0f, 1.0f, 1.0f));
    Zapped* prop = target(ClVector3d(1.0f, 0.0f, 1.0f), 0.3f, 8);
    start(mpPost, 6);
    ASSERT_TRUE(mpZapper->isZapping());
    for (int f = 0; f < 3; ++f)
    {
        frame();
    }
    ASSERT_EQ(onBeam->mCount, 3) << "once a frame, no cool-down";
    const Zapped::Strike& strike = onBeam->mFirst;
    EXPECT_EQ(strike.mpInstigator, mpZapper);
    ASSERT_NE(strike.mpAttackRecord, nullptr);
    EXPECT_STREQ(strike.mpAttackRecord->mName, "Zap");
    EXPECT_EQ(strike.mDamage, 7);
    EXPECT_EQ(strike.mAttackMask, 1 << 3);
    EXPECT_TRUE(beside->mCount == 0);
    EXPECT_TRUE(prop->mCount == 0) << "mask 8 is no character's";

    // Ten on the beam: the query lists eight, and only they are struck.
    for (int i = 0; i < 9; ++i)
    {
        // The centres run from x = -3 to -3 + 0.7 * 8 = 2.6, all between zapper and post.
        target(ClVector3d(-3.0f + 0.7f * float(i), 0.0f, 1.0f));
    }
    frame();
    size_t struck = 0;
    for (Zapped* t : mTargets)
    {
        struck += size_t(t->mCount);
    }
    // Three strikes from the first three frames, all on onBeam, and eight from this one.
    EXPECT_EQ(struck, 3u + 8u);

    // Stopped, nothing more; the target stays.
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mZapper), "Stop"));
    EXPECT_FALSE(mpZapper->isZapping());
    EXPECT_EQ(mpZapper->mpTarget, mpPost);
    // Stopping also gives back the tick registration, not just the zapping state.
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 0u);
    frame();
    // Three early strikes and one from the crowded frame, where it was among the eight; the frame
    // after the stop adds none.
    EXPECT_EQ(onBeam->mCount, 4);
}

TEST_F(ClZapperObjTest, TheBeamJittersByTheRadiusAlongTheThreeDrawsInTurn)
{
    // The offset of the next frame: draws r1, r2, r3 make (r3, r2, r1) - 0.5,
    // made the radius long. A small volume sits where the offset beam's
    // middle passes, another where the draws taken in the other order would.
    constexpr float scRadius = 0.8f;
    // The first seed whose draws in the other order point well apart.
    uint32_t seed = 1;
    ClVector3d v(0.0f, 0.0f, 0.0f), wrong(0.0f, 0.0f, 0.0f);
    for (;; ++seed)
    {
        QzSetRandomSeed(seed);
        // Declarators are evaluated from left to right, so r1 is surely the first draw. Calls
        // written as arguments of one function would have no fixed order.
        const float r1 = QzRandf(), r2 = QzRandf(), r3 = QzRandf();
        v = ClVector3d(r3 - 0.5f, r2 - 0.5f, r1 - 0.5f);
        normalize3d(v);
        wrong = ClVector3d(r1 - 0.5f, r2 - 0.5f, r3 - 0.5f);
        normalize3d(wrong);
        // Both vectors share r2 in the middle and differ only in x and z. More than 0.5 apart at
        // unit length means more than 0.5 * 0.8 = 0.4 between the two centres, while the radii add
        // up to 0.1, so the spheres cannot overlap.
        if ((v - wrong).magnitude3d() > 0.5f)
        {
            break;
        }
    }
    Zapped* jittered = target(ClVector3d(0.0f, 0.0f, 1.0f) + v * scRadius, 0.05f);
    Zapped* other = target(ClVector3d(0.0f, 0.0f, 1.0f) + wrong * scRadius, 0.05f);
    setRadius(scRadius);
    start(mpPost, 6);
    // The search has used up this seed's draws, so it is set again right before the frame that
    // must take the same three.
    QzSetRandomSeed(seed);
    frame();
    EXPECT_EQ(jittered->mCount, 1);
    EXPECT_TRUE(other->mCount == 0);
}

TEST_F(ClZapperObjTest, StartsKeepOneRegistrationAndAGoneTargetStopsTheBeam)
{
    Zapped* onBeam = target(ClVector3d(0.0f, 0.0f, 1.0f));
    // No target: the attack is kept, nothing zaps.
    start(nullptr, 6);
    EXPECT_EQ(mpZapper->mAttackId, 6);
    EXPECT_FALSE(mpZapper->isZapping());
    // A second start takes the new target and attack on the one registration.
    start(mpPost, 5);
    start(mpPost, 6);
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 1u);
    EXPECT_EQ(mpZapper->mAttackId, 6);
    // The table has no attack 5, so this strike shows that the second start's attack replaced the
    // first one's.
    frame();
    EXPECT_EQ(onBeam->mCount, 1);
    // An attack the table lacks strikes nothing.
    start(mpPost, 9);
    frame();
    EXPECT_EQ(onBeam->mCount, 1);

    // A created character as target that the manager no longer knows.
    auto* created = QzMakeScriptObject<ClCharacterObj>();
    ClScript::initializeObject(ClScript::refToHeader(mRunner), created);
    // Marked as created at run time but never handed to a manager, so the zapper's check of its
    // target fails on the next frame. It stands where the post does and the attack is valid again,
    // so onBeam would be struck if the beam did not stop first.
    created->mIsDynamic = true;
    created->setPosition(ClVector3d(4.0f, 0.0f, 1.0f));
    start(created, 6);
    // The log may hold the line already, so the test compares with the count before the frame.
    const int before = logCount("\"zapper\": its target is gone: zapping stops");
    frame();
    EXPECT_FALSE(mpZapper->isZapping());
    // Unlike the "Stop" handler, which keeps the target, a lost target is also cleared.
    EXPECT_EQ(mpZapper->mpTarget, nullptr);
    EXPECT_EQ(logCount("\"zapper\": its target is gone: zapping stops"), before + 1);
    EXPECT_EQ(onBeam->mCount, 1);
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 0u);
}
} // namespace
