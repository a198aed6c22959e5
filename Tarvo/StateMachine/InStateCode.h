#pragma once

class ClStateMachine;

// The code of one state type: one stateless object shared by every machine.
// What a character's state keeps between frames lives in its instance data.
class InStateCode
{
public:
    virtual void enter(ClStateMachine* pContext) = 0;
    virtual void tick(ClStateMachine* pContext, float dT) = 0;
    // `nextState` is the type id of the state that follows.
    virtual void exit(ClStateMachine* pContext, int nextState) = 0;

protected:
    ~InStateCode() = default;
};
