#pragma once
#include <new>

// Room for a host object that is constructed on request and never destroyed.
// The OS objects that hold host mutexes and condition variables use it so they
// stay trivially destructible: a static one is not torn down at exit while a
// thread still waits on it, and one in console memory needs no destructor.
template <typename T> struct OSHostObject
{
    alignas(T) unsigned char maBytes[sizeof(T)];

    void construct() { new (maBytes) T(); }
    T& get() { return *std::launder(reinterpret_cast<T*>(maBytes)); }
};
