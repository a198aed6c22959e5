/*
 * Drives placed pickup items through tiny scripts built in memory and checks which item is tested,
 * given, heard and tracked. The script handlers of an item write a number into the shared list
 * sNotes, so a test learns which handler ran by reading that list. The fixture builds the script
 * image first, then constructs the native items and binds them to their script objects; the tests
 * place, allow and give them. The list of allowed items is static state, so it is reset on both
 * sides of each test.
 */
#include "Tarvo/GameObjs/ClPlacedItemObj.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/DbWriter.h"
#include "support/SoundBanks.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

namespace
{
// A character that keeps what it was given.
class Collector final : public ClCharacterObj
{
public:
    void giveItem(const ClItemRecord* item, bool updateStore, bool showMsg) override
    {
        // Keeps the pointer itself, so a test can compare it with the item's own record by
        // identity.
        mpItem = item;
        mFlags = {updateStore, showMsg};
    }
    const ClItemRecord* mpItem = nullptr;
    std::vector<bool> mFlags;
};

// Three items, each of its own class whose "CheckItem" notes the item's
// number and whose "ItemWasGiven" notes 10 more.
class ClPlacedItemObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        int refs[3];
        int first = 0;
        for (int i = 0; i < 3; ++i)
        {
            const std::string cls = "Item" + std::to_string(i);
            const int c = mB.addClass(cls, "ClPlacedItemObj");
            // Keeps the class index of item 0, because the Give, Show and Hide handlers are added
            // to that class alone after the loop.
            first = i == 0 ? c : first;
            mB.addHandler(c, 0, "CheckItem", ScriptCode().pushInt(i).native("Note", 1).ret(2, 0));
            mB.addHandler(c, 0, "ItemWasGiven", ScriptCode().pushInt(10 + i).native("Note", 1).ret(1, 0));
            // The native methods have to be declared on the class itself, since the handlers below
            // call them through the class name "Item0".
            for (const char* m : {"sauGiveTo", "sauMarkAsVisibleByPlayer"})
            {
                mB.addMethod(c, m);
            }
            refs[i] = mB.addObject(c, cls);
        }
        // Item 0's script hands itself to the taker, to item 1 (no character),
        // and shows or hides itself to the player's head tracking.
        const int taker = mB.addObject(mB.addClass("Taker", "ClCharacterObj"), "taker");
        // Both gives sit in one handler, so a single run covers the accepted taker and the refused
        // one. If the second give went through, the note 10 would appear twice.
        mB.addHandler(first, 0, "Give",
                      ScriptCode()
                          .pushInt(refs[0])
                          .pushInt(taker)
                          .method("Item0", "sauGiveTo", 2)
                          .pushInt(refs[0])
                          .pushInt(refs[1])
                          .method("Item0", "sauGiveTo", 2)
                          .ret(1, 0));
        for (const auto& [event, visible] : {std::pair{"Show", 1}, std::pair{"Hide", 0}})
        {
            mB.addHandler(first, 0, event,
                          ScriptCode().pushInt(refs[0]).pushInt(visible).method("Item0", "sauMarkAsVisibleByPlayer", 2).ret(1, 0));
        }
        // The image must be complete before this: the classes, handlers and objects are all added
        // above, and the refs are only used to reach live objects afterwards.
        loadWithNote(mB);
        ClPlacedItemObj::registerScriptMethods();
        mRefs = {refs[0], refs[1], refs[2], taker};
        for (int i = 0; i < 3; ++i)
        {
            mpItems[i] = new (ClMemory::allocate(sizeof(ClPlacedItemObj), 16)) ClPlacedItemObj();
            ClScript::initializeObject(header(refs[i]), mpItems[i]);
        }
        // Starts with an empty list, so no item is a candidate until a test calls allow().
        ClPlacedItemObj::staticReset();
    }
    void TearDown() override
    {
        // Empties the static list before the base fixture shuts down, so its root does not carry
        // this test's items into the next one.
        ClPlacedItemObj::staticReset();
        ScriptTest::TearDown();
    }

    ClPlacedItemObj& place(int i, float x, float range)
    {
        mpItems[i]->setPosition(ClVector3d(x, 0.0f, 0.0f));
        mpItems[i]->mRangeRadius = range;
        return *mpItems[i];
    }

    // Follows the intrusive links from the static root, so the count reflects what checkAll can
    // reach.
    static int listed()
    {
        int n = 0;
        for (const ClPlacedItemObj* item = ClPlacedItemObj::mpRoot; item; item = item->mpNext)
        {
            ++n;
        }
        return n;
    }

    ScriptImageBuilder mB;
    std::vector<int> mRefs; // the three items, then the taker
    ClPlacedItemObj* mpItems[3] = {};
    ClCharacterObj mTaker;
};

TEST_F(ClPlacedItemObjTest, OnlyTheNearestAllowedItemIsTestedAndItsRangeIsInclusive)
{
    // The taker is never moved from its starting position. Item 2 at 0.5 would win on distance,
    // item 0 at 1.0 comes next and item 1 at 1.5 last, each within its own radius.
    place(0, 1.0f, 2.0f);
    place(1, 1.5f, 5.0f);
    place(2, 0.5f, 5.0f); // nearest of all, but never allowed
    ClPlacedItemObj::checkAll(&mTaker);
    EXPECT_TRUE(sNotes.empty()) << "nothing allowed";
    EXPECT_EQ(ClPlacedItemObj::getNearestPlacedItem(ClVector3d(0, 0, 0)), nullptr);

    mpItems[0]->allow();
    mpItems[1]->allow();
    mpItems[1]->allow();
    EXPECT_EQ(listed(), 2) << "allowed twice, listed once";
    ClPlacedItemObj::checkAll(&mTaker);
    EXPECT_EQ(sNotes, std::vector<int>{0}) << "the second is in range too, but farther";

    // Exactly at the range radius.
    sNotes.clear();
    // Item 0 is 2.0 away with radius 2.0, which still counts as inside. Item 1 at 3.0 with radius
    // 5.0 is inside as well but loses on distance.
    place(0, 2.0f, 2.0f);
    place(1, 3.0f, 5.0f);
    ClPlacedItemObj::checkAll(&mTaker);
    EXPECT_EQ(sNotes, std::vector<int>{0});
    sNotes.clear();
    place(0, 2.01f, 2.0f);
    ClPlacedItemObj::checkAll(&mTaker);
    EXPECT_TRUE(sNotes.empty()) << "just beyond: the nearest is out of range, the other not tested";

    // Taken off the list, from its head and its middle.
    sNotes.clear();
    mpItems[2]->allow();
    mpItems[2]->disallow();
    mpItems[0]->disallow();
    // The repeated disallow finds item 0 already off the list and must leave the remaining entry
    // alone.
    mpItems[0]->disallow();
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(ClPlacedItemObj::getNearestPlacedItem(ClVector3d(0, 0, 0)), mpItems[1]);
    ClPlacedItemObj::checkAll(&mTaker);
    // Item 1 still stands at 3.0 with radius 5.0; it is tested now because item 0 no longer comes
    // before it.
    EXPECT_EQ(sNotes, std::vector<int>{1});
    ClPlacedItemObj::staticReset();
    EXPECT_EQ(ClPlacedItemObj::getNearestPlacedItem(ClVector3d(0, 0, 0)), nullptr);
}

// Item "Bell" hums bank 3's looping cue 4; "Stone" has no hum.
TEST_F(ClPlacedItemObjTest, AGivenItemGoesToTheCharacterThenTheScriptHearsAndTheHumFollowsItsSwitches)
{
    SoundBanks sound;
    BankOptions bank = SoundBanks::silentBank(3, {}, {});
    bank.mCues.push_back(SoundBanks::silence(4, 100, true, true));
    ASSERT_TRUE(sound.load(bank));
    ItemRow bell;
    bell.mId = 1;
    bell.mName = "Bell";
    bell.mIdleBank = 3;
    bell.mIdleCue = 4;
    ItemRow stone;
    stone.mId = 2;
    stone.mName = "Stone";
    ASSERT_TRUE(loadDbImage("ItemDB", writeItemRows({bell, stone})));
    // The name is looked up in ItemDB, so the table has to be loaded before this call.
    mpItems[0]->initialize("Bell", 2.0f);
    mpItems[1]->initialize("Stone", 2.0f);
    ASSERT_NE(mpItems[0]->mpItemRecord, nullptr);
    EXPECT_EQ(mpItems[0]->mpPropInstance, nullptr) << "no prop named";

    Collector collector;
    mpItems[0]->giveTo(&collector);
    EXPECT_EQ(collector.mpItem, mpItems[0]->mpItemRecord);
    EXPECT_EQ(collector.mFlags, (std::vector<bool>{true, true}));
    // The 10 is 10 + 0 from item 0's ItemWasGiven handler; its CheckItem handler would have noted
    // 0.
    EXPECT_EQ(sNotes, std::vector<int>{10});
    mpItems[0]->giveTo(nullptr);
    EXPECT_EQ(sNotes, std::vector<int>{10}) << "no one to give it to";

    mpItems[0]->enableSfx();
    mpItems[0]->enableSfx();
    EXPECT_EQ(SoundBanks::countLive(3, 4), 1) << "one hum however often enabled";
    mpItems[1]->enableSfx();
    EXPECT_EQ(mpItems[1]->mIdleSfxHandle, 0) << "nothing to hum";
    const ClAudioData::ClCue* hum = nullptr;
    // Fetches the live cue record too, so its flags can still be read after the item has dropped
    // its handle.
    ASSERT_EQ(SoundBanks::countLive(3, 4, &hum), 1);
    // While the item holds the handle the record must not be freed on its own, or the handle would
    // outlive it.
    EXPECT_FALSE(hum->mFlags & ClAudioData::scFreeWhenDone);
    mpItems[0]->disableSfx();
    EXPECT_EQ(mpItems[0]->mIdleSfxHandle, 0);
    // Let go: the record goes when its sound ends (a silent stand-in keys
    // off at its own end only).
    EXPECT_TRUE(hum->mFlags & ClAudioData::scFreeWhenDone);
    ClDB::unload(QzMakeSymbol("ItemDB"));
}

TEST_F(ClPlacedItemObjTest, ScriptsGiveAnItemToACharacterOnlyAndShowItToHeadTracking)
{
    ItemRow bell;
    bell.mId = 1;
    bell.mName = "Bell";
    ASSERT_TRUE(loadDbImage("ItemDB", writeItemRows({bell})));
    mpItems[0]->initialize("Bell", 2.0f);
    // In console memory, where scripts' objects live.
    auto* collector = new (ClMemory::allocate(sizeof(Collector), 16)) Collector();
    // Binds the collector to the script object "taker", so the reference inside the Give handler
    // resolves to it.
    ClScript::initializeObject(header(mRefs[3]), collector);
    ASSERT_TRUE(run(mRefs[0], "Give"));
    EXPECT_EQ(collector->mpItem, mpItems[0]->mpItemRecord);
    EXPECT_EQ(sNotes, std::vector<int>{10}) << "given once: item 1 is no character";

    const ClAttribute& tracked = mpItems[0]->mHeadTrackableAttrib;
    // Each event runs twice in a row, so a repeated Show or Hide must leave the registration as
    // the first one set it.
    for (const auto& [event, registered] : {std::pair{"Show", true}, std::pair{"Show", true}, std::pair{"Hide", false},
                                            std::pair{"Hide", false}})
    {
        ASSERT_TRUE(run(mRefs[0], event));
        EXPECT_EQ(tracked.mpAttributeManager != nullptr, registered) << event;
    }
    // Built with placement new, so the destructor has to be called by hand; it releases the vector
    // of flags.
    collector->~Collector();
    ClDB::unload(QzMakeSymbol("ItemDB"));
}

TEST_F(ClPlacedItemObjTest, TheFirstHumanPlayersTickChecksTheItemsUnlessPossessed)
{
    QzPlayerManagement::hostReset();
    QzPlayerManagement::initialize(4);
    ClCharacterManager::reset();
    ClPlayerObj first;
    ClPlayerObj second;
    ClCharacterManager::addToActiveList(&second);
    ClCharacterManager::addToActiveList(&first);
    place(0, 1.0f, 2.0f).allow();
    // Clears the notes, ticks one thirtieth of a second and reports whether item 0's CheckItem
    // handler ran during that tick.
    const auto tickedBy = [](ClPlayerObj& player) {
        sNotes.clear();
        player.tickAction(1.0f / 30);
        return !sNotes.empty();
    };
    EXPECT_FALSE(tickedBy(first)) << "nobody plays it";
    for (int i : {1, 2})
    {
        // Player 1 gets the first character and player 2 the second, so both are human-controlled
        // and only their order tells them apart.
        QzPlayerManagement::findPlayer(i)->setHuman(true);
        QzPlayerManagement::findPlayer(i)->setCharacter((i == 1 ? first : second).getEngineCharacter());
    }
    ASSERT_EQ(ClCharacterManager::getFirstHumanControlledCharacter(), &first);
    EXPECT_TRUE(tickedBy(first));
    EXPECT_FALSE(tickedBy(second)) << "only the first human-controlled character";
    first.possess(true);
    EXPECT_FALSE(tickedBy(first)) << "possessed";
    // Ends the possession before clean-up, so the character is left as it was before the check.
    first.possess(false);
    for (int i : {1, 2})
    {
        // Both characters are locals of this test, so the static players have to let go of them
        // before they go out of scope.
        QzPlayerManagement::findPlayer(i)->setCharacter(nullptr);
    }
    // The active list holds pointers to the same locals and is emptied for the same reason.
    ClCharacterManager::reset();
    QzPlayerManagement::hostReset();
}
} // namespace
