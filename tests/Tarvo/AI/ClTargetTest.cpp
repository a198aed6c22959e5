/*
 * Checks the list of attackers that a target keeps, and a script object that owns such a list.
 * List nodes come from one static pool shared by all lists, so the fixture resets the pool around
 * each test and binds its list to an owner at the origin. Order depends on the time handed to
 * sort() and on each attacker's distance from the owner. The last test reaches the same kind of
 * list from outside, through a script call and target messages.
 */
#include "Tarvo/AI/ClTarget.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "Tarvo/AI/ClTargetMeList.h"

namespace
{
struct Spot final : ClAttributeObj
{
    // The default argument also lets a vector build many of these at once, as the pool test does.
    explicit Spot(float x = 0.0f) { setPosition(ClVector3d(x, 0, 0)); }
};

std::vector<const ClAttributeObj*> order(const ClTargetMeList& list)
{
    std::vector<const ClAttributeObj*> out;
    for (const ClTarget* t = list.getFirst(); t; t = t->getNext())
    {
        out.push_back(t->mpTargetObj);
    }
    return out;
}

class ClTargetMeListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClTarget::initializePools();
        mList.initialize(&mOwner);
    }
    void TearDown() override
    {
        // The list gives up its nodes before the pool is rebuilt; the other way round it would
        // still link nodes the pool counts as free.
        mList.clear();
        ClTarget::initializePools();
    }
    Spot mOwner;
    ClTargetMeList mList;
};

TEST_F(ClTargetMeListTest, ReSortsOncePerAccumulatedSecond)
{
    // With the owner at 0, the distances are 9, 5, 2 and 5, so mid and tie are equally far on
    // opposite sides.
    Spot far(9), mid(5), near(2), tie(-5);
    for (Spot* s : {&far, &mid, &near, &tie})
    {
        ASSERT_TRUE(mList.addToTargetMeList(s));
    }
    const std::vector<const ClAttributeObj*> arrival = {&far, &mid, &near, &tie};
    mList.sort(0.6f);
    EXPECT_EQ(order(mList), arrival) << "arrival order until a second has passed";
    mList.sort(0.39f);
    EXPECT_EQ(order(mList), arrival);
    // 0.6 + 0.39 stays below one second; this last 0.01 completes it, which sorts the list and
    // puts the timer back to zero.
    mList.sort(0.01f);
    EXPECT_EQ(order(mList), (std::vector<const ClAttributeObj*>{&near, &mid, &tie, &far}))
        << "nearest first, the older of two equal distances first";
    EXPECT_EQ(mList.mTimer, 0.0f);

    // Between re-sorts the order stays that of the last one.
    near.setPosition(ClVector3d(20, 0, 0));
    mList.sort(0.9f);
    EXPECT_EQ(order(mList).front(), &near);
    mList.sort(0.1f);
    EXPECT_EQ(order(mList).back(), &near);
}

TEST_F(ClTargetMeListTest, OneAttackerIsNeverSortedAndItsTimerStays)
{
    Spot only(3);
    mList.addToTargetMeList(&only);
    // Starting from 0.25 exposes either mistake: adding the 5 seconds would give 5.25, and a reset
    // would give 0.
    mList.mTimer = 0.25f;
    mList.sort(5.0f);
    EXPECT_EQ(mList.mTimer, 0.25f);
    EXPECT_EQ(order(mList), (std::vector<const ClAttributeObj*>{&only}));
}

TEST_F(ClTargetMeListTest, ThePoolHoldsExactly320Nodes)
{
    EXPECT_EQ(ClTarget::getNumFree(), ClTarget::scPoolSize);
    std::vector<Spot> spots(ClTarget::scPoolSize + 1);
    for (int i = 0; i < ClTarget::scPoolSize; ++i)
    {
        ASSERT_TRUE(mList.addToTargetMeList(&spots[i]));
    }
    // Succeeding with no node left shows that a duplicate is recognised before a node is asked
    // for.
    EXPECT_TRUE(mList.addToTargetMeList(&spots[0])) << "already there: no node";
    EXPECT_FALSE(mList.addToTargetMeList(&spots.back())) << "exhausted: not tracked";
    EXPECT_EQ(ClTarget::createTarget(), nullptr);
    ClTarget::releaseTarget(nullptr);
    EXPECT_EQ(ClTarget::getNumFree(), 0);

    // A level's set-up frees every node whatever list held it.
    ClTarget::initializePools();
    EXPECT_EQ(ClTarget::getNumFree(), ClTarget::scPoolSize);
    // The pool reset took back nodes this list still linked, so the list starts afresh before
    // TearDown clears it.
    mList.initialize(&mOwner);
}
} // namespace

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/GameMsg/ClMsgGame.h"

namespace
{
class ClTargetObjScriptTest : public ScriptTest
{
};

TEST_F(ClTargetObjScriptTest, SauInitSetsTheFactionAndTheAttackersAllowed)
{
    ScriptImageBuilder b;
    b.addNative("Note");
    const int cls = b.addClass("Marker", "ClTargetObj");
    b.addMethod(cls, "sauInit");
    const int marker = b.addObject(cls, "marker");
    // The object is pushed first, then the two arguments: faction 3 and at most 2 attackers. The
    // count of 3 includes the object.
    b.addHandler(cls, 0, "Run", ScriptCode().pushInt(marker).pushInt(3).pushInt(2).method("Marker", "sauInit", 3).ret(1, 0));
    loadWithNote(b);
    ClTargetObj::registerScriptMethods();
    ClTargetObj* obj = QzMakeScriptObject<ClTargetObj>();
    ASSERT_NE(obj, nullptr);
    ClScript::initializeObject(header(marker), obj);
    EXPECT_EQ(obj->mFactionID, 0) << "before sauInit";
    EXPECT_EQ(obj->mTargetableAttrib.mTargetMeList.mMaxAttackers, 1);
    ASSERT_TRUE(run(marker));
    EXPECT_EQ(obj->mFactionID, 3);
    EXPECT_EQ(obj->mTargetableAttrib.mFactionID, 3);
    EXPECT_EQ(obj->mTargetableAttrib.mTargetMeList.mMaxAttackers, 2);

    // Target messages keep its attacker list; other sub-types are taken and ignored.
    ClTarget::initializePools();
    ClTargetObj other;
    ClMsgTarget msg;
    msg.mpObj = &other;
    // Adding the same object twice and then sending a reset must leave one entry: the repeat adds
    // nothing and the reset removes nothing.
    for (const TARGET_MSG_TYPE type : {TARGET_ADD, TARGET_ADD, TARGET_RESET})
    {
        msg.mType = type;
        EXPECT_TRUE(obj->handleMessage(&msg));
    }
    EXPECT_EQ(obj->mTargetableAttrib.mTargetMeList.getElementCount(), 1);
    msg.mType = TARGET_REMOVE;
    EXPECT_TRUE(obj->handleMessage(&msg));
    EXPECT_FALSE(obj->mTargetableAttrib.mTargetMeList.contains(&other));
}
} // namespace
