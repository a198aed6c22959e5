#pragma once
#include <new>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMachine/Memory/ClMemory.h"

// Script objects for tests, made in console memory as the game's factory does.
template <typename T = ClScriptObj> T* QzMakeScriptObject()
{
    return new (ClMemory::allocate(sizeof(T), alignof(T))) T();
}
