#pragma once
#include <string>
#include <utility>
#include <vector>

#include "support/StateMachineWriter.h"

class AiConstantsWriter;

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
