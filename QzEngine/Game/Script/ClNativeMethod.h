#pragma once

#include <cstddef>
#include <new>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"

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
    // The object is a script object; a script may name one of another class.
    void operator()(void* object) override
    {
        ClScriptObj* o = static_cast<ClScriptObj*>(object);
        if (!o->isKindOf(&T::msRTTI))
        {
            ClDevConsole::printf("{gSCRIPT}: {rERROR}: Method of class \"%s\" called on \"%s\", of class \"%s\"\n",
                                 T::msRTTI.mpName, o->mpObjName ? o->mpObjName : "(null)", o->mpRTTI->mpName);
            return;
        }
        call(static_cast<T*>(o));
    }
    void call(T* object) { (object->*mpMethod)(); }

    Method mpMethod = nullptr;
};

// Binds one method of class T in the loaded script image; the binding lives in
// the current memory frame. False when the memory is refused.
template <typename T>
bool QzBindScriptMethod(const char* className, const char* methodName, typename ClNativeMethod<T>::Method method)
{
    constexpr size_t alignment = alignof(ClNativeMethod<T>) > 16 ? alignof(ClNativeMethod<T>) : 16;
    void* memory = ClMemory::allocate(sizeof(ClNativeMethod<T>), alignment);
    if (!memory)
    {
        return false;
    }
    ClNativeMethod<T>* binding = new (memory) ClNativeMethod<T>();
    binding->setMethod(method);
    ClScript::getSlotForMethod(className, methodName, binding);
    return true;
}

// One script method of class T under its script name.
template <typename T> struct ClScriptMethodEntry
{
    const char* mpName;
    typename ClNativeMethod<T>::Method mpMethod;
};

// Binds the methods of class T in the loaded script image, in order: nothing
// without an image, none after the first whose memory is refused.
template <typename T, size_t N>
void QzBindScriptMethods(const char* className, const ClScriptMethodEntry<T> (&methods)[N])
{
    if (!ClScript::isLoaded())
    {
        return;
    }
    for (const ClScriptMethodEntry<T>& e : methods)
    {
        if (!QzBindScriptMethod<T>(className, e.mpName, e.mpMethod))
        {
            return;
        }
    }
}
