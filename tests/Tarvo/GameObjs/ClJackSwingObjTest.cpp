/*
 * Checks swing targets that script drives: their HUD mode, their targeting by the player's aim
 * ray, and their ticking. SetUp builds a script image with handlers per target and method, binds
 * two native objects to its script objects and shows a reticle. A test first calls human() to
 * create the player, then call() to run a handler, which invokes the native method on the target
 * it names. Answers come back through the native "Note" into sNotes. The count of targets in HUD
 * mode is static and shared by both targets, so SetUp resets it.
 */
#include "Tarvo/GameObjs/ClJackSwingObj.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "Tarvo/GameUI2/Widgets/ClJackSwingActivationWidget.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/HudZoo.h"
#include "support/ScriptEventRecorder.h"

namespace
{
using Hud = QzHudManagement;

// Two swing targets "swing0" at (0, 10, 0) and "swing1" at (5, 10, 0) over a
// HUD whose "reticle" shows; a human at the origin whose behavior is the
// aimed weapon, its aim ray along +y, or a plain one.
class ClJackSwingObjTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Hud::hostResetElements();
        ClCharacterManager::reset();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ClJackSwingObj::staticReset();
        Writer behaviors;
        behaviors.addState("Aim", beh("BEHAVIOR_AIMED_WEAPON"), {});
        load(behaviors);

        ScriptImageBuilder b;
        ScriptEventRecorder::declare(b);
        const int cls = b.addClass("Swing", "ClJackSwingObj");
        // The handlers below call these methods by name, so the class has to declare them in the
        // image first.
        for (const char* m : {"sauActivateHUD", "sauDeactivateHUD", "sauIsTargeting", "sauSetTargetableRadius",
                              "sauActivateBillboard", "sauHighlightTarget"})
        {
            b.addMethod(cls, m);
        }
        b.addNative("Note");
        for (int i = 0; i < 2; ++i)
        {
            // The returned reference serves twice: handlers push it to name their target, and
            // header() finds the script object from it.
            mSwing[i] = b.addObject(cls, ("swing" + std::to_string(i)).c_str());
        }
        // Each handler names the target by its first variable-free form: one
        // handler per target and method.
        for (int i = 0; i < 2; ++i)
        {
            const std::string n = std::to_string(i);
            for (const char* m : {"sauActivateHUD", "sauDeactivateHUD", "sauActivateBillboard"})
            {
                // The last number counts the values pushed, the target included: 1 here, 2 where a
                // radius or flag follows.
                b.addHandler(cls, 0, m + n, ScriptCode().pushInt(mSwing[i]).method("Swing", m, 1).ret(1, 0));
            }
            // The method's result is left on the stack as the argument of "Note", so sNotes
            // receives 1 for targeted and 0 for not.
            b.addHandler(
                cls, 0, "Targeting" + n,
                ScriptCode().pushInt(mSwing[i]).method("Swing", "sauIsTargeting", 1).native("Note", 1).ret(1, 0));
            b.addHandler(
                cls, 0, "Radius" + n,
                ScriptCode().pushInt(mSwing[i]).pushFloat(1.0f).method("Swing", "sauSetTargetableRadius", 2).ret(1, 0));
            b.addHandler(cls, 0, "Highlight" + n,
                         ScriptCode().pushInt(mSwing[i]).pushInt(1).method("Swing", "sauHighlightTarget", 2).ret(1, 0));
        }
        mEvents.handle(b, cls, "Tick");
        loadWithNote(b);
        ScriptEventRecorder::bind();
        // The native methods have to be registered before a handler runs, as the handlers reach
        // them by name.
        ClJackSwingObj::registerScriptMethods();
        for (int i = 0; i < 2; ++i)
        {
            mpSwing[i] = QzMakeScriptObject<ClJackSwingObj>();
            ClScript::initializeObject(header(mSwing[i]), mpSwing[i]);
            mpSwing[i]->setPosition(ClVector3d(5.0f * float(i), 10.0f, 0.0f));
        }
        // Registered and then activated on the HUD layer, so the reticle shows at the start of a
        // test and a later absence is the targets' doing.
        ASSERT_TRUE(Hud::registerNamedElement("reticle", &mReticle, Hud::eManager1));
        ASSERT_TRUE(Hud::activateElementSubtree("reticle", Hud::PRIORITY_HUD));
    }
    void TearDown() override
    {
        for (ClJackSwingObj* s : mpSwing)
        {
            // The targets leave the tick manager before its pool is reset below.
            s->deactivate();
        }
        Hud::hostResetElements();
        QzPlayerManagement::hostReset();
        ClCharacterManager::reset();
        ClTickManager::smManager.reset();
        AiTest::TearDown();
    }

    // The human, aiming (in the aimed-weapon behavior, its ray along +y at
    // height 0) or not.
    void human(bool aiming)
    {
        ClPlayerObj* c = QzMakeScriptObject<ClPlayerObj>();
        c->mpObjName = const_cast<char*>("human");
        c->mCollectionName = QzMakeSymbol("Goblin");
        c->mpAI = new (ClMemory::allocate(sizeof(ClAIObj), alignof(ClAIObj))) ClAIObj(c);
        c->mActive = true;
        // The lookup used by the assertion below needs both parts: the character in the active
        // list, and a player marked human who owns it.
        ClCharacterManager::addToActiveList(c);
        // Player 1's character: human-controlled.
        QzPlayerManagement::findPlayer(1)->setHuman(true);
        QzPlayerManagement::findPlayer(1)->setCharacter(c->getEngineCharacter());
        ASSERT_EQ(ClCharacterManager::getNearestHumanControlledCharacter(ClVector3d(0.0f, 10.0f, 0.0f)), c);
        // The AI has to run once so that it enters the "Aim" state; until then there is no
        // instance data to fetch.
        c->mpAI->frameInit(1.0f / 30.0f);
        c->mpAI->tick(1.0f / 30.0f);
        auto* data =
            static_cast<ClBehaviorPlayerRangedInstanceData*>(c->mpAI->mBehaviorStackMachine.getCurInstanceData());
        // The cast above is unchecked and relies on "Aim" being the one state loaded, whose
        // behavior keeps this type of data.
        ASSERT_NE(data, nullptr);
        // The ray is written after the tick so that the tick cannot replace it. It is valid
        // whether or not the human aims, so the behavior type alone separates the two cases.
        data->mTargetRayValid = true;
        data->mTargetRayNear = ClVector3d(0.0f, 0.0f, 0.0f);
        data->mTargetRayFar = ClVector3d(0.0f, 20.0f, 0.0f);
        // The behavior on top of its stack, as the AI would have entered it.
        c->mCurBehaviorType = aiming ? beh("BEHAVIOR_AIMED_WEAPON") : -1;
        ASSERT_EQ(c->getCurBehaviorType() == beh("BEHAVIOR_AIMED_WEAPON"), aiming);
    }
    bool reticleShows() const
    {
        // The reticle counts as shown while it is a child of the HUD layer; a negative index means
        // it was taken out.
        return Hud::getManager(Hud::eManager1)
                   ->getLayer(Hud::PRIORITY_HUD)
                   ->getChildIndex(const_cast<ZooWidget*>(&mReticle)) >= 0;
    }
    // Events go through the first target's header even for the second target, because the handlers
    // belong to the class and the pushed reference picks the target. It returns void because
    // ASSERT_TRUE demands that.
    void call(const std::string& handler) { ASSERT_TRUE(ClScript::handleEvent(header(mSwing[0]), handler.c_str())); }

    ScriptEventRecorder mEvents;
    ZooWidget mReticle{"reticle"};
    // Script references, and below them the native objects bound to them, in the same order.
    int mSwing[2] = {};
    ClJackSwingObj* mpSwing[2] = {};
};

// Entering or leaving HUD mode twice counts once. The second "sauDeactivateHUD0" must leave the
// count at 1: if it fell to 0, the reticle would return while the second target is still in HUD
// mode.
TEST_F(ClJackSwingObjTest, TheReticleComesBackOnlyWhenTheLastTargetLeavesHudMode)
{
    human(true);
    const struct
    {
        const char* mpCall;
        int mCount;
        bool mReticle;
    } steps[] = {
        {"sauActivateHUD0", 1, false},   {"sauActivateHUD0", 1, false},   {"sauActivateHUD1", 2, false},
        {"sauDeactivateHUD0", 1, false}, {"sauDeactivateHUD0", 1, false}, {"sauDeactivateHUD1", 0, true},
    };
    for (const auto& s : steps)
    {
        call(s.mpCall);
        EXPECT_EQ(ClJackSwingObj::getTargetedCount(), s.mCount) << s.mpCall;
        EXPECT_EQ(reticleShows(), s.mReticle) << s.mpCall;
    }
    ClJackSwingObj::staticReset();
    EXPECT_EQ(ClJackSwingObj::getTargetedCount(), 0);
}

TEST_F(ClJackSwingObjTest, WhenThePlayerIsNotAimingHudModeCountsButLeavesTheReticle)
{
    human(false);
    call("sauActivateHUD0");
    EXPECT_EQ(ClJackSwingObj::getTargetedCount(), 1);
    EXPECT_TRUE(reticleShows());
    // Asked before and after the radius is set. The ray passes straight through this target, so
    // the second 0 can't come from a missing radius.
    call("Targeting0");
    call("Radius0");
    call("Targeting0");
    EXPECT_EQ(sNotes, (std::vector<int>{0, 0})) << "not aiming: never targeting";
}

TEST_F(ClJackSwingObjTest, TheAimRayTargetsAPointWithinTheRadiusAndActivationTicks)
{
    human(true);
    call("Targeting0");
    EXPECT_EQ(sNotes, (std::vector<int>{0})) << "radius never set";
    sNotes.clear();
    // Both radii are 1. The ray along +y passes the first target at distance 0 and the second at
    // distance 5, hence 1 and 0.
    for (const char* h : {"Radius0", "Radius1", "Targeting0", "Targeting1"})
    {
        call(h);
    }
    EXPECT_EQ(sNotes, (std::vector<int>{1, 0})) << "on the ray; 5 off it";

    mpSwing[0]->activate();
    mpSwing[0]->activate();
    // Activating twice takes one tick attribute from the pool of two.
    EXPECT_EQ(ClTickManager::smManager.mPoolUsed, 1u);
    ClTickManager::smManager.process(1.0f / 30.0f);
    mpSwing[0]->deactivate();
    // Processed again after deactivation: a second "Tick" here would mean the target had stayed in
    // the manager.
    ClTickManager::smManager.process(1.0f / 30.0f);
    EXPECT_EQ(mEvents.events(), (std::vector<std::string>{"Tick"}));
}
} // namespace
