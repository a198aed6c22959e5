/*
 * Sends script links whose target handlers write down what reached them, then compares those notes
 * and the link's one-shot state with what is expected. The fixture builds a small script image and
 * points mLink at a record inside it, which a test fills with setLink() before sending. A link
 * without a delay runs its handler inside sendEvent(), while a delayed one waits in a service that
 * ClServiceManager::tick() ages. Notes pile up in sNotes, so a test with several rounds either
 * clears them or expects the running total.
 */
#include <vector>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Msg/ClScriptLink.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Services/ClScriptLinkService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

namespace
{
using R = ScriptCode::Reg;

// A target "t" whose handlers note which event came (1 "Fire", 2 "Trigger")
// and its object argument, an object "o" to send, and a link record in script
// memory. The store knows "/Game/SpawnId" only when a test gives it.
class ClScriptLinkTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        mB.addNative("Again");
        const int cls = mB.addClass("Target");
        auto noting = [](int id, bool again)
        {
            ScriptCode c;
            if (again)
            {
                // The second send comes before this handler notes anything, so the link is sent
                // again while its first event is still being handled.
                c.native("Again", 0);
            }
            // One firing leaves two notes, the id and then the argument: "Fire" with no object
            // gives 1, 0.
            return c.pushInt(id).native("Note", 1).load(R::FRAME, -4).native("Note", 1).ret(2, 0);
        };
        mB.addHandler(cls, 0, "Fire", noting(1, false));
        mB.addHandler(cls, 0, "Trigger", noting(2, false));
        mB.addHandler(cls, 0, "FireAgain", noting(3, true));
        mT = mB.addObject(cls, "t");
        mO = mB.addObject(cls, "o");
        mData = mB.addGlobals(5);
        loadWithNote(mB);
        // The lambda captures nothing, so it reaches the link through the static spLink.
        ClScript::regNativeFunc("Again", [] { spLink->sendEvent(); });
        ClServiceManager::initialize(2, 64);
        ClPersistentStore::hostReset();
        mLink.setScriptData(ClScript::refToPtr(mData));
        spLink = &mLink;
    }

    void TearDown() override
    {
        ClPersistentStore::hostReset();
        spLink = nullptr;
        ScriptTest::TearDown();
    }

    void setLink(int ref, const char* event, int oneShot, float delay, int respawn)
    {
        ClScriptData* d = mLink.mpData;
        d->mRefObject = ref;
        d->mEventName = static_cast<uint32_t>(event ? QzMakeSymbol(event) : SYMBOL_NULL);
        d->mOneShotState = oneShot;
        d->mDelayTime = delay;
        d->mRespawnID = respawn;
    }

    void setSpawnId(int id)
    {
        // The store definition is given this entry's address, so the entry has to outlive the
        // call.
        static ClPersistentStoreDefinition::Entry entry;
        entry = {QzMakeSymbol("/Game/SpawnId"), 2, 0, 0};
        mSpawnId = id;
        ClPersistentStore::sDefinition.mNumEntries = 1;
        ClPersistentStore::sDefinition.mNumWords = 1;
        ClPersistentStore::sDefinition.mpEntries = &entry;
        ClPersistentStore::sCurrentStore.maIntValues = &mSpawnId;
    }

    static inline ClScriptLink* spLink = nullptr;
    ScriptImageBuilder mB;
    int mT = 0, mO = 0, mData = 0;
    int mSpawnId = 0;
    ClScriptLink mLink;
};

TEST_F(ClScriptLinkTest, ImmediateLinkFiresByStateAndRespawn)
{
    constexpr int scNoKey = -100;
    struct Case
    {
        const char* mpWhat;
        bool mTarget;
        const char* mpEvent;
        int mOneShot;
        int mRespawn;
        int mSpawnId; // scNoKey: the store has no "/Game/SpawnId"
        bool mSendObject;
        int mFires; // of two sends
        int mStateAfter;
    };
    // A respawn of -1 sets no condition. Other values must equal the stored id, and a missing key
    // counts as 0, so 0 fires without the key and 3 does not. Only a send that reaches the target
    // turns state 1 into 2: the rows with another respawn or no target stay at 1.
    const Case cases[] = {
        {"every time", true, "Fire", 0, -1, scNoKey, false, 2, 0},
        {"one shot", true, "Fire", 1, -1, scNoKey, false, 1, 2},
        {"already fired", true, "Fire", 2, -1, scNoKey, false, 0, 2},
        {"unknown state reads as every time", true, "Fire", 5, -1, scNoKey, false, 2, 5},
        {"in its respawn", true, "Fire", 1, 3, 3, false, 1, 2},
        {"in another respawn", true, "Fire", 1, 3, 2, false, 0, 1},
        {"respawn 3 without the key", true, "Fire", 0, 3, scNoKey, false, 0, 0},
        {"respawn 0 without the key", true, "Fire", 0, 0, scNoKey, false, 2, 0},
        {"no event name", true, nullptr, 0, -1, scNoKey, false, 2, 0},
        {"with an object", true, "Fire", 0, -1, scNoKey, true, 2, 0},
        {"no target", false, "Fire", 1, -1, scNoKey, false, 0, 1},
    };
    for (const Case& c : cases)
    {
        // Without this the key would outlast its row: "respawn 0 without the key" would find the 2
        // stored for "in another respawn" and not fire.
        ClPersistentStore::hostReset();
        if (c.mSpawnId != scNoKey)
        {
            setSpawnId(c.mSpawnId);
        }
        setLink(c.mTarget ? mT : 0, c.mpEvent, c.mOneShot, 0.0f, c.mRespawn);
        mLink.setObjectToSend(c.mSendObject ? header(mO) : nullptr);
        sNotes.clear();
        mLink.sendEvent();
        mLink.sendEvent();

        std::vector<int> expected;
        for (int i = 0; i < c.mFires; ++i)
        {
            // A link with no event name is expected to reach the "Trigger" handler, which notes 2.
            expected.push_back(c.mpEvent ? 1 : 2);
            expected.push_back(c.mSendObject ? mO : 0);
        }
        EXPECT_EQ(sNotes, expected) << c.mpWhat;
        EXPECT_EQ(mLink.mpData->mOneShotState.get(), c.mStateAfter) << c.mpWhat;
    }
}

TEST_F(ClScriptLinkTest, OneShotLinkSentAgainByItsOwnHandlerFiresOnce)
{
    // The state has to become fired before the handler runs. Otherwise the nested send would pass
    // the one-shot check, run the handler again and never end.
    setLink(mT, "FireAgain", 1, 0.0f, -1);
    mLink.sendEvent();
    EXPECT_EQ(sNotes, (std::vector<int>{3, 0}));
    EXPECT_EQ(mLink.getOneShotState(), ClScriptLink::LINK_FIRED);
}

TEST_F(ClScriptLinkTest, DelayedLinkFiresOnceWhenItsAgeReachesTheDelay)
{
    setLink(mT, "Fire", 1, 1.5f, -1);
    mLink.setObjectToSend(header(mO));
    mLink.sendEvent();
    EXPECT_TRUE(sNotes.empty());
    // The one shot is used up when the delayed event is queued, not when the handler runs.
    EXPECT_EQ(mLink.getOneShotState(), ClScriptLink::LINK_FIRED);
    ClService* service = nullptr;
    ASSERT_TRUE(ClServiceManager::hasServiceOfType(nullptr, ClScriptLinkService::scType, &service));

    // The age after each tick is 0.5, 1.0, 1.5 and 2.0, so the delay of 1.5 is reached on the
    // third, and the fourth shows that the event does not repeat. These values are exact in
    // binary, so rounding cannot shift the tick.
    const std::vector<std::vector<int>> afterTick = {{}, {}, {1, mO}, {1, mO}};
    for (size_t i = 0; i < afterTick.size(); ++i)
    {
        ClServiceManager::tick(0.5f);
        EXPECT_EQ(sNotes, afterTick[i]) << "tick " << i + 1;
    }
    EXPECT_FALSE(service->isUsed());
    EXPECT_FALSE(ClServiceManager::hasServiceOfType(nullptr, ClScriptLinkService::scType, nullptr));
}

TEST_F(ClScriptLinkTest, DelayedLinkWithThePoolFullSendsNothing)
{
    ClServiceManager::initialize(1, 64);
    setLink(mT, "Fire", 0, 1.0f, -1);
    mLink.sendEvent(); // takes the only slot
    // This rewrites the record while the first event waits. The note of 1 further down shows that
    // the waiting service kept "Fire" from the time of its send.
    setLink(mT, "Trigger", 1, 1.0f, -1);
    mLink.sendEvent();
    // A send that finds no free slot must leave the state at 1, or the link could not be sent
    // again later.
    EXPECT_EQ(mLink.getOneShotState(), ClScriptLink::LINK_ONE_SHOT);

    ClServiceManager::tick(1.0f);
    EXPECT_EQ(sNotes, (std::vector<int>{1, 0}));
    // The finished service gave its slot back.
    mLink.sendEvent();
    EXPECT_EQ(mLink.getOneShotState(), ClScriptLink::LINK_FIRED);
    ClServiceManager::tick(1.0f);
    EXPECT_EQ(sNotes, (std::vector<int>{1, 0, 2, 0}));
}
} // namespace
