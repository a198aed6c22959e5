/*
 * Checks how a character is given a place to take cover or to flee to. Both managers keep static
 * lists of active markers, which a marker joins through activate() and leaves through
 * deactivate(), so the fixture empties the lists around each test. Cover is filtered by the
 * threat's distance and angle, and then the marker nearest the character wins. Flee markers are
 * filtered by distance from the character, and one of a limited number of candidates is drawn at
 * random.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <vector>

#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Cover/ClCoverManager.h"
#include "Tarvo/AI/Cover/ClCoverObj.h"
#include "Tarvo/AI/Flee/ClFleeManager.h"
#include "Tarvo/AI/Flee/ClFleeObj.h"
#include "support/MachineFixtures.h"

namespace
{
constexpr float scDegrees = 0.0174533f;

// Engine objects are never deleted through a base pointer; final types let the test own them.
struct TestCover final : ClCoverObj
{
};
struct TestFlee final : ClFleeObj
{
};

class ClCoverFleeTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClCoverManager::initialize();
        ClFleeManager::initialize();
        // A fixed seed makes the random flee choices repeat from run to run.
        QzSRand(1);
    }
    void TearDown() override
    {
        // The lists hold plain addresses of the markers in the deques below, so they are emptied
        // while those markers still exist.
        ClCoverManager::initialize();
        ClFleeManager::initialize();
    }

    // Active, at the origin, covering along +x.
    ClCoverObj& cover(float range, float angle, const ClVector3d& at = ClVector3d(0, 0, 0))
    {
        ClCoverObj& c = mCovers.emplace_back();
        c.setPosition(at);
        // Position, range and angle are set before activate(), so the marker is complete by the
        // time the manager can find it.
        c.init(ClCoverObj::CT_CROUCH, range, angle);
        c.activate();
        return c;
    }
    ClFleeObj& flee(const ClVector3d& at)
    {
        ClFleeObj& f = mFlees.emplace_back();
        f.setPosition(at);
        f.activate();
        return f;
    }
    // A point in the XY plane, given by its angle from +x and its distance from the origin.
    static ClVector3d along(float degrees, float distance)
    {
        return ClVector3d(distance * std::cos(degrees * scDegrees), distance * std::sin(degrees * scDegrees), 0.0f);
    }

    // Never moved: the lists hold their addresses.
    std::deque<TestCover> mCovers;
    std::deque<TestFlee> mFlees;
    ClAttributeObj mCharacter;
    ClAttributeObj mThreat;
};

TEST_F(ClCoverFleeTest, CoverNeedsTheThreatInItsRangeAndCone)
{
    struct Case
    {
        float mRange;
        float mAngle;
        float mThreatDegrees;
        float mThreatDistance;
        bool mbCovers;
    };
    // The angle is the full width of the cone, half to each side: 180 admits 80 degrees off but
    // not 100, and 90 admits 40 but not 50. The range is exclusive, so 9.9 qualifies and 10.0 does
    // not.
    const Case cases[] = {
        {0.0f, 360.0f, 0.0f, 0.0f, false}, // range 0 never qualifies
        {10.0f, 180.0f, 80.0f, 5.0f, true}, {10.0f, 180.0f, 100.0f, 5.0f, false}, {10.0f, 90.0f, 40.0f, 5.0f, true},
        {10.0f, 90.0f, 50.0f, 5.0f, false}, {10.0f, 90.0f, 0.0f, 9.9f, true},     {10.0f, 90.0f, 0.0f, 10.0f, false},
    };
    for (const Case& c : cases)
    {
        // Drops the previous case's marker from the list; it stays in mCovers but could otherwise
        // be chosen here.
        ClCoverManager::initialize();
        ClCoverObj& marker = cover(c.mRange, c.mAngle);
        mThreat.setPosition(along(c.mThreatDegrees, c.mThreatDistance));
        EXPECT_EQ(ClCoverManager::findBestCoverObj(&mCharacter, &mThreat) == &marker, c.mbCovers)
            << "range " << c.mRange << ", angle " << c.mAngle << ", threat " << c.mThreatDegrees << " degrees off at "
            << c.mThreatDistance;
    }
}

TEST_F(ClCoverFleeTest, TheNearestCoverWinsAndATieGoesToTheLastActivated)
{
    // From (0, -5) and (0, 5) the threat is about 7.07 away and 45 degrees off, right at the edge
    // of a 90-degree cone, and both covers have to qualify. The character is 5 from one and 15
    // from the other.
    mThreat.setPosition(ClVector3d(5, 0, 0));
    mCharacter.setPosition(ClVector3d(0, 10, 0));
    ClCoverObj& far = cover(10.0f, 90.0f, ClVector3d(0, -5, 0));
    ClCoverObj& near = cover(10.0f, 90.0f, ClVector3d(0, 5, 0));
    EXPECT_EQ(ClCoverManager::findBestCoverObj(&mCharacter, &mThreat), &near);

    mCharacter.setPosition(ClVector3d(0, 0, 0));
    EXPECT_EQ(ClCoverManager::findBestCoverObj(&mCharacter, &mThreat), &near) << "equal distances: the newer";
    near.deactivate();
    EXPECT_EQ(ClCoverManager::findBestCoverObj(&mCharacter, &mThreat), &far);
    EXPECT_FALSE(near.mbIsInActiveCoverObjList);
    EXPECT_EQ(ClCoverManager::getFirstActiveCoverObj(), &far);
    // Listed once however often it is added; an unlisted one leaves nothing behind.
    ClCoverManager::addToActiveCoverObjList(&far);
    // near has already left the list through deactivate(), so this second removal must change
    // nothing.
    ClCoverManager::removeFromActiveCoverObjList(&near);
    EXPECT_EQ(far.mpNextActiveCoverObj, nullptr);
    far.deactivate();
    EXPECT_EQ(ClCoverManager::getFirstActiveCoverObj(), nullptr);
}

TEST_F(ClCoverFleeTest, FleeChoosesAtRandomAmongTheFirstSixteenInRange)
{
    mCharacter.setPosition(ClVector3d(0, 0, 0));
    EXPECT_EQ(ClFleeManager::findBestFleeObj(&mCharacter, 100.0f), nullptr);
    ClFleeObj& outOfRange = flee(ClVector3d(50, 0, 0));
    EXPECT_EQ(ClFleeManager::findBestFleeObj(&mCharacter, 50.0f), nullptr) << "strictly nearer than the range";
    EXPECT_EQ(ClFleeManager::findBestFleeObj(&mCharacter, 50.1f), &outOfRange);
    // These four are the closest of all, about 1 to 3.2 away, yet must never be chosen: being
    // nearer earns no preference, and sixteen newer markers fill the candidates.
    std::vector<ClFleeObj*> older;
    for (int i = 0; i < 4; ++i)
    {
        older.push_back(&flee(ClVector3d(1, float(i), 0)));
    }
    std::set<const ClFleeObj*> newest;
    for (int i = 0; i < ClFleeManager::scMaxCandidates; ++i)
    {
        newest.insert(&flee(ClVector3d(2, float(i), 0)));
    }
    std::set<const ClFleeObj*> chosen;
    // If each of sixteen is equally likely, one given marker is missed by all 400 draws with a
    // chance of (15/16)^400, far below one in a billion.
    for (int i = 0; i < 400; ++i)
    {
        chosen.insert(ClFleeManager::findBestFleeObj(&mCharacter, 30.0f));
    }
    EXPECT_EQ(chosen, newest) << "only the sixteen most recently activated, each of them";
    EXPECT_EQ(ClFleeManager::findBestFleeObj(&mCharacter, 0.0f), nullptr);
    for (ClFleeObj* f : older)
    {
        f->deactivate();
    }
}
} // namespace
