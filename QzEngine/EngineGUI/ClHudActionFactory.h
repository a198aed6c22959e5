#pragma once
#include <cstdint>

class ClHudAction;

// Memory for the interface's actions, which the game supplies (`malloc`); it
// makes nothing itself: code that makes an action constructs it in that
// memory and registers it. Only counted; nothing is freed one by one.
class ClHudActionFactory
{
public:
    virtual ~ClHudActionFactory() = default;
    virtual void reset() { mActionCount = 0; }
    // Memory for an object of `size` bytes, 16-byte aligned, or null.
    virtual void* malloc(unsigned int size) = 0;

    void registerAction(ClHudAction*) { ++mActionCount; }
    uint32_t getActionCount() const { return mActionCount; }

protected:
    uint32_t mActionCount = 0;
};
