#pragma once
#include <string>
#include <utility>
#include <vector>

#include "support/StateMachineWriter.h"

class AiConstantsWriter;
class ScriptImageBuilder;

// The sample goblin's AI: "Loiter" and "Combat" replace each other when the
// current action reaches its maximum time (2 s and 1 s); the input
// "INP_BEHAVIOR_DISTRACTED" (a script's request) pushes "Distracted", which
// returns after 0.5 s. Each behavior type has a one-state action blob.
struct SampleGoblinAi
{
    StateMachineWriter mBehaviors;
    // By behavior type name, the collection item each blob is bound under.
    std::vector<std::pair<std::string, StateMachineWriter>> maActions;
};

// The ids come from the constants the sample disc binds.
SampleGoblinAi QzSampleGoblinAi(const AiConstantsWriter& constants);

// The level script's side: a brain ("ClAiScriptObj") that attaches to the
// goblin on "PostInit", and handlers on the goblin's class that answer each
// behavior it enters by placing the crate (Loiter: at `at`; Combat: 1 m along
// x; Distracted: 1 m along y). The first combat asks the brain for the
// distraction (and moves the goblin's script to state 1), entering the
// distraction withdraws the request. The crate's
// class must bind "sauSetPosition"; the brain's reference is returned.
int QzAddSampleGoblinBrain(ScriptImageBuilder& b, const AiConstantsWriter& constants, int goblinCls, int goblin,
                           const std::string& crateClass, int crate, float atX, float atY, float atZ);
