/*
 * Tests how the weapon manager creates weapons for script objects inside a heap of its own and
 * takes them back. Creating a weapon binds it to its script object, whose "Init" may allocate
 * script memory; the slot then keeps just the part of the reserve that was used. Slots form a
 * linked list from mpRootSlot, newest first. Releasing a weapon gives its memory back and clears
 * the pointers that a living wielder or a registered player holds to it. The manager's state is
 * static, so the fixture resets it before and after a test.
 */
#include "Tarvo/GameObjs/Weapon/ClWeaponManager.h"

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"
#include "Tarvo/GameCharacter/SpawnedCharacter.h"

namespace
{
// Script objects whose "Init" takes nothing ("plain"), or takes script
// memory through the native "Grab" ("greedy").
class ClWeaponManagerTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClWeaponManager::reset();
        mB.addNative("Note");
        mB.addNative("Grab");
        const int plain = mB.addClass("Sword", "ClPropWeaponObj");
        const int greedy = mB.addClass("Bow", "ClPropWeaponObj");
        // Gives "Bow" objects an "Init" that calls Grab, while "Sword" objects get no handler;
        // this difference alone decides whether a weapon slot ends up with extra memory.
        mB.addHandler(greedy, 0, "Init", ScriptCode().native("Grab", 0).ret(1, 0));
        // Twelve objects are more than the small heap of the full-heap test can serve, so that
        // test meets the refusal before it runs out of objects.
        for (int i = 0; i < 12; ++i)
        {
            mPlain.push_back(mB.addObject(plain, "sword" + std::to_string(i), "", 0, true, true));
        }
        mGreedy = mB.addObject(greedy, "bow", "", 0, true, true);
        mPlaced = mB.addObject(plain, "placed");
        mSpawned.addTo(mB);
        loadWithNote(mB);
        // The image only names the native; this binds the name to code. The 1000 bytes are what
        // the bow's slot must later account for.
        ClScript::regNativeFunc("Grab", []() { ClMemory::allocate(1000, 16); });
        // The level's placed objects are bound at load, before any weapon.
        mpPlaced = QzMakeScriptObject();
        ClScript::initializeObject(header(mPlaced), mpPlaced);
    }
    void TearDown() override
    {
        // Weapons go first, while the characters and script objects they refer to still exist.
        ClWeaponManager::reset();
        ClCharacterManager::reset();
        ScriptTest::TearDown();
    }

    SpawnedCharacter mSpawned;

    // Walks the manager's list and gives null for a weapon without a slot; the tests read through
    // the result directly, so they pass weapons that are still alive.
    const ClWeaponSlot* slotOf(const ClWeaponObj* weapon) const
    {
        for (const ClWeaponSlot* s = ClWeaponManager::getData().mpRootSlot; s; s = s->mpNext)
        {
            if (s->mpWeapon == weapon)
            {
                return s;
            }
        }
        return nullptr;
    }

    ScriptImageBuilder mB;
    std::vector<int> mPlain;
    int mGreedy = 0;
    int mPlaced = 0;
    ClScriptObj* mpPlaced = nullptr;
};

TEST_F(ClWeaponManagerTest, WeaponsKeepOnlyTheScriptMemoryTheyUse)
{
    ASSERT_TRUE(ClWeaponManager::initialize(ClWeaponManager::scDefaultHeapBytes));
    const ClWeaponManagerData& data = ClWeaponManager::getData();
    // The baseline is taken after initialize, as the empty heap may already count some bytes as
    // used; the final check expects exactly this number again.
    const int usedEmpty = data.mMemoryStats.mBytesUsed;

    ClPropWeaponObj* sword = ClWeaponManager::createWeapon<ClPropWeaponObj>(header(mPlain[0]));
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(ClScript::getNativeObject(header(mPlain[0])), sword);
    EXPECT_EQ(slotOf(sword)->mpExtra, nullptr);
    EXPECT_EQ(slotOf(sword)->mExtraSize, 0);

    ClPropWeaponObj* bow = ClWeaponManager::createWeapon<ClPropWeaponObj>(header(mGreedy));
    ASSERT_NE(bow, nullptr);
    // The weapon created last heads the list, ahead of the sword.
    EXPECT_EQ(data.mpRootSlot->mpWeapon, bow);
    const ClWeaponSlot* bowSlot = slotOf(bow);
    EXPECT_NE(bowSlot->mpExtra, nullptr);
    // At least the 1000 bytes grabbed, more if alignment or bookkeeping adds to them, but below
    // the full reserve because the unused rest was returned.
    EXPECT_GE(bowSlot->mExtraSize, 1000);
    EXPECT_LT(bowSlot->mExtraSize, ClWeaponManager::scScriptMemoryReserve);
    EXPECT_EQ(data.mNumWeapons, 2);
    // Shrunk: far less than a full reserve stays in use.
    EXPECT_LT(data.mMemoryStats.mBytesUsed - usedEmpty, ClWeaponManager::scScriptMemoryReserve);

    ClWeaponManager::releaseWeapon(bow);
    ClWeaponManager::releaseWeapon(sword);
    EXPECT_EQ(data.mNumWeapons, 0);
    EXPECT_EQ(data.mpRootSlot, nullptr);
    EXPECT_EQ(data.mMemoryStats.mBytesUsed, usedEmpty);
}

TEST_F(ClWeaponManagerTest, FullHeapsAndForeignReleasesOnlyLog)
{
    // Room for a few weapons: creation goes on until the heap refuses.
    ASSERT_TRUE(ClWeaponManager::initialize(ClWeaponManager::scScriptMemoryReserve + 4096));
    std::vector<ClPropWeaponObj*> made;
    for (int ref : mPlain)
    {
        ClPropWeaponObj* weapon = ClWeaponManager::createWeapon<ClPropWeaponObj>(header(ref));
        if (!weapon)
        {
            break;
        }
        made.push_back(weapon);
    }
    ASSERT_FALSE(made.empty());
    ASSERT_LT(made.size(), mPlain.size());
    EXPECT_EQ(logCount("The Weapon manager is out of Memory!"), 1);
    EXPECT_EQ(ClWeaponManager::getData().mNumWeapons, static_cast<int>(made.size()));
    ClPropWeaponObj* first = made.front();

    ClWeaponManager::releaseWeapon(first);
    // The second release has to be refused by the pointer alone, since the object is gone; the
    // message says "released" where the stranger's below shows a name.
    ClWeaponManager::releaseWeapon(first);
    EXPECT_EQ(logCount("not created by the Weapon manager! (released)"), 1);
    ClWeaponManager::releaseWeapon(nullptr);
    EXPECT_EQ(logCount("Tried to release a Weapon that was NULL"), 1);
    ClPropWeaponObj stranger;
    stranger.mpObjName = const_cast<char*>("stranger");
    ClWeaponManager::releaseWeapon(&stranger);
    EXPECT_EQ(logCount("not created by the Weapon manager! (stranger)"), 1);
    // One of the four releases counted: the repeated, the null and the foreign one leave the
    // number alone.
    EXPECT_EQ(ClWeaponManager::getData().mNumWeapons, static_cast<int>(made.size()) - 1);
    // The room given back serves again.
    EXPECT_NE(ClWeaponManager::createWeapon<ClPropWeaponObj>(header(mPlain.back())), nullptr);
}

TEST_F(ClWeaponManagerTest, AReleasedWeaponLeavesNoWielderSlotNamingIt)
{
    ASSERT_TRUE(ClWeaponManager::initialize(ClWeaponManager::scDefaultHeapBytes));
    ClPropWeaponObj* sword = ClWeaponManager::createWeapon<ClPropWeaponObj>(header(mPlain[0]));
    ClPropWeaponObj* spare = ClWeaponManager::createWeapon<ClPropWeaponObj>(header(mPlain[1]));
    ClCharacterObj wielder;
    // The sword sits in two slots, so the release must look through them all and not stop at the
    // first match; the spare in slot 3 must stay.
    wielder.mpWeapon[0] = sword;
    wielder.mpWeapon[2] = sword;
    wielder.mpWeapon[3] = spare;
    sword->setWielder(&wielder);
    wielder.mHasMeleeWeapon = true;
    // A player that only keeps it in its inventory forgets it too.
    ClPlayerObj keeper;
    // The keeper is not the sword's wielder, so the release can reach it only through the
    // repository.
    ClObjRepository::addObject(&keeper);
    keeper.maWeaponInventory[1] = {0, 0, sword};
    keeper.maWeaponInventory[2] = {1, 0, spare};
    ClWeaponManager::releaseWeapon(sword);
    EXPECT_EQ(wielder.mpWeapon[0], nullptr);
    EXPECT_EQ(wielder.mpWeapon[2], nullptr);
    EXPECT_EQ(wielder.mpWeapon[3], spare);
    EXPECT_FALSE(wielder.mHasMeleeWeapon);
    EXPECT_EQ(keeper.maWeaponInventory[1].mpWeaponObj, nullptr);
    EXPECT_EQ(keeper.maWeaponInventory[2].mpWeaponObj, spare);
    // The keeper is a local object; it has to leave the repository before its scope ends.
    ClObjRepository::removeObject(&keeper);

    // A run-time wielder already freed is not touched.
    ClCharacterObj* spawned = mSpawned.spawn();
    ASSERT_NE(spawned, nullptr);
    spare->setWielder(spawned);
    EXPECT_EQ(spare->getWielder(), spawned);
    SpawnedCharacter::free(spawned);
    EXPECT_EQ(spare->getWielder(), nullptr);
    // Planting the pointer after the free makes a write visible: if the release still followed the
    // old wielder, this slot would become null.
    spawned->mpWeapon[1] = spare; // its block stays until the manager's tick
    ClWeaponManager::releaseWeapon(spare);
    EXPECT_EQ(spawned->mpWeapon[1], spare);
}

TEST(ClWeaponObj, ATrailIdOutsideTheThreeSetsKeepsTheOldOne)
{
    ClDevConsole::reset();
    ClWeaponObj weapon;
    EXPECT_EQ(weapon.getWeaponTrailID(), 0);
    // The id goes 0, 2, stays 2 for 3 and -1, becomes 1, and stays 1 for 100: three refusals, each
    // logged.
    for (int id : {2, 3, -1, 1, 100})
    {
        weapon.setWeaponTrailID(id);
    }
    EXPECT_EQ(weapon.getWeaponTrailID(), 1);
    EXPECT_EQ(logCount("is not 0 to 2"), 3);
}

TEST_F(ClWeaponManagerTest, AHeapThatCannotBeHadIsRefused)
{
    // This is 15 below the largest signed 32-bit number, so it is still a positive size and is
    // refused because no such block can be had. Creation afterwards finds no heap and reports it
    // as out of memory.
    EXPECT_FALSE(ClWeaponManager::initialize(0x7FFFFFF0));
    EXPECT_EQ(logCount("no weapon heap of"), 1);
    EXPECT_EQ(ClWeaponManager::createWeapon<ClPropWeaponObj>(header(mPlain[0])), nullptr);
    EXPECT_EQ(logCount("The Weapon manager is out of Memory!"), 1);
    EXPECT_FALSE(ClWeaponManager::initialize(0));
}
} // namespace
