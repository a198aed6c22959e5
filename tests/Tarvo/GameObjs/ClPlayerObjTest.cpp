/*
 * Exercises the player character against tables, control maps and a persistent store that the
 * fixture writes to a test disc and loads through the engine's own readers. Tests make characters
 * by row name, act on them, then compare three places: the live stats and weapon slots, the stored
 * keys, and the inputs raised for the state machine. Players, active characters, cheats, the store
 * and the databases are static, so the fixture resets them around each test. Player 1 is the seat
 * that changes hands: several effects, such as cheats, rumble and pickup notices, depend on who
 * holds it.
 */
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

#include <gtest/gtest.h>
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/OS/OSTime.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponManager.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/StateMachine/ClAiInputs.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"
#include "support/StoreWriter.h"

namespace
{
using C = ClAiConstants;

// Tavik's map sets INP_JUMP from the state's JUMP; Orrin's stops before its
// closing braces; Brenna has none.
const char* const scTavikMap = "Remote [ \"Wii Remote\" ] = { Name = \"Remote\" Signals [ \"Main\" ] = { "
                               "INP_JUMP = \"B:JUMP\" } }";
const char* const scOrrinMap = "Remote [ \"Wii Remote\" ] = { Name = \"Remote\" Signals [ \"Main\" ] = { "
                               "INP_JUMP = \"B:JUMP\" ";

class ClPlayerObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // The file layer has to run before the tables, databases and store below are read back
        // from the disc.
        ASSERT_TRUE(mDisc.startFileLayer());
        WadWriter wad;
        AssetMapWriter map;
        wad.add("TavikControls", "ControlMap", scTavikMap);
        wad.add("OrrinControls", "ControlMap", scOrrinMap);
        // The controlMap attribute ties an actor to its map asset. Brenna gets no collection,
        // which leads her to the path for a missing map.
        map.addCollection("Tavik", "Actor", {{"controlMap", "TavikControls"}});
        map.addCollection("Orrin", "Actor", {{"controlMap", "OrrinControls"}});
        mTables.load(mConstants, mDisc, wad, map);

        DbWriter enemies;
        for (const char* name : {"Tavik", "Orrin", "Brenna", "NettleWisp"})
        {
            EnemyRow row;
            row.mName = name;
            row.mFaction = 0;
            // This 30 is the record's maximum. It differs from the store's default of 40, so a
            // test can tell which of the two a character took.
            row.mMaxHitPoints = 30;
            row.addTo(enemies);
        }
        EnemyRow goblin;
        goblin.addTo(enemies);
        ASSERT_TRUE(loadDbImage("EnemyDB", enemies.write()));

        WeaponRow sword;
        sword.mName = "Sword";
        // The axe copies the sword, so it is a melee weapon too and differs in name and in a
        // multiplier of 2.0 against the sword's 1.0.
        WeaponRow axe = sword;
        axe.mName = "Axe";
        axe.mDamageMultiplier = 2.0f;
        WeaponRow sling;
        sling.mName = "Sling";
        sling.mIsMeleeWeapon = false;
        sling.mIsRangedWeapon = true;
        WeaponRow net;
        net.mName = "Net";
        net.mIsMeleeWeapon = false;
        net.mIsNetWeapon = true;
        // With this flag one give reaches other players that hold a net, while the input on the
        // next line is for the giver alone.
        net.mGiveAllPlayers = true;
        net.mInputWhenGiven = inp("INP_JUMP");
        WeaponRow stick;
        stick.mName = "Stick";
        // With the melee flag off and no other set, the stick has no kind: saves skip it, and it
        // is active whatever the behavior asks for.
        stick.mIsMeleeWeapon = false;
        ASSERT_TRUE(loadDbImage("WeaponDB", writeWeaponRows({sword, axe, sling, net, stick})));
        // The tooth has no weapon row. It counts in two keys for whoever takes it and in a third
        // when the taker is Orrin.
        ItemRow tooth;
        tooth.mName = "Tooth";
        tooth.mCountStoreName = "/Items/Teeth";
        tooth.mCollectedStoreName = "/Items/ToothFound";
        tooth.mCharOfInterest = "Orrin";
        tooth.mCharOfInterestCollectedStoreName = "/Items/OrrinTooth";
        std::vector<ItemRow> items;
        // These items share their names with the weapon rows, which lets giveItem find the weapon
        // that belongs to an item.
        for (const char* name : {"Sword", "Axe", "Sling", "Net", "Stick"})
        {
            ItemRow item;
            item.mName = name;
            items.push_back(item);
        }
        items.push_back(tooth);
        ASSERT_TRUE(loadDbImage("ItemDB", writeItemRows(items)));
        ASSERT_TRUE(loadDbImage("LevelDB", writeLevelRows({{"story", false}, {"arena", true}})));

        StoreWriter store;
        // The keys start at 0, which a load treats as never written; 40 is the maximum it then
        // falls back to.
        store.addSharedPlayerKeys(0, 40).addWord("/Items/Teeth", 0).addWord("/Items/ToothFound", 0);
        store.addWord("/Items/OrrinTooth", 0).addWord("/Game/Characters/Tavik/Unused", 0);
        // NettleWisp gets no player keys, so that character covers reads and writes of keys the
        // store does not define.
        for (const char* name : {"Tavik", "Orrin", "Brenna"})
        {
            store.addPlayerKeys(name, 0);
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::hostReset();
        // Reads the definition from store.bin, so it has to follow the line that puts the file on
        // the disc.
        ClPersistentStore::initializeAll();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(4);
        QzPlayerObjectManagement::reset();
        ClCharacterManager::reset();
        QzCheats::clearAll();
        ClObjRepository::reset();
        ClDevConsole::reset();
    }
    void TearDown() override
    {
        // The players are wound down first, while the managers, the store and the tables they were
        // set up with still exist.
        for (ClPlayerObj* p : mPlayers)
        {
            p->mActive = false; // no save into the store being dropped
            p->removeAllAttributesAndServices();
            p->releaseActor();
        }
        QzCheats::clearAll();
        ClObjRepository::reset();
        ClCharacterManager::reset();
        QzPlayerObjectManagement::reset();
        QzPlayerManagement::hostReset();
        ClPersistentStore::hostReset();
        for (const char* table : {"EnemyDB", "WeaponDB", "ItemDB", "LevelDB"})
        {
            ClDB::unload(QzMakeSymbol(table));
        }
        mTables.unload();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
    }

    int inp(const char* name) const { return mConstants.id(C::eInputs, name); }
    static const ClItemRecord* item(const char* name) { return ClItemDB::instance().getItemRecord(name); }
    static int sym(const char* name) { return static_cast<int>(QzMakeSymbol(name)); }
    // Counts log entries with exactly this name. The log must have been enabled and cleared by the
    // test beforehand.
    static int calls(const char* name)
    {
        int n = 0;
        for (uint32_t i = 0; i < QzCallLog::getCount(); ++i)
        {
            n += QzCallLog::get(i) == std::string(name);
        }
        return n;
    }

    static int get(const char* key)
    {
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
        // A missing key gives a value no test expects, so it cannot pass for a stored 0.
        return index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : -12345;
    }
    static void set(const char* key, int value)
    {
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
        // A failed assertion leaves only this helper: the write through a bad index is skipped,
        // but the calling test goes on.
        ASSERT_GE(index, 0) << key;
        *ClPersistentStore::sCurrentStore.getIntData(index) = value;
    }
    static void setLevel(const char* name)
    {
        // Copies at most one character less than the field holds, so the last byte is never
        // written and a long name cannot overwrite the terminator there.
        std::strncpy(ClPersistentStore::sCurrentStore.maLevelName, name, ClPersistentStore::scLevelNameLength - 1);
    }

    // A player character set up by its row, on the manager's active list.
    template <typename T = ClPlayerObj> T* make(const char* name)
    {
        // The character is named and registered before it is initialised by its row. The list of
        // players serves tear-down, and making the same name twice gives two separate objects.
        auto* p = QzMakeScriptObject<T>();
        p->setNameWithAlloc(name);
        ClObjRepository::addObject(p);
        p->initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol(name), name);
        // Set-up may already have listed the character; adding it again would enter it twice.
        if (!p->mbIsInActiveCharacterList)
        {
            ClCharacterManager::addToActiveList(p);
        }
        mPlayers.push_back(p);
        return p;
    }

    // A weapon of the row, made by the weapon manager.
    ClWeaponObj* weapon(const char* row)
    {
        // A row name that does not exist still yields a weapon, one without a record, which some
        // tests rely on.
        auto* w = QzMakeScriptObject<ClInvisibleWeaponObj>();
        w->setWeaponDBName(row);
        return w;
    }

    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    TestDisc mDisc{testing::TempDir()};
    std::vector<ClPlayerObj*> mPlayers;
};

TEST_F(ClPlayerObjTest, TheStoredCharacterTakesPlayerOneOutsideArenasAndItsMapDrivesItsInputs)
{
    struct Case
    {
        const char* mpName;
        int mStored;
        const char* mpLevel;
        bool mTakes;
    } const cases[] = {
        {"matching id", 1, "story", true},
        {"another id", 2, "story", false},
        {"arena", 1, "arena", false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // Frees player 1, which the character from the previous case may still hold; otherwise the
        // outcome would depend on the order of the cases.
        QzPlayerManagement::findPlayer(1)->setCharacter(nullptr);
        QzPlayerObjectManagement::reset();
        set("/Player/Character", k.mStored);
        // The level is chosen before make(), because set-up itself decides whether the character
        // takes the player.
        setLevel(k.mpLevel);
        ClPlayerObj* tavik = make("Tavik");
        EXPECT_EQ(tavik->isHumanControlled(), k.mTakes);
        EXPECT_EQ(QzPlayerObjectManagement::getPlayerObject(1) == tavik, k.mTakes);
        EXPECT_EQ(tavik->isActive(), k.mTakes);
        // The map is loaded even when the character does not take the player.
        ASSERT_NE(tavik->mpControlTranslator, nullptr);
    }

    // Controller 1's state reaches the AI inputs through the map.
    ClPlayerObj* tavik = mPlayers.front();
    ClControlState state(0);
    state.updateValue(QzMakeSymbol("JUMP"), true);
    tavik->getEngineCharacter()->updateInputs(state);
    // The check comes after the clear, so a mapped input has to be present once the character's
    // inputs have been cleared.
    tavik->clearInputs();
    EXPECT_TRUE(tavik->isInputSet(inp("INP_JUMP")));
    EXPECT_EQ(tavik->getSightMode(), 0);
}

TEST_F(ClPlayerObjTest, AMapRunningPastItsAssetIsRefusedAndAMissingOneIsNamed)
{
    ClPlayerObj* orrin = make("Orrin");
    // The jump entry itself is complete in Orrin's map, yet the map is dropped as a whole and no
    // half-built translator remains.
    EXPECT_EQ(orrin->mpControlTranslator, nullptr);
    EXPECT_EQ(logCount("the control map of Orrin runs past its"), 1);
    ClPlayerObj* brenna = make("Brenna");
    EXPECT_EQ(brenna->mpControlTranslator, nullptr);
    EXPECT_EQ(logCount("Brenna is still using hard coded input."), 1);
}

TEST_F(ClPlayerObjTest, ASwitchSavesTheOneLeftAndStoresTheNewCharacter)
{
    ClPlayerObj* tavik = make("Tavik");
    ClPlayerObj* orrin = make("Orrin");
    tavik->setPlayerType(1);
    EXPECT_TRUE(tavik->isHumanControlled());
    EXPECT_EQ(get("/Player/Character"), 1);
    // Written to the live stats alone; the stored key changes only when the switch below saves the
    // character.
    tavik->mCharacterStats.mHP = 17;

    orrin->setPlayerType(1);
    EXPECT_TRUE(orrin->isHumanControlled());
    EXPECT_FALSE(tavik->isHumanControlled());
    // The key holds the number of the character now played: 1 for Tavik, 2 for Orrin.
    EXPECT_EQ(get("/Player/Character"), 2);
    EXPECT_EQ(get("/Player/Tavik/Health"), 17); // saved on leaving
    EXPECT_EQ(QzPlayerObjectManagement::getPlayerObject(1), orrin);
    EXPECT_TRUE(orrin->isActive());

    // While the one played is in a linked move nothing changes hands.
    orrin->mpLinkedMovePartner = tavik;
    tavik->setPlayerType(1);
    // The request is dropped entirely: neither control nor the stored character moves.
    EXPECT_TRUE(orrin->isHumanControlled());
    EXPECT_EQ(get("/Player/Character"), 2);
    // Unlinks the two before tear-down releases them one after the other.
    orrin->mpLinkedMovePartner = nullptr;
}

TEST_F(ClPlayerObjTest, TheKeyTableKeepsHealthAndWeaponsAcrossSaveAndLoad)
{
    ClPlayerObj* tavik = make("Tavik");
    // Never written: the definition's maximum, full health.
    tavik->loadState();
    EXPECT_EQ(tavik->mCharacterStats.mMaxHP, 40);
    EXPECT_EQ(tavik->mCharacterStats.mHP, 40);

    ClWeaponObj* sword = weapon("Sword");
    ClWeaponObj* axe = weapon("Axe");
    ClWeaponObj* sling = weapon("Sling");
    ClWeaponObj* stick = weapon("Stick");
    ClWeaponObj* bare = weapon("NoSuchWeapon");
    // The save goes through the slots in order, so with two melee weapons the axe in slot 1
    // overwrites the sword from slot 0 under the one melee key.
    tavik->setWeapon(0, sword, 0);
    tavik->setWeapon(1, axe, 0); // the later melee slot wins
    tavik->setWeapon(2, sling, 0);
    tavik->setWeapon(3, stick, 0); // no kind: not saved
    tavik->setWeapon(4, bare, 0);  // no record: not saved
    tavik->mCharacterStats.mMaxHP = 50;
    tavik->mCharacterStats.mHP = 33;
    tavik->saveState();
    // A weapon is stored as the symbol of its row name. The net key stays 0 because no slot holds
    // a net.
    EXPECT_EQ(get("/Game/Characters/Tavik/MeleeWeapon"), int(QzMakeSymbol("Axe")));
    EXPECT_EQ(get("/Game/Characters/Tavik/RangedWeapon"), int(QzMakeSymbol("Sling")));
    EXPECT_EQ(get("/Game/Characters/Tavik/ButterflyNet"), 0);
    EXPECT_EQ(get("/Player/Tavik/Health"), 33);
    EXPECT_EQ(get("/Player/MaxHealth"), 50);

    // The shared maximum reaches the next player; its own health is its own.
    ClPlayerObj* orrin = make("Orrin");
    set("/Player/Orrin/Health", 12);
    orrin->loadState();
    // The 50 was written by Tavik's save, so the maximum is neither the default 40 nor the
    // record's 30.
    EXPECT_EQ(orrin->mCharacterStats.mMaxHP, 50);
    EXPECT_EQ(orrin->mCharacterStats.mHP, 12);

    // After the cheat the save stores at most the maximum; the next load clears it.
    tavik->mbUsedCombatCheat = true;
    // With 200 live and a maximum of 50, the save writes 50 but leaves the live 200 alone. The
    // load then reads 50 back, which ends the effect of the cheat.
    tavik->mCharacterStats.mHP = 200;
    tavik->saveState();
    EXPECT_EQ(get("/Player/Tavik/Health"), 50);
    EXPECT_EQ(tavik->mCharacterStats.mHP, 200);
    tavik->loadState();
    EXPECT_FALSE(tavik->mbUsedCombatCheat);
    EXPECT_EQ(tavik->mCharacterStats.mHP, 50);

    // A key the definition lacks reads 0 and is not written.
    ClPlayerObj* wisp = make("NettleWisp");
    // The save must get past the missing key without creating it, so the lookup still gives -1
    // afterwards.
    wisp->mCharacterStats.mHP = 9;
    wisp->saveState();
    EXPECT_EQ(ClPersistentStore::getIndex(QzMakeSymbol("/Player/NettleWisp/Health")), -1);
}

TEST_F(ClPlayerObjTest, ArenasStartEveryPlayerAt125AndSaveNothing)
{
    for (int session : {0, 1})
    {
        SCOPED_TRACE(session);
        // Set before make(), since set-up asks whether the level is an arena as well.
        setLevel("arena");
        set("/Level/MGArenas/SessionType", session);
        set("/Player/Tavik/Health", 7);
        ClPlayerObj* tavik = make("Tavik");
        tavik->loadState();
        // The stored 7 is ignored on load and still there after the save, so an arena visit leaves
        // the normal health as it was.
        EXPECT_EQ(tavik->mCharacterStats.mHP, 125);
        EXPECT_EQ(tavik->mCharacterStats.mMaxHP, 125);
        // The minigame input is started for either session type; the sprites-only one joins it for
        // type 1 alone.
        EXPECT_TRUE(tavik->isPersistentInputStarted(ClCharacterObj::eSourcePermanent, inp("INP_MINIGAME")));
        EXPECT_EQ(tavik->isPersistentInputStarted(ClCharacterObj::eSourcePermanent, inp("INP_MINIGAME_SPRITES_ONLY")),
                  session == 1);
        tavik->saveState();
        EXPECT_EQ(get("/Player/Tavik/Health"), 7);
    }
}

TEST_F(ClPlayerObjTest, HealthOverridesKeepTheStoreInStep)
{
    ClPlayerObj* tavik = make("Tavik");
    tavik->setPlayerType(1); // played, so no ally's damage scaling; 40 of 40
    tavik->mCharacterStats.mHP = 21;
    // One point takes the live health from 21 to 20, and the store must follow within the same
    // call, without a separate save.
    tavik->applyDamage(nullptr, nullptr, 1, 0, 0);
    const int damaged = tavik->mCharacterStats.mHP;
    EXPECT_EQ(damaged, 20);
    EXPECT_EQ(get("/Player/Tavik/Health"), 20);

    EXPECT_TRUE(tavik->giveHealth(nullptr, 1));
    EXPECT_EQ(get("/Player/Tavik/Health"), damaged + 1);
    // Raises the maximum and the current health by the same 10: 40 becomes 50, and 21 becomes 31,
    // which is damaged + 11.
    EXPECT_TRUE(tavik->extendHealth(nullptr, 10));
    EXPECT_EQ(tavik->mCharacterStats.mMaxHP, 50);
    EXPECT_EQ(get("/Player/MaxHealth"), 50);
    EXPECT_EQ(get("/Player/Tavik/Health"), damaged + 11);

    // Under the cheat a heal gives 200 and stores nothing.
    tavik->mbUsedCombatCheat = true;
    EXPECT_TRUE(tavik->giveHealth(nullptr, 1));
    EXPECT_EQ(tavik->mCharacterStats.mHP, 200);
    // The key keeps the 31 from before, so health gained through the cheat never reaches the
    // store.
    EXPECT_EQ(get("/Player/Tavik/Health"), damaged + 11);
    tavik->mbUsedCombatCheat = false;

    // A dead player: the shared key at its maximum, its own at the last blow.
    tavik->mCharacterStats.mHP = 3;
    set("/Player/Tavik/Health", 3);
    // The shared key gets the maximum of 50 while the character's own key keeps the 3 it held.
    // Once dead, a heal is refused and returns false.
    tavik->die();
    EXPECT_EQ(get("/Player/Health"), 50);
    EXPECT_EQ(get("/Player/Tavik/Health"), 3);
    EXPECT_FALSE(tavik->giveHealth(nullptr, 5));
}

TEST_F(ClPlayerObjTest, RestoringHealthWithoutAStoredMaximumTakesTheRecords)
{
    ClPlayerObj* tavik = make("Tavik");
    // A stored 45 is taken as the maximum. A stored 0 counts as none, so the record's 30 is used.
    // Health is filled to that maximum and stored in both cases.
    for (const auto& [stored, expected] : {std::pair{45, 45}, std::pair{0, 30}})
    {
        set("/Player/MaxHealth", stored);
        tavik->sauRestoreHealth();
        EXPECT_EQ(tavik->mCharacterStats.mMaxHP, expected);
        EXPECT_EQ(tavik->mCharacterStats.mHP, expected);
        EXPECT_EQ(get("/Player/Tavik/Health"), expected);
    }
}

TEST_F(ClPlayerObjTest, AnItemCountsSpeaksAndNotifiesWithoutTouchingTheWeapons)
{
    ClPlayerObj* tavik = make("Tavik");
    ClPlayerObj* orrin = make("Orrin");
    tavik->setPlayerType(1);
    QzCallLog::enable(true);
    QzCallLog::clear();
    orrin->giveItem(item("Tooth"), true, true); // not played: no notice
    orrin->giveItem(item("Tooth"), true, false);
    tavik->giveItem(item("Tooth"), true, true);
    tavik->giveItem(item("Tooth"), false, true); // not counted, still noticed
    // A null item is ignored: it adds nothing to the counts or the notices checked below.
    tavik->giveItem(nullptr, true, true);
    // Two from Orrin and one from Tavik make 3. Tavik's second give passes false for the store
    // update, so it is not counted.
    EXPECT_EQ(get("/Items/Teeth"), 3);
    EXPECT_EQ(get("/Items/ToothFound"), 3);
    EXPECT_EQ(get("/Items/OrrinTooth"), 2); // only the character of interest counts there
    // Both come from Tavik, who is played. Orrin's give with the message flag set stays silent
    // because no player holds him.
    EXPECT_EQ(calls("QzGameHudControl::notifyPickupItem"), 2);
    QzCallLog::enable(false);
    for (const ClWeaponObj* w : tavik->mpWeapon)
    {
        EXPECT_EQ(w, nullptr);
    }
}

TEST_F(ClPlayerObjTest, AGivenWeaponLeavesTheInventoryForItsSlotAndDisplacesTheOccupant)
{
    ClPlayerObj* tavik = make("Tavik");
    ClWeaponObj* sword = weapon("Sword");
    ClWeaponObj* axe = weapon("Axe");
    // The arguments are the slot the weapon is meant for, the weapon, and the bone it will hang
    // from once given.
    EXPECT_TRUE(tavik->addWeaponToInventory(0, sword, 3));
    EXPECT_TRUE(tavik->addWeaponToInventory(0, axe, 4));
    EXPECT_FALSE(tavik->addWeaponToInventory(0, tavik, 0)); // no weapon
    EXPECT_FALSE(tavik->addWeaponToInventory(6, axe, 0));   // no such slot
    // Two weapons are in already, so four more fill the inventory to six and the next one is
    // refused, although its slot is valid.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(tavik->addWeaponToInventory(5, weapon("Stick"), 0));
    }
    EXPECT_FALSE(tavik->addWeaponToInventory(1, weapon("Sword"), 0)); // a seventh
    // Being in the inventory is not the same as being wielded: the slot stays empty until the
    // matching item is given.
    EXPECT_EQ(tavik->mpWeapon[0], nullptr);

    tavik->giveItem(item("Sword"), true, false);
    EXPECT_EQ(tavik->mpWeapon[0], sword);
    EXPECT_EQ(sword->getBoneId(), 3);
    EXPECT_TRUE(tavik->mHasMeleeWeapon);
    EXPECT_EQ(get("/Game/Characters/Tavik/MeleeWeapon"), sym("Sword"));

    // Activated by hand, so that being displaced by the axe has a visible effect on it.
    sword->activate();
    tavik->giveItem(item("Axe"), true, false);
    EXPECT_EQ(tavik->mpWeapon[0], axe);
    EXPECT_FALSE(sword->isActive());
    EXPECT_EQ(get("/Game/Characters/Tavik/MeleeWeapon"), sym("Axe"));

    // A load gives the stored weapon again.
    tavik->mpWeapon[0] = nullptr;
    tavik->loadState();
    // The key holds just a name, and the same axe object comes back, so the load finds the
    // existing weapon by its row instead of making another.
    EXPECT_EQ(tavik->mpWeapon[0], axe);
}

TEST_F(ClPlayerObjTest, AGiveAllWeaponArmsEveryPlayableHolderAndWritesTheChildrensNetKeys)
{
    ClPlayerObj* wisp = make("NettleWisp"); // the giver need not be a child
    ClPlayerObj* orrin = make("Orrin");
    ClPlayerObj* brenna = make("Brenna");
    ClWeaponObj* wispNet = weapon("Net");
    ClWeaponObj* orrinNet = weapon("Net");
    ASSERT_TRUE(wisp->addWeaponToInventory(2, wispNet, 0));
    ASSERT_TRUE(orrin->addWeaponToInventory(2, orrinNet, 0));
    // Only the wisp is given the item. Orrin is armed from his own inventory, and Brenna, who
    // holds no net, stays empty-handed.
    wisp->giveItem(item("Net"), true, false);
    EXPECT_EQ(wisp->mpWeapon[2], wispNet);
    EXPECT_EQ(orrin->mpWeapon[2], orrinNet);
    EXPECT_EQ(brenna->mpWeapon[2], nullptr);
    EXPECT_TRUE(orrin->mHasButterFlyNet);
    // The keys are written whether or not the character got a net: Brenna has none, and Tavik was
    // not even created in this test.
    for (const char* key : {"/Game/Characters/Tavik/ButterflyNet", "/Game/Characters/Orrin/ButterflyNet",
                            "/Game/Characters/Brenna/ButterflyNet"})
    {
        EXPECT_EQ(get(key), sym("Net")) << key;
    }
    // The input when given is the giver's only (the others take it without counting).
    const int jump = inp("INP_JUMP");
    EXPECT_TRUE(wisp->isPersistentInputStarted(ClCharacterObj::eSourceTimed, jump));
    EXPECT_FALSE(orrin->isPersistentInputStarted(ClCharacterObj::eSourceTimed, jump));
}

TEST_F(ClPlayerObjTest, TheBehaviorStackChoosesWhichWieldedWeaponsAreActive)
{
    ClPlayerObj* tavik = make("Tavik");
    ClPlayerObj* orrin = make("Orrin");
    tavik->setPlayerType(1);
    const char* const kinds[] = {"Sword", "Sling", "Net", "Stick"};
    ClObjectiveObj alarm;
    alarm.mType = 13;
    struct Case
    {
        const char* mpName;
        bool mHuman;
        std::vector<const char*> mStack;
        ClObjectiveObj* mpObjective;
        bool mActive[4]; // melee, ranged, net, other
    } const cases[] = {
        {"no weapon behavior", true, {"BEHAVIOR_COMBAT"}, nullptr, {false, false, false, true}},
        {"primary", true, {"BEHAVIOR_PRIMARY_WEAPON"}, nullptr, {true, false, false, true}},
        {"the last wins", true, {"BEHAVIOR_PRIMARY_WEAPON", "BEHAVIOR_AIMED_WEAPON"}, nullptr, {false, true, false, true}},
        {"net", true, {"BEHAVIOR_NET"}, nullptr, {false, false, true, true}},
        {"AI in combat", false, {"BEHAVIOR_COMBAT"}, nullptr, {true, false, false, true}},
        {"AI raising the alarm", false, {"BEHAVIOR_OBJECTIVE"}, &alarm, {true, false, false, true}},
        {"AI objective ends the scan", false, {"BEHAVIOR_OBJECTIVE", "BEHAVIOR_COMBAT"}, nullptr,
         {false, false, false, true}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // Orrin is held by no player, so he stands in for the computer-controlled cases.
        ClPlayerObj* p = k.mHuman ? tavik : orrin;
        ClWeaponObj* weapons[4];
        for (int i = 0; i < 4; ++i)
        {
            // Weapon i goes into slot i, so an index means the same kind in the weapons, the names
            // and the expected flags.
            weapons[i] = weapon(kinds[i]);
            p->setWeapon(i, weapons[i], 0);
        }
        // The behavior stack stores pointers to these locals, so it must be emptied before the
        // iteration ends.
        ClStateData states[4]{};
        ClBehaviorStackMachine& stack = p->mpAI->mBehaviorStackMachine;
        // The size is set by hand and the entries filled from the bottom up. In the case with
        // primary below aimed, the later entry decides and the ranged weapon is active instead of
        // the melee one.
        stack.mCurStackSize = int(k.mStack.size());
        for (size_t i = 0; i < k.mStack.size(); ++i)
        {
            states[i].mType = mConstants.id(C::eBehaviorTypes, k.mStack[i]);
            stack.mapStateStack[i] = &states[i];
        }
        p->mpAI->mpObjective = k.mpObjective;
        // Clears what an earlier case raised, so the inputs checked below come from this update.
        p->clearInputs();
        p->updateActiveWeapon();
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(weapons[i]->isActive(), k.mActive[i]) << kinds[i];
            weapons[i]->deactivate();
        }
        // These say what the character holds, not what is active, so all three are expected even
        // when the matching weapon idles.
        for (const char* input : {"INP_HAS_PRIMARY_WEAPON", "INP_HAS_RANGED_WEAPON", "INP_HAS_BUTTERFLY_NET"})
        {
            EXPECT_TRUE(p->isInputSet(inp(input))) << input;
        }
        // Drops the pointers to this iteration's states, and next the one to the objective, which
        // is a local of the test.
        stack.mCurStackSize = 0;
        p->mpAI->mpObjective = nullptr;
    }
}

TEST_F(ClPlayerObjTest, CheatsActForTheirPlayerOnceAndTheLorebookFollowsItsSwitch)
{
    ClPlayerObj* tavik = make("Tavik");
    ClPlayerObj* wisp = make<ClNettlewispObj>("NettleWisp");
    tavik->setPlayerType(1);
    tavik->mCharacterStats.mHP = 5;
    // Cheats are kept per player index, not per character, so whoever holds player 1 at the tick
    // receives them.
    const unsigned char player = QzPlayerManagement::findPlayer(1)->getIndex();
    for (QzCheats::eValue v : {QzCheats::HEAL_PLAYER, QzCheats::ALL_COMBAT, QzCheats::SPRITE_LOADOUT_A,
                               QzCheats::LOREBOOK_UNLOCKED})
    {
        QzCheats::setEnabled(player, v, true);
    }
    QzCallLog::enable(true);
    QzCallLog::clear();
    wisp->tickCheats(); // no player holds it: nothing
    // A character without a player must not use up the cheat, or the one who holds the player
    // would miss it.
    EXPECT_TRUE(QzCheats::isEnabled(player, QzCheats::HEAL_PLAYER));
    tavik->tickCheats();
    // The second tick finds the one-shot cheats already cleared, which is why the sprite cheat is
    // logged once and not twice.
    tavik->tickCheats();
    EXPECT_EQ(tavik->mCharacterStats.mHP, ClPlayerObj::scCheatMaxHP); // healed, then above the maximum
    EXPECT_TRUE(tavik->mbUsedCombatCheat);
    EXPECT_TRUE(tavik->isPersistentInputStarted(ClCharacterObj::eSourcePermanent, inp("INP_COMBAT_CHEAT")));
    EXPECT_EQ(calls("ClSpriteInventory::cheat"), 1);
    for (QzCheats::eValue v : {QzCheats::HEAL_PLAYER, QzCheats::ALL_COMBAT, QzCheats::SPRITE_LOADOUT_A})
    {
        EXPECT_FALSE(QzCheats::isEnabled(player, v)) << v;
    }
    // The lorebook cheat is a lasting switch: the tick leaves it on and copies its state to the
    // store, and switching it off is copied the same way.
    EXPECT_TRUE(QzCheats::isEnabled(player, QzCheats::LOREBOOK_UNLOCKED));
    const int lorebook = ClPersistentStore::getIndex(QzMakeSymbol("/Cheats/LorebookUnlocked"));
    EXPECT_TRUE(*ClPersistentStore::sCurrentStore.getBoolData(lorebook));
    QzCheats::setEnabled(player, QzCheats::LOREBOOK_UNLOCKED, false);
    tavik->tickCheats();
    EXPECT_FALSE(*ClPersistentStore::sCurrentStore.getBoolData(lorebook));
    QzCallLog::enable(false);

    // The sprite character's combat cheat gives its own maximum.
    wisp->setPlayerType(1);
    wisp->mCharacterStats.mMaxHP = 30;
    QzCheats::setEnabled(player, QzCheats::ALL_COMBAT, true);
    wisp->tickCheats();
    // Health stops at the wisp's own maximum of 30 instead of the value above the maximum that
    // Tavik received.
    EXPECT_EQ(wisp->mCharacterStats.mHP, 30);
}

TEST_F(ClPlayerObjTest, AScriptWeaponReplacesOnlyAStrictlyStrongerOne)
{
    ClPlayerObj* tavik = make("Tavik");
    ClWeaponObj* sword = weapon("Sword"); // 1.0
    // The type is checked before the empty slot is filled, so an object that is no weapon cannot
    // get in.
    EXPECT_FALSE(tavik->offerWeapon(0, tavik, 0)); // no weapon, even for an empty slot
    EXPECT_EQ(tavik->mpWeapon[0], nullptr);
    EXPECT_TRUE(tavik->offerWeapon(0, sword, 0));
    // The multipliers are 1.0 and 1.0. The new one has to be greater, so the sword already held
    // stays; the axe with 2.0 replaces it further down.
    EXPECT_FALSE(tavik->offerWeapon(0, weapon("Sword"), 0)); // equal
    EXPECT_FALSE(tavik->offerWeapon(0, weapon("NoSuchWeapon"), 0)); // no record: never greater
    EXPECT_EQ(tavik->mpWeapon[0], sword);
    ClWeaponObj* axe = weapon("Axe"); // 2.0
    EXPECT_TRUE(tavik->offerWeapon(0, axe, 0));
    EXPECT_EQ(tavik->mpWeapon[0], axe);
    // An index outside 0 to 5 is refused and logged before a slot is touched.
    EXPECT_FALSE(tavik->offerWeapon(7, axe, 0));
    EXPECT_EQ(logCount("weapon slot 7 is not 0 to 5"), 1);

    // Handed to an inactive character the weapon idles; the kind flags follow at once.
    ClWeaponObj* sling = weapon("Sling");
    sling->activate();
    tavik->setWeapon(1, sling, 0);
    EXPECT_FALSE(sling->isActive());
    EXPECT_TRUE(tavik->mHasRangedWeapon);
    // A null weapon empties the slot, and the kind flag drops in the same call without waiting for
    // a tick.
    tavik->setWeapon(1, nullptr, 0);
    EXPECT_FALSE(tavik->mHasRangedWeapon);
}

TEST_F(ClPlayerObjTest, RumbleReachesTheMotorOfThePlayedCharactersRemoteOnly)
{
    // The clock moves only when the test advances it, so the outcome does not depend on the speed
    // of the machine.
    OSHostSetManualTime(true);
    ClClock::initialize();
    WPADHostReset();
    QzControllerManagement::hostReset();
    // The devices come up before the controllers that read them; the end of the test takes them
    // down in the opposite order.
    ASSERT_TRUE(InInputDeviceManager::instance().initialize());
    QzControllerManagement::initialize();
    QzPlayerManagement::findPlayer(1)->setController(QzControllerManagement::getController(0));
    // One step advances the simulated remote, then the device manager, then the controllers, so
    // each layer sees what the one below produced in that frame.
    auto frames = [](int count) {
        for (int i = 0; i < count; ++i)
        {
            WPADHostAdvanceFrame();
            InInputDeviceManager::instance().tick(0.125f, 0.125f);
            QzControllerManagement::tick(0.125f, 0.125f);
        }
    };
    WPADHostState remote;
    remote.mConnected = true;
    remote.mDevType = WPAD_DEV_CORE;
    remote.mDataFormat = WPAD_FMT_CORE_ACC_DPD;
    WPADHostSetState(0, remote);
    // A remote needs some frames to connect. The limit of 20 keeps a failed connection from
    // looping forever; the motor check further down would then fail.
    for (int i = 0; i < 20 && !InInputDeviceManager::instance().getInputDevice(0)->isConnected(); ++i)
    {
        frames(1);
    }

    ClPlayerObj* tavik = make("Tavik");
    ClPlayerObj* orrin = make("Orrin");
    tavik->setPlayerType(1);
    orrin->handleRumble(1.0f, 10.0f); // no player holds it
    frames(1);
    EXPECT_NE(WPADHostGetMotor(0), 1);
    tavik->handleRumble(1.0f, 10.0f);
    // The request reaches the motor during a tick, so a frame has to pass before the motor is
    // read; the same holds for the stop below.
    frames(1);
    EXPECT_EQ(WPADHostGetMotor(0), 1);
    QzControllerManagement::clearVibrationRequests();
    frames(1);
    EXPECT_EQ(WPADHostGetMotor(0), 0);

    // Player 1 gives up the controller before the controllers are reset, so it keeps no pointer to
    // one that is gone.
    QzPlayerManagement::findPlayer(1)->setController(nullptr);
    QzControllerManagement::hostReset();
    InInputDeviceManager::instance().terminate();
    WPADHostReset();
    OSHostSetManualTime(false);
}

TEST_F(ClPlayerObjTest, ALadderIsTakenFromTheBottomTowardsItAndFromTheTopAwayFromIt)
{
    ClPlayerObj* tavik = make("Tavik");
    ClLadderObj ladder;
    ladder.mLocation.mMatrix.loadIdentity();
    ladder.mLocation.mMatrix._21 = 0.0f; // up its second axis
    ladder.mLocation.mMatrix._22 = 0.0f;
    ladder.mLocation.mMatrix._23 = 1.0f;
    ladder.mLocation.mMatrix._31 = 0.0f; // facing along its third
    ladder.mLocation.mMatrix._32 = -1.0f;
    ladder.mLocation.mMatrix._33 = 0.0f;
    ladder.mLocation.mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    ladder.mHeight = 10.0f;
    // The ladder faces along negative y, so a climber moving towards it heads along positive y.
    const float heading = ClMathUtil::computeHeading(ClVector3d(0, 0, 0), ClVector3d(0, 1, 0));
    const unsigned int camera = unsigned(mConstants.id(C::eAnalogInputs, "AINP_CAMERA_HEADING"));
    const unsigned int control = unsigned(mConstants.id(C::eAnalogInputs, "AINP_CONTROL_HEADING"));
    struct Case
    {
        // The ladder is 10 high, so 1.0 is near the bottom and 9.0 near the top. At the bottom the
        // stick must lie within 45 degrees, about 0.785: 0.7 passes and 0.8 does not. At the top
        // it must lie beyond 135 degrees, about 2.356: 2.4 passes and 2.3 does not. Only the
        // bottom needs the character to be moving.
        const char* mpName;
        float mZ;     // the character's height on the ladder
        bool mMoving;
        float mStick; // from the ladder's heading
        const char* mpType;
        std::vector<const char*> mInputs;
    } const cases[] = {
        {"bottom, towards it", 1.0f, true, 0.7f, "Ladder", {"INP_LADDER_BOTTOM", "INP_LADDER_AVAILABLE"}},
        {"bottom, beyond 45 degrees", 1.0f, true, 0.8f, "Ladder", {}},
        {"bottom, standing", 1.0f, false, 0.0f, "Ladder", {}},
        {"bottom, a full turn round", 1.0f, true, 2.0f * 3.14159265f - 0.2f, "Ladder",
         {"INP_LADDER_BOTTOM", "INP_LADDER_AVAILABLE"}},
        {"top, away from it", 9.0f, false, 2.4f, "Ladder", {"INP_LADDER_TOP", "INP_LADDER_AVAILABLE"}},
        {"top, within 135 degrees", 9.0f, true, 2.3f, "Ladder", {}},
        {"top of a wire", 9.0f, false, -2.5f, "WireVertical", {"INP_LADDER_TOP", "INP_V_WIRE_AVAILABLE"}},
    };
    const char* const all[] = {"INP_LADDER_BOTTOM", "INP_LADDER_TOP", "INP_LADDER_AVAILABLE", "INP_V_WIRE_AVAILABLE"};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        tavik->clearInputs();
        // Forgets the ladder from the previous case, so a refusal can be told by the pointer
        // staying null.
        tavik->mpLadderObj = nullptr;
        tavik->setPosition(ClVector3d(0.0f, 0.0f, k.mZ));
        ladder.mType = k.mpType;
        if (k.mMoving)
        {
            tavik->setInput(inp("INP_MOVING"));
        }
        // The stick's direction is the camera heading plus the control heading. The 0.25 taken off
        // here is added back on the next line, so code reading just one of the two would miss the
        // narrow limits.
        tavik->mpAI->mpInputs->setAnalogInput(camera, heading + k.mStick - 0.25f);
        tavik->mpAI->mpInputs->setAnalogInput(control, 0.25f);
        EXPECT_EQ(tavik->takeLadder(ladder), !k.mInputs.empty());
        EXPECT_EQ(tavik->mpLadderObj, k.mInputs.empty() ? nullptr : &ladder);
        std::vector<const char*> set;
        // Gathers these four inputs alone, so the moving input set above does not show up in the
        // comparison.
        for (const char* input : all)
        {
            if (tavik->isInputSet(inp(input)))
            {
                set.push_back(input);
            }
        }
        // Turned into strings because comparing the character pointers would compare addresses,
        // not text.
        std::vector<std::string> got(set.begin(), set.end()), want(k.mInputs.begin(), k.mInputs.end());
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}


TEST_F(ClPlayerObjTest, UnderTheCharactersSightOnlyItsLevelSeesWhatTheSightAffects)
{
    ClPlayerObj* tavik = make("Tavik");
    ASSERT_NE(tavik->mpTargeting, nullptr);
    // Both records start zeroed, so the sight flag is the one field in which they differ.
    ClEnemyRecord affected{};
    affected.mbAffectedBySightMode = true;
    ClEnemyRecord plain{};
    ClCharacterObj* hidden = QzMakeScriptObject<ClCharacterObj>();
    hidden->mpEnemyRecord = &affected;
    ClCharacterObj* shown = QzMakeScriptObject<ClCharacterObj>();
    shown->mpEnemyRecord = &plain;
    const int aimed = mConstants.id(C::eBehaviorTypes, "BEHAVIOR_AIMED_WEAPON");
    struct Case
    {
        int mState;
        int mSight;
        bool mAiming;
        bool mSeen;
    } const cases[] = {
        {ClSightManager::eByCharacter, 0, true, false}, {ClSightManager::eByCharacter, 1, false, false},
        {ClSightManager::eByCharacter, 1, true, true},  {ClSightManager::eByCharacter, 2, false, true},
        {ClSightManager::eUnseen, 0, false, true},       {ClSightManager::eCone, 0, false, true},
    };
    // Under the by-character state, level 0 hides the affected target even while aiming, level 1
    // shows it only while aiming, and level 2 shows it without aiming. In the other two states the
    // level does not matter: 0 still sees it.
    for (const Case& k : cases)
    {
        ClSightManager::setState(k.mState, false);
        set("/Game/Characters/Tavik/Sight", k.mSight);
        tavik->mCurBehaviorType = k.mAiming ? aimed : 0;
        EXPECT_EQ(tavik->mpTargeting->canSeeTarget(hidden), k.mSeen) << k.mState << " " << k.mSight << k.mAiming;
        EXPECT_TRUE(tavik->mpTargeting->canSeeTarget(shown)) << "not affected by the sight";
    }
    // Other characters see as ever.
    ClTargeting other;
    // Its owner is a plain character, so Tavik's level of 0, which would hide the target from him,
    // has no effect here.
    other.initialize(shown);
    ClSightManager::setState(ClSightManager::eByCharacter, false);
    set("/Game/Characters/Tavik/Sight", 0);
    EXPECT_TRUE(other.canSeeTarget(hidden));
    // The records are locals of this test while the characters came from the script heap, so the
    // pointers are cleared before the records go.
    hidden->mpEnemyRecord = shown->mpEnemyRecord = nullptr;
    tavik->mCurBehaviorType = 0;
    ClSightManager::hostReset();
}

// While a hint is up the player's character holds the input that makes it wait.
TEST_F(ClPlayerObjTest, ThePlayerWaitsForTheUiWhileAHintIsUp)
{
    set("/Player/Character", 1);
    setLevel("story");
    ClPlayerObj* tavik = make("Tavik");
    ASSERT_TRUE(tavik->isHumanControlled());
    // The factory hands back a handle, and the widget itself is looked up from it.
    ClHintWidget* hint = ClHintWidget::findInstance(ClGameHudElementFactory::instance().createHintWidget());
    ASSERT_NE(hint, nullptr);
    const int wait = inp("INP_WAIT_FOR_UI");
    ASSERT_GE(wait, 0);
    EXPECT_TRUE(hint->openHintItem(ClUtf8Ptr("Title"), ClUtf8Ptr("Text"), ClUtf8Ptr("")));
    // Opening the hint starts the input as a persistent one under source 5, so it lasts until it
    // is stopped instead of for one update.
    EXPECT_TRUE(tavik->isPersistentInputStarted(5, wait));
    tavik->clearInputs();
    // The clear wipes the raised inputs, and this call raises again those that are still started.
    // The pair imitates a new update while the hint is up.
    tavik->setPersistentInputs();
    EXPECT_TRUE(tavik->isInputSet(wait));
    hint->deactivate();
    EXPECT_FALSE(tavik->isPersistentInputStarted(5, wait));
    // The same pair after closing: with the input stopped, nothing raises it again and the
    // character is free to act.
    tavik->clearInputs();
    tavik->setPersistentInputs();
    EXPECT_FALSE(tavik->isInputSet(wait));
}
} // namespace
