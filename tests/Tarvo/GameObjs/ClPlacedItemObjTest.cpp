#include "Tarvo/GameObjs/ClPlacedItemObj.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

namespace
{
// Three items, each of its own class whose "CheckItem" notes the item's number.
class ClPlacedItemObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        int refs[3];
        for (int i = 0; i < 3; ++i)
        {
            const std::string cls = "Item" + std::to_string(i);
            const int c = mB.addClass(cls, "ClPlacedItemObj");
            mB.addHandler(c, 0, "CheckItem", ScriptCode().pushInt(i).native("Note", 1).ret(2, 0));
            refs[i] = mB.addObject(c, cls);
        }
        loadWithNote(mB);
        for (int i = 0; i < 3; ++i)
        {
            mpItems[i] = new (ClMemory::allocate(sizeof(ClPlacedItemObj), 16)) ClPlacedItemObj();
            ClScript::initializeObject(header(refs[i]), mpItems[i]);
        }
        ClPlacedItemObj::staticReset();
    }
    void TearDown() override
    {
        ClPlacedItemObj::staticReset();
        ScriptTest::TearDown();
    }

    ClPlacedItemObj& place(int i, float x, float range)
    {
        mpItems[i]->setPosition(ClVector3d(x, 0.0f, 0.0f));
        mpItems[i]->mRangeRadius = range;
        return *mpItems[i];
    }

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
    ClPlacedItemObj* mpItems[3] = {};
    ClCharacterObj mTaker;
};

TEST_F(ClPlacedItemObjTest, OnlyTheNearestAllowedItemIsTestedAndItsRangeIsInclusive)
{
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
    mpItems[0]->disallow();
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(ClPlacedItemObj::getNearestPlacedItem(ClVector3d(0, 0, 0)), mpItems[1]);
    ClPlacedItemObj::checkAll(&mTaker);
    EXPECT_EQ(sNotes, std::vector<int>{1});
    ClPlacedItemObj::staticReset();
    EXPECT_EQ(ClPlacedItemObj::getNearestPlacedItem(ClVector3d(0, 0, 0)), nullptr);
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
    const auto tickedBy = [](ClPlayerObj& player) {
        sNotes.clear();
        player.tickAction(1.0f / 30);
        return !sNotes.empty();
    };
    EXPECT_FALSE(tickedBy(first)) << "nobody plays it";
    for (int i : {1, 2})
    {
        QzPlayerManagement::findPlayer(i)->setHuman(true);
        QzPlayerManagement::findPlayer(i)->setCharacter((i == 1 ? first : second).getEngineCharacter());
    }
    ASSERT_EQ(ClCharacterManager::getFirstHumanControlledCharacter(), &first);
    EXPECT_TRUE(tickedBy(first));
    EXPECT_FALSE(tickedBy(second)) << "only the first human-controlled character";
    first.possess(true);
    EXPECT_FALSE(tickedBy(first)) << "possessed";
    first.possess(false);
    for (int i : {1, 2})
    {
        QzPlayerManagement::findPlayer(i)->setCharacter(nullptr);
    }
    ClCharacterManager::reset();
    QzPlayerManagement::hostReset();
}
} // namespace
