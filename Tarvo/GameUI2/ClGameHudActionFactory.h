#pragma once
#include <new>

#include "QzEngine/EngineGUI/ClHudActionFactory.h"

class ClHudAction;
class InMemoryAllocator;

// The game's action factory: actions come from the current memory frame.
class ClGameHudActionFactory : public ClHudActionFactory
{
public:
    static ClGameHudActionFactory& instance();

    void* malloc(unsigned int size) override;

    // A new action of type T in the factory's memory, counted; null without memory.
    template <typename T> T* create()
    {
        static_assert(alignof(T) <= 16);
        void* memory = malloc(sizeof(T));
        if (!memory)
        {
            return nullptr;
        }
        T* action = new (memory) T();
        registerAction(action);
        return action;
    }

private:
    ClGameHudActionFactory();

    InMemoryAllocator* mpAllocator;
};
