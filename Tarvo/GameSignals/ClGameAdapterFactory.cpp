/*
 * Turns names and keys from a control map into data sources built in the allocator's memory. Event
 * names go to the base factory first and then to the game's own list, where a matching event gets
 * a plain event adapter whose listener is hooked to the camera manager, the player or the sprite
 * class. Allocator and player have to be set before the create calls, since both are read at that
 * moment.
 */
#include "Tarvo/GameSignals/ClGameAdapterFactory.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Signals/Translation/Adapters/ClEventAdapter.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameSignals/ClGameAdapters.h"
#include "Tarvo/GameSignals/QzGameFilterFactory.h"

namespace
{
// Placement new into the allocator's block: nothing here deletes the object, so its memory stays
// the allocator's concern. A missing allocator or a failed allocation gives null.
template <typename T, typename... A> T* make(InMemoryAllocator* allocator, A... arguments)
{
    void* block = allocator ? allocator->allocate(sizeof(T), alignof(T)) : nullptr;
    return block ? new (block) T(arguments...) : nullptr;
}
} // namespace

ClGameAdapterFactory& ClGameAdapterFactory::instance()
{
    static ClGameAdapterFactory sFactory;
    return sFactory;
}

ClDataSource* ClGameAdapterFactory::createEventAdapter(const char* name) const
{
    // The base layer is asked first, so a name it knows wins over the same name below.
    if (ClDataSource* source = ClAdapterFactory::createEventAdapter(name))
    {
        return source;
    }
    if (!name)
    {
        return nullptr;
    }
    if (std::strcmp(name, "CAMERA_HEADING") == 0)
    {
        return QzGameFilterFactory::createCameraHeadingAdapter();
    }
    // This name is compared without regard to case, so "loop_counter" matches too; the other names
    // must match exactly.
    if (strcasecmp(name, "LOOP_COUNTER") == 0)
    {
        return createLoopCounterAdapter();
    }
    const bool stack = std::strcmp(name, "CAMERA_STACK_CHANGE") == 0;
    const bool action = std::strcmp(name, "ACTION_STATE_CHANGE") == 0;
    const bool sprite = std::strcmp(name, "CONTROLLABLE_SPRITE_LAUNCHED") == 0;
    // Unknown names leave before an adapter is created, so they take no allocator memory.
    if (!stack && !action && !sprite)
    {
        return nullptr;
    }
    ClEventAdapter* adapter = ClAdapterFactory::createEventAdapter();
    if (!adapter)
    {
        return nullptr;
    }
    if (stack)
    {
        ClCameraMgr::addStackChangeListener(adapter->getListener());
    }
    else if (action)
    {
        // With no player bound the event never fires.
        if (mpPlayer)
        {
            mpPlayer->addActionStateChangeListener(*adapter->getListener());
        }
    }
    else
    {
        ClSpritePowerObj::addSpriteControlListener(*adapter->getListener());
    }
    return adapter;
}

ClFloatSource* ClGameAdapterFactory::createPersistentStoreFloatAdapter(const char* key) const
{
    // The key is resolved once, here; the adapter keeps just the index and reads the store through
    // it on each query.
    return make<ClPersistentStoreAnalogAdapter>(mpAllocator, ClPersistentStore::getIndex(QzMakeSymbol(key)));
}

ClBooleanSource* ClGameAdapterFactory::createPersistentStoreBooleanAdapter(const char* key) const
{
    return make<ClPersistentStoreDigitalAdapter>(mpAllocator, ClPersistentStore::getIndex(QzMakeSymbol(key)));
}

ClFloatSource* ClGameAdapterFactory::createLoopCounterAdapter() const
{
    // The adapter keeps the player bound now, so a later change of mpPlayer does not reach it. A
    // null player is allowed and reads as 0.
    return make<ClLoopCounterAdapter>(mpAllocator, mpPlayer);
}
