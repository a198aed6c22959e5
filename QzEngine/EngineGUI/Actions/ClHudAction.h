#pragma once

// What an element does when input reaches it: told the trigger mask, it acts
// on the bits it listens to and answers whether it did.
class ClHudAction
{
public:
    virtual ~ClHudAction() = default;
    virtual bool trigger(unsigned int mask) = 0;
};
