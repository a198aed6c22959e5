/*
 * Calls the utility and miscellaneous natives with raw argument words and checks their effect on
 * real C++ game objects. SetUp declares five script objects and the natives in an image; loading
 * it runs bind, which registers the natives and creates the C++ objects behind the script ones.
 * Tests then pass handles from sRefs to the natives and inspect the same objects through sObjects.
 * Many natives accept one kind of object only, so the tests also pass wrong kinds and null and
 * expect no effect. Managers, targeting flags, the sprite inventory and the call log are shared
 * state that SetUp or TearDown puts back.
 */
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "Tarvo/GameServices/ClRemoveWhenNotVisibleService.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/BrxWriter.h"
#include "support/NativeCallHarness.h"
#include "support/PlaylistWriter.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

namespace
{
using W = std::vector<uint32_t>;

// Natives take untyped words, so a float has to go in through the harness conversion; a plain cast
// to uint32_t would turn 1.5 into 1.
uint32_t f(float v)
{
    return NativeCallHarness::word(v);
}

// Keeps the bit pattern of negative numbers: -1 becomes 0xFFFFFFFF, which a native reading a
// signed word sees as -1 again.
uint32_t u(int v)
{
    return static_cast<uint32_t>(v);
}

// Concatenates groups of words in the order given. That order must be the parameter order of the
// native, as nothing here checks it.
W join(std::initializer_list<W> parts)
{
    W out;
    for (const W& p : parts)
    {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// A vector takes three argument words, which is how the word counts in SetUp add up.
W vec(float x, float y, float z)
{
    return {f(x), f(y), f(z)};
}

// The natives of both families that act on characters and props: script
// objects "hero" and "foe" (characters), "crate" (a static prop), "thing"
// (a plain object) and "pixie" (a sprite power); the hero's targeting holds its target.
class QzObjectNativesTest : public ScriptTest
{
protected:
    // The values index kinds, names, sRefs and sObjects alike, so a new object needs an entry in
    // both tables of SetUp and, unless it is a character, a case in bind. eCount must stay last.
    enum
    {
        eHero,
        eFoe,
        eCrate,
        eThing,
        ePixie,
        eCount
    };

    void SetUp() override
    {
        ScriptTest::SetUp();
        // The managers are static and may hold objects of an earlier test, so they are emptied
        // before their pools are set up again.
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(2);
        ClServiceManager::initialize(4, 0);
        ScriptImageBuilder& b = mHarness.mBuilder;
        const char* kinds[eCount] = {"ClCharacterObj", "ClCharacterObj", "ClStaticPropObj", "ClScriptObj",
                                     "ClSpritePowerObj"};
        const char* names[eCount] = {"hero", "foe", "crate", "thing", "pixie"};
        for (int i = 0; i < eCount; ++i)
        {
            // Each object gets a script class of its own, such as "Chero" for "hero". The
            // references must be stored before the image is loaded, because bind looks the headers
            // up through them.
            sRefs[i] = b.addObject(b.addClass(std::string("C") + names[i], kinds[i]), names[i], kinds[i]);
        }
        // Texts the tests pass by hash. "NoSuchCinematic" can be read as a text but names no
        // collection.
        for (const char* text : {"NoSuchCinematic", "Blossom", "", "Scene", "Music"})
        {
            b.addString(text);
        }
        struct Decl
        {
            const char* mpName;
            // These are words, not parameters: sauDistanceToTarget takes an object and a vector,
            // which makes 1 + 3 = 4, and a returned vector counts as 3 results.
            int mWords, mResults;
        };
        for (const Decl& d :
             {Decl{"sauGetPointBesideTarget", 2, 3}, Decl{"sauDistanceToTarget", 4, 1}, Decl{"sauHealPlayer", 2, 0},
              Decl{"sauExtendHealth", 2, 0}, Decl{"sauExtendLoopLimit", 2, 0}, Decl{"sauComparePropHitPoints", 3, 1},
              Decl{"sauSetTransientName", 2, 0}, Decl{"sauAttachSpriteToPlayer", 2, 0},
              Decl{"sauSpritePowerStartFailed", 0, 0}, Decl{"sauSetSpriteInventoryActive", 1, 0},
              Decl{"sauGetNearestDistractorDist", 4, 1}, Decl{"sauSetSpriteSubObjPosition", 4, 0},
              Decl{"sauCreateHomingBeacon", 3, 0}, Decl{"sauGetSpriteSubObjPosition", 1, 3},
              Decl{"sauFireProjectile", 17, 1}, Decl{"sauFireProjectileWithMissile", 19, 1},
              Decl{"sauPlaylistLoadIndex", 3, 0}})
        {
            mHarness.declare(d.mpName, d.mWords, d.mResults);
        }
        for (const Decl& d :
             {Decl{"sauSetConfined", 2, 0}, Decl{"sauGetConfined", 1, 1}, Decl{"sauMakeTargetable", 3, 0},
              Decl{"sauSetPropInvulnerable", 2, 0}, Decl{"sauHealProp", 2, 0}, Decl{"sauSetPropHitPoints", 3, 0},
              Decl{"sauSetPropModifiers", 11, 0}, Decl{"sauFaceObject", 2, 0}, Decl{"sauIsObjectFacingObject", 3, 1},
              Decl{"sauRemoveWhenNotVisible", 3, 0}, Decl{"sauSetEnemiesOnNPCs", 1, 0}, Decl{"sauIsVisible", 4, 1},
              Decl{"sauRelativeScriptedEventWithObject", 6, 1}, Decl{"sauGetScriptedEventET", 1, 1},
              Decl{"sauSetObjPosition", 4, 0}, Decl{"sauGetUniqueSpriteID", 2, 1},
              Decl{"sauSpriteHasBeenCaptured", 1, 1}})
        {
            mHarness.declare(d.mpName, d.mWords, d.mResults);
        }
        ASSERT_TRUE(mHarness.load());
        // Only possible after loading, since bind creates the hero.
        hero()->mpTargeting = &mTargeting;
        mTargeting.initialize(hero());
    }
    void TearDown() override
    {
        // mTargeting is a member of the fixture and dies with it, so the hero must let go of it
        // before the base class tears down.
        hero()->mpTargeting = nullptr;
        ClTargeting::mEnemiesOnNPCs = false;
        ClSpritePowerObj::resetStatics();
        ClSpriteInventory& inventory = *ClSpriteInventory::smpClSpriteInventoryInstance;
        inventory.mbSpriteStoringActive = true;
        inventory.mbSpritePowerStartFailed = false;
        ClPersistentStore::sCurrentStore.maLevelName[0] = '\0';
        QzCallLog::enable(false);
        QzCallLog::clear();
        // Sized to nothing, which drops the services that a test attached to the objects.
        ClServiceManager::initialize(0, 0);
        ScriptTest::TearDown();
    }

    // Handed to the harness as a plain function pointer, hence static, as are sRefs and sObjects
    // that it uses.
    static void bind()
    {
        QzRegUtilWrappers();
        QzRegMiscWrappers();
        for (int i = 0; i < eCount; ++i)
        {
            ClScriptObj* object = nullptr;
            switch (i)
            {
            case eCrate:
                object = QzMakeScriptObject<ClStaticPropObj>();
                break;
            case eThing:
                object = QzMakeScriptObject();
                break;
            case ePixie:
                object = QzMakeScriptObject<ClSpritePowerObj>();
                break;
            // The hero and the foe are the two characters.
            default:
                object = QzMakeScriptObject<ClCharacterObj>();
                break;
            }
            object->mLocation.mMatrix.loadIdentity();
            // Ties the C++ object to its script header, so that a handle passed to a native leads
            // to the object kept in sObjects.
            ClScript::initializeObject(ClScript::refToHeader(sRefs[i]), object);
            sObjects[i] = object;
        }
    }

    // The unchecked casts here and below hold because bind creates exactly these types at these
    // indices.
    static ClCharacterObj* hero() { return static_cast<ClCharacterObj*>(sObjects[eHero]); }
    static ClCharacterObj* foe() { return static_cast<ClCharacterObj*>(sObjects[eFoe]); }
    static ClStaticPropObj* crate() { return static_cast<ClStaticPropObj*>(sObjects[eCrate]); }
    // The script reference as an argument word; 0 is used for null throughout.
    static uint32_t h(int i) { return u(sRefs[i]); }
    W call(const char* name, const W& words) { return mHarness.invoke(name, words); }
    float callFloat(const char* name, const W& words) { return NativeCallHarness::asFloat(call(name, words).at(0)); }

    static inline int sRefs[eCount];
    static inline ClScriptObj* sObjects[eCount];
    ClTargeting mTargeting;
    NativeCallHarness mHarness{&bind};
};

TEST_F(QzObjectNativesTest, TargetQueriesStandOnTheCharactersSide)
{
    hero()->setPosition(ClVector3d(0, 0, 0));
    foe()->setPosition(ClVector3d(10, 0, 0));
    // Collects the three result words as floats, so that a whole point can be compared at once.
    const auto beside = [&](uint32_t who, float distance)
    {
        std::vector<float> out;
        for (uint32_t w : call("sauGetPointBesideTarget", {who, f(distance)}))
        {
            out.push_back(NativeCallHarness::asFloat(w));
        }
        return out;
    };
    // Without a target: the character's own position; other objects and null: the origin.
    hero()->setPosition(ClVector3d(1, 2, 3));
    EXPECT_EQ(beside(h(eHero), 2.0f), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(beside(h(eThing), 2.0f), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(beside(0u, 2.0f), (std::vector<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(callFloat("sauDistanceToTarget", join({{h(eHero)}, vec(10, 3, 0)})), 0.0f);

    hero()->setPosition(ClVector3d(0, 0, 0));
    mTargeting.setBestTarget(foe(), false);
    // Hero at 0 and foe at 10 on the x axis: a point 2 away from the foe on the hero's side is 10
    // - 2 = 8. On the far side it would be 12.
    EXPECT_EQ(beside(h(eHero), 2.0f), (std::vector<float>{8, 0, 0}));
    // Measured from the given point to the target, not from the hero: (10, 3, 0) to (10, 0, 0) is
    // 3.
    EXPECT_FLOAT_EQ(callFloat("sauDistanceToTarget", join({{h(eHero)}, vec(10, 3, 0)})), 3.0f);
    EXPECT_FLOAT_EQ(callFloat("sauDistanceToTarget", join({{h(eCrate)}, vec(10, 3, 0)})), 0.0f);
}

TEST_F(QzObjectNativesTest, HealthLoopsConfinementAndTargetabilityReachCharactersOnly)
{
    ClCharacterStats& stats = hero()->mCharacterStats;
    stats.mHP = 5;
    stats.mMaxHP = 10;
    // The amount goes to both numbers: the maximum rises from 10 to 13 and the current from 5 to
    // 8.
    call("sauExtendHealth", {h(eHero), 3u});
    EXPECT_EQ(stats.mMaxHP, 13);
    EXPECT_EQ(stats.mHP, 8);
    // A dead character gains nothing.
    stats.mHP = 0;
    call("sauExtendHealth", {h(eHero), 3u});
    EXPECT_EQ(stats.mMaxHP, 13);
    EXPECT_EQ(stats.mHP, 0);

    hero()->mMaxLoops = 2;
    hero()->mLoopTimes = 1;
    // The limit grows from 2 to 5, and the loops already counted start again at 0.
    call("sauExtendLoopLimit", {h(eHero), 3u});
    EXPECT_EQ(hero()->mMaxLoops, 5);
    EXPECT_EQ(hero()->mLoopTimes, 0);

    call("sauSetConfined", {h(eHero), 1u});
    EXPECT_EQ(call("sauGetConfined", {h(eHero)}).at(0), 1u);
    call("sauSetConfined", {h(eHero), 0u});
    EXPECT_EQ(call("sauGetConfined", {h(eHero)}).at(0), 0u);

    // The second word sets the general flag and the third the one for players, so a character can
    // be targetable yet not by players.
    call("sauMakeTargetable", {h(eHero), 1u, 0u});
    EXPECT_TRUE(hero()->mbIsTargetable);
    EXPECT_FALSE(hero()->mbTargetableByPlayers);
    // A prop follows the second word alone: 1, 0 makes it targetable and 0, 1 does not, whatever
    // the third word says.
    call("sauMakeTargetable", {h(eCrate), 1u, 0u});
    EXPECT_TRUE(crate()->mIsTargetable);
    call("sauMakeTargetable", {h(eCrate), 0u, 1u});
    EXPECT_FALSE(crate()->mIsTargetable);

    // Props, plain objects and null change nothing and answer false.
    for (uint32_t other : {h(eCrate), h(eThing), 0u})
    {
        for (const char* name : {"sauExtendHealth", "sauExtendLoopLimit", "sauHealPlayer"})
        {
            call(name, {other, 3u});
        }
        call("sauSetConfined", {other, 1u});
        // Asked right after setting it to 1, so a 0 shows that the setter ignored the object or
        // that the getter refuses it.
        EXPECT_EQ(call("sauGetConfined", {other}).at(0), 0u) << other;
    }
    // Still the 13 from above, so the calls on other objects did not fall back to the hero.
    EXPECT_EQ(stats.mMaxHP, 13);
}

TEST_F(QzObjectNativesTest, PropHitPointsCompareHealAndChange)
{
    // Maximum 10, current 4; the cases below compare against the 4.
    crate()->changeHitPoints(10, 4);
    struct Case
    {
        int mCode, mValue;
        uint32_t mExpected;
    };
    // The comparison comes before the value; the prop's 4 hit points are the first quantity.
    const Case cases[] = {{0, 5, 1}, {4, 5, 0}, {2, 4, 1}, {3, 4, 1}, {4, 3, 1}, {9, 4, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(call("sauComparePropHitPoints", {h(eCrate), u(c.mCode), u(c.mValue)}).at(0), c.mExpected)
            << c.mCode << " " << c.mValue;
    }
    // Code 0 against 5 is true for the crate, so 0 here comes from the object not being a prop and
    // not from the comparison.
    EXPECT_EQ(call("sauComparePropHitPoints", {h(eHero), 0u, 5u}).at(0), 0u);
    EXPECT_EQ(call("sauComparePropHitPoints", {0u, 0u, 5u}).at(0), 0u);

    int maximum = 0, current = 0;
    // 4 + 3 = 7, below the maximum of 10.
    call("sauHealProp", {h(eCrate), 3u});
    crate()->getHitPoints(maximum, current);
    EXPECT_EQ(current, 7);
    // -1 keeps the maximum; the current stays within it.
    call("sauSetPropHitPoints", {h(eCrate), u(-1), 50u});
    crate()->getHitPoints(maximum, current);
    EXPECT_EQ(maximum, 10);
    EXPECT_EQ(current, 10);
    call("sauSetPropHitPoints", {h(eCrate), u(-1), 5u});
    crate()->getHitPoints(maximum, current);
    EXPECT_EQ(current, 5);

    call("sauSetPropInvulnerable", {h(eCrate), 1u});
    EXPECT_TRUE(crate()->mIsInvulnerable);
    // Players 1 and 2, enemies, NPCs, then attack bits 2, 3, 9, 0, 8 (the only
    // bits touched), then reactable.
    constexpr uint32_t scTouched = (1u << 2) | (1u << 3) | (1u << 9) | (1u << 0) | (1u << 8);
    // Taken before the first call, so the checks don't depend on the mask a new prop starts with
    // and still notice a change to any other bit.
    const uint32_t untouched = crate()->mPropStats.mAttacksThatHitMask & ~scTouched;
    // After the prop, 1 0 1 0 lets player 1 and enemies hit, 1 0 1 1 0 sets bits 2, 9 and 0, and
    // the last 1 makes it reactable.
    call("sauSetPropModifiers", {h(eCrate), 1u, 0u, 1u, 0u, 1u, 0u, 1u, 1u, 0u, 1u});
    EXPECT_EQ(crate()->mPropStats.mAttacksThatHitMask, untouched | (1u << 2) | (1u << 9) | (1u << 0));
    EXPECT_TRUE(crate()->mbIsReactable);
    const ClPropStats& stats = crate()->mPropStats;
    EXPECT_TRUE(stats.canHit(ClPropStats::ePlayer1CanHit) && stats.canHit(ClPropStats::eEnemiesCanHit));
    EXPECT_FALSE(stats.canHit(ClPropStats::ePlayer2CanHit) || stats.canHit(ClPropStats::eNPCsCanHit));
    // The opposite choice for the attack bits: 0 1 0 0 1 sets bits 3 and 8. Over the two calls
    // each touched bit is once set and once cleared, so old bits may not linger.
    call("sauSetPropModifiers", {h(eCrate), 0u, 0u, 0u, 0u, 0u, 1u, 0u, 0u, 1u, 0u});
    EXPECT_EQ(crate()->mPropStats.mAttacksThatHitMask, untouched | (1u << 3) | (1u << 8));
    EXPECT_FALSE(crate()->mbIsReactable);
    // Not a prop: nothing.
    call("sauSetPropInvulnerable", {h(eThing), 0u});
    call("sauHealProp", {0u, 3u});
    EXPECT_TRUE(crate()->mIsInvulnerable);
}

TEST_F(QzObjectNativesTest, AnObjectTurnedToFaceATargetFacesIt)
{
    ClScriptObj* thing = sObjects[eThing];
    thing->setPosition(ClVector3d(0, 0, 0));
    // Directions along an axis, on the negative side with a height difference, and on a diagonal,
    // so that a mistake of sign or of swapped axes shows up.
    for (const ClVector3d& at : {ClVector3d(5, 0, 0), ClVector3d(0, -3, 1), ClVector3d(-2, 2, 0)})
    {
        foe()->setPosition(at);
        // The turn must happen even with the heading locked, and the lock must be in place again
        // afterwards.
        thing->mLocation.mbHeadingLocked = true;
        call("sauFaceObject", {h(eThing), h(eFoe)});
        EXPECT_TRUE(thing->mLocation.mbHeadingLocked);
        // Within a few degrees, and the opposite way not at all.
        EXPECT_EQ(call("sauIsObjectFacingObject", {h(eThing), h(eFoe), f(5.0f)}).at(0), 1u) << at.x << " " << at.y;
        // The object stands at the origin, so negating x and y puts the foe straight behind it.
        // That is 180 degrees off, outside even the wide limit of 90.
        foe()->setPosition(ClVector3d(-at.x, -at.y, at.z));
        EXPECT_EQ(call("sauIsObjectFacingObject", {h(eThing), h(eFoe), f(90.0f)}).at(0), 0u) << at.x << " " << at.y;
    }
    // Null on either side: nothing.
    const ClVector3d before = thing->mLocation.getRotation();
    call("sauFaceObject", {h(eThing), 0u});
    call("sauFaceObject", {0u, h(eFoe)});
    EXPECT_FLOAT_EQ(thing->mLocation.getRotation().z, before.z);
}

TEST_F(QzObjectNativesTest, APlacedCharacterLetsGoOfItsLedgeAndLink)
{
    hero()->mbOnLedge = true;
    // Placing the hero has to end the linked move, or the hero would stay tied to a partner at the
    // old place.
    hero()->mpLinkedMovePartner = foe();
    call("sauSetObjPosition", join({{h(eHero)}, vec(4, 5, 6)}));
    EXPECT_FLOAT_EQ(hero()->mLocation.mPosition.y, 5.0f);
    EXPECT_FALSE(hero()->isInLinkedMove());
}

TEST_F(QzObjectNativesTest, RemoveWhenNotVisibleWatchesACharacterOnce)
{
    call("sauRemoveWhenNotVisible", {h(eHero), f(3.0f), h(eThing)});
    ClService* first = nullptr;
    ASSERT_TRUE(ClServiceManager::hasServiceOfType(hero(), ClRemoveWhenNotVisibleService::scType, &first));
    // The second request asks for 9 seconds, but the service already there stays: the same pointer
    // comes back and its time is still 3.
    call("sauRemoveWhenNotVisible", {h(eHero), f(9.0f), 0u});
    ClService* again = nullptr;
    ASSERT_TRUE(ClServiceManager::hasServiceOfType(hero(), ClRemoveWhenNotVisibleService::scType, &again));
    EXPECT_EQ(first, again);
    EXPECT_FLOAT_EQ(static_cast<ClRemoveWhenNotVisibleService*>(again)->mTimeBeforeRemove, 3.0f);
    // Not characters: nothing.
    call("sauRemoveWhenNotVisible", {h(eCrate), f(3.0f), 0u});
    call("sauRemoveWhenNotVisible", {0u, f(3.0f), 0u});
    // The service slots are few, so a refused object must not take one either.
    EXPECT_FALSE(ClServiceManager::hasServiceOfType(crate(), ClRemoveWhenNotVisibleService::scType, nullptr));
}

TEST_F(QzObjectNativesTest, VisibilityTargetingAndCinematicsWithoutAPlayer)
{
    ClCamera& camera = ClCameraMgr::getGameCamera()->mCamera;
    camera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
    camera.set(ClVector3d(0, 0, 0), 0.0f, 0.0f);
    camera.tick();
    // The camera looks along +y.
    EXPECT_EQ(call("sauIsVisible", join({vec(0, 10, 0), {f(1.0f)}})).at(0), 1u);
    EXPECT_EQ(call("sauIsVisible", join({vec(0, -10, 0), {f(1.0f)}})).at(0), 0u);

    call("sauSetEnemiesOnNPCs", {1u});
    EXPECT_TRUE(ClTargeting::mEnemiesOnNPCs);
    call("sauSetEnemiesOnNPCs", {0u});
    EXPECT_FALSE(ClTargeting::mEnemiesOnNPCs);

    // A missing collection, a null name and an actor that is no character start nothing.
    const uint32_t missing = QzMakeSymbol("NoSuchCinematic");
    for (const W& words : {W{missing, h(eHero), h(eFoe), 0u, h(eThing), 1u}, W{0u, h(eHero), 0u, 0u, 0u, 0u},
                           W{missing, h(eCrate), 0u, 0u, 0u, 0u}})
    {
        EXPECT_EQ(call("sauRelativeScriptedEventWithObject", words).at(0), 0u);
    }
    // With nothing started the elapsed time is 0, and null gets the same answer.
    EXPECT_FLOAT_EQ(callFloat("sauGetScriptedEventET", {h(eHero)}), 0.0f);
    EXPECT_FLOAT_EQ(callFloat("sauGetScriptedEventET", {0u}), 0.0f);
}
TEST_F(QzObjectNativesTest, SpriteIdsNamesAndTheInventory)
{
    auto* pixie = static_cast<ClSpritePowerObj*>(sObjects[ePixie]);
    const uint32_t blossom = QzMakeSymbol("Blossom");
    const uint32_t empty = QzMakeSymbol("");
    // A transient name becomes the unique id; null, empty and non-capturables change nothing.
    call("sauSetTransientName", {h(ePixie), blossom});
    EXPECT_EQ(pixie->mTransientID, blossom);
    EXPECT_EQ(static_cast<uint32_t>(pixie->mUniqueSpriteID), blossom);
    EXPECT_FALSE(pixie->mbHasBeenCaptured);
    // 7 serves as a marker: if any call in the loop wrote an id, the marker would be gone.
    pixie->mUniqueSpriteID = 7;
    for (const W& words : {W{h(ePixie), 0u}, W{h(ePixie), empty}, W{h(eHero), blossom}, W{0u, blossom}})
    {
        call("sauSetTransientName", words);
    }
    EXPECT_EQ(pixie->mUniqueSpriteID, 7);
    EXPECT_EQ(call("sauSpriteHasBeenCaptured", {h(ePixie)}).at(0), 0u);
    EXPECT_EQ(call("sauSpriteHasBeenCaptured", {h(eHero)}).at(0), 0u);

    // A name is its own id; without one the level's name and the header's object name make it.
    std::snprintf(ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength, "Glade");
    EXPECT_EQ(call("sauGetUniqueSpriteID", {h(eThing), blossom}).at(0), blossom);
    EXPECT_EQ(call("sauGetUniqueSpriteID", {h(eThing), empty}).at(0), QzMakeSymbol("Gladething"));
    EXPECT_EQ(call("sauGetUniqueSpriteID", {h(eThing), 0u}).at(0), QzMakeSymbol("Gladething"));
    EXPECT_EQ(call("sauGetUniqueSpriteID", {0u, 0u}).at(0), 0u);

    // The inventory is a single shared instance, so the two flags changed here are put back in
    // TearDown.
    ClSpriteInventory& inventory = *ClSpriteInventory::smpClSpriteInventoryInstance;
    call("sauSetSpriteInventoryActive", {0u});
    EXPECT_FALSE(inventory.mbSpriteStoringActive);
    call("sauSpritePowerStartFailed", {});
    EXPECT_TRUE(inventory.mbSpritePowerStartFailed);

    // No distract power in use: far away, and nobody speaks.
    QzCallLog::enable(true);
    // Cleared after enabling, so the counts below cover only calls made from here on.
    QzCallLog::clear();
    // 1e20 stands for no distractor at all. It is returned as it is and not limited to the 50
    // passed in.
    EXPECT_FLOAT_EQ(callFloat("sauGetNearestDistractorDist", join({vec(1, 2, 3), {f(50.0f)}})), 1e20f);
    EXPECT_EQ(QzCallLog::countOf("ClVoiceLogic::say"), 0u);
    // Objects of the wrong kind are not passed on as players or powers.
    call("sauAttachSpriteToPlayer", {h(eHero), h(ePixie)});
    // The hero is a plain character, yet the request still reaches the inventory once; the filter
    // works on the arguments, not on the call.
    EXPECT_EQ(QzCallLog::countOf("ClSpriteInventory::attachSpriteToPlayer"), 1u);

    // The sprite and its visible part move together; without one it answers the origin.
    const auto subPosition = [&](uint32_t who)
    {
        std::vector<float> out;
        for (uint32_t w : call("sauGetSpriteSubObjPosition", {who}))
        {
            out.push_back(NativeCallHarness::asFloat(w));
        }
        return out;
    };
    // Made while the sprite has no visible part, so the query below must give the origin and not
    // this 1, 1, 1.
    call("sauSetSpriteSubObjPosition", join({{h(ePixie)}, vec(1, 1, 1)}));
    EXPECT_EQ(subPosition(h(ePixie)), (std::vector<float>{0, 0, 0}));
    ClSpriteSubObj sub(pixie);
    // sub lives on the stack of this test, so the pointer has to be cleared again before the test
    // ends.
    pixie->mpSubObj = &sub;
    call("sauSetSpriteSubObjPosition", join({{h(ePixie)}, vec(4, 5, 6)}));
    EXPECT_FLOAT_EQ(pixie->mLocation.mPosition.z, 6.0f);
    EXPECT_EQ(subPosition(h(ePixie)), (std::vector<float>{4, 5, 6}));
    pixie->mpSubObj = nullptr;
    call("sauSetSpriteSubObjPosition", join({{h(eThing)}, vec(4, 5, 6)}));
    // bind gave the object an identity matrix, so a z of 0 means that it was not moved.
    EXPECT_FLOAT_EQ(sObjects[eThing]->mLocation.mPosition.z, 0.0f);
    EXPECT_EQ(subPosition(h(eThing)), (std::vector<float>{0, 0, 0}));

    // Eight beacons at most.
    for (int i = 0; i < 10; ++i)
    {
        call("sauCreateHomingBeacon", vec(static_cast<float>(i), 0, 0));
    }
    ASSERT_EQ(ClSpritePowerObj::getHomingBeaconCount(), ClSpritePowerObj::scMaxHomingBeacons);
    EXPECT_FLOAT_EQ(ClSpritePowerObj::getHomingBeacon(7).x, 7.0f);
    ClSpritePowerObj::resetStatics();
    EXPECT_EQ(ClSpritePowerObj::getHomingBeaconCount(), 0);
}
TEST_F(QzObjectNativesTest, ProjectilesFireThroughTheManagerFromPropsAndOthers)
{
    QzCallLog::enable(true);
    QzCallLog::clear();
    const uint32_t missing = QzMakeSymbol("NoSuchCinematic");
    // Firer, type, target, position, rotation, speed, range, faction, decal flag and collection, three decal numbers.
    const W tail = join({{h(eFoe)},
                         vec(1, 2, 3),
                         vec(0, 0, 1.5f),
                         {f(4.0f), f(20.0f), u(-1), 1u, missing},
                         {f(1.0f), f(2.0f), f(3.0f)}});
    // A prop, a character and no firer at all: null is a valid firer here, so it must reach the
    // manager too.
    for (uint32_t firer : {h(eCrate), h(eHero), 0u})
    {
        EXPECT_EQ(call("sauFireProjectile", join({{firer, 2u}, tail})).at(0), 0u);
        EXPECT_EQ(call("sauFireProjectileWithMissile", join({{firer, 2u, missing, missing}, tail})).at(0), 0u);
    }
    // Three firers times two natives. The answers above are 0 for all of them, so the log is what
    // proves that the manager was asked.
    EXPECT_EQ(QzCallLog::countOf("ClProjectileManager::fireProjectile"), 6u);
}
TEST_F(QzObjectNativesTest, CinematicsAndPlaylistsComeFromTheirCollections)
{
    // SetUp starts no file layer for this fixture, so the test brings its own disc and has to stop
    // the layer itself.
    TestDisc disc{testing::TempDir()};
    ASSERT_TRUE(disc.startFileLayer());
    AssetMapWriter map;
    // A collection name leads to an asset name: "Scene" to "c" and "Music" to "pl". The wad below
    // must hold entries with exactly these names.
    map.addCollection("Scene", "Cinematic", {{"cine", "c"}});
    map.addCollection("Music", "Playlist", {{"list", "pl"}});
    disc.addFile("ww/Wads/Scenes.wad",
                 WadWriter()
                     .add("c", "LoadedCinematic", BrxWriter().wait(1).write(), 32)
                     .add("pl", "Playlist", writePlaylist({{"calm", {{1, {}}}}, {"fight", {{2, {}}}}}), 32)
                     .add("map", "AssetMap", map.write())
                     .writeInline());
    QzAssetRepository::setLocales("ww");
    ASSERT_TRUE(QzAssetRepository::loadWad("Scenes"));

    foe()->mLocation.mMatrix.loadIdentity();
    foe()->mLocation.mMatrix.translate(ClVector3d(5, 0, 0));
    // The sector of the object the scene is relative to travels with the request, so it gets a
    // recognisable value.
    foe()->setSectorIndex(3);
    crate()->mLocation.mMatrix.loadIdentity();
    crate()->mLocation.mMatrix.translate(ClVector3d(0, 2, 0));
    const uint32_t scene = QzMakeSymbol("Scene");
    // Relative to the foe alone: its own matrix; the player refuses for now.
    EXPECT_EQ(call("sauRelativeScriptedEventWithObject", {scene, h(eHero), h(eFoe), 0u, h(eThing), 1u}).at(0), 0u);
    const ClRudi::ClRudiParams& p = ClRudi::lastRequest();
    // Checked before the next native call, because lastRequest then answers with the newer
    // request.
    EXPECT_TRUE(p.mSkippable && p.mDeferStart);
    EXPECT_FALSE(p.bStreamedAssets || p.mSmoothCameraTransition);
    EXPECT_NE(p.pBrxData, nullptr);
    EXPECT_EQ(p.pScriptObj, sObjects[eThing]);
    // The name of the actor, here the hero, is what the request carries as the override.
    EXPECT_EQ(p.mOverrideName, QzMakeSymbol("hero"));
    // Type 1 goes with a relative object alone; the second request, with an attached object too,
    // has type 2.
    EXPECT_EQ(p.mRelativeType, 1);
    EXPECT_EQ(p.mRelativeSector, 3);
    EXPECT_FLOAT_EQ(p.mRelativeMatrix.getTranslation().x, 5.0f);
    // Attached to the crate as well: how the foe stands to the crate.
    call("sauRelativeScriptedEventWithObject", {scene, h(eHero), h(eFoe), h(eCrate), 0u, 0u});
    EXPECT_EQ(ClRudi::lastRequest().mRelativeType, 2);
    EXPECT_EQ(ClRudi::lastRequest().pAttachedToObj, crate());
    const ClVector3d t = ClRudi::lastRequest().mRelativeMatrix.getTranslation();
    // The foe at (5, 0, 0) seen from the crate at (0, 2, 0) is (5, -2, 0). Both matrices are
    // unrotated, so this is a plain subtraction.
    EXPECT_FLOAT_EQ(t.x, 5.0f);
    EXPECT_FLOAT_EQ(t.y, -2.0f);

    // A start sequence must be one the playlist has.
    const uint32_t music = QzMakeSymbol("Music");
    // Both existing indices must pass without a message.
    for (int sequence : {0, 1})
    {
        call("sauPlaylistLoadIndex", {1u, music, u(sequence)});
    }
    EXPECT_EQ(logCount("Could not find the playlist asset requested: 1"), 0);
    // 2 is one past the last index and -1 is below the first. Both must be refused, which gives
    // two messages.
    for (int sequence : {2, -1})
    {
        call("sauPlaylistLoadIndex", {1u, music, u(sequence)});
    }
    EXPECT_EQ(logCount("Could not find the playlist asset requested: 1"), 2);

    // Unloaded while the file layer still runs, and before the disc goes out of scope, so that
    // later tests don't find these collections.
    QzAssetRepository::unloadWad("Scenes");
    TestDisc::stopFileLayer();
}
} // namespace
