/*
 * Checks how the aimed-weapon behavior selects, shows and spends three kinds of ammunition. The
 * counts live in the persistent store, the selection in the behavior's instance data, and the
 * weapon record maps a type to its normal or charged projectile. updateWeaponMode turns inputs and
 * counts into a selection, sets the inputs that report it and drives the HUD counter. The
 * character's projectile functions and animation triggers then read that same selection to hold,
 * launch and pay for a shot. Most tests therefore set a count and mCurAmmoType first and compare
 * store, inputs or projectiles afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Widgets/ClCollectibleCounterWidget.h"
#include "support/DbWriter.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/StoreWriter.h"

namespace
{
// A character in the aimed-weapon behavior: a ranged weapon of three
// ammunition types, projectile types 10, 11, 12 (charged 20, 21, 22), whose
// items count under "/Ammo/0".."/Ammo/2" in the store.
class ClBehaviorPlayerRangedTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Aim", beh("BEHAVIOR_AIMED_WEAPON"), {});
        load(behaviors);
        // The keys have to be in the store file before initializeAll reads it, because the tests
        // later reach the counts through pointers into the loaded store.
        mDisc.addFile("ww/db/store.bin", StoreWriter()
                                              .addWord("/Ammo/0", 0)
                                              .addWord("/Ammo/1", 0)
                                              .addWord("/Ammo/2", 0)
                                              .addWord("/Ammo/Unlocked", 0)
                                              .build());
        ClPersistentStore::hostReset();
        ClPersistentStore::initializeAll();
        mpC = makeCharacter();
        frame(mpC);
        for (int i = 0; i < 3; ++i)
        {
            maItems[i].mCountStoreName = QzMakeSymbol(maKeys[i]);
            mWeapon.mProjectileTypes[i] = 10 + i;
            mWeapon.mChargedProjectileTypes[i] = 20 + i;
        }
        mWeapon.mUnlockedAmmoMaskStoreName = QzMakeSymbol("/Ammo/Unlocked");
        // The cast holds because Aim is the one state loaded and its behavior is the aimed weapon.
        // The record is fetched after a frame has run and checked for null before the fixture's
        // own weapon and items are put into it.
        mpData = static_cast<ClBehaviorPlayerRangedInstanceData*>(mpC->mpAI->mBehaviorStackMachine.getCurInstanceData());
        ASSERT_NE(mpData, nullptr);
        mpData->mpWeaponRecord = &mWeapon;
        for (int i = 0; i < 3; ++i)
        {
            mpData->mpItemRecords[i] = &maItems[i];
        }
    }
    void TearDown() override
    {
        ClPersistentStore::hostReset();
        AiTest::TearDown();
    }
    // Returns a reference into the live store, so assigning to it changes what the behavior reads
    // next. The key must be one of those added in SetUp, since the index is not checked.
    static int& stored(const char* key)
    {
        return *ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(QzMakeSymbol(key)));
    }
    void setCounts(int a, int b, int c)
    {
        stored(maKeys[0]) = a;
        stored(maKeys[1]) = b;
        stored(maKeys[2]) = c;
    }
    // One weapon-mode update with the named inputs set.
    void update(std::initializer_list<int> inputs)
    {
        // Inputs from an earlier call would otherwise count as pressed again, and the reporting
        // inputs it set would still be there.
        mpC->clearInputs();
        for (int id : inputs)
        {
            mpC->setInput(id);
        }
        ClBehaviorPlayerRanged::updateWeaponMode(&mpC->mpAI->mBehaviorStackMachine);
    }

    TestCharacter* mpC = nullptr;
    ClBehaviorPlayerRangedInstanceData* mpData = nullptr;
    ClWeaponRecord mWeapon{};
    ClItemRecord maItems[3]{};
    const char* maKeys[3] = {"/Ammo/0", "/Ammo/1", "/Ammo/2"};
};

TEST_F(ClBehaviorPlayerRangedTest, TheSelectionStepsOverEmptyTypesAndSetsTheUsingInput)
{
    const int next = inp("INP_SELECT_NEXT_AMMO"), prev = inp("INP_SELECT_PREV_AMMO");
    const int select = inp("INP_SELECT_PRIMARY_AMMO"), using0 = inp("INP_USING_PRIMARY_AMMO");
    // The empty type 1 is passed over both ways: next goes from 0 to 2, previous from 2 to 0. A
    // direct choice of an empty type leaves the selection alone instead of moving on, and the
    // stored value 7 falls back to 0.
    const struct
    {
        const char* mWhat;
        int mCounts[3];
        int mFrom;
        std::initializer_list<int> mInputs;
        int mTo;
    } cases[] = {
        {"next skips the empty type", {999, 0, 5}, 0, {next}, 2},
        {"previous finds 0 and goes on forward", {999, 0, 5}, 2, {prev}, 0},
        {"next wins over previous", {999, 3, 5}, 0, {next, prev}, 1},
        {"direct selection", {999, 3, 5}, 0, {select + 2}, 2},
        {"direct selection of an empty type is ignored", {999, 0, 5}, 0, {select + 1}, 0},
        {"the selected type ran out: on to the next with ammunition", {999, 3, 0}, 2, {}, 0},
        {"a stored type outside the three", {999, 3, 5}, 7, {}, 0},
        {"the tertiary's own select input", {999, 3, 5}, 0, {inp("INP_SELECT_TERTIARY_AMMO")}, 2},
        // The inputs the code names stay clear of the two types' ids.
        {"a shield selects nothing", {999, 3, 5}, 0, {inp("INP_SHIELD"), inp("INP_SPRITE_DAMAGE_BOOST")}, 0},
    };
    for (const auto& c : cases)
    {
        setCounts(c.mCounts[0], c.mCounts[1], c.mCounts[2]);
        mpData->mCurAmmoType = c.mFrom;
        update(c.mInputs);
        EXPECT_EQ(mpData->mCurAmmoType, c.mTo) << c.mWhat;
        // The second pass has no selection input. It shows that the choice persists by itself and
        // that the reporting inputs are set anew on each update from the selected type, not from
        // the press.
        mpC->clearInputs();
        ClBehaviorPlayerRanged::updateWeaponMode(&mpC->mpAI->mBehaviorStackMachine);
        EXPECT_TRUE(mpC->isInputSet(using0 + c.mTo)) << c.mWhat;
        EXPECT_TRUE(mpC->isInputSet(inp("INP_HAS_RANGED_AMMO"))) << c.mWhat;
        EXPECT_FALSE(mpC->isInputSet(inp("INP_USING_SPRITE"))) << c.mWhat;
        EXPECT_FALSE(mpC->isInputSet(inp("INP_V_WIRE_AVAILABLE"))) << c.mWhat;
    }
    // The loop finds the expected input as using0 + mTo, which works only while the three ids are
    // consecutive; these two lines pin that down.
    EXPECT_EQ(inp("INP_USING_SECONDARY_AMMO"), using0 + 1);
    EXPECT_EQ(inp("INP_USING_TERTIARY_AMMO"), using0 + 2);
    // What has had ammunition once stays unlocked, in the store too.
    EXPECT_EQ(mpData->mUnlockedAmmoMask, 7u);
    // The first row's counts 999, 0, 5 can unlock only bits 0 and 2, which is 5. The third row
    // gives type 1 a count of 3, adding bit 1 for a total of 7, and the later row with type 2 at 0
    // takes nothing away.
    EXPECT_EQ(stored("/Ammo/Unlocked"), 7);
    // A primary item without a count name counts as unlimited.
    maItems[0].mCountStoreName = SYMBOL_NULL;
    setCounts(0, 0, 0);
    // Starts on type 1 with every count at 0, so reaching 0 shows that the unlimited primary is
    // accepted as having ammunition despite its stored zero.
    mpData->mCurAmmoType = 1;
    update({});
    EXPECT_EQ(mpData->mCurAmmoType, 0);
    EXPECT_TRUE(mpC->isInputSet(inp("INP_HAS_RANGED_AMMO")));
}

// Tavik's two and Orrin's three types show on the counter, the primary
// without a number; more than one type with ammunition adds the line on how
// to change; leaving the behavior hides it.
TEST_F(ClBehaviorPlayerRangedTest, TheAmmunitionCounterShowsTheSelectedTypeOfTavikAndOrrin)
{
    QzHudManagement::hostResetElements();
    ClCollectibleCounterWidget* counter =
        ClCollectibleCounterWidget::findInstance(ClGameHudElementFactory::instance().createCollectibleCounterWidget());
    ASSERT_NE(counter, nullptr);
    // The element is looked up by this name, so the widget must be registered before the first
    // update.
    ASSERT_TRUE(QzHudManagement::registerNamedElement(ClHashedString("collectiblecounter"), counter,
                                                      QzHudManagement::eManager0));
    ClEnemyRecord row{};
    mpC->mpEnemyRecord = &row;
    // An empty text means shown without a number, while null means hidden. With 999, 12, 0 two
    // types have ammunition, so type 1 shows "12" and the change line; with 999, 0, 0 there is
    // nothing to change to and the line stays off.
    const struct
    {
        const char* mRow;
        int mCounts[3];
        int mType;
        const char* mText; // null: hidden
        bool mChangeLine;
    } cases[] = {
        {"Tavik", {999, 0, 0}, 0, "", false},
        {"Tavik", {999, 12, 0}, 1, "12", true},
        {"Orrin", {999, 3, 5}, 2, "5", true},
        {"Tavik", {999, 3, 5}, 2, nullptr, false},
        {"Goblin", {999, 3, 0}, 1, nullptr, false},
    };
    for (const auto& c : cases)
    {
        row.mHashedName = ClHashedString(c.mRow);
        setCounts(c.mCounts[0], c.mCounts[1], c.mCounts[2]);
        mpData->mCurAmmoType = c.mType;
        update({});
        const InHudElement* shown = QzHudManagement::getUntypedNamedElement(ClHashedString("collectiblecounter"));
        // Hidden means detached from its parent, so an element that is still registered but has no
        // parent counts as not shown.
        EXPECT_EQ(shown && shown->getParent(), c.mText != nullptr) << c.mRow << " " << c.mType;
        if (c.mText)
        {
            EXPECT_STREQ(counter->getCountText(), c.mText) << c.mRow << " " << c.mType;
            EXPECT_EQ(QzWidgetBuild::shown(counter->getInfoText()), c.mChangeLine) << c.mRow << " " << c.mType;
        }
    }
    // The last row left the counter hidden. Updating as Tavik, with type 1 still selected, shows
    // it again, so that the exit below has something to hide.
    row.mHashedName = ClHashedString("Tavik");
    update({});
    ClBehaviorPlayerRanged().exit(&mpC->mpAI->mBehaviorStackMachine, 0);
    EXPECT_EQ(counter->getParent(), nullptr);
    // The record is a local of this test, so the character must not keep pointing at it after the
    // test returns.
    mpC->mpEnemyRecord = nullptr;
    QzHudManagement::hostResetElements();
}

TEST_F(ClBehaviorPlayerRangedTest, FiringTakesTheSelectedTypeAndSpendsAllButThePrimary)
{
    // Set by hand because the projectile functions look at this value; with another behavior here
    // they return -1, as the end of the test shows.
    mpC->mCurBehaviorType = beh("BEHAVIOR_AIMED_WEAPON");
    const struct
    {
        const char* mWhat;
        int mType;
        int mCount;
        bool mCharged;
        int mFired;
        int mLeft;
    } cases[] = {
        {"primary never spends", 0, 4, false, 10, 4},
        {"secondary spends one", 1, 3, false, 11, 2},
        {"the last unit still fires", 1, 1, true, 21, 0},
        {"none left: nothing", 1, 0, false, -1, 0},
        {"tertiary, charged", 2, 2, true, 22, 1},
        {"a selection outside the three: nothing", 3, 2, false, -1, 2},
    };
    // For "the last unit still fires", type 1 charged gives 20 + 1 = 21 and the count goes from 1
    // to 0. The next row starts at 0 and gets -1, with the count staying at 0 and not going
    // negative.
    for (const auto& c : cases)
    {
        mpData->mCurAmmoType = c.mType;
        // Type 3 has no key of its own, so the last one is watched to see that its count stays
        // untouched.
        const char* key = maKeys[c.mType < 3 ? c.mType : 2];
        stored(key) = c.mCount;
        EXPECT_EQ(mpC->useDynamicProjectileType(c.mCharged), c.mFired) << c.mWhat;
        EXPECT_EQ(stored(key), c.mLeft) << c.mWhat;
    }
    // The held projectile is the selected type's, within those the character holds.
    mpC->mNumHeldProjectiles = 2;
    // With two projectiles held the valid indices are 0 and 1, so type 2 gives -1 although the
    // weapon knows that type.
    for (const auto& [type, held] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, -1}})
    {
        mpData->mCurAmmoType = type;
        EXPECT_EQ(mpC->getDynamicHeldProjectileIndex(), held) << type;
    }
    // Out of the behavior, or without a weapon: nothing.
    mpData->mCurAmmoType = 1;
    mpData->mpWeaponRecord = nullptr;
    EXPECT_EQ(mpC->useDynamicProjectileType(false), -1);
    EXPECT_EQ(mpC->getDynamicHeldProjectileIndex(), -1);
    mpData->mpWeaponRecord = &mWeapon;
    // The weapon record is back in place, so the -1 that follows can come only from the behavior
    // type.
    mpC->mCurBehaviorType = beh("BEHAVIOR_LOITER");
    EXPECT_EQ(mpC->useDynamicProjectileType(false), -1);
}
// The dynamic trigger kinds through the character's own trigger handling:
// the held projectile and the shot are the selected type's, and firing
// spends as the weapon's ammunition rules say.
TEST_F(ClBehaviorPlayerRangedTest, TheDynamicTriggersHoldAndFireTheSelectedAmmunition)
{
    // The projectile rows below refer to attack 1, so the attack table is loaded first.
    ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{1, "Shot", 1, "0"}})));
    std::vector<ProjectileRow> rows;
    for (int type : {10, 11, 12, 20, 21, 22})
    {
        ProjectileRow row;
        row.mId = type;
        row.mName = "Ammo" + std::to_string(type);
        row.mAttackId = 1;
        row.mGravity = 0.0f;
        rows.push_back(row);
    }
    ASSERT_TRUE(loadDbImage("ProjectileDB", writeProjectileRows(rows)));
    ClTickManager::smManager.reset();
    ClTickManager::smManager.initializePool(8);
    ClProjectileManager::initialize();
    mpC->mCurBehaviorType = beh("BEHAVIOR_AIMED_WEAPON");
    // One held projectile per ammunition type, so that index and type match and each of the three
    // can be told apart.
    for (int i = 0; i < 3; ++i)
    {
        mpC->addHeldProjectile("", "", 0, 0, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0));
    }
    ASSERT_EQ(mpC->mNumHeldProjectiles, 3);
    // Builds a trigger with only its kind filled in. The memory is zeroed first because the
    // allocation is used as raw storage and the other fields would otherwise be undefined.
    const auto trigger = [this](const char* kind)
    {
        auto* t = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData), 16));
        std::memset(static_cast<void*>(t), 0, sizeof(ClAnimTriggerData));
        t->mTriggerType = static_cast<uint16_t>(mConstants.id(C::eNoteTrackTypes, kind));
        return t;
    };
    const auto held = [this]
    {
        std::vector<bool> out;
        for (int i = 0; i < mpC->mNumHeldProjectiles; ++i)
        {
            out.push_back(mpC->mapHeldProjectiles[i]->mbHeld);
        }
        return out;
    };
    // Gives the record id of the first active projectile, or -1 when there is none. Looking at the
    // first is enough, since the loop also checks that at most one is active.
    const auto fired = []
    {
        ClListElement* const first = ClProjectileManager::smActiveProjectiles.getFirstElement();
        return first ? static_cast<ClProjectileElement*>(first)->getProjectileObject()->mpProjectileRecord->mID : -1;
    };
    const struct
    {
        const char* mWhat;
        int mType;
        int mCount;
        const char* mLaunch;
        std::vector<bool> mHeld;
        int mFired;
        int mLeft;
    } cases[] = {
        {"primary", 0, 4, "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH", {true, false, false}, 10, 4},
        {"secondary, charged", 1, 2, "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH_CHARGED", {false, true, false}, 21, 1},
        {"the last tertiary", 2, 1, "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH", {false, false, true}, 12, 0},
        {"an empty secondary: held, nothing fired",
         1,
         0,
         "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH",
         {false, true, false},
         -1,
         0},
        {"a selection outside the three: nothing",
         5,
         3,
         "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH",
         {false, false, false},
         -1,
         3},
    };
    for (const auto& c : cases)
    {
        mpData->mCurAmmoType = c.mType;
        const char* key = maKeys[c.mType < 3 ? c.mType : 1];
        stored(key) = c.mCount;
        // Both triggers report true even in the rows where nothing is held or fired: the result
        // says the trigger was handled, not that a shot left.
        EXPECT_TRUE(mpC->handleAnimTrigger(trigger("TRIG_TYPE_PROJECTILE_DYNAMIC_SHOW"), 0, 0)) << c.mWhat;
        EXPECT_EQ(held(), c.mHeld) << c.mWhat;
        EXPECT_TRUE(mpC->handleAnimTrigger(trigger(c.mLaunch), 0, 0)) << c.mWhat;
        EXPECT_EQ(held(), std::vector<bool>(3, false)) << c.mWhat << ": a launch lets go of all";
        EXPECT_EQ(ClProjectileManager::smNumProjectiles, c.mFired < 0 ? 0 : 1) << c.mWhat;
        EXPECT_EQ(fired(), c.mFired) << c.mWhat;
        EXPECT_EQ(stored(key), c.mLeft) << c.mWhat;
        // Projectiles left active would add to the next row's count and could be the first one
        // that fired() finds.
        ClProjectileManager::stopAllProjectiles();
    }
    // Hide lets go of the selected type's only.
    mpData->mCurAmmoType = 0;
    mpC->handleAnimTrigger(trigger("TRIG_TYPE_PROJECTILE_DYNAMIC_SHOW"), 0, 0);
    mpData->mCurAmmoType = 1;
    // Showing type 1 does not release type 0, so two are held when the hide comes. It follows the
    // current selection, 1, and leaves 0 held.
    mpC->handleAnimTrigger(trigger("TRIG_TYPE_PROJECTILE_DYNAMIC_SHOW"), 0, 0);
    mpC->handleAnimTrigger(trigger("TRIG_TYPE_PROJECTILE_DYNAMIC_HIDE"), 0, 0);
    EXPECT_EQ(held(), std::vector<bool>({true, false, false}));

    // Projectiles point at their database records, so they are stopped before the tables are
    // unloaded.
    ClProjectileManager::stopAllProjectiles();
    ClProjectileManager::reset();
    ClTickManager::smManager.reset();
    ClDB::unload(QzMakeSymbol("ProjectileDB"));
    ClDB::unload(QzMakeSymbol("AttackDB"));
}
} // namespace
