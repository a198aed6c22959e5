/*
 * Builds the sample's state machines and the script that plays against them. Both machine builders
 * look ids up by name in the constants, make rules first and then list those rules in the states
 * that obey them. The goblin's machine and its script meet through one request: entering combat
 * makes the script ask the brain for the distraction, and the input this raises pushes the
 * distracted behavior. State names and behavior type names are therefore shared between the
 * functions and with the disc's collections, and must be changed together.
 */
#include "SampleGame/SampleAi.h"

#include "support/AiConstantsWriter.h"
#include "support/ScriptImageBuilder.h"

SampleGoblinAi QzSampleGoblinAi(const AiConstantsWriter& constants)
{
    using C = ClAiConstants;
    using W = StateMachineWriter;
    const auto input = [&](const char* name) { return static_cast<unsigned int>(constants.id(C::eInputs, name)); };
    const auto behavior = [&](const char* name) { return constants.id(C::eBehaviorTypes, name); };
    const int playAnim = constants.id(C::eActionTypes, "ACTION_PLAY_ANIM");
    // Rules name their target state by number before the states exist, so this order must stay the
    // order of the addState calls below.
    enum
    {
        Loiter,
        Combat,
        Distracted,
    };
    // What a rule does with the running behavior, passed as addRule's last argument: swap it, keep
    // it beneath the new one, or go back to the one beneath.
    enum
    {
        Replace = 0,
        Push = 1,
        Return = 2,
    };
    SampleGoblinAi ai;
    W& b = ai.mBehaviors;
    // One rule shared by Loiter and Combat. Distracted doesn't list it, so a request that still
    // stands can't push a second distraction on top of the first.
    const int distract =
        b.addRule("INP_BEHAVIOR_DISTRACTED", {{Distracted}}, W::on(input("INP_BEHAVIOR_DISTRACTED")), 0, Push);
    b.addState("Loiter", behavior("BEHAVIOR_LOITER"),
               {distract, b.addRule("INP_MAX_TIME", {{Combat}}, W::on(input("INP_MAX_TIME")), 0, Replace)});
    b.addState("Combat", behavior("BEHAVIOR_COMBAT"),
               {distract, b.addRule("INP_MAX_TIME", {{Loiter}}, W::on(input("INP_MAX_TIME")), 0, Replace)});
    // No target: Return leads back to whichever behavior was interrupted, Loiter or Combat.
    b.addState("Distracted", behavior("BEHAVIOR_DISTRACTED"),
               {b.addRule("INP_MAX_TIME", {}, W::on(input("INP_MAX_TIME")), 0, Return)});
    // mpType must match the type name given to the behavior's state above, as it is also the key
    // the blob is bound under. The maximum times are what drive the INP_MAX_TIME rules of the
    // behaviors: 2 s of LoiterIdle, for example, turns Loiter into Combat.
    const struct
    {
        const char* mpType;
        const char* mpState;
        float mMaxTime;
    } actions[] = {{"BEHAVIOR_LOITER", "LoiterIdle", 2.0f},
                   {"BEHAVIOR_COMBAT", "CombatReady", 1.0f},
                   {"BEHAVIOR_DISTRACTED", "DistractedLook", 0.5f}};
    for (const auto& a : actions)
    {
        // A fresh writer for each behavior type, so each blob holds one state and lists no rules;
        // changes come from the behavior machine.
        W w;
        // Animation 0, looping, at speed 1.
        w.addState(a.mpState, playAnim, {}, W::Aux().integer(0).boolean(true).real(1.0f), 0.0f, a.mMaxTime);
        ai.maActions.emplace_back(a.mpType, w);
    }
    return ai;
}

// An animation left at -1 is written into the blob as it is; nothing here checks it or drops the
// state that uses it.
StateMachineWriter QzSamplePlayerUnarmedActions(const AiConstantsWriter& constants, const SamplePlayerAnims& anims)
{
    using C = ClAiConstants;
    using W = StateMachineWriter;
    const auto input = [&](const char* name) { return static_cast<unsigned int>(constants.id(C::eInputs, name)); };
    const auto action = [&](const char* name) { return constants.id(C::eActionTypes, name); };
    // As with the goblin, the numbers are rule targets and follow the order of the addState calls;
    // a new state goes at the same place in both.
    enum
    {
        Loco,
        Attack,
        Block,
        Ready,
        TakeHit,
        Face,
        Windup,
        Jump,
        Land,
        Hang,
        Climb,
        GetOnLadder,
        Ladder,
        GetOffLadder,
        Killmove,
    };
    W w;
    const int hit = w.addRule("INP_TAKEHIT", {{TakeHit}}, W::on(input("INP_TAKEHIT")));
    // Listed by Attack, Block, Ready and Face but not by Loco, which is why a hurt child walks on.
    // TakeHit lists neither this nor the rule above, so a further blow doesn't restart it.
    const int hurt = w.addRule("INP_TAKEDAMAGE", {{TakeHit}}, W::on(input("INP_TAKEDAMAGE")));
    const int attack = w.addRule("INP_ATTACK1", {{Attack}}, W::on(input("INP_ATTACK1")));
    const int finish = w.addRule("INP_ATTACK2", {{Killmove}}, W::on(input("INP_ATTACK2")));
    const int block = w.addRule("INP_BLOCK", {{Block}}, W::on(input("INP_BLOCK")));
    const int unblock = w.addRule("!INP_BLOCK", {{Loco}}, W::notOn(input("INP_BLOCK")));
    // Listed by Block alone. Ready has no rule back to Block: the way there is to let go of the
    // block input, which leads to Loco, and press it again.
    const int evade = w.addRule("INP_EVADE", {{Ready}}, W::on(input("INP_EVADE")));
    // Four rules test INP_MAX_TIME and differ in their target; the state's own list decides which
    // one applies. A state that lists one of them also needs a maximum time, the last argument of
    // its addState, or it has no time to reach.
    const int swung = w.addRule("INP_MAX_TIME", {{Loco}}, W::on(input("INP_MAX_TIME")));
    const int recovered = w.addRule("INP_MAX_TIME", {{Face}}, W::on(input("INP_MAX_TIME")));
    const int jump = w.addRule("INP_JUMP", {{Windup}}, W::on(input("INP_JUMP")));
    // Listed by Windup and Jump, so a ledge is not grabbed from Loco or after landing.
    const int grab = w.addRule("INP_LEDGE_AVAILABLE", {{Hang}}, W::on(input("INP_LEDGE_AVAILABLE")));
    const int launch = w.addRule("INP_MAX_TIME", {{Jump}}, W::on(input("INP_MAX_TIME")));
    const int landing = w.addRule("INP_LANDING", {{Land}}, W::on(input("INP_LANDING")));
    // Both inputs have to be on. This is the sole rule of Hang, so on a ledge that isn't climbable
    // the child stays hanging, and blows don't move it from there either.
    const int climb =
        w.addRule("INP_CLIMB_UP && INP_LEDGE_CLIMBABLE", {{Climb}},
                  {W::Node{3, 0, 1, 2}, W::Node{2, input("INP_CLIMB_UP")}, W::Node{2, input("INP_LEDGE_CLIMBABLE")}});
    const int ladder = w.addRule("INP_LADDER_AVAILABLE", {{GetOnLadder}}, W::on(input("INP_LADDER_AVAILABLE")));
    const int mounted = w.addRule("INP_MAX_TIME", {{Ladder}}, W::on(input("INP_MAX_TIME")));
    // The sole rule of Ladder: once on, the child leaves that state at the top and in no other
    // way.
    const int top = w.addRule("INP_LADDER_TOP", {{GetOffLadder}}, W::on(input("INP_LADDER_TOP")));
    // Idle, walk, run; no transitions.
    w.addState("Loco", action("ACTION_USER_LOCO"), {hit, attack, block, jump, ladder, finish},
               W::Aux().integer(anims.mIdle).integer(anims.mWalk).integer(anims.mRun));
    // Looping no, speed 1, the animation's own blend, the character's turn rate.
    w.addState("Attack", action("ACTION_ATTACK"), {hit, hurt, swung},
               W::Aux().integer(anims.mAttack).boolean(false).real(1.0f).real(-1.0f).real(-1.0f), 0.0f, 0.6f);
    // The block pose for every level, the parry for none; resets the level.
    W::Aux blockAux;
    blockAux.integer(anims.mBlock);
    // The values have no names, just their position, so the counts are part of the layout: 1 + 12
    // block poses, 14 parries and one more block pose make 28 integers before the three booleans.
    // One turn more or less would shift all that follows.
    for (int i = 0; i < 12; ++i)
    {
        blockAux.integer(anims.mBlock);
    }
    for (int i = 0; i < 14; ++i)
    {
        blockAux.integer(anims.mParry);
    }
    blockAux.integer(anims.mBlock).boolean(false).boolean(false).boolean(true);
    // No maximum time and no INP_MAX_TIME rule: the guard lasts as long as the input is held,
    // unless a blow or a moved stick ends it.
    w.addState("Block", action("ACTION_BLOCK"), {hit, hurt, unblock, evade}, blockAux);
    w.addState("Ready", action("ACTION_USER_LOCO_PRONE"), {hit, hurt, unblock},
               W::Aux().integer(anims.mBlock).integer(anims.mBlock));
    // Not looping, speed 1, the heading free, no weapon change, stunned 0.5 s.
    w.addState("TakeHit", action("ACTION_TAKEHIT"), {recovered},
               W::Aux().integer(anims.mHit).boolean(false).real(1.0f).boolean(false).integer(-1).real(0.5f), 0.0f,
               0.5f);
    // Attack and block aren't listed, so after a blow the child can act again once TakeHit and
    // Face are both over: 0.5 + 0.2 = 0.7 s. A blow during Face starts that anew.
    w.addState("Face", action("ACTION_USER_FACE"), {hit, hurt, swung}, W::Aux().integer(anims.mIdle).boolean(true).boolean(false),
               0.0f, 0.2f);
    // Not looping, speed 1, the animation's own blend, the heading free.
    w.addState("Windup", action("ACTION_JUMP_WINDUP"), {grab, launch},
               W::Aux().integer(anims.mWindup).boolean(false).real(1.0f).real(-1.0f).boolean(false), 0.0f, 0.15f);
    // Up at 16, on at 12 along the run.
    w.addState("Jump", action("ACTION_JUMP"), {grab, landing},
               W::Aux().integer(anims.mAscent).integer(anims.mDescent).real(16.0f).real(12.0f));
    // Reached from Jump through INP_LANDING; Jump itself has no maximum time, so a long fall isn't
    // cut short.
    w.addState("Land", action("ACTION_LAND"), {swung},
               W::Aux().integer(anims.mLand).boolean(false).real(1.0f).real(-1.0f), 0.0f, 0.2f);
    w.addState("Hang", action("ACTION_HANG"), {climb},
               W::Aux()
                   .integer(anims.mHang)
                   .integer(anims.mHold)
                   .integer(anims.mHangDown)
                   .integer(anims.mHangLeft)
                   .integer(anims.mHangRight));
    w.addState("Climb", action("ACTION_HANG_CLIMB"), {swung}, W::Aux().integer(anims.mClimb), 0.0f, 1.0f);
    // Forward, its correction over at most 0.3 s.
    w.addState("GetOnLadder", action("ACTION_GET_ON_LADDER"), {mounted},
               W::Aux().integer(anims.mGetOnLadder).boolean(false).real(0.3f), 0.0f, 0.6f);
    // Looping; the top reached a unit below the ladder's.
    w.addState("Ladder", action("ACTION_LADDER"), {top},
               W::Aux().integer(anims.mLadder).boolean(true).real(0.0f).real(1.0f));
    w.addState("GetOffLadder", action("ACTION_GET_OFF_LADDER"), {swung}, W::Aux().integer(anims.mGetOffLadder), 0.0f,
               0.6f);
    // The guard's lean, not looping: a pose that strikes nothing itself, so
    // the only blow is the kill move's own after its 0.4 s approach.
    w.addState("Killmove", action("ACTION_KILLMOVE"), {swung}, W::Aux().integer(anims.mBlock).boolean(false).real(1.0f),
               0.0f, 1.0f);
    return w;
}

// The goblin, its class and the crate must already be in the image, since their references are
// written into the code as plain numbers.
int QzAddSampleGoblinBrain(ScriptImageBuilder& b, const AiConstantsWriter& constants, int goblinCls, int goblin,
                           const std::string& crateClass, int crate, float atX, float atY, float atZ)
{
    const std::string brainClass = "SampleGoblinBrain";
    const int cls = b.addClass(brainClass, "ClAiScriptObj");
    for (const char* m : {"sauAttach", "sauSetBehavior"})
    {
        b.addMethod(cls, m);
    }
    // Made before any handler, because the handlers push its reference.
    const int brain = b.addObject(cls, "GoblinBrain", "ClAiScriptObj");
    b.addHandler(cls, 0, "PostInit",
                 ScriptCode().pushInt(brain).pushInt(goblin).method(brainClass, "sauAttach", 2).ret(1, 0));
    // State 0 asks for the distraction at the first combat, then moves to
    // state 1, whose combat only places the crate.
    const struct
    {
        uint32_t mState;
        const char* mpBehavior;
        float mDx, mDy;
        int mRequest; // the behavior asked for, 0 to withdraw, -1 to leave it
    } answers[] = {
        {0, "Loiter", 0.0f, 0.0f, -1},
        {0, "Combat", 1.0f, 0.0f, constants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_DISTRACTED")},
        {0, "Distracted", 0.0f, 1.0f, 0},
        {1, "Combat", 1.0f, 0.0f, -1},
    };
    // With the crate's base at x = 5, the first combat places it at x = 6, asks for the
    // distraction and moves to state 1. Combat then runs the last row, which makes no request;
    // without that row's own state every combat would ask again.
    for (const auto& a : answers)
    {
        ScriptCode code;
        // The object goes first, then its arguments; the 4 counts the object too.
        code.pushInt(crate)
            .pushFloat(atX + a.mDx)
            .pushFloat(atY + a.mDy)
            .pushFloat(atZ)
            .method(crateClass, "sauSetPosition", 4);
        if (a.mRequest >= 0)
        {
            code.pushInt(brain).pushInt(a.mRequest).method(brainClass, "sauSetBehavior", 2);
        }
        // Withdrawing (0) keeps the state. The test relies on the id of BEHAVIOR_DISTRACTED being
        // above 0; an id of 0 would read as a withdrawal.
        if (a.mRequest > 0)
        {
            code.setState(1);
        }
        // The handler's name ends in the state name given to addState in QzSampleGoblinAi, such as
        // OnEnterBehaviorCombat, so renaming a state there means renaming it in the table too.
        b.addHandler(goblinCls, a.mState, std::string("OnEnterBehavior") + a.mpBehavior, code.ret(1, 0));
    }
    return brain;
}
