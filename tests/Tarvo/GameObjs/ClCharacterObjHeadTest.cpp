/*
 * Checks which point a character's head turns to, given its current target and one trackable lamp,
 * for an AI character and for a player.
 */
#include <gtest/gtest.h>

#include "Tarvo/AI/AiWorldFixture.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"
#include "support/ExpectVector.h"

namespace
{
class ClCharacterObjHeadTest : public AiWorldTest
{
protected:
    void SetUp() override
    {
        AiWorldTest::SetUp();
        // The manager is global, so it starts empty; a thing registered elsewhere could otherwise
        // be chosen instead of the lamp.
        ClHeadTrackableManager::smManager.removeAll();
    }
    void TearDown() override
    {
        ClHeadTrackableManager::smManager.removeAll();
        AiWorldTest::TearDown();
    }
};

TEST_F(ClCharacterObjHeadTest, TheHeadLooksAtTheTargetOrAVisibleTrackableThingNearerThanHalfWay)
{
    AiCharacter& looker = character(ClVector3d(0, 0, 0), 0);
    ClAttributeObj target;
    target.setPosition(ClVector3d(10, 0, 0)); // half the way: 5
    ClAttributeObj lamp;
    ClHeadTrackableAttrib lampAttrib;
    ClHeadTrackableManager::smManager.addAttribute(&lampAttrib, &lamp, false);
    // The target is 10 away, so a lamp has to be nearer than 5 to win: at 3 the player looks at
    // the lamp, at 6 at the target. The AI character ignores the lamp even at 3. Without a target
    // there is no limit, and a lamp at 60 will do.
    struct Case
    {
        const char* mName;
        bool mHuman;
        bool mHasTarget;
        ClVector3d mLamp;
        bool mWant;
        ClVector3d mLooksAt;
    } const cases[] = {
        {"nothing to look at", false, false, ClVector3d(0, 0, 900), false, ClVector3d(0, 0, 0)},
        {"the AI target", false, true, ClVector3d(0, -3, 0), true, ClVector3d(10, 0, 0)},
        {"a player: the nearer lamp", true, true, ClVector3d(0, -3, 0), true, ClVector3d(0, -3, 0)},
        {"a player: a lamp past half way", true, true, ClVector3d(0, -6, 0), true, ClVector3d(10, 0, 0)},
        {"a player without a target: any visible lamp", true, false, ClVector3d(0, -60, 0), true,
         ClVector3d(0, -60, 0)},
    };
    for (const Case& c : cases)
    {
        looker.mbHuman = c.mHuman;
        looker.mOwnTargeting.mpCurTarget = c.mHasTarget ? &target : nullptr;
        lamp.setPosition(c.mLamp);
        ClVector3d at(7, 7, 7);
        EXPECT_EQ(looker.getHeadTargetPos(at), c.mWant) << c.mName;
        if (c.mWant)
        {
            expectVector(at, c.mLooksAt, c.mName);
        }
    }
    // The target is a local of this test, so the looker drops its pointer before the target goes
    // away.
    looker.mOwnTargeting.mpCurTarget = nullptr;
}
} // namespace
