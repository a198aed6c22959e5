// Linked moves: the paired start, the timeout, the pair's steering through
// the tick phases, and the pair's movement collision as one body.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionLink.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "support/WorldWriter.h"

namespace
{
using V = ClVector3d;
constexpr float scPi = 3.14159274f;
constexpr int scLinkAnim = 40;

// A vertical wall from (x0, y0) to (x1, y1), 10 high, facing the right of
// that direction.
void addWall(std::vector<WorldTriangleDesc>& out, float x0, float y0, float x1, float y1)
{
    // Both triangles share the diagonal from (x1, y1, 0) to (x0, y0, 10) and are wound alike, so
    // their normals agree: run from (5, 20) to (5, -20), the wall faces -x.
    out.push_back({{{{x0, y0, 0}, {x1, y1, 0}, {x0, y0, 10}}}});
    out.push_back({{{{x1, y1, 0}, {x1, y1, 10}, {x0, y0, 10}}}});
}

// Runs one character's link state in the tick manager's action and
// collision phases, as the character's own ticks do.
class PhaseTicker final : public ClAttributeObj
{
public:
    PhaseTicker(ClActionLink& code, ClStateMachine& machine) : mCode(code), mMachine(machine) {}
    void add()
    {
        mpTick = ClTickManager::smManager.allocateFromPool();
        ASSERT_NE(mpTick, nullptr);
        // The cast turns a PhaseTicker member pointer into the manager's function type. The call
        // through it is valid because the attribute is registered with this object, which is a
        // PhaseTicker.
        mpTick->setPhasedTick(ClCharacterObj::eTickAction, static_cast<ClTickFunc>(&PhaseTicker::action));
        mpTick->setPhasedTick(ClCharacterObj::eTickCollision, static_cast<ClTickFunc>(&PhaseTicker::collision));
        ClTickManager::smManager.addAttribute(mpTick, this, false);
    }
    void action(float dT)
    {
        ClCharacterObj* c = mMachine.mpCharacterObj;
        // The start of the frame's move is noted before the tick, so that the collision phase
        // later in the frame can tell where the character came from.
        c->mpActor->setLastPosition(c->getPosition());
        mCode.tick(&mMachine, dT);
    }
    void collision(float dT) { mCode.tickCollision(&mMachine, dT); }

    ClActionLink& mCode;
    ClStateMachine& mMachine;
    ClTickAttrib* mpTick = nullptr;
};

// An attacker (the fixture's character, facing -y) and its victim, each in a
// link state of its own action machine, with a link record steering 90
// degrees a second. Walls, no floor but a pad at z 0 round the origin:
// x = 5 facing -x, x = -5 facing +x, y = -5 facing +y; and a slot 0.8 wide
// at x 100.
class LinkTest : public ActionTest
{
protected:
    LinkTest()
    {
        mExtraInputs = {"INP_TURNING", "INP_LINK_TIMEOUT"};
        mActionTypes = {"ACTION_USER_LOCO", "ACTION_FALL", "ACTION_LINK"};
        mBehaviorTypes = {"BEHAVIOR_NONE", "BEHAVIOR_LINK"};
    }
    void SetUp() override
    {
        ActionTest::SetUp();
        ClWorld::initialize(1024.0f);
        ASSERT_TRUE(ClNodeObjectList::initialize());
        WorldWriter writer = WorldWriter::chain(1);
        for (auto* nodes : {&writer.mSectors[0].mDrawNodes, &writer.mSectors[0].mCollisionNodes})
        {
            (*nodes)[0].maMin = {-30.0f, -30.0f, -1.0f};
            (*nodes)[0].maMax = {110.0f, 30.0f, 11.0f};
        }
        std::vector<WorldTriangleDesc> tris;
        addWall(tris, 5, 20, 5, -20);
        addWall(tris, -5, -20, -5, 20);
        addWall(tris, 20, -5, -20, -5);
        // These two walls face each other 0.8 apart, less than the 1.0 across of a character of
        // radius 0.5, so a body in the slot touches both.
        addWall(tris, 100, -20, 100, 20);
        addWall(tris, 100.8f, 20, 100.8f, -20);
        tris.push_back({{{{-3, -3, 0}, {3, -3, 0}, {-3, 3, 0}}}});
        tris.push_back({{{{3, -3, 0}, {3, 3, 0}, {-3, 3, 0}}}});
        WorldChunkDesc chunk;
        chunk.mCollision = {{worldNodeId(0, 0), tris}};
        writer.mChunks = {chunk};
        writer.mSectors[0].mChunks = {0};
        mInputs.disc().addFile("ww/World.wiiw", writer.write());
        ASSERT_TRUE(ClWorld::load("World.wiiw"));
        ClWorld::setInitialSectorIndex(0);
        // Steps of no length let the load finish without passing any time; the assertion after the
        // loop stops the test when the sector is not in by then.
        for (int i = 0; i < 8; ++i)
        {
            ClWorld::tick(0.0f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));

        mpVictim = &other(V(0, -2, 0), 2);
        mLinkRecord.mSteeringRate = 90.0f;
        const int linkType = ClAiConstants::findId(ClAiConstants::eActionTypes, "ACTION_LINK");
        const int linkBehavior = ClAiConstants::findId(ClAiConstants::eBehaviorTypes, "BEHAVIOR_LINK");
        ASSERT_GE(linkType, 0);
        ASSERT_GE(linkBehavior, 0);
        std::memset(mLinkStates, 0, sizeof(mLinkStates));
        // Both characters share these two states: entry 0 is the current action state of both
        // machines, entry 1 the behavior state pushed on both stacks.
        mLinkStates[0].mType = linkType;
        mLinkStates[1].mType = linkBehavior;
        ActionCharacter* pair[2] = {&mMe, mpVictim};
        for (int i = 0; i < 2; ++i)
        {
            ActionCharacter& c = *pair[i];
            c.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &c);
            ASSERT_NE(c.mpActor, nullptr);
            c.mpActor->mVelocity = V(0, 0, 0);
            c.mRecord.mMovementCollisionRadiusXY = 0.5f;
            c.mRecord.mMovementCollisionRadiusZ = 1.5f;
            c.mWorldCollisionEnabled = true;
            c.mLinkWorldCollisionEnabled = true;
            c.setSectorIndex(0);
            c.mLinkTimeout = 5.0f;
            ClRuvoActor::ClLinkedData& link = c.getRuvoActor()->mLinkedData;
            // 1 - i crosses the pair: the attacker at 0 gets the victim and the victim at 1 gets
            // the attacker. Both point to the same link record.
            link.mpPartner = pair[1 - i];
            link.mbPartnerIsDynamic = false;
            link.mbVictim = i == 1;
            link.mpRecord = &mLinkRecord;
            maMachine[i].mpCharacterObj = &c;
            maMachine[i].mpCurState = &mLinkStates[0];
            // The machine reaches a state's data through a table of pointers. Here the table is
            // the single entry mapRecords[i], so a test can take a character's record away by
            // nulling that entry.
            maMachine[i].mappStateInstanceData = &mapRecords[i];
            mapRecords[i] = &maLink[i];
            maLink[i].initialize(nullptr);
            c.mpCurActionStateMachine = &maMachine[i];
            // The attacker starts its partner when that partner is in a link behavior, so both
            // stacks get the state; the first test pops it again to see the start held back.
            c.mpAI->mBehaviorStackMachine.pushState(&mLinkStates[1]);
        }
    }
    void TearDown() override
    {
        for (ActionCharacter* c : {&mMe, mpVictim})
        {
            if (ClRuvoActor* actor = c->getRuvoActor())
            {
                // giveFigure points these at a plain byte buffer, so they are nulled before the
                // actor is let go and nothing can treat the bytes as a skeleton or a figure.
                actor->mpSkeleton = nullptr;
                actor->mpThisFramesRuvoFigure = nullptr;
            }
            c->mpCurActionStateMachine = nullptr;
            c->mpActor = nullptr;
        }
        // The pool's memory goes with the heap: none is left for later suites
        // (the tickers give their attributes back as they go).
        mTickers.clear();
        ClTickManager& ticks = ClTickManager::smManager;
        ticks.mpAttributes = ticks.mpManagerAddAttribs = ticks.mpManagerRemoveAttribs = nullptr;
        ticks.reset();
        ticks.initializePool(0);
        ClWorld::terminate();
        ActionTest::TearDown();
    }
    // The partner's actor seen as having a figure this frame (never read).
    void giveFigure(ClCharacterObj& c)
    {
        alignas(16) static unsigned char sStandIn[16];
        c.getRuvoActor()->mpSkeleton = reinterpret_cast<ClRuvoSkeleton*>(sStandIn);
        c.getRuvoActor()->mpThisFramesRuvoFigure = reinterpret_cast<ClRuvoFigure*>(sStandIn);
    }
    static int input(const char* name) { return ClAiConstants::findId(ClAiConstants::eInputs, name); }
    static void expectNear(const V& got, const V& want)
    {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(got.z, want.z, 0.01f);
    }
    // Both in the tick manager (in the order given the first time), then
    // frames of all its phases.
    void frames(int count, float dT = 0.1f, bool victimFirst = true)
    {
        // victimFirst counts just on the call that creates the tickers; later calls keep that
        // order. A test that wants the other order has to clear mTickers first. The pool is sized
        // before add() draws from it.
        if (mTickers.empty())
        {
            ClTickManager::smManager.reset();
            ClTickManager::smManager.initializePool(4);
            mTickers.push_back(std::make_unique<PhaseTicker>(mCode, maMachine[victimFirst ? 1 : 0]));
            mTickers.push_back(std::make_unique<PhaseTicker>(mCode, maMachine[victimFirst ? 0 : 1]));
            for (auto& t : mTickers)
            {
                t->add();
            }
        }
        for (int i = 0; i < count; ++i)
        {
            ClTickManager::smManager.process(dT);
        }
    }
    void enterBoth()
    {
        mCode.enter(&maMachine[0]);
        mCode.enter(&maMachine[1]);
    }

    ActionCharacter* mpVictim = nullptr;
    ClLinkedAnimRecord mLinkRecord{};
    ClStateData mLinkStates[2];
    ClActionStateMachine maMachine[2];
    ClStateInstanceData* mapRecords[2] = {};
    ClActionLinkInstanceData maLink[2];
    ClActionLink mCode;
    // The tickers hold references to mCode and maMachine. Declared after them, they are destroyed
    // first.
    std::vector<std::unique_ptr<PhaseTicker>> mTickers;
};

// A fade of 6.7 reaches both animations as a blend of 6, cut off and not rounded. The attacker's
// entry starts the victim with the attacker's own id and writes that id into the victim's record
// in place of the 3.
TEST_F(LinkTest, TheAttackerStartsBothSidesAndTellsThePartnersRecordWhenThereIsOne)
{
    maLink[0].mAnimId = scLinkAnim;
    maLink[0].mSpeed = 1.5f;
    maLink[0].mFadeInTime = 6.7f;
    maLink[1].mAnimId = 3;
    mMe.setHeading(0.5f);

    // Without a figure this frame the victim is not started.
    enterBoth();
    ASSERT_EQ(mMe.mAnims.size(), 1u);
    EXPECT_EQ(mMe.mAnims[0].mId, scLinkAnim);
    EXPECT_EQ(mMe.mAnims[0].mBlend, 6);
    EXPECT_FLOAT_EQ(mMe.mAnims[0].mSpeed, 1.5f);
    EXPECT_TRUE(mpVictim->mAnims.empty()) << "the victim's own entry plays nothing";
    EXPECT_FLOAT_EQ(maLink[0].mInitialDir, 0.5f);

    giveFigure(*mpVictim);
    mCode.enter(&maMachine[0]);
    ASSERT_EQ(mpVictim->mAnims.size(), 1u);
    EXPECT_EQ(mpVictim->mAnims[0].mId, scLinkAnim);
    EXPECT_EQ(mpVictim->mAnims[0].mBlend, 6);
    EXPECT_EQ(maLink[1].mAnimId, scLinkAnim);

    // A partner machine without a record for its state is passed over.
    mapRecords[1] = nullptr;
    mCode.enter(&maMachine[0]);
    EXPECT_EQ(mpVictim->mAnims.size(), 2u);
    // The second animation shows that the victim is started even with no record to write the id
    // into. The record is put back for the steps that follow.
    mapRecords[1] = &maLink[1];

    // Not in a link behavior, or a negative id: nothing on either side.
    mpVictim->mpAI->mBehaviorStackMachine.popState();
    mCode.enter(&maMachine[0]);
    EXPECT_EQ(mpVictim->mAnims.size(), 2u);
    maLink[0].mAnimId = -1;
    mCode.enter(&maMachine[0]);
    // The attacker has one animation for each of the four entries with a valid id, the one after
    // the popped behavior included: that case holds back the victim alone. The fifth entry, with
    // id -1, adds none.
    EXPECT_EQ(mMe.mAnims.size(), 4u) << "the attacker plays nothing either";
}

// The counter is lowered while it is above zero, 0.15 - 0.1 = 0.05. At zero or below it stays as
// it is, so -0.5 remains -0.5 and the input is raised.
TEST_F(LinkTest, TheTimeoutInputIsRaisedFromZeroOnEveryTick)
{
    const struct
    {
        float mTimeout;
        bool mRaised;
        float mAfter;
    } cases[] = {{0.15f, false, 0.05f}, {0.0f, true, 0.0f}, {-0.5f, true, -0.5f}};
    for (const auto& c : cases)
    {
        mMe.mLinkTimeout = c.mTimeout;
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        mCode.tick(&maMachine[0], 0.1f);
        EXPECT_EQ(mMe.isInputSet(input("INP_LINK_TIMEOUT")), c.mRaised) << c.mTimeout;
        EXPECT_NEAR(mMe.mLinkTimeout, c.mAfter, 1e-6f) << c.mTimeout;
    }
}

// The rays go ahead, then to -x, then to +x, and a later hit has to be nearer to replace an
// earlier one. At (0, 0, 0) all three walls are 5 away and the front stays; at (0, 2, 0) the front
// is 7 away and -x comes before +x; at (2, 0, 0) the +x wall wins at 3. At z 40 the rays start at
// 43, above walls that end at 10.
TEST_F(LinkTest, TheAILooksForTheNearestObstacleOnceAndATieKeepsTheRayCastFirst)
{
    // The character faces -y; rays 15 long from 3 above its feet.
    const struct
    {
        const char* mName;
        V mAt;
        bool mFound;
        V mCliff;
    } cases[] = {
        {"front and both sides at 5: the first ray, straight ahead", V(0, 0, 0), true, V(0, -5, 3)},
        {"the sides at 5, the front at 7: the first side ray", V(0, 2, 0), true, V(-5, 2, 3)},
        {"the +x wall nearest, cast third", V(2, 0, 0), true, V(5, 0, 3)},
        {"nothing in reach", V(0, 0, 40), false, V(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mMe.setPosition(c.mAt);
        mMe.setHeading(0.0f);
        maLink[0].mbFoundCliff = false;
        maLink[0].mbAISteerHeadingCalculated = false;
        ClActionLink::calcAISteerHeading(&maMachine[0]);
        EXPECT_TRUE(maLink[0].mbAISteerHeadingCalculated);
        ASSERT_EQ(maLink[0].mbFoundCliff, c.mFound);
        if (c.mFound)
        {
            EXPECT_NEAR(maLink[0].mCliffPos.x, c.mCliff.x, 1e-3f);
            EXPECT_NEAR(maLink[0].mCliffPos.y, c.mCliff.y, 1e-3f);
            EXPECT_NEAR(maLink[0].mCliffPos.z, c.mCliff.z, 1e-3f);
            // The arguments run from the cliff point back to the character, and calcHeading
            // answers with the heading that looks the opposite way, at the cliff: from (2, 0) with
            // the cliff at (5, 0) they are (-3, 0) and the result is pi/2.
            EXPECT_NEAR(maLink[0].mAISteerHeading,
                        ClActionUtils::calcHeading(c.mAt.x - c.mCliff.x, c.mAt.y - c.mCliff.y), 1e-4f);
        }
        else
        {
            EXPECT_FLOAT_EQ(maLink[0].mAISteerHeading, 0.0f);
        }
    }

    // Steering: the goal of the first steering tick is kept while it turns.
    mMe.setPosition(V(2, 0, 0));
    // Entry has to drop the calculated flag: the last case left it set with a heading of 0, yet
    // the goal read below is pi/2.
    enterBoth();
    mMe.mLinkSteeringEnabled = true;
    mCode.tick(&maMachine[0], 0.1f);
    const float goal = maLink[0].mAISteerHeading;
    EXPECT_NEAR(goal, scPi / 2.0f, 1e-4f) << "facing the right wall";
    EXPECT_NEAR(maLink[0].mSteering, goal * (scPi / 2.0f) * 0.1f, 1e-4f);
    // From here a fresh search would pick the wall at x -5, so an unchanged goal shows that the
    // search is not repeated.
    mMe.setPosition(V(0, 2, 0));
    mCode.tickCollision(&maMachine[0], 0.1f);
    mCode.tick(&maMachine[0], 0.1f);
    EXPECT_FLOAT_EQ(maLink[0].mAISteerHeading, goal);
    EXPECT_GT(maLink[0].mSteering, 0.0f);
}

TEST_F(LinkTest, APlayersTurnSwingsTheVictimRoundTheAttackerInTheSameFrame)
{
    // The victim 2 in front; the stick asks for a quarter turn left. Either
    // may tick first: every action tick ends before any collision tick.
    mMe.mbHuman = true;
    mMe.mLinkSteeringEnabled = true;
    mMe.mLinkSteeringAngularOffsetDeg = 0.0f;
    mMe.mLinkCollisionEnabled = mpVictim->mLinkCollisionEnabled = true;
    for (const bool victimFirst : {true, false})
    {
        SCOPED_TRACE(victimFirst ? "the victim first" : "the attacker first");
        // Without this the second pass would go on with the tickers, and so with the order, of the
        // first.
        mTickers.clear();
        mMe.setPosition(V(0, 0, 0));
        mMe.setHeading(0.0f);
        mpVictim->setPosition(V(0, -2, 0));
        mpVictim->setHeading(0.0f);
        enterBoth();
        float heading = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            stick(mMe, true, scPi / 2.0f, 0.0f);
            mMe.mpAI->mpInputs->setInput(unsigned(input("INP_TURNING")), true);
            frames(1, 0.1f, victimFirst);
            ASSERT_NE(maLink[0].mSteering, 0.0f);
            // mSteering is the turn of one frame, so the expected heading is the sum of the turns
            // so far.
            heading += maLink[0].mSteering;
            EXPECT_NEAR(mMe.mLocation.getRotation().z, heading, 1e-5f) << i;
            EXPECT_NEAR(mpVictim->mLocation.getRotation().z, heading, 1e-5f) << "turned by the same angle " << i;
            // Still 2 straight in front of the attacker.
            const V front(std::sin(heading), -std::cos(heading), 0.0f);
            // Heading h looks along (sin h, -cos h), so heading 0 gives (0, -1), the side on which
            // the victim began. A victim moved a frame late would lie off this line.
            const V gap = mpVictim->getPosition() - mMe.getPosition();
            EXPECT_NEAR(gap.x, 2.0f * front.x, 1e-4f) << i;
            EXPECT_NEAR(gap.y, 2.0f * front.y, 1e-4f) << i;
            EXPECT_NEAR(mMe.getPosition().x, 0.0f, 1e-5f) << "the attacker turns on the spot";
        }

        // Without the turning input the pair keeps the heading steered last.
        for (int i = 0; i < 3; ++i)
        {
            stick(mMe, true, 1.0f, 0.0f);
            frames(1);
            EXPECT_NEAR(mMe.mLocation.getRotation().z, heading, 1e-5f);
            EXPECT_NEAR(mpVictim->mLocation.getRotation().z, heading, 1e-5f);
        }
    }
}

TEST_F(LinkTest, LinkedCollisionRunsOnlyWhenBothHaveItOn)
{
    // Both step 0.3 toward the wall at x 5 by their animations, the victim 2
    // behind and 3 aside: the attacker's step meets the wall, and linked its
    // stop holds the victim too.
    const struct
    {
        bool mAttacker, mVictim;
        float mVictimX;
    } cases[] = {{true, true, 2.3f}, {true, false, 2.6f}, {false, true, 2.6f}};
    for (const auto& c : cases)
    {
        mMe.setPosition(V(4.3f, 0, 5));
        mpVictim->setPosition(V(2.3f, 3, 5));
        for (ActionCharacter* who : {&mMe, mpVictim})
        {
            who->setHeading(scPi / 2.0f);
            // The actor's velocity is in the character's own axes, where -y is ahead, and counts
            // as distance for the whole frame: at heading pi/2 it means 0.3 along +x, although the
            // frame lasts 0.1 s. An unhindered victim goes from 2.3 to 2.6.
            who->mpActor->mVelocity = V(0, -0.3f, 0);
        }
        mMe.mLinkCollisionEnabled = c.mAttacker;
        mpVictim->mLinkCollisionEnabled = c.mVictim;
        frames(1);
        // A full step would put the attacker's edge at 4.6 + 0.5 = 5.1, past the wall, so it stays
        // at 4.3 in each case; the victim's place tells whether the two were linked.
        EXPECT_NEAR(mMe.getPosition().x, 4.3f, 0.01f) << c.mAttacker << c.mVictim;
        EXPECT_NEAR(mpVictim->getPosition().x, c.mVictimX, 0.01f) << c.mAttacker << c.mVictim;
    }
}

TEST_F(LinkTest, ThePairMovesAsOneBodyAgainstWallsAndOnlyLinkGravityProbesTheGround)
{
    const struct
    {
        const char* mName;
        V mAttacker, mVictim, mVelocity;
        bool mAttackerGravity;
        V mAttackerAfter, mVictimAfter;
        bool mCollided;
    } cases[] = {
        {"into the wall: the victim keeps its offset", V(4.3f, 0, 5), V(2.3f, 0, 5), V(3, 1, 0), false,
         V(4.3f, 0.1f, 5), V(2.3f, 0.1f, 5), true},
        {"no link gravity: through the air, no ground probe", V(0, 0, 0.3f), V(0, 2, 0.3f), V(0, 0, -5), false,
         V(0, 0, -0.2f), V(0, 2, -0.2f), false},
        {"link gravity on one: only its own snap", V(0, 0, 0.3f), V(0, 2, 0.3f), V(0, 0, 0), true, V(0, 0, 0),
         V(0, 2, 0.3f), true},
        {"pinned in a slot for six passes: stops", V(100.4f, 0, 5), V(100.4f, 2, 5), V(1, 20, 0), false,
         V(100.4f, 0, 5), V(100.4f, 2, 5), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mMe.setPosition(c.mAttacker);
        mpVictim->setPosition(c.mVictim);
        for (ActionCharacter* who : {&mMe, mpVictim})
        {
            who->mpActor->setLastPosition(who->getPosition());
            who->mCurVelocity = c.mVelocity;
        }
        mMe.mLinkGravityEnabled = c.mAttackerGravity;
        mMe.setGravity(0.0f);
        // The first call gets local copies and serves to read the return value. The characters are
        // then moved by collideLinkedCharacters, starting from the last positions set above.
        V da = c.mVelocity * 0.1f, dv = da;
        V sa = c.mAttacker, sv = c.mVictim, unused;
        bool horizontal = true;
        EXPECT_EQ(ClActionUtils::checkLinkedMovementCollisions(&mMe, mpVictim, unused, unused, sa, sv, da, dv, nullptr,
                                                               horizontal),
                  c.mCollided);
        ClActionUtils::collideLinkedCharacters(&mMe, mpVictim, 0.1f);
        expectNear(mMe.getPosition(), c.mAttackerAfter);
        expectNear(mpVictim->getPosition(), c.mVictimAfter);
        EXPECT_EQ(mMe.mCurVelocity.x, c.mVelocity.x) << "the velocity is not written back";
    }
}
// A prop that keeps the shoulder charges it is struck by.
class ChargedProp final : public ClPropObj
{
public:
    // Takes the charge without passing it on, so the prop's own reaction to it does not run; other
    // messages go to ClPropObj. The fields are copied, so no pointer to the message itself is kept
    // after the call.
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg && msg->mType == MSG_STRUCK_BY_SHOULDER_CHARGE)
        {
            const auto* charge = static_cast<const ClMsgStruckByShoulderCharge*>(msg);
            maCharges.push_back({charge->mpAttacker, charge->mFactionId, charge->mDamage});
            return true;
        }
        return ClPropObj::handleMessage(msg);
    }
    struct Charge
    {
        const ClAttributeObj* mpAttacker;
        int mFactionId;
        int mDamage;
    };
    std::vector<Charge> maCharges;
};

TEST_F(LinkTest, APairDrivenIntoACrashablePropShoulderChargesIt)
{
    // The attacker runs into a prop box beside the victim's way; a crashable
    // prop is charged once a collision, by the victim, at full force.
    for (const bool crashable : {true, false})
    {
        ChargedProp prop;
        prop.mPropElsRecord.mCrashable = crashable;
        prop.setPosition(V(1.0f, 2.0f, 5.5f));
        ClCollisionAttrib* box = ClCollisionManager::smManager.allocateFromPool();
        ASSERT_NE(box, nullptr);
        // With half sizes of 0.5 the box covers x 0.5 to 1.5 and y 1.5 to 2.5. The attacker at x 1
        // runs straight at it; the victim at x -1.5 with radius 0.5 passes beside it.
        box->setObb(V(0.5f, 0.5f, 2.0f));
        box->mMask = 0x8;
        box->mStationary = 1;
        box->mSectorIndex = 0;
        ClCollisionManager::smManager.addAttribute(box, &prop, false);
        mMe.setPosition(V(1.0f, 0.5f, 5));
        mpVictim->setPosition(V(-1.5f, 0.5f, 5));
        for (ActionCharacter* who : {&mMe, mpVictim})
        {
            who->mpActor->setLastPosition(who->getPosition());
            who->mCurVelocity = V(0, 10, 0);
        }
        mMe.mLinkGravityEnabled = false;
        ClActionUtils::collideLinkedCharacters(&mMe, mpVictim, 0.1f);
        // The face at y 1.5 less the radius of 0.5 holds the attacker at 1.0; a free step of 10 *
        // 0.1 would take it from 0.5 to 1.5.
        EXPECT_LT(mMe.getPosition().y, 1.01f) << crashable << ": held at the box's face";
        ASSERT_EQ(prop.maCharges.size(), crashable ? 1u : 0u);
        if (crashable)
        {
            EXPECT_EQ(prop.maCharges[0].mpAttacker, mpVictim);
            EXPECT_EQ(prop.maCharges[0].mFactionId, mpVictim->getFactionID());
            EXPECT_EQ(prop.maCharges[0].mDamage, 1000000);
        }
        // The prop ends with this pass of the loop, so its box has to leave the manager before
        // that.
        ClCollisionManager::smManager.removeAttribute(box, false);
    }
}
} // namespace
