/*
 * Builds small table images in memory, loads them through the fixture and checks what the
 * conversation, item, quest and task tables make of them: defaults for absent columns, lookups by
 * index, id and name, and links from one table to another. The tables are reached through shared
 * instances and the persistent store is static, so state left by one test would reach the next
 * unless it is undone. Order counts: tasks are loaded before quests are linked to them, and the
 * store and the items are in place before a task is updated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DbFixture.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClConversationDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "support/LogLines.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"

namespace
{
using Value = DbWriter::Value;

class ClStoryTablesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ClPersistentStore::hostReset();
        ASSERT_TRUE(mDisc.startFileLayer());
    }
    void TearDown() override
    {
        // The base tear-down runs last because it rolls the heap frame back; the store and the
        // file layer are let go while that memory still stands.
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        // The debug level is static, and the last test raises it to the maximum. Left there, it
        // would add log lines to whatever test runs next.
        ClTaskRecord::sDebug = ClTaskRecord::DEBUG_NONE;
        DbFixture::TearDown();
    }

    // The image has to be on the disc before initializeAll runs: that call takes no argument, so
    // the file can be found by its path alone.
    void loadStore(const StoreWriter& store)
    {
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
    }
    // Writes the raw word behind a key, whatever the key's type, so 1 stands for true under a
    // boolean key such as "/Q/Done". The tests use it with keys that loadStore has put into the
    // store.
    static void set(const char* key, int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), unsigned(value));
    }

    // Two items: "Tooth" counted under "/Items/Tooth", "Fang" without a count key.
    void loadItems()
    {
        ASSERT_TRUE(load("ItemDB", DbWriter()
                                       .row()
                                       .setInt("ID", 4)
                                       .setString("NAME", "Tooth")
                                       .setString("COUNT_STORE_NAME", "/Items/Tooth")
                                       .row()
                                       .setString("NAME", "Fang")
                                       .write()));
    }

    TestDisc mDisc{testing::TempDir()};
};

TEST_F(ClStoryTablesTest, ConversationNodesByIndexAndId)
{
    // The first row names no column and shows the defaults. The second sets its columns to values
    // that differ from them, such as type 5 against 2 and player first false against true, so a
    // column that was not read would be noticed.
    ASSERT_TRUE(load("ConversationDB", DbWriter()
                                           .row()
                                           .row()
                                           .setInt("ID", 12)
                                           .setInt("NEXT", 13)
                                           .setInt("TYPE", 5)
                                           .setBool("PLAYER_FIRST", false)
                                           .setString("STRING", "Hello")
                                           .setString("NPC_NAME", "Orrin")
                                           .set("STRING_MAP", Value::strings({"a", "b"}))
                                           .set("ITEM_COUNTS", Value::ints({2}))
                                           .set("AUDIO_MAP", Value::ints({7, 8}))
                                           .write()));
    const ClConversationDB& db = ClConversationDB::instance();
    ASSERT_EQ(db.getRecordCount(), 2u);
    const ClConversationRecord* plain = db.getRecordByIndex(0);
    ASSERT_NE(plain, nullptr);
    // Without an ID column mID is -1, while myID is 0, the very value that the lookup by id
    // refuses further down.
    EXPECT_EQ(plain->myID, 0);
    EXPECT_EQ(plain->mID, -1);
    EXPECT_EQ(plain->myType, 2);
    EXPECT_TRUE(plain->mbPlayerFirst);
    EXPECT_EQ(plain->mHashedString, SYMBOL_NULL);
    EXPECT_EQ(plain->mNpcName, nullptr);
    EXPECT_EQ(plain->mapStrings, nullptr);
    const ClConversationRecord* node = db.getRecordByIndex(1);
    // Both lookups give the same record, not two equal ones.
    EXPECT_EQ(db.getRecordByID(12), node);
    EXPECT_EQ(node->mNextID, 13);
    EXPECT_EQ(node->myType, 5);
    EXPECT_FALSE(node->mbPlayerFirst);
    EXPECT_EQ(node->mHashedString, QzMakeSymbol("Hello"));
    EXPECT_STREQ(node->mNpcName, "Orrin");
    EXPECT_STREQ(node->mapStrings->get(1), "b");
    EXPECT_EQ(node->mapItemCountRequired->get(0), 2);
    EXPECT_EQ(node->mapAudioCues->get(1), 8);
    // Id 0 is "no node", even though row 0 has it.
    EXPECT_EQ(db.getRecordByID(0), nullptr);
    EXPECT_EQ(db.getRecordByID(14), nullptr);
    // Two rows make 0 and 1 the valid indexes, so 2 is the first one past the end and -1 the first
    // one before the start.
    EXPECT_EQ(db.getRecordByIndex(2), nullptr);
    EXPECT_EQ(db.getRecordByIndex(-1), nullptr);
}

TEST_F(ClStoryTablesTest, ItemsByNameWithPlacementAndStoreKeys)
{
    // The vector columns hold four, one and two floats for three components, which shows both that
    // a surplus value is dropped and how missing ones are filled in. VECTOR_UP is left out
    // entirely.
    ASSERT_TRUE(load("ItemDB", DbWriter()
                                   .row()
                                   .setString("NAME", "Goblin Tooth")
                                   .set("NAME_STRING", Value::symbol("ITEM_TOOTH"))
                                   .setString("COUNT_STORE_NAME", "GOBLINTEETHPLACEHOLDER")
                                   .setString("PROP_ASSET", "tooth_prop")
                                   .setInt("IDLE_CUE", 3)
                                   .setFloat("PFX_OFFSET_Z", 0.25f)
                                   .set("VECTOR_OFFSET", Value::floats({1, 2, 3, 4}))
                                   .set("VECTOR_SCALE", Value::floats({2}))
                                   .set("VECTOR_ORIENT", Value::floats({180, 90}))
                                   .row()
                                   .setInt("ID", 9)
                                   .setString("NAME", std::string(80, 'x'))
                                   .setString("COUNT_STORE_NAME", "/Items/Key")
                                   .write()));
    const ClItemDB& db = ClItemDB::instance();
    const ClItemRecord* tooth = db.getItemRecord("Goblin Tooth");
    ASSERT_NE(tooth, nullptr);
    // A name and its symbol lead to the same record. The match is exact, so the lower-case
    // spelling below finds nothing.
    EXPECT_EQ(db.getItemRecord(QzMakeSymbol("Goblin Tooth")), tooth);
    EXPECT_EQ(db.getItemRecord("goblin tooth"), nullptr);
    // The cast selects the overload that takes text, so this is a lookup of null text, which
    // yields null instead of a record.
    EXPECT_EQ(db.getItemRecord(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(tooth->mID, -1);
    EXPECT_EQ(tooth->mNameStringId, QzMakeSymbol("ITEM_TOOTH"));
    EXPECT_EQ(tooth->mVoiceLogicFound, -1);
    EXPECT_EQ(tooth->mIdleCueId, 3);
    EXPECT_EQ(tooth->mPfxOffsetZ, 0.25f);
    EXPECT_TRUE(tooth->mPropAssetName.hasBeenSet());
    EXPECT_FALSE(tooth->mCharOfInterest.hasBeenSet());
    // The placeholder in the column is not used as a key itself: it is replaced by a path that
    // ends in the name passed in. An ordinary path, as in the second row, comes back unchanged and
    // the name has no effect on it.
    EXPECT_EQ(tooth->getCountStoreName("Tavik"), QzMakeSymbol("/Items/Collectibles/GoblinTeeth/Tavik"));

    // One expected vector for each getter. mWhat is printed on failure, because the loop reports
    // the same source line for every row.
    struct Placement
    {
        const char* mWhat;
        ClVector3d mGot;
        float mX, mY, mZ;
    };
    // The column holds degrees and the getter returns radians: 180 becomes about 3.1416 and 90
    // about 1.5708.
    const float degree = 3.14159265f / 180.0f;
    // What fills a gap depends on the vector. A scale of {2} becomes 2, 1, 1, the orientation's
    // missing third value becomes 0, and an absent up vector becomes 0, 0, 1.
    for (const Placement& p :
         {Placement{"offset", tooth->getOffset(), 1, 2, 3}, Placement{"short scale", tooth->getScale(), 2, 1, 1},
          Placement{"no up", tooth->getUp(), 0, 0, 1},
          Placement{"degrees", tooth->getOrientation(), 180 * degree, 90 * degree, 0}})
    {
        EXPECT_FLOAT_EQ(p.mGot.x, p.mX) << p.mWhat;
        EXPECT_FLOAT_EQ(p.mGot.y, p.mY) << p.mWhat;
        EXPECT_FLOAT_EQ(p.mGot.z, p.mZ) << p.mWhat;
    }

    // The copied name is cut to 63 characters and hashed as copied.
    const ClItemRecord* key = db.getItemRecord(QzMakeSymbol(std::string(63, 'x').c_str()));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->mID, 9);
    EXPECT_EQ(key->getCountStoreName("Tavik"), QzMakeSymbol("/Items/Key"));
    // An orientation column that is absent differs from one that is too short: z is 1 here, but 0
    // for the two-value orientation above.
    EXPECT_EQ(key->getOrientation().z, 1.0f);
}

TEST_F(ClStoryTablesTest, QuestsLinkTheirTasks)
{
    // Starts as neither null nor a real quest, so the null expected below proves that postLoad
    // writes its result even when it fails because no quests are loaded.
    ClQuest* first = reinterpret_cast<ClQuest*>(1);
    EXPECT_FALSE(ClQuestDB::instance().postLoad(&first));
    EXPECT_EQ(first, nullptr);

    ASSERT_TRUE(load("TaskDB", DbWriter().row().setInt("TASK_ID", 5).row().setInt("TASK_ID", 6).write()));
    // The ids are listed in another order than the task rows, and 40 belongs to no task. The
    // linked list must therefore keep the quest's order and cope with a gap.
    ASSERT_TRUE(load("QuestDB", DbWriter()
                                    .row()
                                    .setString("NAME", "A Start")
                                    .set("TASK_IDS", Value::ints({6, 40, 5}))
                                    .set("UNLOCKS", Value::strings({"Second"}))
                                    .setString("UNLOCKED_BY", "/Q/Open")
                                    .setInt("UNLOCKED_BY_COUNT", 2)
                                    .row()
                                    .setString("NAME", "Second")
                                    .write()));
    ClTaskRecord* task = ClTaskDB::instance().getRecord(6);
    ASSERT_NE(task, nullptr);
    // The task is made to look used before the quests are linked, so that the reset done by
    // postLoad can be seen at the end.
    task->mCompleted = true;
    task->mStoredState = 4;

    ClQuestDB& quests = ClQuestDB::instance();
    // The quests come back as a doubly linked list in row order, with its head in first and null
    // at both ends.
    ASSERT_TRUE(quests.postLoad(&first));
    ASSERT_NE(first, nullptr);
    ClQuest* second = first->mpNext;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->mpPrev, nullptr);
    EXPECT_EQ(second->mpPrev, first);
    EXPECT_EQ(second->mpNext, nullptr);
    EXPECT_FALSE(first->mbUnlocked);

    const ClQuestRecord& start = *first->mpQuestData;
    EXPECT_EQ(start.getHashedName(), QzMakeSymbol("A Start"));
    EXPECT_STREQ(start.getQuestsToUnlock()->get(0), "Second");
    EXPECT_STREQ(start.getUnlockTag(), "/Q/Open");
    EXPECT_EQ(start.getUnlockCount(), 2);
    ASSERT_EQ(start.getNumTasks(), 3u);
    EXPECT_EQ(start.getTaskRecordMap().mpData[0], task);
    // A task that does not exist keeps its place as a null entry and still counts towards the
    // three, so code that walks this map has to expect nulls.
    EXPECT_EQ(start.getTaskRecordMap().mpData[1], nullptr);
    EXPECT_EQ(start.getTaskRecordMap().mpData[2], ClTaskDB::instance().getRecord(5));
    // Linked tasks start over.
    EXPECT_FALSE(task->isComplete());
    EXPECT_EQ(task->mStoredState, 0);

    // A quest without task ids has none, and says so.
    EXPECT_EQ(second->mpQuestData->getNumTasks(), 0u);
    EXPECT_EQ(logCount("quest Second has no TASK_IDS"), 1);
}

TEST_F(ClStoryTablesTest, TaskConditionsFollowTheStoreAndItems)
{
    // "/Q/Missing" and "/Q/Unknown" are left out on purpose, since tasks 3 and 6 name them to show
    // what a key without an entry does.
    loadStore(StoreWriter()
                  .addWord("/Q/Count", 0)
                  .addBool("/Q/Done", false)
                  .addBool("/Q/Open", false)
                  .addWord("/Items/Tooth", 5));
    // An item condition goes from the item's name to its count key and from there to the store:
    // "Tooth" leads to "/Items/Tooth", which holds 5.
    loadItems();
    ASSERT_TRUE(load("TaskDB", DbWriter()
                                   .row()
                                   .setInt("TASK_ID", 1)
                                   .setString("TASK_COMPLETE_PSTORE", "/Q/Count")
                                   .setInt("TASK_COMPLETE_COUNT", 3)
                                   .row()
                                   .setInt("TASK_ID", 2)
                                   .setString("TASK_COMPLETE_ITEM", "Tooth")
                                   .setInt("TASK_COMPLETE_COUNT", 3)
                                   .row()
                                   .setInt("TASK_ID", 3)
                                   .setString("TASK_UNLOCKED_PSTORE", "/Q/Open")
                                   .setString("TASK_CLUE_PSTORE", "/Q/Missing")
                                   .setString("TASK_COMPLETE_PSTORE", "/Q/Done")
                                   .row()
                                   .setInt("TASK_ID", 4)
                                   .setString("TASK_UNLOCKED_ITEM", "Tooth")
                                   .setInt("TASK_UNLOCKED_COUNT", 6)
                                   .setString("TASK_CLUE_ITEM", "Fang")
                                   .setInt("TASK_CLUE_COUNT", 1)
                                   .setString("TASK_COMPLETE_PSTORE", "/Q/Done")
                                   .row()
                                   .setInt("TASK_ID", 5)
                                   .setString("TASK_COMPLETE_ITEM", "Unknown")
                                   .row()
                                   .setInt("TASK_ID", 6)
                                   .setString("TASK_COMPLETE_PSTORE", "/Q/Unknown")
                                   .setString("ICON_NAME", "icon")
                                   .write()));
    ClTaskDB& tasks = ClTaskDB::instance();
    const ClTaskRecord* six = tasks.getRecord(6);
    EXPECT_EQ(six->getIconHashSymbol(), QzMakeSymbol("icon"));
    EXPECT_EQ(six->mTaskTagType, ClTaskRecord::TAG_PSTORE);
    EXPECT_EQ(six->mpTaskUnlockTag, nullptr);
    // Without a store column the item column is taken, even when absent too.
    EXPECT_EQ(six->mClueUnlockTagType, ClTaskRecord::TAG_ITEM);
    EXPECT_EQ(tasks.getRecord(7), nullptr);

    // One update of one task and the state expected after it. The steps share the records and the
    // store, so each builds on those before it and they can't be reordered freely.
    struct Step
    {
        const char* mWhat;
        int mTask;
        const char* mKey; // set before the update, when given
        int mValue;
        bool mChanged, mCompleted, mUnlocked, mClue;
        // Holds the count that was read, not the goal: 5 for task 2, which needs only 3. Boolean
        // conditions leave it at 0.
        int mStored;
    };
    // Task 1 has a goal of 3. Counts 1 and 2 are stored without being reported as a change, 3
    // completes it, and the later 9 is not taken up, so 3 stays stored. Task 4 completes only
    // because a step of task 3 has already set "/Q/Done" to 1; once complete it counts as
    // unlocked, although 5 teeth are fewer than 6.
    const Step steps[] = {
        {"no unlock tag is not a change", 1, nullptr, 0, false, false, true, false, 0},
        {"a count below the goal is kept", 1, "/Q/Count", 1, false, false, true, false, 1},
        {"and again", 1, "/Q/Count", 2, false, false, true, false, 2},
        {"the goal completes", 1, "/Q/Count", 3, true, true, true, false, 3},
        {"completed tasks stop", 1, "/Q/Count", 9, false, true, true, false, 3},
        {"five items of three", 2, nullptr, 0, true, true, true, false, 5},
        {"a locked task", 3, nullptr, 0, false, false, false, false, 0},
        {"unlocks, its missing clue key too", 3, "/Q/Open", 1, true, false, true, true, 0},
        {"a true boolean completes", 3, "/Q/Done", 1, true, true, true, true, 0},
        {"five teeth of six stay locked; completion still counts", 4, nullptr, 0, true, true, true, false, 0},
        {"an unknown item completes", 5, nullptr, 0, true, true, true, false, 0},
        {"an unknown key completes", 6, nullptr, 0, true, true, true, false, 0},
    };
    for (const Step& s : steps)
    {
        if (s.mKey)
        {
            set(s.mKey, s.mValue);
        }
        ClTaskRecord& task = *tasks.getRecord(s.mTask);
        // The update has to come first, as it moves the state that the checks below read.
        EXPECT_EQ(task.updateTask(), s.mChanged) << s.mWhat;
        EXPECT_EQ(task.isComplete(), s.mCompleted) << s.mWhat;
        EXPECT_EQ(task.isUnlocked(), s.mUnlocked) << s.mWhat;
        EXPECT_EQ(task.isClueUnlocked(), s.mClue) << s.mWhat;
        EXPECT_EQ(task.mStoredState, s.mStored) << s.mWhat;
    }

    // An item clue: the task unlocks by hand; "Fang" has no count key, so 0 of 1.
    ClTaskRecord& four = *tasks.getRecord(4);
    // The steps left task 4 complete and "/Q/Done" at 1. Both are put back, or the update would
    // stop early or complete the task again instead of leaving only its clue to decide.
    four.reset();
    set("/Q/Done", 0);
    four.unlock();
    EXPECT_FALSE(four.updateTask());
    EXPECT_FALSE(four.isClueUnlocked());

    // Bad tags are reported only when asked.
    EXPECT_EQ(logCount("Invalid"), 0);
    ClTaskRecord::sDebug = ClTaskRecord::DEBUG_MAXIMUM;
    ClTaskRecord& five = *tasks.getRecord(5);
    // Task 5 is already complete, and a completed task is not evaluated again. Only after a reset
    // can the update meet the unknown item once more and log it.
    five.reset();
    EXPECT_TRUE(five.updateTask());
    EXPECT_EQ(logCount("Invalid Task Item: Unknown in Task 5"), 1);
    EXPECT_EQ(logCount("Task 5 Completed: Unknown"), 1);
}
} // namespace
