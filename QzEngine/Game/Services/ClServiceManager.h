#pragma once
#include <new>
#include <utility>

class ClAttributeObj;
class ClService;

// Runs the services of a level from one pool of equal slots in the level's
// memory frame. While it ticks, every addition and removal waits until the
// tick ends.
class ClServiceManager
{
public:
    // The host size of the largest service a creator builds; every service
    // class checks that it fits. Slots are never smaller.
    static constexpr unsigned int scLargestServiceSize = 256;

    // count slots of `size` bytes rounded up to 16, and at least the largest
    // service. An empty pool (with an error) when the memory is refused.
    static void initialize(int count, int size);
    // The first free slot, not yet marked (the service's construction marks
    // it); null when the pool is used up or, with a warning, for a size larger
    // than a slot.
    static void* allocateServiceMemory(int size);

    // owner may be null.
    static void addService(ClService* service, ClAttributeObj* owner);
    static void removeService(ClService* service);
    // Counts services still waiting to be added, waiting to be removed or done.
    static bool hasServiceOfType(ClAttributeObj* owner, int type, ClService** found);
    // The owner's services in the ticked list; its own list is not touched.
    static void removeMyServices(ClAttributeObj* owner);

    static void tick(float dt);
    static void selfObjTickStart();
    // Drains the add queue, then the remove queue.
    static void selfObjTickEnd();

    // Scripts hold a service as its console address (0 for null). Null for
    // anything that is not a slot of the pool.
    static ClService* getServiceByHandle(int handle);
    static int getHandle(const ClService* service);
    // The one check of a script's service handle: the live service of that
    // type (in the pool, at a slot boundary, in use), else null.
    static ClService* getLiveService(int handle, int type);

    static int getNumObjs();
    static unsigned int getObjSize();
};

// Constructs a service of class T in a free slot of the pool; null when the
// pool has none. The caller adds it.
template <typename T, typename... Args> T* QzConstructService(Args&&... args)
{
    static_assert(sizeof(T) <= ClServiceManager::scLargestServiceSize);
    void* slot = ClServiceManager::allocateServiceMemory(sizeof(T));
    return slot ? new (slot) T(std::forward<Args>(args)...) : nullptr;
}
