#pragma once

#include "Tarvo/StateMachine/ClAiInputs.h"

class ClAttributeObj;
class ClCharacterObj;
class ClGroupAiScriptObj;

// A character's AI controller: it owns the character's AI inputs.
class ClAIObj
{
public:
    // The inputs come from the level memory; without them (memory spent) the
    // character has no AI inputs, with a log line.
    explicit ClAIObj(ClCharacterObj* pCharacter = nullptr);
    ClAIObj(const ClAIObj&) = delete;
    ClAIObj& operator=(const ClAIObj&) = delete;

    // The inputs' latch (the argument is not used by the AI's inputs).
    void clearInputs(const bool* values)
    {
        if (mpInputs)
        {
            mpInputs->clearInputs(values);
        }
    }

    ClCharacterObj* mpCharacter;
    ClAiInputs* mpInputs;
    ClAttributeObj* mpConversationTarget = nullptr;
    // The group the character fights in, or null.
    ClGroupAiScriptObj* mpGroupScriptObj = nullptr;
};
