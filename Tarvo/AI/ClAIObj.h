#pragma once

#include "Tarvo/AI/ClAiInputs.h"

class ClAttributeObj;
class ClGroupAiScriptObj;

// A character's AI controller. Its behaviours join with the AI work; until
// then it holds the inputs and the conversation target.
class ClAIObj
{
public:
    // The inputs' latch (the argument is not used by the AI's inputs).
    void clearInputs(const bool* values) { mInputs.clearInputs(values); }

    ClAiInputs mInputs;
    ClAttributeObj* mpConversationTarget = nullptr;
    // The group the character fights in, or null.
    ClGroupAiScriptObj* mpGroupScriptObj = nullptr;
};
