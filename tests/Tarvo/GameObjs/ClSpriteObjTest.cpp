/*
 * Checks a sprite's life in the world: its capture by net, what the capture does to the inventory
 * and the player's health, its end once the inventory holds it, and the switching of its effects
 * and model by camera distance. A strike is a message to the sub-object, the sprite's visible
 * body, and a catch shows in the persistent store and in the loss of that body. The inventory, the
 * static times, the clock and the store are shared, so SetUp gives them a known start. Tests then
 * move the clock by hand to either side of each time limit.
 */
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

#include <string>

#include "../GameCharacter/SpriteStoreFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"
#include "Tarvo/Level/ClLevel.h"

namespace
{
// A player with a butterfly net and a sword, sprites of the health type with
// their sub-objects, the net's strikes delivered to the sub-objects.
class ClSpriteObjTest : public SpriteStoreFixture
{
protected:
    void SetUp() override
    {
        SpriteStoreFixture::SetUp();
        mTables.load(mConstants, mDisc);
        WeaponRow net;
        net.mName = "Butterfly Net";
        net.mIsMeleeWeapon = false;
        net.mIsNetWeapon = true;
        WeaponRow sword;
        sword.mName = "Sword";
        ASSERT_TRUE(loadTable("WeaponDB", writeWeaponRows({net, sword})));
        ASSERT_TRUE(loadTable("LevelDB", writeLevelPowersRows({{"story", false, {1, 1, 1}}})));
        setLevel("story");
        ClCharacterManager::reset();
        ClSpriteObj::resetStatics();
        ClLevel::smAllowedSpritePowers = 0xFFFFFFFFu;
        inventory().reset();
        inventory().initialize();
        mpNet = weapon("Butterfly Net");
        mpSword = weapon("Sword");
        mpPlayer = QzMakeScriptObject<ClPlayerObj>();
        // Half of full health, so that a refill can be seen.
        mpPlayer->mCharacterStats.mHP = 50;
        mpPlayer->mCharacterStats.mMaxHP = 100;
        ClClock::setAbsoluteSec(100.0f);
    }
    void TearDown() override
    {
        // Resets what rests on the store and the tables first, and takes down the fixture beneath
        // last.
        inventory().reset();
        ClSpriteObj::resetStatics();
        ClCharacterManager::reset();
        mTables.unload();
        SpriteStoreFixture::TearDown();
    }

    static ClSpriteInventory& inventory() { return ClSpriteInventory::instance(); }
    static ClWeaponObj* weapon(const char* row)
    {
        auto* w = QzMakeScriptObject<ClInvisibleWeaponObj>();
        w->setWeaponDBName(row);
        return w;
    }
    // Builds a sprite ready to be struck: the record gives its type, initSubObj() gives the body
    // that receives messages, and the unique ID and the type count symbol are what a capture is
    // recorded under. The default type 1 is the health type.
    template <typename T = ClSpriteObj> T* sprite(const char* name, int type = 1)
    {
        T* s = QzMakeScriptObject<T>();
        s->setNameWithAlloc(name);
        s->mpSpriteRecord = ClSpriteDB::instance().getRecordByID(unsigned(type));
        s->initSubObj("Actor", "Sprite");
        s->mUniqueSpriteID = inventory().generateUniqueSpriteID(s);
        s->mTypeCountPersistSymbol = ClSpriteCaptureList::getTypeCountHash(type);
        return s;
    }
    // Needs a sprite that still has its sub-object, so it cannot be used again after a catch. The
    // result says that the message was handled, not that the sprite was caught.
    bool strike(ClSpriteObj* s, ClWeaponObj* w, ClCharacterObj* attacker)
    {
        ClMsgStruckByWeapon msg;
        msg.mpAttacker = attacker;
        msg.mpWeapon = w;
        return s->mpSubObj->handleMessage(&msg);
    }
    // Reads the type straight from the persistent store; -1 stands for an empty slot.
    static int slotType(int s)
    {
        return get(("/Player/SpriteInventory/Player0/Slot" + std::to_string(s) + "/type").c_str());
    }

    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    ClWeaponObj* mpNet = nullptr;
    ClWeaponObj* mpSword = nullptr;
    ClPlayerObj* mpPlayer = nullptr;
};

TEST_F(ClSpriteObjTest, OnlyAPlayersNetOnANettableSpriteCatchesItAndOncePerTenthOfASecond)
{
    ClSpriteObj* wild = sprite("wild");
    ClSpritePowerObj* released = sprite<ClSpritePowerObj>("released");
    ClSpriteObj* shy = sprite("shy");
    shy->mbNettable = false;
    auto* goblin = QzMakeScriptObject<ClCharacterObj>();
    auto* unlisted = QzMakeScriptObject<ClWeaponObj>(); // a weapon without a record is no net
    // Each row breaks one condition: the kind of weapon, the presence of a weapon, a sprite that
    // is free to be caught, its nettable flag, or an attacker who is a player. The wild sprite
    // appears in several rows and is caught afterwards, which shows that a refused strike does not
    // spoil a later one.
    struct Case
    {
        ClSpriteObj* mpSprite;
        ClWeaponObj* mpWeapon;
        ClCharacterObj* mpAttacker;
    } const refused[] = {
        {wild, mpSword, mpPlayer}, {wild, nullptr, mpPlayer}, {released, mpNet, mpPlayer}, {shy, mpNet, mpPlayer},
        {wild, mpNet, goblin},     {wild, mpNet, nullptr},    {wild, unlisted, mpPlayer},
    };
    for (const Case& c : refused)
    {
        EXPECT_TRUE(strike(c.mpSprite, c.mpWeapon, c.mpAttacker)); // handled all the same
        EXPECT_EQ(c.mpSprite->mpSubObj->mpAttackingPlayer, nullptr);
    }
    EXPECT_EQ(slotType(0), -1);
    // Without the painting game the net captures at once.
    EXPECT_TRUE(strike(wild, mpNet, mpPlayer));
    EXPECT_EQ(slotType(0), 1);
    EXPECT_EQ(get("/Player/SpriteInventory/Player0/Slot0/id"), wild->mUniqueSpriteID);
    EXPECT_TRUE(inventory().hasBeenCaptured(wild->mUniqueSpriteID));
    EXPECT_EQ(get("/SpriteCaptures/TypeCounts/1"), 1);
    EXPECT_EQ(wild->mpSubObj, nullptr); // it left the world
    EXPECT_FALSE(wild->mbMiniGameActiveForThisCapturable);

    ClSpriteObj* quick = sprite("quick");
    ClClock::setAbsoluteSec(100.05f);
    // The last collision is set by hand to 0.05 seconds before the strike, within the tenth of a
    // second, so nothing is caught. At 100.2 the limit has passed. The catch goes to slot 1
    // because the wild sprite holds slot 0.
    quick->mpSubObj->mTimeOfLastNetCollision = 100.0f;
    strike(quick, mpNet, mpPlayer);
    EXPECT_EQ(slotType(1), -1);
    ClClock::setAbsoluteSec(100.2f);
    strike(quick, mpNet, mpPlayer);
    EXPECT_EQ(slotType(1), 1);
}

TEST_F(ClSpriteObjTest, AFullInventoryKeepsTheSpriteInTheWorld)
{
    // Filling the three slots through the store leaves no room, with no need to catch anything.
    for (int s = 0; s < 3; ++s)
    {
        set(("/Player/SpriteInventory/Player0/Slot" + std::to_string(s) + "/type").c_str(), 3);
    }
    ClSpriteObj* s = sprite("stays");
    EXPECT_TRUE(strike(s, mpNet, mpPlayer));
    EXPECT_NE(s->mpSubObj, nullptr);
    EXPECT_FALSE(inventory().hasBeenCaptured(s->mUniqueSpriteID));
    EXPECT_EQ(ClSpriteSubObj::smTimeOfLastHintWidget, 100.0f);
    EXPECT_EQ(ClSpriteSubObj::smTimeOfLastWhiffSound, 100.0f);
    // Throttled across all sprites: no new whiff within half a second.
    ClSpriteObj* other = sprite("other");
    ClClock::setAbsoluteSec(100.3f);
    strike(other, mpNet, mpPlayer);
    EXPECT_EQ(ClSpriteSubObj::smTimeOfLastWhiffSound, 100.0f);
    ClClock::setAbsoluteSec(100.6f);
    strike(other, mpNet, mpPlayer);
    EXPECT_EQ(ClSpriteSubObj::smTimeOfLastWhiffSound, 100.6f);
    // The hint has a throttle of its own that is longer than the whiff's: 0.6 seconds after the
    // first one it has still not been renewed.
    EXPECT_EQ(ClSpriteSubObj::smTimeOfLastHintWidget, 100.0f);
}

TEST_F(ClSpriteObjTest, EverySecondHealthSpriteRaisesTheMaximumUpTo200)
{
    set("/Player/MaxHealth", 150);
    // One entry per capture: the second and the fourth add 25 each, and the sixth would reach 225
    // but stops at 200.
    const int expected[] = {150, 175, 175, 200, 200, 200};
    // Slot 0 is emptied on each pass so that six captures fit an inventory of three slots.
    for (int n = 0; n < 6; ++n)
    {
        set("/Player/SpriteInventory/Player0/Slot0/type", -1);
        ClSpriteObj* s = sprite(("healer" + std::to_string(n)).c_str());
        // miniGameResult() is called directly, without a strike before it, so the player who would
        // get the benefit has to be named by hand.
        s->mpSubObj->mpAttackingPlayer = mpPlayer;
        s->miniGameResult(false, true);
        EXPECT_EQ(get("/Player/MaxHealth"), expected[n]) << n;
        // The first capture raises nothing, so the player object keeps its own 100 although the
        // store says 150. The raise on the second capture brings the two together at 175.
        EXPECT_EQ(mpPlayer->mCharacterStats.mMaxHP, n == 0 ? 100 : expected[n]) << n;
    }
    EXPECT_EQ(mpPlayer->mCharacterStats.mHP, 200);
    // After the combat cheat the maximum rises without a refill.
    set("/Player/MaxHealth", 100);
    set("/SpriteCaptures/TypeCounts/1", 1);
    // With the count at 1 the next capture is a second one, which raises 100 to 125. The health of
    // 40 has to stay, where the captures above filled it up.
    mpPlayer->mbUsedCombatCheat = true;
    mpPlayer->mCharacterStats.mHP = 40;
    ClSpriteObj* s = sprite("cheated");
    s->mpSubObj->mpAttackingPlayer = mpPlayer;
    s->miniGameResult(false, true);
    EXPECT_EQ(mpPlayer->mCharacterStats.mMaxHP, 125);
    EXPECT_EQ(mpPlayer->mCharacterStats.mHP, 40);
}

TEST_F(ClSpriteObjTest, ASpriteTheInventoryHoldsDiesOnItsNextTick)
{
    ClSpriteObj* s = sprite("held");
    set("/Player/SpriteInventory/Player0/Slot2/id", s->mUniqueSpriteID);
    // Only the ID was written to the slot, so the sprite is recognised by its unique ID and not by
    // its type or by a strike.
    s->tickAction(0.1f);
    EXPECT_EQ(s->mpSubObj, nullptr);
    // The counterpart: its ID is in no slot, so the same tick leaves its body alone.
    ClSpriteObj* free = sprite("free");
    free->tickAction(0.1f);
    EXPECT_NE(free->mpSubObj, nullptr);
    ClVector3d at(1.0f, 2.0f, 3.0f);
    free->setSubObjPosition(at);
    EXPECT_EQ(free->mpSubObj->mLocation.mPosition.y, 2.0f);
    // The visible position follows the sub-object that was just moved.
    EXPECT_EQ(free->getVisiblePosition().z, 3.0f);
}
} // namespace

namespace
{
TEST_F(ClSpriteObjTest, AttackersTargetTheVisibleBodyAndOtherMessagesReachTheSprite)
{
    ClTarget::initializePools();
    ClSpriteObj* s = sprite("watched");
    // The attribute belongs to the sprite but is registered for the sub-object. That is why a
    // target message sent to the body changes the sprite's list.
    ClTargetableManager::smManager.addAttribute(&s->mTargetableAttrib, s->mpSubObj, false);
    auto* goblin = QzMakeScriptObject<ClCharacterObj>();
    ClMsgTarget add;
    add.mpObj = goblin;
    add.mType = TARGET_ADD;
    EXPECT_TRUE(s->mpSubObj->handleMessage(&add));
    EXPECT_TRUE(s->mTargetableAttrib.mTargetMeList.contains(goblin));
    // A copy of the first message, so the same character is taken off the list again.
    ClMsgTarget remove = add;
    remove.mType = TARGET_REMOVE;
    EXPECT_TRUE(s->mpSubObj->handleMessage(&remove));
    EXPECT_FALSE(s->mTargetableAttrib.mTargetMeList.contains(goblin));
    // Undoes addAttribute(), so that the shared manager does not keep an attribute of this test's
    // sprite.
    ClTargetableManager::smManager.removeAttribute(&s->mTargetableAttrib, false);
    s->mTargetableAttrib.mTargetMeList.clear();
}
} // namespace

namespace
{
// A creature whose effect starts are counted and whose model is a bare actor.
class LodCreature : public ClCapturableObj
{
public:
    // Takes the place of a real effect start: it notes the effect and the bone and returns 0.
    // Starts beyond the eighth are not noted, which keeps the write inside the array.
    unsigned int attachParticleToCapturableBone(int effectId, int boneId) override
    {
        if (mNumStarts < 8)
        {
            maStarts[mNumStarts++] = effectId;
        }
        mBone = boneId;
        return 0;
    }
    ClRuvoActor* getCapturableRuvoActor() override { return &mFigure; }
    std::vector<int> starts() const { return std::vector<int>(maStarts, maStarts + mNumStarts); }
    // Plain members: the object lives in console memory and is never destructed.
    int maStarts[8] = {};
    int mNumStarts = 0;
    int mBone = -1;
    ClRuvoActor mFigure;
};

// The ranges overlap in part, so that one distance can give each effect a different answer. The
// wing range begins at 100, beyond every distance used here, so that effect must stay off. The
// model's lower limit is negative, which no distance can fall below, so only the upper one can
// hide it.
ClSpriteRecord lodRecord()
{
    ClSpriteRecord r{};
    r.mBoneID = 6;
    r.mEffectTrailID = 11;
    r.mEffectWingID = 22;
    r.mEffectUncapturedID = 33;
    r.mTrailMinDist = 10.0f;
    r.mTrailMaxDist = 30.0f;
    r.mWingMinDist = 100.0f;
    r.mWingMaxDist = 200.0f;
    r.mUncapturedMinDist = 0.0f;
    r.mUncapturedMaxDist = 25.0f;
    r.mModelMinDist = -10.0f;
    r.mModelMaxDist = 50.0f;
    return r;
}

// At `dist` from the game camera along x.
void placeAt(ClAttributeObj& o, float dist)
{
    // Measured from wherever the camera stands, so the tests need not know its position.
    const ClVector3d camera = ClCameraMgr::getGameCamera()->getCameraMatrix().getTranslation();
    o.setPosition(camera + ClVector3d(dist, 0.0f, 0.0f));
}

TEST_F(ClSpriteObjTest, LoopingEffectsAndTheModelFollowTheCameraDistanceWithAHysteresisOfThree)
{
    const ClSpriteRecord record = lodRecord();
    auto* c = QzMakeScriptObject<LodCreature>();
    c->mpSpriteRecord = &record;
    // An effect that is off starts 3 inside its range, and one that is on stops 3 outside it. For
    // the trail, with 10 to 30, that means starting between 13 and 27 and stopping below 7 or
    // above 33: at 28 and 32.9 it stays on, at 33.1 it stops, at 27.1 it is still off and at 26.9
    // it starts. The model is hidden beyond 53 and shown again below 47. Each step depends on the
    // state the one before it left.
    struct Step
    {
        float mDist;
        bool mTrail;
        bool mUncaptured;
        bool mHidden;
    } const steps[] = {
        {20.0f, true, true, false},   {28.0f, true, true, false},   {32.9f, true, false, false},
        {33.1f, false, false, false}, {27.1f, false, false, false}, {26.9f, true, false, false},
        {12.9f, true, true, false},   {6.9f, false, true, false},   {53.1f, false, false, true},
        {47.1f, false, false, true},  {46.9f, false, false, false},
    };
    for (const Step& s : steps)
    {
        placeAt(*c, s.mDist);
        c->manageLOD(0.1f);
        EXPECT_EQ(c->mbTrailPFXActive, s.mTrail) << s.mDist;
        EXPECT_EQ(c->mbUncapturedPFXActive, s.mUncaptured) << s.mDist;
        EXPECT_FALSE(c->mbWingPFXActive) << s.mDist;
        EXPECT_EQ(c->mFigure.mbForceInvisible, s.mHidden) << s.mDist;
    }
    // An effect is started when it goes from off to on, not on each frame it is active: both at
    // 20, the trail again at 26.9 and the uncaptured effect again at 12.9.
    EXPECT_EQ(c->starts(), (std::vector<int>{11, 33, 11, 33}));
    EXPECT_EQ(c->mBone, 6);
    // The camera stands 46.9 behind the creature along x, the distance of the last step.
    EXPECT_NEAR(c->mLastGoodCameraPos.x, c->mLocation.mPosition.x - 46.9f, 1e-3f);

    // The capture game stops every effect and hides the model; a caught
    // creature never shows its uncaptured effect again.
    placeAt(*c, 20.0f);
    // Brings both effects back on at 20, so that the capture game has something to stop.
    c->manageLOD(0.1f);
    c->mbMiniGameActiveForThisCapturable = true;
    c->manageLOD(0.1f);
    EXPECT_FALSE(c->mbTrailPFXActive);
    EXPECT_FALSE(c->mbUncapturedPFXActive);
    EXPECT_TRUE(c->mFigure.mbForceInvisible);
    c->mbMiniGameActiveForThisCapturable = false;
    // At 20 the uncaptured effect is well within its range, so only the capture flag can be
    // holding it back while the trail starts again.
    c->mbHasBeenCaptured = true;
    c->manageLOD(0.1f);
    EXPECT_TRUE(c->mbTrailPFXActive);
    EXPECT_FALSE(c->mbUncapturedPFXActive);
    EXPECT_FALSE(c->mFigure.mbForceInvisible);
}

TEST_F(ClSpriteObjTest, AReleasedSpriteNeverShowsItsUncapturedEffectAndASpriteWithoutABodyHasNoLOD)
{
    const ClSpriteRecord record = lodRecord();
    ClSpritePowerObj* released = sprite<ClSpritePowerObj>("released");
    released->mpSpriteRecord = &record;
    // The sub-object is moved rather than the sprite, since the distance that counts is that of
    // the visible body.
    placeAt(*released->mpSubObj, 20.0f);
    released->manageLOD(0.1f);
    EXPECT_TRUE(released->mbTrailPFXActive);
    EXPECT_FALSE(released->mbUncapturedPFXActive);

    ClSpriteObj* bodiless = QzMakeScriptObject<ClSpriteObj>();
    bodiless->mpSpriteRecord = &record;
    // The sprite itself stands within range of both effects, but it has no sub-object, so nothing
    // starts.
    placeAt(*bodiless, 20.0f);
    bodiless->manageLOD(0.1f);
    EXPECT_FALSE(bodiless->mbTrailPFXActive);
    // Not even the camera position is noted, so the work stops before that point.
    EXPECT_EQ(bodiless->mLastGoodCameraPos, ClVector3d(0.0f, 0.0f, 0.0f));
}
} // namespace
