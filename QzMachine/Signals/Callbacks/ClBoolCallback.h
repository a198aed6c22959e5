#pragma once
#include "QzMachine/Signals/Callbacks/ClValidator.h"

// Boolean callbacks answer like validators, without an argument.
using eReturnValue = eTristateValue;

class ClBoolCallback
{
public:
    virtual eReturnValue operator()() = 0;

    ClBoolCallback* mpNext = nullptr;

protected:
    ~ClBoolCallback() = default;
};

template <typename C> class ClBoolCallbackObj final : public ClBoolCallback
{
public:
    using Method = bool (C::*)();
    ClBoolCallbackObj(C* parent = nullptr, Method method = nullptr) : mpParent(parent), mpFuncPtr(method) {}

    eReturnValue operator()() override
    {
        return mpParent && mpFuncPtr ? QzTristate((mpParent->*mpFuncPtr)()) : VALUE_NOT_FOUND;
    }

    C* mpParent;
    Method mpFuncPtr;
};

// Combines its callbacks' answers like ClValidatorList. Its list code is its own:
// remove leaves the removed callback's link as it was.
class ClBoolCallbackList
{
public:
    ClBoolCallbackList(bool defaultValue, bool shortCircuit) : mDefaultValue(defaultValue), mShortCircuit(shortCircuit)
    {
    }

    // Appends at the end; a callback already in the list is left where it is.
    void add(ClBoolCallback* callback);
    void remove(ClBoolCallback* callback);
    void clear() { mpFirst = nullptr; }
    bool operator()();

    ClBoolCallback* mpFirst = nullptr;
    bool mDefaultValue;
    bool mShortCircuit;
};
