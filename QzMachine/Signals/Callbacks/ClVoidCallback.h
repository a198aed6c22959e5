/*
 * Calls a callback without arguments through a holder that does nothing while empty. The holder
 * does not own the callback, so set hands the previous one back without destroying it.
 */
#pragma once

class ClVoidCallback
{
public:
    virtual void operator()() = 0;

    ClVoidCallback* mpNext = nullptr;

protected:
    ~ClVoidCallback() = default;
};

// Holds at most one callback.
class ClVoidCallbackWrapper
{
public:
    // Returns the callback stored before.
    ClVoidCallback* set(ClVoidCallback* callback)
    {
        ClVoidCallback* previous = mpFunctor;
        mpFunctor = callback;
        return previous;
    }

    void operator()()
    {
        if (mpFunctor)
        {
            (*mpFunctor)();
        }
    }

    ClVoidCallback* mpFunctor = nullptr;
};
