/*
 * Checks rules particular to three creatures: the search for the nearest doused salamander, who
 * may target a salamander, and the anchor that holds two other characters in place. The static
 * search walks the object repository, which is shared state and is therefore reset around each
 * test. The anchor check is a template run once for each anchored type, and its steps build on the
 * state the earlier steps left.
 */
#include <gtest/gtest.h>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"
#include "Tarvo/GameObjs/Character/ClKnockerObj.h"
#include "Tarvo/GameObjs/Character/ClMudSnarlObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

namespace
{
class ClSpecialCreatureTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClObjRepository::reset();
    }
    void TearDown() override
    {
        ClObjRepository::reset();
        ScriptTest::TearDown();
    }

    ClFireSalamanderObj* salamander(float x, float y, bool doused)
    {
        auto* s = QzMakeScriptObject<ClFireSalamanderObj>();
        s->mLocation.mPosition = ClVector3d(x, y, 0.0f);
        s->mbDoused = doused;
        // The search finds its candidates in the repository, so a salamander that is not added
        // there would not take part.
        ClObjRepository::addObject(s);
        return s;
    }
};

TEST_F(ClSpecialCreatureTest, TheNearestDousedSalamanderWinsAndTheFirstMetKeepsATie)
{
    const ClVector3d origin(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(ClFireSalamanderObj::getNearestDoused(origin), nullptr) << "none at all";
    ClFireSalamanderObj* const dry = salamander(1.0f, 0.0f, false);
    EXPECT_EQ(ClFireSalamanderObj::getNearestDoused(origin), nullptr) << "none doused";
    ClFireSalamanderObj* const far = salamander(0.0f, 5.0f, true);
    ClFireSalamanderObj* const tieA = salamander(3.0f, 0.0f, true);
    ClFireSalamanderObj* const tieB = salamander(-3.0f, 0.0f, true);
    // The repository walk meets the newest first.
    EXPECT_EQ(ClFireSalamanderObj::getNearestDoused(origin), tieB);
    // From (0, 4, 0) the far one is 1 away, while both others are 5 away.
    EXPECT_EQ(ClFireSalamanderObj::getNearestDoused(ClVector3d(0.0f, 4.0f, 0.0f)), far);
    // From (2.5, 0, 0) the distances are 0.5 to tieA, 5.5 to tieB and about 5.6 to the far one, so
    // the tie is broken by place and not by order.
    EXPECT_EQ(ClFireSalamanderObj::getNearestDoused(ClVector3d(2.5f, 0.0f, 0.0f)), tieA);
    // The dry one is nearest at distance 1 and was passed over until now, so dousing it is enough
    // to make it win.
    dry->sauSetDoused();
    EXPECT_EQ(ClFireSalamanderObj::getNearestDoused(origin), dry);
}

TEST_F(ClSpecialCreatureTest, OnlyPlayerCharactersTargetASalamander)
{
    ClFireSalamanderObj* const s = salamander(0.0f, 0.0f, false);
    auto* goblin = QzMakeScriptObject<ClCharacterObj>();
    auto* child = QzMakeScriptObject<ClPlayerObj>();
    // Both flags are on, so the refusals below come from who is asking.
    s->mbIsTargetable = true;
    s->mbTargetableByPlayers = true;
    EXPECT_FALSE(s->isTargetable(goblin));
    EXPECT_FALSE(s->isTargetable(nullptr));
    EXPECT_TRUE(s->isTargetable(child));
    s->mbIsTargetable = false;
    EXPECT_FALSE(s->isTargetable(child)) << "the character's own rule still holds";
}

template <typename T> void checkAnchor()
{
    auto* c = QzMakeScriptObject<T>();
    c->mLocation.mPosition = ClVector3d(4.0f, 5.0f, 6.0f);
    c->setHeading(1.0f);
    c->mCurVelocity = ClVector3d(1.0f, 2.0f, 3.0f);
    c->tickCollision(0.1f);
    // Never anchored: held at the world origin facing heading 0.
    EXPECT_EQ(c->mLocation.mPosition, ClVector3d(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(c->mLocation.getRotation().z, 0.0f);
    EXPECT_EQ(c->mCurVelocity, ClVector3d(0.0f, 0.0f, 0.0f));

    c->mAnchor.mAnchorPos = ClVector3d(10.0f, -2.0f, 1.0f);
    c->mAnchor.mAnchorHeading = 0.5f;
    // Possession lifts the hold on the position, but the velocity is still cleared.
    c->mbPossessed = true;
    c->mLocation.mPosition = ClVector3d(7.0f, 7.0f, 7.0f);
    c->mCurVelocity = ClVector3d(1.0f, 0.0f, 0.0f);
    c->tickCollision(0.1f);
    EXPECT_EQ(c->mLocation.mPosition, ClVector3d(7.0f, 7.0f, 7.0f)) << "a possessed character moves freely";
    EXPECT_EQ(c->mCurVelocity, ClVector3d(0.0f, 0.0f, 0.0f));

    // The anchor set above takes hold on the first tick after possession ends, and brings its
    // heading of 0.5 with it.
    c->mbPossessed = false;
    c->tickCollision(0.1f);
    EXPECT_EQ(c->mLocation.mPosition, ClVector3d(10.0f, -2.0f, 1.0f)) << "back at its anchor";
    EXPECT_EQ(c->mLocation.getRotation().z, 0.5f);
}

TEST_F(ClSpecialCreatureTest, AnchoredCharactersSnapBackUnlessPossessedAndNeverKeepAVelocity)
{
    {
        SCOPED_TRACE("Mudsnarl");
        checkAnchor<ClMudSnarlObj>();
    }
    {
        SCOPED_TRACE("knocker");
        checkAnchor<ClKnockerObj>();
    }
}
} // namespace
