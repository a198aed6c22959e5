#pragma once

// What a script method's binding slot leads to: runs one method on a native object.
class ClNativeMethodInterface
{
public:
    virtual void operator()(void* object) = 0;

protected:
    ~ClNativeMethodInterface() = default;
};

// The binding of one script method of the native class T. Instances are
// constructed in place in the memory frame current when the level's script
// was loaded and go with it.
template <typename T> class ClNativeMethod : public ClNativeMethodInterface
{
public:
    using Method = void (T::*)();

    void setMethod(Method method) { mpMethod = method; }
    void operator()(void* object) override { call(static_cast<T*>(object)); }
    void call(T* object) { (object->*mpMethod)(); }

    Method mpMethod = nullptr;
};
