#pragma once

// A value a widget edits without owning it (a profile setting, a store entry).
template <typename T> class InControlledValue
{
public:
    virtual T get() const = 0;
    virtual void set(const T& value) = 0;

protected:
    ~InControlledValue() = default;
};
