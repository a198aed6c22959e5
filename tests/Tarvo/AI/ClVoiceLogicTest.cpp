#include "Tarvo/AI/ClVoiceLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClVoiceLogicDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/SegmentWriter.h"
#include "support/WadWriter.h"
#include "tests/QzEngine/Audio/AudioDataFixture.h"

namespace
{
// Lines 1 to 5 and two voices; every line has a row, so each id finds its record.
enum
{
    HELLO = 1,
    GROUP,
    REPLY,
    SHOUT,
    OTHER,
    NUM_LINES
};
enum
{
    TAVIK = 0,
    ORRIN = 1
};

class VoicedCharacter final : public ClCharacterObj
{
public:
    ClEnemyRecord mRecord{};
};

// The voice logic over the real sound tables and machine, its characters in
// the collision manager's find queries, the voice clock stepped by the test.
class ClVoiceLogicTest : public AudioDataTest
{
protected:
    void SetUp() override
    {
        AudioDataTest::SetUp();
        QzSetRandomSeed(7);
        QzSRand(1);
        mCollision.reset();
        mCollision.removeAll();
        mCollision.initializePool(8);
        mCollision.initAll();
    }
    void TearDown() override
    {
        ClVoiceLogic::disable();
        mCollision.reset();
        mCollision.removeAll();
        mCharacters.clear();
        ClAiConstants::manualInitialize(ClAiConstants::eVoiceLogicLines, nullptr);
        ClAiConstants::manualInitialize(ClAiConstants::eVoiceLogicCharacters, nullptr);
        ClDB::unload(QzMakeSymbol("VoiceLogicDB"));
        QzAssetRepository::unloadWad("Voices");
        AudioDataTest::TearDown();
    }

    static DbWriter& line(DbWriter& db, int id, const std::string& tavik = "ab_hello", const std::string& orrin = "",
                          int chance = 100)
    {
        db.row().setInt("ID", id).setInt("PERCENT_CHANCE", chance).setFloat("VOLUME", 0.0f);
        if (!tavik.empty())
        {
            db.setString("TAVIK", tavik);
        }
        if (!orrin.empty())
        {
            db.setString("ORRIN", orrin);
        }
        return db;
    }
    // Every line 0 to 5 with a row; `rows` gives extra columns by id.
    void start(const std::vector<std::function<void(DbWriter&)>>& rows)
    {
        const std::string lines =
            "enum e\n{\nVL_NONE,\nVL_HELLO,\nVL_GROUP,\nVL_REPLY,\nVL_SHOUT,\nVL_OTHER,\nCOUNT\n};\n";
        const std::string voices = "enum v\n{\nTAVIK,\nORRIN,\nCOUNT\n};\n";
        mDisc.addFile("ww/Wads/Voices.wad",
                      WadWriter()
                          .add("lines", "AiConstants", std::vector<uint8_t>(lines.begin(), lines.end()))
                          .add("voices", "AiConstants", std::vector<uint8_t>(voices.begin(), voices.end()))
                          .writeInline());
        QzAssetRepository::setLocales("ww");
        ASSERT_TRUE(QzAssetRepository::loadWad("Voices"));
        ClAiConstants::manualInitialize(ClAiConstants::eVoiceLogicLines, constants("lines"));
        ClAiConstants::manualInitialize(ClAiConstants::eVoiceLogicCharacters, constants("voices"));
        DbWriter db;
        for (int id = 0; id < NUM_LINES; ++id)
        {
            if (id < int(rows.size()) && rows[id])
            {
                rows[id](db);
            }
            else
            {
                line(db, id);
            }
        }
        ASSERT_TRUE(loadDbImage("VoiceLogicDB", db.write()));
        ClVoiceLogicDB::postLoad();
        ASSERT_TRUE(ClVoiceLogic::initialize());
        ASSERT_EQ(ClVoiceLogic::getNumLines(), NUM_LINES);
    }
    static const ClAiConstantsAsset* constants(const char* name)
    {
        return dynamic_cast<const ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol(name)));
    }

    // Voiced (voice -1: none), of the faction, in the sphere finds.
    VoicedCharacter& character(const ClVector3d& at, int voice, int faction = 2)
    {
        mCharacters.push_back(std::make_unique<VoicedCharacter>());
        VoicedCharacter& c = *mCharacters.back();
        c.mRecord.initialize();
        c.mRecord.mVoiceLogicID = voice;
        c.mRecord.mFactionID = faction;
        c.mpEnemyRecord = &c.mRecord;
        c.mCharacterStats.mFaction = faction;
        c.setPosition(at);
        ClCollisionAttrib* volume = mCollision.allocateFromPool();
        EXPECT_NE(volume, nullptr);
        volume->setSphere(0.5f);
        volume->mMask = 4;
        mCollision.addAttribute(volume, &c, false);
        mCollision.process();
        return c;
    }

    // Plays out what waits and lets five seconds of voice clock pass.
    void forgetQueue()
    {
        playOut();
        ClVoiceLogic::tick(ClVoiceLogic::scMinTimeBetweenVoices);
    }
    static std::vector<std::string> queuedFiles()
    {
        std::vector<std::string> files;
        for (int i = 0; i < ClVoiceLogic::getNumQueued(); ++i)
        {
            files.push_back(ClVoiceLogic::getQueued(i)->mstrFileName);
        }
        return files;
    }
    // Steps sound and voice frames of 5 ms until nothing plays or waits (20 s
    // at most); the file of each voice as it starts.
    std::vector<std::string> playOut(int maxFrames = 4000)
    {
        std::vector<std::string> started;
        const ClVoiceLogic::ClVoiceEntry* last = nullptr;
        for (int i = 0; i < maxFrames && ClVoiceLogic::isActive(); ++i)
        {
            AXHostStepFrames(1);
            ClAudioVirtualMachine::tick();
            ClAudioData::tickSegments(5.0f);
            ClVoiceLogic::tick(0.005f);
            const ClVoiceLogic::ClVoiceEntry* now = ClVoiceLogic::getCurrent();
            if (now && (now != last || started.empty() || started.back() != now->mstrFileName))
            {
                started.push_back(now->mstrFileName);
            }
            last = now;
        }
        return started;
    }

    ClCollisionManager& mCollision = ClCollisionManager::smManager;
    std::vector<std::unique_ptr<VoicedCharacter>> mCharacters;
};

TEST_F(ClVoiceLogicTest, OneVoiceAtATimeWithFiveSecondsBetweenTheirStarts)
{
    start({});
    SegmentOptions options;
    options.mBlocks = 2;
    mDisc.addFile("ww/audio/ab/ab_hello.seg", writeSegment(options));
    VoicedCharacter& tavik = character(ClVector3d(0, 0, 0), TAVIK);

    ClVoiceLogic::say(&tavik, HELLO);
    EXPECT_EQ(queuedFiles(), std::vector<std::string>{"ab/ab_hello.seg"});
    ClVoiceLogic::say(&tavik, OTHER);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 1) << "one waits: the second is dropped, not delayed";
    EXPECT_EQ(playOut(), std::vector<std::string>{"ab/ab_hello.seg"});
    EXPECT_FALSE(ClVoiceLogic::isActive());

    // The voice has ended, but five seconds from its start have not passed.
    ClVoiceLogic::say(&tavik, OTHER);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 0);
    ClVoiceLogic::tick(ClVoiceLogic::scMinTimeBetweenVoices);
    ClVoiceLogic::say(&tavik, OTHER);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 1);

    // A cinematic silences it and starts the clock over.
    ClVoiceLogic::disable();
    EXPECT_FALSE(ClVoiceLogic::isActive());
    ClVoiceLogic::say(&tavik, HELLO);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 0) << "disabled";
    ClVoiceLogic::enable();
    ClVoiceLogic::tick(4.9f);
    ClVoiceLogic::say(&tavik, HELLO);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 0) << "five seconds after the cinematic";
    ClVoiceLogic::tick(0.2f);
    ClVoiceLogic::say(&tavik, HELLO);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 1);

    // Without a voice, or with a line out of range, nothing happens.
    forgetQueue();
    ClVoiceLogic::say(&character(ClVector3d(50, 0, 0), -1), HELLO);
    ClVoiceLogic::say(&tavik, NUM_LINES);
    ClVoiceLogic::say(&tavik, -1);
    ClVoiceLogic::say(nullptr, HELLO);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 0);
}

// A line waiting for its turn is dropped when its speaker dies first; the
// line a speaker says as it dies (its death already marked) is still heard.
TEST_F(ClVoiceLogicTest, ALineWaitingIsDroppedWhenItsSpeakerDiesButTheDeathsOwnLineIsSaid)
{
    start({});
    mDisc.addFile("ww/audio/ab/ab_hello.seg", writeSegment());
    VoicedCharacter& tavik = character(ClVector3d(0, 0, 0), TAVIK);

    // Queued while the speaker lives: its death before the turn drops it.
    ClVoiceLogic::say(&tavik, HELLO);
    ASSERT_EQ(ClVoiceLogic::getNumQueued(), 1);
    tavik.mbHasDied = true;
    EXPECT_TRUE(playOut().empty());
    EXPECT_FALSE(ClVoiceLogic::isActive());

    // Said once its death is marked: heard.
    ClVoiceLogic::say(&tavik, OTHER);
    ASSERT_EQ(ClVoiceLogic::getNumQueued(), 1);
    EXPECT_EQ(playOut(), std::vector<std::string>{"ab/ab_hello.seg"});
}

TEST_F(ClVoiceLogicTest, TheRulesOfALineDecideWhetherItIsSaid)
{
    start({nullptr, [](DbWriter& db) { line(db, HELLO, "ab_a|ab_b|ab_c", "cd_a"); },
           [](DbWriter& db) { line(db, GROUP, "ab_hello", "", 0); },
           [](DbWriter& db) { line(db, REPLY, "ab_r", "cd_r").setInt("MAX_REPETITION", 2); },
           [](DbWriter& db) { line(db, SHOUT).setFloat("MIN_REPEAT_TIME", 20.0f); }});
    VoicedCharacter& tavik = character(ClVector3d(0, 0, 0), TAVIK);
    VoicedCharacter& orrin = character(ClVector3d(100, 0, 0), ORRIN);
    auto saidBy = [&](VoicedCharacter& who, int line)
    {
        forgetQueue();
        ClVoiceLogic::say(&who, line);
        return queuedFiles();
    };

    // The least-said variations first: each of three once, then round again.
    std::vector<std::string> firstThree;
    for (int i = 0; i < 3; ++i)
    {
        firstThree.push_back(saidBy(tavik, HELLO).at(0));
    }
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(firstThree, (std::vector<std::string>{"ab/ab_a.seg", "ab/ab_b.seg", "ab/ab_c.seg"}));
    EXPECT_EQ(saidBy(orrin, HELLO), std::vector<std::string>{"cd/cd_a.seg"}) << "each voice its own table";

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(saidBy(tavik, GROUP).empty()) << "chance 0";
    }
    // A chance of 100 or 0 decides without a draw: the game's random numbers
    // run on as they would without the request.
    QzSetRandomSeed(11);
    const float next = QzRandf();
    for (const int line : {HELLO, GROUP})
    {
        forgetQueue();
        QzSetRandomSeed(11);
        ClVoiceLogic::say(&tavik, line);
        EXPECT_EQ(QzRandf(), next) << "line " << line;
    }
    EXPECT_EQ(saidBy(tavik, REPLY).size(), 1u);
    EXPECT_EQ(saidBy(tavik, REPLY).size(), 1u);
    EXPECT_TRUE(saidBy(tavik, REPLY).empty()) << "twice a level for a voice";
    EXPECT_EQ(saidBy(orrin, REPLY).size(), 1u) << "another voice still may";
    EXPECT_EQ(ClVoiceLogic::getTimesSaid(REPLY, TAVIK), 2);

    EXPECT_EQ(saidBy(tavik, SHOUT).size(), 1u);
    EXPECT_TRUE(saidBy(tavik, SHOUT).empty()) << "within its repeat time";
    ClVoiceLogic::tick(20.0f);
    EXPECT_EQ(saidBy(tavik, SHOUT).size(), 1u);
    // A cinematic between starts the clock over; the repeat time runs on.
    ClVoiceLogic::tick(10.0f);
    ClVoiceLogic::disable();
    ClVoiceLogic::enable();
    EXPECT_TRUE(saidBy(tavik, SHOUT).empty()) << "10 + 5 of its 20 s";
    ClVoiceLogic::tick(5.0f);
    ClVoiceLogic::say(&tavik, SHOUT);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 1);
}

TEST_F(ClVoiceLogicTest, ABuddyNearSaysTheGroupLineAndAnswersBehindIt)
{
    start({nullptr,
           [](DbWriter& db) { line(db, HELLO, "ab_hello").setInt("GROUP_LINE", GROUP).setFloat("GROUP_RADIUS", 5.0f); },
           [](DbWriter& db)
           { line(db, GROUP, "ab_group").setInt("RESPONSE_LINE", REPLY).setFloat("RESPONSE_RADIUS", 5.0f); },
           [](DbWriter& db) { line(db, REPLY, "", "cd_reply"); },
           [](DbWriter& db)
           { line(db, SHOUT, "ab_shout").setBool("GROUP_REQUIRED", true).setFloat("GROUP_RADIUS", 5.0f); }});
    VoicedCharacter& tavik = character(ClVector3d(0, 0, 0), TAVIK);

    // Alone: the line itself; a line that needs a group is not said.
    ClVoiceLogic::say(&tavik, HELLO);
    EXPECT_EQ(queuedFiles(), std::vector<std::string>{"ab/ab_hello.seg"});
    forgetQueue();
    ClVoiceLogic::say(&tavik, SHOUT);
    EXPECT_TRUE(queuedFiles().empty());

    // A friend of the same faction near (an enemy nearer does not count): the
    // group line, and the friend's answer queued behind it.
    character(ClVector3d(1, 0, 0), ORRIN, 1);
    character(ClVector3d(3, 0, 0), ORRIN);
    forgetQueue();
    ClVoiceLogic::say(&tavik, HELLO);
    EXPECT_EQ(queuedFiles(), (std::vector<std::string>{"ab/ab_group.seg", "cd/cd_reply.seg"}));
    EXPECT_EQ(ClVoiceLogic::getQueued(1)->mpSpeaker, mCharacters.back().get());
    // Neither file is on the disc: each ends as not found, one after the other,
    // and the logic is idle only after both.
    EXPECT_EQ(playOut(), (std::vector<std::string>{"ab/ab_group.seg", "cd/cd_reply.seg"}));
    EXPECT_FALSE(ClVoiceLogic::isActive());
}

TEST_F(ClVoiceLogicTest, AQueuedSoundIsNotQueuedTwiceForItsInstigator)
{
    start({});
    VoicedCharacter& tavik = character(ClVector3d(0, 0, 0), TAVIK);
    ClObjHeader header{};
    ClObjHeader* const instigator = &header;
    EXPECT_TRUE(ClVoiceLogic::isVoiceBank(50) && ClVoiceLogic::isVoiceBank(90) && ClVoiceLogic::isVoiceBank(99));
    EXPECT_FALSE(ClVoiceLogic::isVoiceBank(51));

    ClVoiceLogic::queueSound(instigator, &tavik, 50, 3, false);
    ClVoiceLogic::queueSound(instigator, &tavik, 50, 3, false);
    ClVoiceLogic::queueSound(instigator, &tavik, 50, 4, false);
    ClVoiceLogic::queueSound(nullptr, &tavik, 50, 3, false);
    ClVoiceLogic::queueSound(nullptr, &tavik, 50, 5, true);
    ClVoiceLogic::queueSound(nullptr, &tavik, 0, 3, false);
    ClVoiceLogic::queueSound(nullptr, nullptr, 50, 3, false);
    ASSERT_EQ(ClVoiceLogic::getNumQueued(), 3) << "the same instigator, bank and cue once; only-if-idle waits";
    EXPECT_EQ(ClVoiceLogic::getQueued(0)->mVoiceLine, NUM_LINES);
    EXPECT_STREQ(ClVoiceLogic::getQueued(0)->mstrFileName, "");
    for (int i = 0; i < 10; ++i)
    {
        ClVoiceLogic::queueSound(nullptr, &tavik, 50, 6 + i, false);
    }
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), ClVoiceLogic::scMaxQueueEntries);
}

// Bad rows: line references and voices past the tables count as none, and
// names that would leave the voice folder or overflow the file name are passed over.
TEST_F(ClVoiceLogicTest, ReferencesPastTheTablesAndUnsafeNamesCountAsNone)
{
    start({nullptr,
           [](DbWriter& db)
           {
               line(db, HELLO, "../x|ab/cd|ab_a_name_longer_than_24_chars|ab\\x|ab_ok")
                   .setInt("GROUP_LINE", 40)
                   .setInt("RESPONSE_LINE", NUM_LINES)
                   .setInt("NO_REPEAT_LINE", 1000);
           },
           [](DbWriter& db) { line(db, GROUP, "../../etc|ab..x"); }});
    EXPECT_EQ(logCount("line 1 names group line 40, past the 6 lines; it has none"), 1);
    EXPECT_EQ(logCount("line 1 names response line 6, past the 6 lines; it has none"), 1);
    EXPECT_EQ(logCount("line 1 names no-repeat line 1000, past the 6 lines; it has none"), 1);
    VoicedCharacter& tavik = character(ClVector3d(0, 0, 0), TAVIK);
    character(ClVector3d(1, 0, 0), TAVIK);
    VoicedCharacter& stranger = character(ClVector3d(2, 0, 0), 2);

    for (int i = 0; i < 4; ++i)
    {
        forgetQueue();
        ClVoiceLogic::say(&tavik, HELLO);
        EXPECT_EQ(queuedFiles(), std::vector<std::string>{"ab/ab_ok.seg"});
    }
    forgetQueue();
    ClVoiceLogic::say(&tavik, GROUP);
    EXPECT_TRUE(queuedFiles().empty());
    ClVoiceLogic::say(&stranger, HELLO);
    EXPECT_TRUE(queuedFiles().empty()) << "voice 2 of two";

    // The counters stop at 255 rather than wrapping.
    for (int i = 0; i < 300; ++i)
    {
        forgetQueue();
        ClVoiceLogic::say(&tavik, OTHER);
    }
    EXPECT_EQ(ClVoiceLogic::getTimesSaid(OTHER, TAVIK), 255);
}

TEST_F(ClVoiceLogicTest, NearbyCharactersOfTheFactionSayTheLine)
{
    start({});
    character(ClVector3d(10, 0, 0), TAVIK, 1);
    character(ClVector3d(0, 0, 0), TAVIK, 2);
    character(ClVector3d(1, 0, 0), -1, 1);
    ClVoiceLogic::sayIfNear(ClVector3d(0, 0, 0), 3.0f, HELLO, 1, -1);
    EXPECT_EQ(ClVoiceLogic::getNumQueued(), 0) << "the faction-1 voice is out of reach, the near one has none";
    ClVoiceLogic::sayIfNear(ClVector3d(0, 0, 0), 3.0f, HELLO, -1, 1);
    ASSERT_EQ(ClVoiceLogic::getNumQueued(), 1);
    EXPECT_EQ(ClVoiceLogic::getQueued(0)->mpSpeaker, mCharacters[1].get());
}
} // namespace
