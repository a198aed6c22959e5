/*
 * Checks how the tables of an actor collection become lookup arrays, and which tables are refused.
 * Each test writes its tables as bytes and passes them to loadActor, which builds an enemy
 * database, state machines and an asset map around them, loads it all and initializes the
 * character manager. The tests then ask the manager's getTables for a character's table and
 * compare the cells. Rows are matched by name, action names for the behavior tables and enemy
 * names for the link timeouts, while the header cells say which output column a source column
 * fills.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/StringsWriter.h"

namespace
{
using M = ClCharacterManager;
using Tables = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The "Goblin" actor: loiter actions "Stand" and "Block", combat actions
// "Swing" and "Block" and "Dodge", and the tables given.
class ClCharacterTablesTest : public AiTest
{
protected:
    // The enemy database is loaded by loadActor and not by the base fixture, so it is unloaded
    // here, before the base is torn down.
    void TearDown() override
    {
        ClDB::unload(QzMakeSymbol("EnemyDB"));
        M::reset();
        AiTest::TearDown();
    }

    // Called by the tests themselves instead of from a SetUp, since each brings its own tables.
    // The assets are loaded first, then the state machine data is initialized and the manager
    // comes last, so the action names are in place before getTables is asked. An ASSERT that fails
    // in here ends this helper, not the test that called it.
    void loadActor(const Tables& tables)
    {
        DbWriter db;
        EnemyRow().addTo(db);
        EnemyRow troll;
        troll.mName = "Troll";
        troll.addTo(db);
        const std::vector<uint8_t> image = db.write();
        // The image dies with this function, so the database gets a copy in a 32-byte aligned
        // block from ClMemory. The block is handed over together with its allocator and is not
        // freed here.
        auto* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(image.size()), 32));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, image.data(), image.size());
        ASSERT_TRUE(ClDB::load(QzMakeSymbol("EnemyDB"), block, uint32_t(image.size()), ClMemory::getAllocator()));

        // The order of the addState calls sets the indexes the tests rely on: Loiter is behavior 0
        // and Combat is 1, and the actions in each count from 0, so "Block" is action 1 in both.
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        behaviors.addState("Combat", beh("BEHAVIOR_COMBAT"), {});
        Writer loiter;
        loiter.addState("Stand", act("ACTION_NONE"), {});
        loiter.addState("Block", act("ACTION_NONE"), {});
        Writer combat;
        combat.addState("Swing", act("ACTION_NONE"), {});
        combat.addState("Block", act("ACTION_NONE"), {});
        combat.addState("Dodge", act("ACTION_NONE"), {});
        WadWriter wad;
        AssetMapWriter map;
        AssetMapWriter::Items items = {
            {"ai_smt", "GoblinSmt"}, {"BEHAVIOR_LOITER", "GoblinLoiter"}, {"BEHAVIOR_COMBAT", "GoblinCombat"}};
        wad.add("GoblinSmt", "BehaviorStateMachine", behaviors.write(), 32)
            .add("GoblinLoiter", "ActionStateMachine", loiter.write(), 32)
            .add("GoblinCombat", "ActionStateMachine", combat.write(), 32);
        // A table passed as "block_table" is stored as the asset "Goblin_block_table" and listed
        // in the collection under its plain name.
        for (const auto& [item, bytes] : tables)
        {
            wad.add("Goblin_" + item, "Table", bytes, 16);
            items.push_back({item, "Goblin_" + item});
        }
        map.addCollection("Goblin", "Actor", items);
        mTables.load(mConstants, mDisc, wad, map);
        ClActionStateMachineData::staticInitialize();
        ClBehaviorStackMachineData::staticInitialize();
        // A zeroed record asks for no pooled characters; the tables do not depend on them.
        ClConfigRecord record{};
        ASSERT_TRUE(M::initialize(&record));
        mGoblin.mCollectionName = QzMakeSymbol("Goblin");
    }

    TestCharacter mGoblin;
};

TEST_F(ClCharacterTablesTest, BehaviorTablesFillTheRowsOfTheActionsTheyName)
{
    // Columns by header index: 2 and 0; "Block" is an action of both behaviors, "Swing" of combat only.
    const std::vector<uint8_t> block = TableWriter(4, 3)
                                           .setString(0, 0, "")
                                           .setInteger(0, 1, 2)
                                           .setInteger(0, 2, 0)
                                           .setString(1, 0, "Block")
                                           .setInteger(1, 1, 50)
                                           .setInteger(1, 2, 70)
                                           .setString(2, 0, "Swing")
                                           .setInteger(2, 1, 90)
                                           .setInteger(2, 2, 10)
                                           .setString(3, 0, "Nothing")
                                           .setInteger(3, 1, 1)
                                           .setInteger(3, 2, 1)
                                           .write();
    // The same bytes serve as both tables, so one set of expectations covers both types.
    loadActor({{"block_table", block}, {"combat_table", block}});
    for (const M::TableType type : {M::BLOCK_TABLE, M::COMBAT_TABLE})
    {
        const M::ClCharacterTableElement* e = M::getTables(&mGoblin, type);
        ASSERT_NE(e, nullptr) << type;
        // For the behavior tables mpTable is an array with one ClAiTable pointer per behavior.
        // Link timeouts keep a single ClLinkTimeoutTable there, so the cast must fit the type
        // asked for.
        auto* const* perBehavior = static_cast<ClAiTable* const*>(e->mpTable);
        ASSERT_NE(perBehavior, nullptr);
        const ClAiTable* loiter = perBehavior[0];
        ASSERT_NE(loiter, nullptr);
        EXPECT_EQ(loiter->mNumRows, 2);
        // Two source columns fill three output columns, because header index 2 needs a third one.
        EXPECT_EQ(loiter->mNumCols, 3);
        // The data lies row by row, one row per action in state order. "Stand" has no source row
        // and stays 0, 0, 0. "Block" puts 50 in column 2 and 70 in column 0, which gives 70, 0,
        // 50; no header names column 1, so it stays 0.
        EXPECT_EQ(std::vector<int>(loiter->mpData, loiter->mpData + 6), (std::vector<int>{0, 0, 0, 70, 0, 50}));
        const ClAiTable* combat = perBehavior[1];
        ASSERT_NE(combat, nullptr);
        EXPECT_EQ(combat->mNumRows, 3);
        // "Swing" gives 10, 0, 90 and "Block" 70, 0, 50 as before, while "Dodge" has no source row
        // and stays zero. The row "Nothing" matches no action, so its ones turn up in neither
        // behavior.
        EXPECT_EQ(std::vector<int>(combat->mpData, combat->mpData + 9),
                  (std::vector<int>{10, 0, 90, 70, 0, 50, 0, 0, 0}));
    }
    EXPECT_EQ(M::getTables(&mGoblin, M::EVADE_TABLE), nullptr) << "the collection has none";
    // The character's AI takes them at set-up.
    ClAIObj ai(&mGoblin);
    // The pointers are equal: the AI refers to the manager's tables and makes no copy, so they
    // have to last as long as the AI reads them.
    EXPECT_EQ(ai.mapBlockTables, static_cast<ClAiTable**>(M::getTables(&mGoblin, M::BLOCK_TABLE)->mpTable));
    EXPECT_EQ(ai.mapCombatTables, static_cast<ClAiTable**>(M::getTables(&mGoblin, M::COMBAT_TABLE)->mpTable));
    EXPECT_EQ(ai.mapEvadeTables, nullptr);
    EXPECT_EQ(ai.mpLinkTimeoutTable, nullptr);
    TestCharacter other;
    other.mCollectionName = QzMakeSymbol("Troll");
    // "Troll" is a row of the enemy database but no collection in the asset map, so an enemy
    // record alone brings no tables.
    EXPECT_EQ(M::getTables(&other, M::BLOCK_TABLE), nullptr);
}

TEST_F(ClCharacterTablesTest, LinkTimeoutsAreLookedUpByEnemyRecord)
{
    // The header cells 1 and 0 swap the two columns: the Troll's 2.5 goes to column 1 and its
    // integer 3 to column 0, where it is stored as 3.0f.
    const std::vector<uint8_t> links = TableWriter(3, 3)
                                           .setString(0, 0, "")
                                           .setInteger(0, 1, 1)
                                           .setInteger(0, 2, 0)
                                           .setString(1, 0, "Troll")
                                           .setFloat(1, 1, 2.5f)
                                           .setInteger(1, 2, 3)
                                           .setString(2, 0, "Nobody")
                                           .setFloat(2, 1, 9.0f)
                                           .setString(2, 2, "x")
                                           .write();
    loadActor({{"linktimeout_table", links}});
    const M::ClCharacterTableElement* e = M::getTables(&mGoblin, M::LINKTIMEOUT_TABLE);
    ASSERT_NE(e, nullptr);
    const auto* t = static_cast<const ClLinkTimeoutTable*>(e->mpTable);
    ASSERT_NE(t, nullptr);
    // The header row is not counted, and the unmatched "Nobody" still keeps its place: 3 - 1 = 2.
    EXPECT_EQ(t->mNumRows, 2);
    EXPECT_EQ(t->mNumCols, 2);
    // The lookup holds the ID of the enemy's record instead of its name, and the position of an ID
    // in it is the row of its data.
    EXPECT_EQ(int(t->mpRowLookup[0]), ClEnemyDB::instance().getEnemyRecord("Troll")->mID);
    EXPECT_EQ(t->mpRowLookup[1], 0u) << "a name the database lacks leaves its row empty";
    // Two rows of two cells. The 9.0 written for "Nobody" does not reach the data, since its row
    // was never matched.
    EXPECT_EQ(std::vector<float>(t->mpRowData, t->mpRowData + 4), (std::vector<float>{3.0f, 2.5f, 0.0f, 0.0f}));
}

TEST_F(ClCharacterTablesTest, TablesWithBadHeadersOrNoRowsAreRefused)
{
    struct Case
    {
        const char* mName;
        std::vector<uint8_t> mTable;
        const char* mLine;
    };
    // The first three fail on the one header cell that should give an output column: a string, -1
    // and 256. The last has no rows, so not even a header to read, and is refused by its size with
    // another log line.
    const std::vector<Case> cases = {
        {"string header", TableWriter(2, 2).setString(0, 1, "x").setString(1, 0, "Troll").write(),
         "header cell 1 is no column index"},
        {"negative header", TableWriter(2, 2).setInteger(0, 1, -1).setString(1, 0, "Troll").write(),
         "header cell 1 is no column index"},
        {"header past the columns", TableWriter(2, 2).setInteger(0, 1, 256).setString(1, 0, "Troll").write(),
         "header cell 1 is no column index"},
        {"no rows", TableWriter(0, 2).write(), "of 0 x 2 cells refused"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Three cases share one log text and the log is not cleared between passes, so each
        // compares with the count taken just before its own load.
        const int before = logCount(c.mLine);
        loadActor({{"linktimeout_table", c.mTable}});
        EXPECT_EQ(logCount(c.mLine), before + 1);
        EXPECT_EQ(M::getTables(&mGoblin, M::LINKTIMEOUT_TABLE), nullptr);
        // The next pass loads everything again, so this pass's database and assets go first. After
        // the last pass TearDown unloads the database once more.
        ClDB::unload(QzMakeSymbol("EnemyDB"));
        mTables.unload();
    }
}
} // namespace
