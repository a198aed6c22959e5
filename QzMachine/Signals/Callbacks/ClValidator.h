/*
 * Asks a chain of validators a yes-or-no question and folds their answers into one bool. A
 * validator wraps a member function or a free function and turns its bool into a tristate, or
 * answers VALUE_NOT_FOUND when its target is null. The list passes its first element, default and
 * short-circuit flag to QzCombineAnswers, which follows the mpNext links and calls back into
 * validate for each element it reaches. Each template has a void form for questions without an
 * argument.
 */
#pragma once
#include "QzMachine/Signals/Callbacks/ClNextPtrList.h"

// The answer of one validator or boolean callback. A list ignores
// VALUE_NOT_FOUND, the answer of an element with no target to ask.
enum eTristateValue
{
    VALUE_FALSE = 0,
    VALUE_TRUE = 1,
    VALUE_NOT_FOUND = 2
};

// Combines the answers of a list from its default value: default false asks
// whether any element says yes, default true whether none says no. With the
// short circuit the walk stops once the result differs from the default.
template <typename E, typename Ask> bool QzCombineAnswers(E* first, bool defaultValue, bool shortCircuit, Ask ask)
{
    // An empty list, or one where every element answers VALUE_NOT_FOUND, returns this default
    // unchanged.
    bool result = defaultValue;
    // The link is read after the element has answered, so an element must stay linked while it is
    // being asked.
    for (E* element = first; element; element = element->mpNext)
    {
        // With default true and the answers yes, no, yes, the second answer makes the result false
        // and the third element is not asked. Without the short circuit it is asked too, but the
        // result stays false, because no answer moves it back to the default.
        if (shortCircuit && result != defaultValue)
        {
            break;
        }
        const eTristateValue answer = ask(element);
        if (answer == VALUE_TRUE && !defaultValue)
        {
            result = true;
        }
        else if (answer == VALUE_FALSE && defaultValue)
        {
            result = false;
        }
    }
    return result;
}

inline eTristateValue QzTristate(bool answer)
{
    return answer ? VALUE_TRUE : VALUE_FALSE;
}

// Asked whether something is allowed, with an argument of type T (none for void).
template <typename T> class ClValidator
{
public:
    virtual eTristateValue validate(T& argument) = 0;

    ClValidator* mpNext = nullptr;

protected:
    // Protected and not virtual, so nobody can delete a validator through this base; whoever
    // created the concrete object destroys it.
    ~ClValidator() = default;
};

// A separate form is needed because a parameter of type void& is not legal C++.
template <> class ClValidator<void>
{
public:
    virtual eTristateValue validate() = 0;

    ClValidator* mpNext = nullptr;

protected:
    ~ClValidator() = default;
};

template <typename T, typename C> class ClMethodValidator final : public ClValidator<T>
{
public:
    using Method = bool (C::*)(T&);
    ClMethodValidator(C* instance = nullptr, Method method = nullptr) : mpInstance(instance), mpMethod(method) {}

    eTristateValue validate(T& argument) override
    {
        // Both the instance and the method must be set. A half-filled validator abstains and does
        // not count as a no.
        return mpInstance && mpMethod ? QzTristate((mpInstance->*mpMethod)(argument)) : VALUE_NOT_FOUND;
    }

    C* mpInstance;
    Method mpMethod;
};

template <typename C> class ClMethodValidator<void, C> final : public ClValidator<void>
{
public:
    using Method = bool (C::*)();
    ClMethodValidator(C* instance = nullptr, Method method = nullptr) : mpInstance(instance), mpMethod(method) {}

    eTristateValue validate() override
    {
        return mpInstance && mpMethod ? QzTristate((mpInstance->*mpMethod)()) : VALUE_NOT_FOUND;
    }

    C* mpInstance;
    Method mpMethod;
};

template <typename T> class ClFunctionValidator final : public ClValidator<T>
{
public:
    using Function = bool (*)(T&);
    ClFunctionValidator(Function function = nullptr) : mpFunction(function) {}

    eTristateValue validate(T& argument) override
    {
        return mpFunction ? QzTristate(mpFunction(argument)) : VALUE_NOT_FOUND;
    }

    Function mpFunction;
};

template <> class ClFunctionValidator<void> final : public ClValidator<void>
{
public:
    using Function = bool (*)();
    ClFunctionValidator(Function function = nullptr) : mpFunction(function) {}

    eTristateValue validate() override { return mpFunction ? QzTristate(mpFunction()) : VALUE_NOT_FOUND; }

    Function mpFunction;
};

template <typename T> class ClValidatorList : public ClNextPtrList<ClValidator<T>>
{
public:
    ClValidatorList(bool defaultValue, bool shortCircuit) : mDefaultValue(defaultValue), mShortCircuit(shortCircuit) {}

    bool validate(T& argument)
    {
        // The base class depends on T, so mpFirst is only found through this->.
        return QzCombineAnswers(this->mpFirst, mDefaultValue, mShortCircuit,
                                [&](ClValidator<T>* validator) { return validator->validate(argument); });
    }

    bool mDefaultValue;
    bool mShortCircuit;
};

template <> class ClValidatorList<void> : public ClNextPtrList<ClValidator<void>>
{
public:
    ClValidatorList(bool defaultValue, bool shortCircuit) : mDefaultValue(defaultValue), mShortCircuit(shortCircuit) {}

    bool validate()
    {
        return QzCombineAnswers(mpFirst, mDefaultValue, mShortCircuit,
                                [](ClValidator<void>* validator) { return validator->validate(); });
    }

    bool mDefaultValue;
    bool mShortCircuit;
};
