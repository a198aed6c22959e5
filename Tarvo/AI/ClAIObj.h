#pragma once

#include "Tarvo/AI/ClAiInputs.h"

class ClAttributeObj;
class ClGroupAiScriptObj;

// A character's AI controller. Its behaviours join with the AI work; until
// then it holds the inputs and the conversation target.
class ClAIObj
{
public:
    ClAiInputs mInputs;
    ClAttributeObj* mpConversationTarget = nullptr;
    // The group the character fights in, or null.
    ClGroupAiScriptObj* mpGroupScriptObj = nullptr;
};
