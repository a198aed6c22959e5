// The strikable script volume and the wick: their volumes, and the events
// their strikes raise.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClStrikableScriptObj.h"
#include "Tarvo/GameObjs/ClWickObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"

namespace
{
using R = ScriptCode;

enum eNote
{
    // The handlers note this code first, so the first entry in sNotes tells which event ran and
    // the rest are its arguments.
    eStruckByWeapon = 1,
    eStruckByProjectile = 2,
};

template <typename T> T* make()
{
    // Constructs in place in ClMemory storage, so a plain delete would not match the allocation.
    return new (ClMemory::allocate(sizeof(T), 16)) T();
}

// A strikable volume "strike" and a wick "wick" whose events note their code
// and arguments; their shapes are set by handlers that call the init methods
// as a script does. "hero" strikes with "sword".
class ClStrikableScriptObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        // One volume for each of the two strikable objects; holding both makes the next activation
        // find none.
        ClCollisionManager::smManager.initializePool(2);
        ClCollisionManager::smManager.initAll();
        ScriptImageBuilder b;
        b.addNative("Note");
        const int strike = b.addClass("Strike", "ClStrikableScriptObj");
        const int wick = b.addClass("Wick", "ClWickObj");
        for (const char* m : {"sauSetSector", "sauInitSphere", "sauInitCylinder", "sauInitObb"})
        {
            b.addMethod(strike, m);
        }
        for (const char* m : {"sauSetSector", "sauInitSphereWick", "sauInitCylinderWick", "sauInitObbWick"})
        {
            b.addMethod(wick, m);
        }
        // The refs name the objects inside the image: run() and header() take them, and a handler
        // that gets an object as an argument notes the same number.
        mStrikeRef = b.addObject(strike, "strike");
        mWickRef = b.addObject(wick, "wick");
        mHeroRef = b.addObject(b.addClass("Hero", "ClCharacterObj"), "hero");
        mSwordRef = b.addObject(b.addClass("Sword", "ClWeaponObj"), "sword");
        // Arguments lie below the frame, 4 bytes each and the first one deepest: the attacker at
        // -8 and the weapon at -4. ret(3, 0) counts the object itself with the two arguments.
        b.addHandler(strike, 0, "StruckByWeapon",
                     ScriptCode()
                         .pushInt(eStruckByWeapon)
                         .native("Note", 1)
                         .load(R::FRAME, -8)
                         .native("Note", 1)
                         .load(R::FRAME, -4)
                         .native("Note", 1)
                         .ret(3, 0));
        // Three arguments move the first to -12, so x, y and z are noted in that order, and ret
        // rises to 4.
        ScriptCode point = ScriptCode().pushInt(eStruckByWeapon).native("Note", 1);
        for (int16_t slot : {-12, -8, -4})
        {
            point.load(R::FRAME, slot).native("Note", 1);
        }
        b.addHandler(wick, 0, "StruckByWeapon", point.ret(4, 0));
        // This event has no arguments, so ret counts the object alone.
        b.addHandler(wick, 0, "StruckByProjectile",
                     ScriptCode().pushInt(eStruckByProjectile).native("Note", 1).ret(1, 0));
        // Sector 3, then each shape with its arguments in the methods' order.
        const auto shapes = [&](int cls, int object, const char* cl, const char* sphere, const char* cylinder,
                                const char* obb, bool sphereOffset)
        {
            // The object is pushed first and counted: 2 stands for the object and the sector
            // number.
            b.addHandler(cls, 0, "Sector",
                         ScriptCode().pushInt(object).pushInt(3).method(cl, "sauSetSector", 2).ret(1, 0));
            ScriptCode s = ScriptCode().pushInt(object).pushFloat(0.5f);
            // The sphere and cylinder methods of the strikable take an offset and those of the
            // wick do not, so the counts differ: 5 against 2 for the sphere, 6 against 3 for the
            // cylinder.
            if (sphereOffset)
            {
                s.pushFloat(1.0f).pushFloat(2.0f).pushFloat(3.0f);
            }
            b.addHandler(cls, 0, "Sphere", s.method(cl, sphere, sphereOffset ? 5 : 2).ret(1, 0));
            ScriptCode c = ScriptCode().pushInt(object).pushFloat(0.25f).pushFloat(1.5f);
            if (sphereOffset)
            {
                c.pushFloat(-1.0f).pushFloat(0.0f).pushFloat(0.5f);
            }
            b.addHandler(cls, 0, "Cylinder", c.method(cl, cylinder, sphereOffset ? 6 : 3).ret(1, 0));
            // Both classes take three extents and three offsets for a box, which with the object
            // makes 7.
            b.addHandler(cls, 0, "Obb",
                         ScriptCode()
                             .pushInt(object)
                             .pushFloat(0.1f)
                             .pushFloat(0.2f)
                             .pushFloat(0.3f)
                             .pushFloat(4.0f)
                             .pushFloat(5.0f)
                             .pushFloat(6.0f)
                             .method(cl, obb, 7)
                             .ret(1, 0));
        };
        shapes(strike, mStrikeRef, "Strike", "sauInitSphere", "sauInitCylinder", "sauInitObb", true);
        shapes(wick, mWickRef, "Wick", "sauInitSphereWick", "sauInitCylinderWick", "sauInitObbWick", false);
        // The image is complete from here on; classes, methods and handlers have to be added to
        // the builder before this.
        loadWithNote(b);
        ClStrikableScriptObj::registerScriptMethods();
        ClWickObj::registerScriptMethods();
        mpStrike = make<ClStrikableScriptObj>();
        mpWick = make<ClWickObj>();
        mpHero = make<ClCharacterObj>();
        mpSword = make<ClWeaponObj>();
        // Ties each C++ object to its header in the image, so a script method run on the ref
        // changes this object.
        ClScript::initializeObject(header(mStrikeRef), mpStrike);
        ClScript::initializeObject(header(mWickRef), mpWick);
        ClScript::initializeObject(header(mHeroRef), mpHero);
        ClScript::initializeObject(header(mSwordRef), mpSword);
        mAttack = ClAttackRecord();
        mAttack.initialize();
    }
    void TearDown() override
    {
        for (ClScriptObj* o : {static_cast<ClScriptObj*>(mpStrike), static_cast<ClScriptObj*>(mpWick)})
        {
            // Deactivating hands an object's volume back, so it has to come before the manager is
            // reset.
            o->deactivate();
            o->removeAllAttributesAndServices();
        }
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ScriptTest::TearDown();
    }

    ClMsgStruckByWeapon weaponStrike(bool attacker, bool weapon) const
    {
        ClMsgStruckByWeapon msg;
        msg.mpAttacker = attacker ? mpHero : nullptr;
        msg.mpWeapon = weapon ? mpSword : nullptr;
        // Differs from the position the first test gives the wick, (7, 8, 9), so the notes show
        // which point was passed.
        msg.mCollisionPoint = ClVector3d(1.0f, 2.0f, 3.0f);
        return msg;
    }

    int mStrikeRef = 0, mWickRef = 0, mHeroRef = 0, mSwordRef = 0;
    ClStrikableScriptObj* mpStrike = nullptr;
    ClWickObj* mpWick = nullptr;
    ClCharacterObj* mpHero = nullptr;
    ClWeaponObj* mpSword = nullptr;
    ClAttackRecord mAttack;
};

TEST_F(ClStrikableScriptObjTest, EachStrikeRaisesItsEventOrNothingAndIsConsumed)
{
    mpWick->setPosition(ClVector3d(7.0f, 8.0f, 9.0f));
    // A copy, so the two records differ in the mask alone: 0x5 has the bit 0x4 and 0x2 does not.
    ClAttackRecord quiet = mAttack;
    quiet.mMetaAttackMask = 0x4 | 0x1;
    mAttack.mMetaAttackMask = 0x2;
    ClMsgStruckByProjectile projectile;
    ClMsgStruckBySplashDamage splash, quietSplash, bareSplash;
    splash.mpAttackRecord = &mAttack;
    quietSplash.mpAttackRecord = &quiet;
    ClMsgStruckByDevice device;
    const ClMsgStruckByWeapon both = weaponStrike(true, true), noAttacker = weaponStrike(false, true),
                              noWeapon = weaponStrike(true, false);
    // Notes are integers, so a float argument is compared by its bits: 1.0f is 0x3F800000.
    const std::vector<int> byWeaponAt = {eStruckByWeapon, int(floatBits(1.0f)), int(floatBits(2.0f)),
                                         int(floatBits(3.0f))};
    const std::vector<int> byWeaponHere = {eStruckByWeapon, int(floatBits(7.0f)), int(floatBits(8.0f)),
                                           int(floatBits(9.0f))};
    // Consuming and raising are separate results: a strike of the object's kind is consumed even
    // when it raises nothing, as with a missing attacker, while a foreign message returns false.
    // The wick's event carries no attacker, so it is raised without one.
    const struct
    {
        const char* mpName;
        ClScriptObj* mpObject;
        const ClMsg* mpMsg;
        bool mConsumed;
        std::vector<int> mNotes;
    } cases[] = {
        {"strikable, attacker and weapon", mpStrike, &both, true, {eStruckByWeapon, mHeroRef, mSwordRef}},
        {"strikable, no attacker", mpStrike, &noAttacker, true, {}},
        {"strikable, no weapon", mpStrike, &noWeapon, true, {}},
        {"strikable, a projectile is not its kind", mpStrike, &projectile, false, {}},
        {"wick, weapon: the collision point", mpWick, &noAttacker, true, byWeaponAt},
        {"wick, projectile", mpWick, &projectile, true, {eStruckByProjectile}},
        {"wick, splash: its own position", mpWick, &splash, true, byWeaponHere},
        {"wick, splash with meta bit 0x4", mpWick, &quietSplash, true, {}},
        {"wick, splash without an attack", mpWick, &bareSplash, true, {}},
        {"wick, a device is not its kind", mpWick, &device, false, {}},
    };
    for (const auto& c : cases)
    {
        // Notes gather across calls, so they are cleared before each message.
        sNotes.clear();
        EXPECT_EQ(c.mpObject->handleMessage(c.mpMsg), c.mConsumed) << c.mpName;
        EXPECT_EQ(sNotes, c.mNotes) << c.mpName;
    }
}

TEST_F(ClStrikableScriptObjTest, TheVolumeTakesTheShapeSetBeforeActivationWithTheClassMaskAndOffset)
{
    using CT = ClCollisionAttrib;
    // The wick cases with two inits check that a later shape replaces the earlier one whole: the
    // box offset (4, 5, 6) must not remain for a sphere or cylinder, whose methods have no offset
    // arguments.
    const struct
    {
        const char* mpName;
        bool mWick;
        std::vector<const char*> mInits; // in order, before activation
        CT::COLLISION_TYPE mType;
        ClVector3d mOffset;
    } cases[] = {
        {"strikable sphere", false, {"Sphere"}, CT::CT_SPHERE, {1, 2, 3}},
        {"strikable cylinder", false, {"Cylinder"}, CT::CT_CYLINDER, {-1, 0, 0.5f}},
        {"strikable box", false, {"Obb"}, CT::CT_OBB, {4, 5, 6}},
        {"wick box", true, {"Obb"}, CT::CT_OBB, {4, 5, 6}},
        {"wick sphere after a box: on the origin", true, {"Obb", "Sphere"}, CT::CT_SPHERE, {0, 0, 0}},
        {"wick cylinder after a box: on the origin", true, {"Obb", "Cylinder"}, CT::CT_CYLINDER, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        ClScriptObj* object = c.mWick ? static_cast<ClScriptObj*>(mpWick) : mpStrike;
        const int ref = c.mWick ? mWickRef : mStrikeRef;
        ASSERT_TRUE(run(ref, "Sector"));
        for (const char* init : c.mInits)
        {
            ASSERT_TRUE(run(ref, init));
        }
        // The handlers above just store the shape; the volume is taken from the pool and filled in
        // here.
        object->activate();
        ClCollisionAttrib* a = c.mWick ? mpWick->mpCollisionAttrib : mpStrike->mpCollisionAttrib;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->mType, c.mType);
        EXPECT_EQ(a->mMask, c.mWick ? 0x800u : 0x2000u);
        EXPECT_EQ(a->mStationary, 1);
        EXPECT_EQ(a->mSectorIndex, 3);
        EXPECT_EQ(a->mpOwner, object);
        expectVector(a->mLocalOffset, c.mOffset, "offset", 0.0f);
        if (c.mType == CT::CT_SPHERE)
        {
            EXPECT_FLOAT_EQ(a->mSphereRadius, 0.5f);
        }
        else if (c.mType == CT::CT_CYLINDER)
        {
            EXPECT_FLOAT_EQ(a->mCylinderRadius, 0.25f);
            EXPECT_FLOAT_EQ(a->mCylinderHeight, 1.5f);
        }
        else
        {
            expectVector(a->mObbExtents, ClVector3d(0.1f, 0.2f, 0.3f), "extents", 0.0f);
        }
        // Read only at activation: a new shape waits for the next one.
        ASSERT_TRUE(run(ref, c.mType == CT::CT_OBB ? "Sphere" : "Obb"));
        // The shape set just now stays stored in the object, so the next case of the same class
        // starts with it and has to override it with its own.
        EXPECT_EQ(a->mType, c.mType);
        object->deactivate();
        EXPECT_EQ(c.mWick ? mpWick->mpCollisionAttrib : mpStrike->mpCollisionAttrib, nullptr);
        // Six cases run on a pool of two, so a volume that did not come back would soon starve the
        // later ones.
        EXPECT_EQ(ClCollisionManager::smManager.mPoolUsed, 0u) << "the volume back in the pool";
    }
}

TEST_F(ClStrikableScriptObjTest, WithoutAShapeOrAFreeVolumeNothingCanStrikeIt)
{
    // Counted before and after, because the log may already hold such lines.
    const int noShape = logCount("\"wick\" has no shape set: nothing can strike it");
    mpWick->activate();
    // A missing shape does not stop activation; the object is active but has no volume.
    EXPECT_TRUE(mpWick->isActive());
    EXPECT_EQ(mpWick->mpCollisionAttrib, nullptr);
    EXPECT_EQ(logCount("\"wick\" has no shape set: nothing can strike it"), noShape + 1);
    // Gives the strikable a shape, so the empty pool is the one reason left for it to have no
    // volume.
    ASSERT_TRUE(run(mStrikeRef, "Sphere"));
    // Set while the wick is active, so it has no volume until it is activated again at the end.
    ASSERT_TRUE(run(mWickRef, "Sphere"));
    mpWick->deactivate();
    // Takes both volumes of the pool, the wick holding none.
    ClCollisionAttrib* held[2] = {ClCollisionManager::smManager.allocateFromPool(),
                                  ClCollisionManager::smManager.allocateFromPool()};
    const int noVolume = logCount("no free collision attribute for \"strike\"");
    mpStrike->activate();
    EXPECT_EQ(mpStrike->mpCollisionAttrib, nullptr);
    EXPECT_EQ(logCount("no free collision attribute for \"strike\""), noVolume + 1);
    mpStrike->deactivate();
    for (ClCollisionAttrib* a : held)
    {
        ClCollisionManager::smManager.releaseToPool(a, false);
    }
    // With volumes free again the shape stored earlier is used, so an activation that got no
    // volume is not final.
    mpWick->activate();
    EXPECT_NE(mpWick->mpCollisionAttrib, nullptr);
}
} // namespace
