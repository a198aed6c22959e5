/*
 * Calls the script camera natives through a small script image and checks what they leave on a
 * ClGameCamera's component stack. SetUp makes two human players, pushes a stack, builds the image
 * and declares the natives. The bind function ties image objects to engine objects through static
 * members, so these are filled before the image loads. The tests then pass arguments as 32-bit
 * words and look components up by name. The components outlive a test, so TearDown has to take
 * them off again and undo the lock some of them put on the stack.
 */
#include <string>
#include <vector>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Lerp.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_LerpedFovZoomEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Shake.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_TurnTo.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/LevelCharacters.h"
#include "support/NativeCallHarness.h"

namespace
{
using W = std::vector<uint32_t>;

// A native takes its arguments as 32-bit words, so a float has to go through here; slots, sectors
// and object references are passed as plain integers instead.
uint32_t f(float v)
{
    return NativeCallHarness::word(v);
}

// Keeps the parts in the order given, which is the argument order. The total must match the word
// count declared in SetUp: a shake joins 3 + 3 + 4 = 10 words.
W join(std::initializer_list<W> parts)
{
    W out;
    for (const W& p : parts)
    {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// A vector fills three argument words, x first, and counts as three in the declared word counts.
W vec(float x, float y, float z)
{
    return {f(x), f(y), f(z)};
}

// Two human players (script objects "p1" and "p2") and a plain object "box"
// on a game camera running a plain stack.
class QzCameraWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClFog::initialize();
        ClCameraMgr::reset();
        mpGame = ClCameraMgr::getGameCamera();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        ClCharacterManager::reset();
        ASSERT_TRUE(LevelCharacters::loadEnemies({EnemyRow()}));
        for (unsigned int i = 0; i < 2; ++i)
        {
            sPlayers[i] = LevelCharacters::make<ClPlayerObj>("Goblin", ClVector3d(float(i) * 4.0f, 10.0f, 0.0f));
            // Player numbers start at 1 while the arrays here start at 0, hence i + 1.
            QzPlayerManagement::findPlayer(i + 1)->setHuman(true);
            QzPlayerManagement::findPlayer(i + 1)->setCharacter(sPlayers[i]->getEngineCharacter());
            mDraw[i].mState.init(&mDraw[i]);
            // The attribute is reachable two ways, through the attribute list and through
            // mpDrawAttrib, and TearDown undoes both because mDraw belongs to the fixture.
            sPlayers[i]->addAttribute(&mDraw[i]);
            sPlayers[i]->mpDrawAttrib = &mDraw[i];
            const ClVector3d at = sPlayers[i]->mLocation.mPosition;
            // A box 1 wide, 1 deep and 2 high standing on the player's position: the second player
            // at (4, 10, 0) gets (3.5, 9.5, 0) to (4.5, 10.5, 2).
            mDraw[i].mVisibilityAabbWorldMinimum = at - ClVector3d(0.5f, 0.5f, 0.0f);
            mDraw[i].mVisibilityAabbWorldMaximum = at + ClVector3d(0.5f, 0.5f, 2.0f);
        }
        mpGame->pushComponentStack(&mStack);

        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing", "ClScriptObj");
        sRefs[0] = b.addObject(cls, "p1");
        sRefs[1] = b.addObject(cls, "p2");
        sRefs[2] = b.addObject(cls, "box");
        struct Decl
        {
            // The word count is in 32-bit words, not script arguments: the coop native's 17 are
            // two vectors (6) and eleven floats, the turn-to native's 8 are a vector, three floats
            // and two object references.
            const char* mpName;
            int mWords, mResults;
        };
        for (const Decl& d : {Decl{"sauCreateCoopComponent", 17, 0}, Decl{"sauSetCameraSector", 1, 0},
                              Decl{"sauAddCoopComponent", 0, 0}, Decl{"sauRemoveCoopComponent", 0, 0},
                              Decl{"sauCreateTurnToComponent", 8, 0}, Decl{"sauAddTurnToComponent", 0, 0},
                              Decl{"sauRemoveTurnToComponent", 0, 0}, Decl{"sauAddLerpComponent", 1, 0},
                              Decl{"sauRemoveLerpComponent", 0, 0}, Decl{"sauAddFoVLerpComponent", 3, 0},
                              Decl{"sauRemoveFovLerpComponent", 0, 0}, Decl{"sauApplyFreezeEffect", 0, 0},
                              Decl{"sauRemoveFreezeEffect", 0, 0}, Decl{"sauRemoveShakeEffect", 1, 0},
                              Decl{"sauDisableAllShakeEffects", 0, 0}, Decl{"sauAddShakeEffect", 10, 1},
                              Decl{"sauResetThirdPerson", 0, 0}, Decl{"sauDetectSubject", 0, 0}})
        {
            mHarness.declare(d.mpName, d.mWords, d.mResults);
        }
        // Comes last, since the image must already hold the objects and native declarations that
        // the tests use.
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        // The components are shared for the whole run: leave them as found.
        for (int slot = 0; slot < ClCamComponent_Shake::scMaxShakes; ++slot)
        {
            call("sauRemoveShakeEffect", {static_cast<uint32_t>(slot)});
        }
        // The turn-to camera goes first because removing it unlocks the stack. While the stack is
        // locked an unforced removal, such as that of the freeze effect, is refused and the
        // component would stay for the next test.
        for (const char* name : {"sauRemoveTurnToComponent", "sauRemoveCoopComponent", "sauRemoveLerpComponent",
                                 "sauRemoveFovLerpComponent", "sauRemoveFreezeEffect"})
        {
            call(name, {});
        }
        for (unsigned int i = 0; i < 2; ++i)
        {
            // The attributes are detached while the player objects are still in place, before the
            // managers are reset below.
            sPlayers[i]->removeAttribute(&mDraw[i]);
            sPlayers[i]->mpDrawAttrib = nullptr;
        }
        ClCameraMgr::reset();
        ClCharacterManager::reset();
        LevelCharacters::unloadEnemies();
        QzPlayerManagement::hostReset();
        ScriptTest::TearDown();
    }

    // Handed to the harness as a plain function, so it has no fixture object to work on and reads
    // the static sRefs and sPlayers. The box gets a bare script object, which lets a test pass
    // something that is not a character.
    static void bind()
    {
        QzRegCameraWrappers();
        ClScript::initializeObject(ClScript::refToHeader(sRefs[0]), sPlayers[0]);
        ClScript::initializeObject(ClScript::refToHeader(sRefs[1]), sPlayers[1]);
        sBox = QzMakeScriptObject();
        ClScript::initializeObject(ClScript::refToHeader(sRefs[2]), sBox);
    }

    W call(const char* name, const W& words) { return mHarness.invoke(name, words); }
    // Only the duration varies. The native answers with the slot it took, or -1 when none is free;
    // the cast turns the word 0xFFFFFFFF back into that -1.
    int shake(float duration)
    {
        return static_cast<int>(
            call("sauAddShakeEffect", join({vec(0, 0, 0), vec(1, 1, 1), {f(duration), f(10.0f), f(50.0f), 0u}})).at(0));
    }
    // The component of that name queued or active on the camera's stack.
    template <typename T = ClCamComponent> T* onStack(const char* name)
    {
        const SYMBOL symbol = QzMakeSymbol(name);
        // Both lists are searched because a component may be looked up right after the call that
        // adds it as well as after a tick.
        for (const ClCamComponentArray* list : {&mStack.mAddComponentQueue, &mStack.mActiveComponentStack})
        {
            for (unsigned int i = 0; i < list->getCount(); ++i)
            {
                if ((*list)[i]->getSymbolicName() == symbol)
                {
                    // The cast is unchecked, so T must be the type that goes with the name asked
                    // for.
                    return static_cast<T*>((*list)[i]);
                }
            }
        }
        return nullptr;
    }
    // An object reference as an argument word: 0 and 1 are the players, 2 is the box.
    static uint32_t h(int i) { return static_cast<uint32_t>(sRefs[i]); }

    // Static so that bind can reach them; SetUp writes them afresh for each test.
    static inline int sRefs[3];
    static inline ClPlayerObj* sPlayers[2];
    static inline ClScriptObj* sBox;
    ClGameCamera* mpGame = nullptr;
    // The camera holds a pointer to this stack from SetUp on, until a test pops it or TearDown
    // resets the camera manager.
    ClCamComponentStack mStack;
    ClDrawAttrib mDraw[2];
    NativeCallHarness mHarness{&bind};
};

TEST_F(QzCameraWrappersTest, ShakesTakeTheFiveSlotsAndStopOneByOne)
{
    // The lowest free slot is handed out, so five calls answer 0, 1, 2, 3 and 4.
    for (int slot = 0; slot < ClCamComponent_Shake::scMaxShakes; ++slot)
    {
        EXPECT_EQ(shake(2.0f), slot);
    }
    EXPECT_EQ(shake(2.0f), -1) << "a sixth while five run";
    // The five shakes share one component, with one array entry per slot, so this pointer serves
    // for the checks on slot 2 below.
    auto* shared = onStack<ClCamComponent_Shake>("Shake");
    ASSERT_NE(shared, nullptr);
    ClCameraMgr::tick(0.05f);

    // Slots out of range change nothing; a stopped one is taken again.
    for (int bad : {-1, 5, 99})
    {
        // 5 is the first index past the last slot, and -1 reaches the native as 0xFFFFFFFF.
        call("sauRemoveShakeEffect", {static_cast<uint32_t>(bad)});
    }
    // Still full, which shows that none of the bad indices freed a slot.
    EXPECT_EQ(shake(2.0f), -1);
    call("sauRemoveShakeEffect", {2u});
    EXPECT_EQ(shared->mfDuration[2], 0.0f);
    // Slot 2 is the only free one, so it is taken again, now with the new duration of 3 in place
    // of the 0 that stopping left.
    EXPECT_EQ(shake(3.0f), 2);
    EXPECT_EQ(shared->mfDuration[2], 3.0f);

    call("sauDisableAllShakeEffects", {});
    // The component is looked for only after a tick has let the stack act on the stopped shakes.
    ClCameraMgr::tick(0.05f);
    EXPECT_EQ(onStack("Shake"), nullptr);
}

TEST_F(QzCameraWrappersTest, LerpsKeepTheirDurationAndRemovingZeroesIt)
{
    call("sauAddLerpComponent", {f(3.0f)});
    auto* lerp = onStack<ClCamComponent_Lerp>("Sauce Lerp Effect");
    ASSERT_NE(lerp, nullptr);
    EXPECT_EQ(lerp->mDuration, 3.0f);
    // No argument of the call carries this number; the native or the component supplies it.
    EXPECT_EQ(lerp->maxVelocity, 120.0f);
    call("sauAddLerpComponent", {f(0.0f)});
    EXPECT_EQ(lerp->mDuration, 3.0f) << "0.0 keeps the previous duration";

    // The words are target field of view, interpolation time and whole duration; three different
    // values show up a swapped pair.
    call("sauAddFoVLerpComponent", {f(30.0f), f(0.5f), f(4.0f)});
    auto* fov = onStack<ClCamComponent_LerpedFovZoomEffect>("Sauce FoV Lerp");
    ASSERT_NE(fov, nullptr);
    EXPECT_EQ(fov->mfTargetFoV, 30.0f);
    EXPECT_EQ(fov->mfInterpolationDuration, 0.5f);
    EXPECT_EQ(fov->mDuration, 4.0f);

    ClCameraMgr::tick(0.05f);
    call("sauRemoveLerpComponent", {});
    call("sauRemoveFovLerpComponent", {});
    EXPECT_EQ(onStack("Sauce Lerp Effect"), nullptr);
    EXPECT_EQ(onStack("Sauce FoV Lerp"), nullptr);
    // Removing takes the component off the stack but does not destroy it, so the pointers found
    // earlier can still be read.
    EXPECT_EQ(lerp->mDuration, 0.0f);
    EXPECT_EQ(fov->mDuration, 0.0f);

    call("sauSetCameraSector", {7u});
    EXPECT_EQ(mpGame->mSectorIndex, 7);
}

TEST_F(QzCameraWrappersTest, TheTurnToCameraLocksTheStackAgainstUnforcedChanges)
{
    // Creating only fills in the shared component's values. The call after it puts the component
    // on the stack and sets the lock. The two zero words are null subjects.
    call("sauCreateTurnToComponent", join({vec(0, -10, 2), {f(20.0f), f(70.0f), f(1.0f), 0u, 0u}}));
    call("sauAddTurnToComponent", {});
    auto* turnTo = onStack<ClCamComponent_TurnTo>("Sauce TurnTo Camera");
    ASSERT_NE(turnTo, nullptr);
    EXPECT_TRUE(mpGame->mLockStack);
    // The script's first float is the narrowest zoom.
    EXPECT_EQ(turnTo->mfMinZoom, 20.0f);
    EXPECT_EQ(turnTo->mfMaxZoom, 70.0f);

    call("sauAddLerpComponent", {f(2.0f)});
    EXPECT_EQ(onStack("Sauce Lerp Effect"), nullptr) << "refused while locked";
    // The slot is given out before the stack has its say, so the answer is 0 even though no shake
    // component gets onto the stack. The caller can't tell a refusal from this result.
    EXPECT_EQ(shake(1.0f), 0) << "the slot is taken";
    EXPECT_EQ(onStack("Shake"), nullptr) << "but the shake is refused";
    call("sauApplyFreezeEffect", {});
    EXPECT_NE(onStack("Sauce Freeze Effect"), nullptr) << "forced";
    ClCameraMgr::tick(0.05f);
    // Adding the freeze effect gets past the lock but removing it does not, so it stays until the
    // turn-to camera has gone.
    call("sauRemoveFreezeEffect", {});
    EXPECT_NE(onStack("Sauce Freeze Effect"), nullptr) << "not forced: refused";

    call("sauRemoveTurnToComponent", {});
    EXPECT_FALSE(mpGame->mLockStack);
    EXPECT_EQ(onStack("Sauce TurnTo Camera"), nullptr);
    // The same call that was refused above now succeeds, because the lock is off.
    call("sauRemoveFreezeEffect", {});
    EXPECT_EQ(onStack("Sauce Freeze Effect"), nullptr);
}

TEST_F(QzCameraWrappersTest, TheTurnToCameraCompletesItsSubjectsFromTheHumanPlayers)
{
    // In the character manager's order of human players.
    ClCharacterObj* humans[2] = {ClCharacterManager::getFirstHumanControlledCharacter(), nullptr};
    // The manager's order need not be the order in which SetUp made the players, so it is asked
    // for here and the expectations are written in terms of it.
    humans[1] = ClCharacterManager::getNextHumanControlledCharacter(humans[0]);
    ASSERT_TRUE(humans[0] && humans[1]);
    // If the manager lists the second player first, firstRef is 1, and one and two become the
    // references of sPlayers[1] and sPlayers[0].
    const int firstRef = humans[0] == sPlayers[0] ? 0 : 1;
    const uint32_t one = h(firstRef), two = h(1 - firstRef);
    struct Case
    {
        uint32_t mFirst, mSecond;
        int mWant0, mWant1; // human index, -1 none
        unsigned int mCount;
    };
    // A given human keeps its place and the other human fills the empty one: {0, one} yields
    // humans[1] then humans[0], not the manager's order.
    const Case cases[] = {
        {0u, 0u, 0, 1, 2},       {one, 0u, 0, 1, 2},        {0u, one, 1, 0, 2},
        {two, 0u, 1, 0, 2},      {0u, two, 0, 1, 2},        {two, one, 1, 0, 2},
        {h(2), 0u, 0, -1, 1},    // not a character: the first human alone
        {0x7FFFFFF0u, 0u, 0, 1, 2}, // a reference outside the image reads as null
    };
    // Added once before the loop; each create call then rewrites the subjects of the component
    // already on the stack.
    call("sauAddTurnToComponent", {});
    auto* turnTo = onStack<ClCamComponent_TurnTo>("Sauce TurnTo Camera");
    ASSERT_NE(turnTo, nullptr);
    for (const Case& c : cases)
    {
        call("sauCreateTurnToComponent", join({vec(0, -10, 2), {f(20.0f), f(70.0f), f(1.0f), c.mFirst, c.mSecond}}));
        // Stops the test on a wrong count, so that the subject entries below are read only when
        // they should be filled.
        ASSERT_EQ(turnTo->mNumSubjects, c.mCount) << c.mFirst << " " << c.mSecond;
        EXPECT_EQ(turnTo->mpCameraSubjects[0], humans[c.mWant0]) << c.mFirst << " " << c.mSecond;
        if (c.mWant1 >= 0)
        {
            EXPECT_EQ(turnTo->mpCameraSubjects[1], humans[c.mWant1]) << c.mFirst << " " << c.mSecond;
        }
    }
}

TEST_F(QzCameraWrappersTest, TheCoopCameraTakesItsElevenValuesInOrder)
{
    W words = join({vec(0, 0, 0), vec(0, -2, 5)});
    // Eleven floats after the six vector words make the 17 declared. Each value differs from the
    // rest, so a mixed-up pair of arguments shows in the checks.
    for (int p = 3; p <= 13; ++p)
    {
        words.push_back(f(float(p)));
    }
    call("sauCreateCoopComponent", words);
    const ClCamComponent_Coop& coop = mpGame->mCoopCamera;
    EXPECT_EQ(coop.mfTilt, 3.0f);
    EXPECT_EQ(coop.mfMaxTilt, 4.0f);
    EXPECT_EQ(coop.mfMaxPan, 5.0f);
    EXPECT_EQ(coop.mfHeightAboveCentroid, 6.0f);
    EXPECT_EQ(coop.mfTiltSpeed, 7.0f);
    EXPECT_EQ(coop.mfPanSpeed, 8.0f);
    EXPECT_EQ(coop.mfDistFromCentroid, 9.0f);
    EXPECT_EQ(coop.mfMinFromCentroid, 10.0f);
    EXPECT_EQ(coop.mfFoV, 11.0f);
    // The ninth float fills two fields, the current and the original field of view, so eleven
    // values give twelve checks.
    EXPECT_EQ(coop.mfOriginalFoV, 11.0f);
    EXPECT_EQ(coop.mfSpeed, 12.0f);
    EXPECT_EQ(coop.mfZoomSpeed, 13.0f);
    EXPECT_TRUE(coop.mTwoPlayer);
    // The second vector is (0, -2, 5). Dropping z and scaling to length 1 gives y = -2 / 2 = -1;
    // with z kept it would be about -0.37.
    EXPECT_EQ(coop.mPushOutVector.y, -1.0f);

    call("sauAddCoopComponent", {});
    EXPECT_TRUE(mpGame->mUseCoopCam);
    call("sauAddLerpComponent", {f(2.0f)});
    EXPECT_EQ(onStack("Sauce Lerp Effect"), nullptr) << "refused under the two-player camera";
    ClCameraMgr::tick(0.05f);
    call("sauRemoveCoopComponent", {});
    EXPECT_FALSE(mpGame->mUseCoopCam);
    EXPECT_EQ(onStack("Cooperative Camera"), nullptr);
}

TEST_F(QzCameraWrappersTest, ThirdPersonResetsAndSubjectDetectionTakeTheActivePlayer)
{
    ClCamComponent_Standard3rdPerson& third = mStack.mComponentStandard3rdPerson;
    // The component is a member of the stack itself; the tick that follows lets the stack take it
    // up before the natives are called.
    mStack.addComponentToStackBottom(&third);
    ClCameraMgr::tick(0.05f);
    ClCharacterObj* active = ClCharacterManager::getFirstHumanControlledCharacter();
    ASSERT_NE(active, nullptr);
    for (const char* name : {"sauDetectSubject", "sauResetThirdPerson"})
    {
        // Cleared on each pass, so each native has to find the subject by itself and can't pass on
        // what the other one left.
        third.mCameraSubject = nullptr;
        third.mFirstActiveFrame = false;
        call(name, {});
        EXPECT_EQ(third.mCameraSubject, active) << name;
    }
    // Read after the loop, so it reflects the last name in the list; the reset has to stay last
    // there.
    EXPECT_TRUE(third.mFirstActiveFrame) << "the reset starts the stack afresh";

    // Without a stack both do nothing.
    mpGame->popComponentStack(&mStack, false);
    // Only one stack was pushed, so popping it leaves the camera with none.
    ASSERT_EQ(mpGame->getComponentStack(), nullptr);
    // Nothing is expected afterwards: the check is that both calls return without a stack to work
    // on.
    call("sauResetThirdPerson", {});
    call("sauDetectSubject", {});
}
} // namespace
