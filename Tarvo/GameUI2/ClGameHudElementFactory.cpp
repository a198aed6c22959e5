#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

#include <new>

#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"

namespace
{
template <typename T> T* take(T (&pool)[ClGameHudElementFactory::scPerKind], int& used)
{
    return used < ClGameHudElementFactory::scPerKind ? &pool[used++] : nullptr;
}

ClStringInputWidget saStringInputs[ClGameHudElementFactory::scPerKind];
ClStorageActivityMessageWidget saActivityMessages[ClGameHudElementFactory::scPerKind];
int sStringInputCount = 0;
int sActivityMessageCount = 0;
} // namespace

ClGameHudElementFactory& ClGameHudElementFactory::instance()
{
    static ClGameHudElementFactory sInstance;
    return sInstance;
}

ClGameHudElementFactory::ClGameHudElementFactory() : mpAllocator(ClMemory::getAllocator())
{
    // The engine's own elements (an action's decorator) come from here too.
    ClHudElementFactory::setInstance(this);
}

void* ClGameHudElementFactory::malloc(unsigned int size)
{
    return mpAllocator->allocate(size, 16);
}

ClStringInputWidget* ClGameHudElementFactory::createStringInputWidget()
{
    return take(saStringInputs, sStringInputCount);
}

ClStorageActivityMessageWidget* ClGameHudElementFactory::createStorageActivityMessageWidget()
{
    return take(saActivityMessages, sActivityMessageCount);
}

InHudElement* ClGameHudElementFactory::createLeafDecorator(InHudElement* element)
{
    void* memory = malloc(sizeof(ClLeafDecorator));
    if (!memory)
    {
        return nullptr;
    }
    InHudElement* wrapped = element && element->getTopLayer() ? element->getTopLayer() : element;
    auto* decorator = new (memory) ClLeafDecorator(wrapped);
    registerElement(static_cast<InHudElement*>(decorator));
    InHudElement* top = decorator->getTopLayer();
    return top ? top : decorator;
}
