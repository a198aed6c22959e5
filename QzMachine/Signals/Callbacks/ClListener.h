#pragma once
#include "QzMachine/Signals/Callbacks/ClNextPtrList.h"

// Told about an event with a value of type T (no value for void). The owner of a
// listener removes it from its list before destroying it.
template <typename T> class ClListener
{
public:
    virtual void notify(const T& value) = 0;

    ClListener* mpNext = nullptr;

protected:
    ~ClListener() = default;
};

template <> class ClListener<void>
{
public:
    virtual void notify() = 0;

    ClListener* mpNext = nullptr;

protected:
    ~ClListener() = default;
};

template <typename T, typename C> class ClMethodListener final : public ClListener<T>
{
public:
    using Method = void (C::*)(const T&);
    ClMethodListener(C* instance = nullptr, Method method = nullptr) : mpInstance(instance), mpMethod(method) {}

    void notify(const T& value) override
    {
        if (mpInstance && mpMethod)
        {
            (mpInstance->*mpMethod)(value);
        }
    }

    C* mpInstance;
    Method mpMethod;
};

template <typename C> class ClMethodListener<void, C> final : public ClListener<void>
{
public:
    using Method = void (C::*)();
    ClMethodListener(C* instance = nullptr, Method method = nullptr) : mpInstance(instance), mpMethod(method) {}

    void notify() override
    {
        if (mpInstance && mpMethod)
        {
            (mpInstance->*mpMethod)();
        }
    }

    C* mpInstance;
    Method mpMethod;
};

template <typename T> class ClFunctionListener final : public ClListener<T>
{
public:
    using Function = void (*)(const T&);
    ClFunctionListener(Function function = nullptr) : mpFunction(function) {}

    void notify(const T& value) override
    {
        if (mpFunction)
        {
            mpFunction(value);
        }
    }

    Function mpFunction;
};

template <> class ClFunctionListener<void> final : public ClListener<void>
{
public:
    using Function = void (*)();
    ClFunctionListener(Function function = nullptr) : mpFunction(function) {}

    void notify() override
    {
        if (mpFunction)
        {
            mpFunction();
        }
    }

    Function mpFunction;
};

// Tells its listeners first to last. The successor is read after each call, so a
// listener appended during the pass is told in it, and one that removes itself
// ends the pass.
template <typename T> class ClListenerList : public ClNextPtrList<ClListener<T>>
{
public:
    void notify(const T& value)
    {
        for (ClListener<T>* listener = this->mpFirst; listener;)
        {
            listener->notify(value);
            listener = listener->mpNext;
        }
    }
};

template <> class ClListenerList<void> : public ClNextPtrList<ClListener<void>>
{
public:
    void notify()
    {
        for (ClListener<void>* listener = mpFirst; listener;)
        {
            listener->notify();
            listener = listener->mpNext;
        }
    }
};

// Holds at most one listener.
template <typename T> class ClListenerWrapper
{
public:
    // Returns the listener just stored.
    ClListener<T>* set(ClListener<T>* listener)
    {
        mpListener = listener;
        return mpListener;
    }

    void notify(const T& value)
    {
        if (mpListener)
        {
            mpListener->notify(value);
        }
    }

    ClListener<T>* mpListener = nullptr;
};
