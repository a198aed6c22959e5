// The small script gadgets, the teleport targets' list: their methods called
// as a script calls them, with their arguments in order.
#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Misc/ClActivationObjectObj.h"
#include "Tarvo/GameObjs/Misc/ClCounterObj.h"
#include "Tarvo/GameObjs/Misc/ClMapAnchorTarget.h"
#include "Tarvo/GameObjs/Misc/ClMinigameTimer.h"
#include "Tarvo/GameObjs/Misc/ClPlayerTargetableObj.h"
#include "Tarvo/GameObjs/Misc/ClTeleportTargetObj.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"
#include "support/ExpectVector.h"
#include "support/LevelCharacters.h"
#include "support/ScriptEventRecorder.h"

namespace
{
// One object of each gadget class; each handler "Set" calls that class's
// setters with fixed arguments, "Other" the rest.
class ClSmallGadgetsTest : public ScriptTest
{
protected:
    // The order matters: the managers are emptied, the image is described and loaded, the methods
    // are registered, and only then are objects bound to their headers. Within the description, a
    // handler stores an object's reference as a plain number at the moment it is built, so each
    // object has to be added before the first handler that pushes it; the activation handler, for
    // one, needs the counter and the hero.
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClTickManager::smManager.reset();
        // Room for two, so a double registration of the activation object would be seen in
        // mPoolUsed.
        ClTickManager::smManager.initializePool(2);
        ClHeadTrackableManager::smManager.reset();
        // The list of active teleport targets hangs on a static head, which would otherwise carry
        // over from an earlier test.
        ClTeleportTargetObj::staticReset();
        ScriptImageBuilder b;
        ScriptEventRecorder::declare(b);
        // The handlers pass these names only as symbol numbers, so the text is added to the image
        // separately.
        b.addString("Tavik");
        b.addString("Nobody");
        const int counter = b.addClass("Counter", "ClCounterObj");
        const int activation = b.addClass("Activation", "ClActivationObjectObj");
        const int anchor = b.addClass("Anchor", "ClMapAnchorTarget");
        const int timer = b.addClass("Timer", "ClMinigameTimer");
        const int targetable = b.addClass("Targetable", "ClPlayerTargetableObj");
        const int teleport = b.addClass("Teleport", "ClTeleportTargetObj");
        const int hero = b.addClass("Hero", "ClCharacterObj");
        for (const auto& [cls, m] : std::vector<std::pair<int, const char*>>{{counter, "sauSetCount"},
                                                                             {counter, "sauSetInitialAndTargetValues"},
                                                                             {activation, "sauMakeCurrentForCharacter"},
                                                                             {activation, "sauMarkAsVisibleByPlayer"},
                                                                             {anchor, "sauSetPosition"},
                                                                             {anchor, "sauSetSt"},
                                                                             {timer, "sauPostTimeRemaining"},
                                                                             {targetable, "sauSetChargeDelay"},
                                                                             {targetable, "sauSetTargetabilityCount"},
                                                                             {teleport, "sauInitialize"},
                                                                             {teleport, "sauSetFilter"}})
        {
            b.addMethod(cls, m);
        }
        mCounter = b.addObject(counter, "counter");
        mActivation = b.addObject(activation, "activation");
        mAnchor = b.addObject(anchor, "anchor");
        mTimer = b.addObject(timer, "timer");
        mTargetable = b.addObject(targetable, "targetable");
        // Three are needed to take one out of the middle of the list; only the first is used by
        // the handlers.
        for (int i = 0; i < 3; ++i)
        {
            mTeleport[i] = b.addObject(teleport, ("teleport" + std::to_string(i)).c_str());
        }
        mHero = b.addObject(hero, "hero");
        // Each call pushes its object first and counts it, so one argument makes 2 and two make 3.
        // The values 4, -2 and 9 all differ, so swapped arguments would be noticed.
        b.addHandler(counter, 0, "Set",
                     ScriptCode()
                         .pushInt(mCounter)
                         .pushInt(4)
                         .method("Counter", "sauSetCount", 2)
                         .pushInt(mCounter)
                         .pushInt(-2)
                         .pushInt(9)
                         .method("Counter", "sauSetInitialAndTargetValues", 3)
                         .ret(1, 0));
        // The second call passes the counter, which is no character, right after the valid one:
        // the hero must keep this object as its current one. The last call passes the flag before
        // the character.
        b.addHandler(activation, 0, "Set",
                     ScriptCode()
                         .pushInt(mActivation)
                         .pushInt(mHero)
                         .method("Activation", "sauMakeCurrentForCharacter", 2)
                         .pushInt(mActivation)
                         .pushInt(mCounter)
                         .method("Activation", "sauMakeCurrentForCharacter", 2)
                         .pushInt(mActivation)
                         .pushInt(1)
                         .pushInt(mHero)
                         .method("Activation", "sauMarkAsVisibleByPlayer", 3)
                         .ret(1, 0));
        // Flag 0 with a null character, the call that takes the head trackable out again.
        b.addHandler(activation, 0, "Other",
                     ScriptCode()
                         .pushInt(mActivation)
                         .pushInt(0)
                         .pushInt(0)
                         .method("Activation", "sauMarkAsVisibleByPlayer", 3)
                         .ret(1, 0));
        // Records each "Tick" event the activation object raises, so the test can count them.
        mEvents.handle(b, activation, "Tick");
        b.addHandler(anchor, 0, "Set",
                     ScriptCode()
                         .pushInt(mAnchor)
                         .pushFloat(1.0f)
                         .pushFloat(2.0f)
                         .pushFloat(3.0f)
                         .method("Anchor", "sauSetPosition", 4)
                         .pushInt(mAnchor)
                         .pushFloat(0.25f)
                         .pushFloat(0.75f)
                         .method("Anchor", "sauSetSt", 3)
                         .ret(1, 0));
        b.addHandler(
            timer, 0, "Set",
            ScriptCode().pushInt(mTimer).pushFloat(12.5f).method("Timer", "sauPostTimeRemaining", 2).ret(1, 0));
        b.addHandler(targetable, 0, "Set",
                     ScriptCode()
                         .pushInt(mTargetable)
                         .pushFloat(0.5f)
                         .method("Targetable", "sauSetChargeDelay", 2)
                         .pushInt(mTargetable)
                         .pushInt(3)
                         .method("Targetable", "sauSetTargetabilityCount", 2)
                         .ret(1, 0));
        // The 1 ends up in mbRanged. The filter arrives as a symbol and is stored as the ID of the
        // enemy record with that name.
        b.addHandler(teleport, 0, "Set",
                     ScriptCode()
                         .pushInt(mTeleport[0])
                         .pushInt(1)
                         .method("Teleport", "sauInitialize", 2)
                         .pushInt(mTeleport[0])
                         .pushInt(int32_t(QzMakeSymbol("Tavik")))
                         .method("Teleport", "sauSetFilter", 2)
                         .ret(1, 0));
        b.addHandler(teleport, 0, "Other",
                     ScriptCode()
                         .pushInt(mTeleport[0])
                         .pushInt(int32_t(QzMakeSymbol("Nobody")))
                         .method("Teleport", "sauSetFilter", 2)
                         .ret(1, 0));
        // The headers that bind() looks up lie in the loaded image, so nothing below can work
        // without it.
        ASSERT_TRUE(load(b));
        ScriptEventRecorder::bind();
        ClCounterObj::registerScriptMethods();
        ClActivationObjectObj::registerScriptMethods();
        ClMapAnchorTarget::registerScriptMethods();
        ClMinigameTimer::registerScriptMethods();
        ClPlayerTargetableObj::registerScriptMethods();
        ClTeleportTargetObj::registerScriptMethods();
        mpCounter = bind<ClCounterObj>(mCounter);
        mpActivation = bind<ClActivationObjectObj>(mActivation);
        mpAnchor = bind<ClMapAnchorTarget>(mAnchor);
        mpTimer = bind<ClMinigameTimer>(mTimer);
        mpTargetable = bind<ClPlayerTargetableObj>(mTargetable);
        for (int i = 0; i < 3; ++i)
        {
            mpTeleport[i] = bind<ClTeleportTargetObj>(mTeleport[i]);
        }
        mpHero = bind<ClCharacterObj>(mHero);
    }
    // The activation object leaves the tick and head trackable managers first, so neither still
    // holds it when it is reset. EnemyDB is unloaded after each test, although only one of them
    // loads enemies.
    void TearDown() override
    {
        mpActivation->deactivate();
        mpActivation->removeAllAttributesAndServices();
        ClHeadTrackableManager::smManager.reset();
        ClTickManager::smManager.reset();
        ClTeleportTargetObj::staticReset();
        ClDB::unload(QzMakeSymbol("EnemyDB"));
        ScriptTest::TearDown();
    }
    // Makes the C++ object and ties it to the header behind the reference, so that a handler
    // pushing this reference reaches the object returned here.
    template <typename T> T* bind(int ref)
    {
        T* object = QzMakeScriptObject<T>();
        ClScript::initializeObject(header(ref), object);
        return object;
    }
    // Copies the linked list in its own order, head first; a null head gives an empty vector. The
    // walk ends only at a null link, so a target linked in twice could keep it from ending.
    std::vector<ClTeleportTargetObj*> activeTeleports() const
    {
        std::vector<ClTeleportTargetObj*> list;
        for (ClTeleportTargetObj* t = ClTeleportTargetObj::getFirstActive(); t; t = t->mpNextActiveTeleportTargetObj)
        {
            list.push_back(t);
        }
        return list;
    }

    ScriptEventRecorder mEvents;
    // The numbers are references into the script image, as the handlers push them; the pointers
    // further down are the C++ objects bound to them.
    int mCounter = 0, mActivation = 0, mAnchor = 0, mTimer = 0, mTargetable = 0, mHero = 0;
    int mTeleport[3] = {};
    ClCounterObj* mpCounter = nullptr;
    ClActivationObjectObj* mpActivation = nullptr;
    ClMapAnchorTarget* mpAnchor = nullptr;
    ClMinigameTimer* mpTimer = nullptr;
    ClPlayerTargetableObj* mpTargetable = nullptr;
    ClTeleportTargetObj* mpTeleport[3] = {};
    ClCharacterObj* mpHero = nullptr;
};

TEST_F(ClSmallGadgetsTest, TheSettersStoreTheirArgumentsInOrderOverTheStartValues)
{
    // Read before any handler has run, so the values checked further down can only come from the
    // setters.
    EXPECT_EQ(mpCounter->mCount, 0);
    EXPECT_FLOAT_EQ(mpTargetable->mChargeDelay, 2.0f);
    EXPECT_EQ(mpTargetable->mTargetabilityCount, -1);
    EXPECT_FLOAT_EQ(mpAnchor->mS, 0.0f);
    EXPECT_EQ(mpTeleport[0]->mbRanged, 0);
    EXPECT_EQ(mpTeleport[0]->mEnemyDBID, -1);
    // The remaining time is static and no part of the fixture's set-up or tear-down, so the test
    // clears it here and again at its end.
    ClMinigameTimer::smTimeRemaining = 0.0f;
    EXPECT_FLOAT_EQ(ClMinigameTimer::getTimeRemaining(), 0.0f) << "before any post";

    // Has to come before the handlers run, because the filter's name is looked up in the table at
    // the time it is set.
    ASSERT_TRUE(LevelCharacters::loadEnemies({EnemyRow{}, EnemyRow{.mName = "Tavik"}}));
    // The activation object is left out, since its handler needs the checks of the next test.
    for (int ref : {mCounter, mAnchor, mTimer, mTargetable, mTeleport[0]})
    {
        ASSERT_TRUE(run(ref, "Set"));
    }
    // The initial value is set after the count in the same handler, and the count is still 4
    // rather than -2: the two are kept apart.
    EXPECT_EQ(mpCounter->mCount, 4);
    EXPECT_EQ(mpCounter->mInitialValue, -2);
    EXPECT_EQ(mpCounter->mTargetValue, 9);
    // A tolerance of zero: the three floats must arrive exactly as pushed.
    expectVector(mpAnchor->mLocation.mPosition, ClVector3d(1, 2, 3), "anchor", 0.0f);
    EXPECT_FLOAT_EQ(mpAnchor->mS, 0.25f);
    EXPECT_FLOAT_EQ(mpAnchor->mT, 0.75f);
    EXPECT_FLOAT_EQ(ClMinigameTimer::getTimeRemaining(), 12.5f);
    EXPECT_FLOAT_EQ(mpTargetable->mChargeDelay, 0.5f);
    EXPECT_EQ(mpTargetable->mTargetabilityCount, 3);
    EXPECT_EQ(mpTeleport[0]->mbRanged, 1);
    const ClEnemyRecord* tavik = ClEnemyDB::instance().getEnemyRecord("Tavik");
    ASSERT_NE(tavik, nullptr);
    EXPECT_EQ(mpTeleport[0]->mEnemyDBID, tavik->mID);
    ASSERT_TRUE(run(mTeleport[0], "Other"));
    EXPECT_EQ(mpTeleport[0]->mEnemyDBID, tavik->mID) << "a name the table lacks keeps the filter";
    ClMinigameTimer::smTimeRemaining = 0.0f;
}

TEST_F(ClSmallGadgetsTest, TheActivationObjectTicksWhileActiveAndServesCharactersAndHeads)
{
    ASSERT_TRUE(run(mActivation, "Set"));
    EXPECT_EQ(mpHero->mpCurrentActivationObj, mpActivation) << "the counter changed nothing after it";
    // The attribute's manager pointer tells whether it is registered: it is set while the object
    // is marked as visible and null once it is taken out.
    ASSERT_EQ(mpActivation->mHeadTrackableAttrib.mpAttributeManager, &ClHeadTrackableManager::smManager);
    EXPECT_EQ(mpActivation->mHeadTrackableAttrib.mpSubject, mpHero);
    ASSERT_TRUE(run(mActivation, "Other"));
    EXPECT_EQ(mpActivation->mHeadTrackableAttrib.mpAttributeManager, nullptr);
    ASSERT_TRUE(run(mActivation, "Other")) << "not registered: nothing to take out";

    // Bound but not yet active, the object has no registration, so this step raises nothing.
    ClTickManager::smManager.process(0.1f);
    EXPECT_TRUE(mEvents.events().empty());
    mpActivation->activate();
    // A second activation must not add a registration, or each step below would raise two events.
    mpActivation->activate();
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 1u);
    ClTickManager::smManager.process(0.1f);
    ClTickManager::smManager.process(0.1f);
    // One event for each process() call made while active.
    EXPECT_EQ(mEvents.events(), (std::vector<std::string>{"Tick", "Tick"}));
    mpActivation->deactivate();
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 0u);
    ClTickManager::smManager.process(0.1f);
    // Still the two from before: the step after deactivation adds none.
    EXPECT_EQ(mEvents.events().size(), 2u);
}

TEST_F(ClSmallGadgetsTest, ActiveTeleportTargetsAreListedNewestFirst)
{
    // Each step works on the list the one before it left, so the order of the rows matters. mList
    // holds indices into mpTeleport, newest first. The repeated rows must change nothing, and the
    // last one shows that a target coming back goes to the head: B stood behind C at first and now
    // leads with {1, 0}.
    const struct
    {
        const char* mpStep;
        int mTarget;
        bool mActivate;
        std::vector<int> mList;
    } steps[] = {
        {"A", 0, true, {0}},
        {"B", 1, true, {1, 0}},
        {"C", 2, true, {2, 1, 0}},
        {"C again", 2, true, {2, 1, 0}},
        {"B off, from the middle", 1, false, {2, 0}},
        {"B off again", 1, false, {2, 0}},
        {"C off, the root", 2, false, {0}},
        {"B back", 1, true, {1, 0}},
    };
    for (const auto& s : steps)
    {
        if (s.mActivate)
        {
            mpTeleport[s.mTarget]->activate();
        }
        else
        {
            mpTeleport[s.mTarget]->deactivate();
        }
        std::vector<ClTeleportTargetObj*> expected;
        for (int i : s.mList)
        {
            // Turns the indices into the pointers the list holds, so a whole row is compared at
            // once, order and length included.
            expected.push_back(mpTeleport[i]);
        }
        EXPECT_EQ(activeTeleports(), expected) << s.mpStep;
    }
    // C was the head and still linked to A when it was taken out; both its flag and its link must
    // be cleared, or it would keep pointing into a list it has left.
    EXPECT_FALSE(mpTeleport[2]->mbIsInActiveTeleportTargetObjList);
    EXPECT_EQ(mpTeleport[2]->mpNextActiveTeleportTargetObj, nullptr);
    // B and A are still active here, so this shows that initializing empties a list in use.
    ClTeleportTargetObj::staticInitialize();
    EXPECT_TRUE(activeTeleports().empty());
}
} // namespace
