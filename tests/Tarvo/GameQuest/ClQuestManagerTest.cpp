/*
 * Builds small quest and task tables together with a matching persistent store, then checks how
 * the quest manager unlocks, completes, counts and reports quests. A test describes its quests as
 * QuestEntry values, and load() turns them into database rows and store keys before the manager
 * reads them. From then on a test plays the game's part by writing store keys with set(), and
 * tick() lets the manager notice them. Results are read back through QzQuestManagement, through
 * the store, or from the notices that ClNoticeLog collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "Tarvo/GameQuest/ClQuestManager.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "support/LogLines.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"

namespace
{
using Value = DbWriter::Value;

// One quest with one task, complete when the boolean store key "/Done/<name>" is.
struct QuestEntry
{
    // By default a quest is unlocked by "/Open", which load() stores as true, so a plain entry is
    // open from the start. An empty tag leaves it to another quest's unlock list.
    QuestEntry(std::string name, std::vector<std::string> unlocks = {}, std::string unlockedBy = "/Open")
        : mName(std::move(name)), mUnlocks(std::move(unlocks)), mUnlockedBy(std::move(unlockedBy))
    {
    }

    std::string mName;
    std::vector<std::string> mUnlocks;
    std::string mUnlockedBy; // empty: none
    // For a counting tag this is the number the key must reach: with 3, "/Count" at 1 or 2 keeps
    // the quest locked. It stays 0 for a tag that is a plain flag.
    int mUnlockCount = 0;
};

// Keeps the notices as "name:flags" (u unlocked, p updated, c completed).
class ClNoticeLog : public ClListener<ClQuestUpdated>
{
public:
    // The flags are added in the fixed order u, p, c, so a quest both updated and completed reads
    // "Start:pc". A notice without a quest, data or name is kept as "?", so it still shows up in a
    // comparison.
    void notify(const ClQuestUpdated& n) override
    {
        const ClQuest* q = n.mpQuest;
        std::string text = q && q->mpQuestData && q->mpQuestData->getName() ? q->mpQuestData->getName() : "?";
        text += ':';
        text += n.mUnlocked ? "u" : "";
        text += n.mUpdated ? "p" : "";
        text += n.mCompleted ? "c" : "";
        mNotices.push_back(text);
    }
    std::vector<std::string> mNotices;
};

class ClQuestManagerTest : public DbFixture
{
protected:
    // The file layer has to run before load() is called, because the store is read from a file on
    // the test disc.
    void SetUp() override
    {
        DbFixture::SetUp();
        ClPersistentStore::hostReset();
        ASSERT_TRUE(mDisc.startFileLayer());
        QzQuestManagement::initialize();
    }
    // The manager ends first, while the store and the file layer it works with are still there.
    void TearDown() override
    {
        QzQuestManagement::terminate();
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        DbFixture::TearDown();
    }

    // The store has "/Open" true, "/Count", the achievement keys and one
    // "/Done/<name>" per quest, true for the names in `done`.
    void load(const std::vector<QuestEntry>& quests, const std::vector<std::string>& done = {})
    {
        // A test may call load() several times, so the tables and the store of the previous round
        // are dropped first.
        ClDB::unload(QzMakeSymbol("QuestDB"));
        ClDB::unload(QzMakeSymbol("TaskDB"));
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addBool("/Open", true).addWord("/Count", 0);
        for (const char* key : {"/Game/AllQuestsComplete", "/Sidequests/Mudsnarl/HatGiven",
                                "/Story/Chapter8/Tasks/Complete ALL Side Quests", "/Sidequests/Knockers/MetAnyKnocker",
                                "/Sidequests/Knockers/TalkToTunnelKnocker"})
        {
            store.addBool(key, false);
        }
        DbWriter tasks, rows;
        for (size_t i = 0; i < quests.size(); ++i)
        {
            const QuestEntry& q = quests[i];
            store.addBool(("/Done/" + q.mName).c_str(), false);
            // Task ids start at 1 and follow the quest's position, so the quest at index 0 owns
            // task 1 and the one at index 30 owns task 31. The quest row below names the same id.
            tasks.row().setInt("TASK_ID", int(i) + 1).setString("TASK_COMPLETE_PSTORE", "/Done/" + q.mName);
            rows.row().setString("NAME", q.mName).set("TASK_IDS", Value::ints({int(i) + 1}));
            // Empty lists and tags leave their columns unset, which is how a quest without
            // followers or without an unlock tag looks to the manager.
            if (!q.mUnlocks.empty())
            {
                rows.set("UNLOCKS", Value::strings(q.mUnlocks));
            }
            if (!q.mUnlockedBy.empty())
            {
                rows.setString("UNLOCKED_BY", q.mUnlockedBy).setInt("UNLOCKED_BY_COUNT", q.mUnlockCount);
            }
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        // The finished tasks are marked before the manager loads, so it meets those quests as
        // already done instead of seeing them change during a tick.
        for (const std::string& name : done)
        {
            set("/Done/" + name, 1);
        }
        // A failed assertion leaves only this helper, not the calling test, which then runs on
        // with whatever was loaded.
        ASSERT_TRUE(DbFixture::load("TaskDB", tasks.write()));
        ASSERT_TRUE(DbFixture::load("QuestDB", rows.write()));
        QzQuestManagement::load();
    }
    static void set(const std::string& key, int value)
    {
        // The raw word serves flags and counts alike. The index is used as it comes, so the key
        // must be one that load() put into the store.
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key.c_str())),
                                                    unsigned(value));
    }
    static bool isSet(const char* key)
    {
        return ClPersistentStore::sCurrentStore.getRawData(ClPersistentStore::getIndex(QzMakeSymbol(key))) != 0;
    }
    // Names run from "Q0" upwards, and a given last name replaces the final one: 31 with "A
    // VISITOR" gives "Q0" to "Q29" and then "A VISITOR".
    static std::vector<QuestEntry> numbered(int count, const std::string& last = "")
    {
        std::vector<QuestEntry> quests;
        for (int i = 0; i < count; ++i)
        {
            quests.emplace_back(i + 1 == count && !last.empty() ? last : "Q" + std::to_string(i));
        }
        return quests;
    }
    // The count must not exceed the number of quests, as it indexes the list directly.
    static std::vector<std::string> firstNames(const std::vector<QuestEntry>& quests, int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
        {
            names.push_back(quests[size_t(i)].mName);
        }
        return names;
    }

    TestDisc mDisc{testing::TempDir()};
    // Registered listeners stay linked until the manager ends in TearDown.
    ClNoticeLog mLog;
};
} // namespace

// The divisor is the quest count less two, and the result is cut to a whole number: 15 of 31 is
// 1500 / 29 = 51.7, so 51. Without the final quest the value stops at 99, although 31 of 31 would
// give 106. Completing "A VISITOR" is what makes it 100.
TEST_F(ClQuestManagerTest, PercentageCountsCompleteQuestsAgainstAllButTwo)
{
    struct Case
    {
        const char* mpName;
        int mQuests, mComplete;
        const char* mpLast; // the name of the last quest
        unsigned int mPercent;
    } const cases[] = {
        {"15 of 31", 31, 15, "", 51},
        {"all, no final quest", 31, 31, "", 99},
        {"final quest complete", 31, 31, "A VISITOR", 100},
        {"final quest not complete", 31, 30, "A VISITOR", 99},
        {"more complete than counted", 3, 2, "", 99},
        // Two quests leave nothing to count against: 0, not a division by zero.
        {"two quests", 2, 2, "", 0},
        {"one quest", 1, 1, "", 0},
        {"no quests", 0, 0, "", 0},
    };
    for (const Case& c : cases)
    {
        const std::vector<QuestEntry> quests = numbered(c.mQuests, c.mpLast);
        // The completed quests are taken from the front, so with 30 of 31 the one left open is the
        // final quest.
        load(quests, firstNames(quests, c.mComplete));
        EXPECT_EQ(QzQuestManagement::getManager().getCompletedQuestCount(), unsigned(c.mComplete)) << c.mpName;
        EXPECT_EQ(QzQuestManagement::getQuestsCompletePercentage(), c.mPercent) << c.mpName;
    }
}

TEST_F(ClQuestManagerTest, LoadMarksTheMainStoryAndUnlocksTheFirstQuest)
{
    std::vector<QuestEntry> quests = numbered(31);
    // Both lose their tag to show that being first in the table, not lacking a tag, is what opens
    // "Q0".
    quests[0].mUnlockedBy.clear();
    quests[1].mUnlockedBy.clear();
    load(quests);
    const ClQuestManager& manager = QzQuestManagement::getManager();
    EXPECT_EQ(manager.getTotalQuestCount(), 31u);
    // The first 29 quests, indexes 0 to 28, form the main story, so "Q28" is the last of them and
    // "Q29" the first side quest.
    EXPECT_TRUE(manager.getQuestByName("Q28")->isMainStoryQuest()); // the 29th
    EXPECT_FALSE(manager.getQuestByName("Q29")->isMainStoryQuest());
    EXPECT_TRUE(QzQuestManagement::isQuestUnlocked("Q0"));  // the first, without a tag
    EXPECT_FALSE(QzQuestManagement::isQuestUnlocked("Q1")); // no tag, nothing unlocks it
    EXPECT_TRUE(QzQuestManagement::isQuestActive(QzMakeSymbol("Q0")));
    EXPECT_FALSE(QzQuestManagement::isQuestComplete("Q0"));
    EXPECT_FALSE(QzQuestManagement::isQuestUnlocked("Missing"));
    EXPECT_FALSE(QzQuestManagement::isQuestActive(QzMakeSymbol("Missing")));
    EXPECT_EQ(QzQuestManagement::getFirstCompleteQuest(), nullptr);
    ClQuest* active = QzQuestManagement::getFirstActiveQuest();
    ASSERT_NE(active, nullptr);
    EXPECT_STREQ(active->mpQuestData->getName(), "Q0");
    // The walk follows table order and passes over "Q1", which is still locked.
    EXPECT_STREQ(QzQuestManagement::getNextActiveQuest(active)->mpQuestData->getName(), "Q2");
}

TEST_F(ClQuestManagerTest, UnlockTagsByCountByFlagAndUnknownKeys)
{
    std::vector<QuestEntry> quests = numbered(3);
    quests[1].mUnlockedBy = "/Count";
    quests[1].mUnlockCount = 3;
    quests[2].mUnlockedBy = "/Nowhere";
    // The log is emptied before loading, so the count below covers this load alone.
    ClDevConsole::reset();
    load(quests);
    EXPECT_TRUE(QzQuestManagement::isQuestUnlocked("Q2")); // an unknown tag unlocks
    EXPECT_EQ(logCount("Invalid Unlock Tag /Nowhere Specified"), 1);

    // Registered after the load, the listener does not hear of the quests opened during it. The
    // log therefore starts empty and "Q1" is its single entry.
    QzQuestManagement::registerUpdateListener(&mLog);
    for (int count : {1, 2})
    {
        set("/Count", count);
        QzQuestManagement::tick(0.1f);
        EXPECT_FALSE(QzQuestManagement::isQuestUnlocked("Q1")) << count;
    }
    EXPECT_TRUE(mLog.mNotices.empty());
    set("/Count", 3);
    QzQuestManagement::tick(0.1f);
    EXPECT_TRUE(QzQuestManagement::isQuestActive(QzMakeSymbol("Q1")));
    EXPECT_EQ(mLog.mNotices, std::vector<std::string>({"Q1:u"}));
}

TEST_F(ClQuestManagerTest, CompletingAQuestUnlocksItsFollowersWithNotices)
{
    // "Next" has its task done already but nothing unlocks it yet.
    std::vector<QuestEntry> quests = {{"Start", {"Next", "Missing"}}, {"Next", {"Later"}, ""}, {"Later", {}, ""}};
    // "Start" also names a follower that is in no table, and completing it must pass over that
    // name without harm to the real one.
    load(quests, {"Next"});
    QzQuestManagement::registerUpdateListener(&mLog);
    QzQuestManagement::registerUpdateListener(&mLog); // kept once
    // A null listener must be accepted without effect, since the ticks below send notices to the
    // whole list.
    QzQuestManagement::registerUpdateListener(nullptr);
    QzQuestManagement::tick(0.1f);
    EXPECT_TRUE(mLog.mNotices.empty());
    EXPECT_FALSE(QzQuestManagement::isQuestUnlocked("Next"));

    set("/Done/Start", 1);
    QzQuestManagement::tick(0.1f);
    // The follower's notice comes first because followers are unlocked before the completed quest
    // reports itself. "Next" completing and "Later" opening add no notice here, though both have
    // happened by the end of this tick.
    EXPECT_EQ(mLog.mNotices, std::vector<std::string>({"Next:u", "Start:pc"}));
    EXPECT_TRUE(QzQuestManagement::isQuestComplete("Start"));
    // Unlocked, "Next" completes at once, and its own follower is unlocked too.
    EXPECT_TRUE(QzQuestManagement::isQuestComplete("Next"));
    EXPECT_TRUE(QzQuestManagement::isQuestActive(QzMakeSymbol("Later")));
    ClQuest* complete = QzQuestManagement::getFirstCompleteQuest();
    EXPECT_STREQ(complete->mpQuestData->getName(), "Start");
    EXPECT_STREQ(QzQuestManagement::getNextCompleteQuest(complete)->mpQuestData->getName(), "Next");

    mLog.mNotices.clear();
    QzQuestManagement::tick(0.1f);
    EXPECT_TRUE(mLog.mNotices.empty()); // nothing changed
}

TEST_F(ClQuestManagerTest, AchievementsAreCheckedEveryFiveSeconds)
{
    std::vector<QuestEntry> quests = numbered(31);
    load(quests, firstNames(quests, 31));
    set("/Sidequests/Mudsnarl/HatGiven", 1);
    set("/Sidequests/Knockers/TalkToTunnelKnocker", 1);
    // This first half second counts towards the five, so the eight ticks of the loop bring the
    // total to 4.5 s and the one after it to 5.0 s. Steps of 0.5 add up exactly in floating point,
    // which keeps the limit sharp.
    QzQuestManagement::tick(0.5f);
    EXPECT_TRUE(isSet("/Sidequests/Knockers/MetAnyKnocker")); // every frame
    for (int i = 0; i < 8; ++i)
    {
        QzQuestManagement::tick(0.5f);
    }
    EXPECT_FALSE(isSet("/Game/AllQuestsComplete")); // 4.5 s
    QzQuestManagement::tick(0.5f);
    EXPECT_TRUE(isSet("/Game/AllQuestsComplete"));
    EXPECT_TRUE(isSet("/Story/Chapter8/Tasks/Complete ALL Side Quests"));
}

TEST_F(ClQuestManagerTest, SideQuestsCompleteWithoutTheMainStoryAndNotBeforeTheHat)
{
    std::vector<QuestEntry> quests = numbered(31);
    std::vector<std::string> done;
    // Indexes 29 and 30 are the two side quests behind the 29 of the main story, which stays
    // unfinished in this test.
    for (int i = 29; i < 31; ++i)
    {
        done.push_back(quests[size_t(i)].mName);
    }
    for (bool hat : {false, true})
    {
        // Loading again gives the second round a fresh store, so its result cannot come from the
        // round without the hat.
        load(quests, done);
        set("/Sidequests/Mudsnarl/HatGiven", hat ? 1 : 0);
        // One step of five seconds is enough to bring the achievement check due at once.
        QzQuestManagement::tick(5.0f);
        EXPECT_EQ(isSet("/Story/Chapter8/Tasks/Complete ALL Side Quests"), hat);
        EXPECT_FALSE(isSet("/Game/AllQuestsComplete"));
    }
}
