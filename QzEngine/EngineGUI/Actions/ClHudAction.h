#pragma once
#include "QzMath/ClHashedString.h"

// What an element does when input reaches it. Actions form a chain; each is
// told the trigger mask and answers it with the bits it consumed cleared.
// Actions live in the factory's memory and are never destroyed one by one.
class ClHudAction
{
public:
    virtual int trigger(int mask) = 0;
    virtual ClHashedString getActionType() const = 0;

    ClHudAction* getNextAction() const { return mpNextAction; }
    void setNextAction(ClHudAction* next) { mpNextAction = next; }
    // The first action of that type along the chain, from this one on; null when none.
    ClHudAction* getAction(const ClHashedString& type);

protected:
    ~ClHudAction() = default;

private:
    ClHudAction* mpNextAction = nullptr;
};
