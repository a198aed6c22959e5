/*
 * Builds a two-level state machine for the sample goblin: one machine of behaviors with the rules
 * between them, and a separate one-state action machine for each behavior. Ids are looked up by
 * name in the given constants, and the action time limits set the pace of the behavior changes.
 */
#include "support/SampleAi.h"

#include "support/AiConstantsWriter.h"

SampleGoblinAi QzSampleGoblinAi(const AiConstantsWriter& constants)
{
    using C = ClAiConstants;
    using W = StateMachineWriter;
    const auto input = [&](const char* name) { return static_cast<unsigned int>(constants.id(C::eInputs, name)); };
    const auto behavior = [&](const char* name) { return constants.id(C::eBehaviorTypes, name); };
    const int playAnim = constants.id(C::eActionTypes, "ACTION_PLAY_ANIM");
    // Rules name their targets by these numbers, which follow the order of the addState calls
    // below; Loiter's rule names Combat before that state is added.
    enum
    {
        Loiter,
        Combat,
        Distracted,
    };
    enum
    {
        Replace = 0,
        Push = 1,
        Return = 2,
    };
    SampleGoblinAi ai;
    W& b = ai.mBehaviors;
    // One rule shared by Loiter and Combat; Distracted does not list it, so the input cannot push
    // a second Distracted on top.
    const int distract =
        b.addRule("INP_BEHAVIOR_DISTRACTED", {{Distracted}}, W::on(input("INP_BEHAVIOR_DISTRACTED")), 0, Push);
    b.addState("Loiter", behavior("BEHAVIOR_LOITER"),
               {distract, b.addRule("INP_MAX_TIME", {{Combat}}, W::on(input("INP_MAX_TIME")), 0, Replace)});
    b.addState("Combat", behavior("BEHAVIOR_COMBAT"),
               {distract, b.addRule("INP_MAX_TIME", {{Loiter}}, W::on(input("INP_MAX_TIME")), 0, Replace)});
    // No target is listed, because Return goes back to whichever behavior was pushed over.
    b.addState("Distracted", behavior("BEHAVIOR_DISTRACTED"),
               {b.addRule("INP_MAX_TIME", {}, W::on(input("INP_MAX_TIME")), 0, Return)});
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
        // A fresh writer for each pass keeps every machine to a single state.
        W w;
        // Animation 0, looping, at speed 1.
        w.addState(a.mpState, playAnim, {}, W::Aux().integer(0).boolean(true).real(1.0f), 0.0f, a.mMaxTime);
        ai.maActions.emplace_back(a.mpType, w);
    }
    return ai;
}
