#include "QzEngine/Graphics/Particle/ClParticleManager.h"

#include "QzMachine/Dev/QzCallLog.h"

#include <new>

#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr int scSystemIds = 32;
constexpr unsigned int scSlots = 32;

struct ClParticleManagerData
{
    int mIdCount;
    int maIds[scSystemIds];
    // A handle is its slot plus 1 in the low byte, with a serial above it, so
    // a reused slot never answers for an old handle.
    unsigned int maHandles[scSlots];
    ClParticleObj* mapObjects[scSlots];
    unsigned int mSerial;
};
ClParticleManagerData sData;

bool isSystem(int id)
{
    for (int i = 0; i < sData.mIdCount; ++i)
    {
        if (sData.maIds[i] == id)
        {
            return true;
        }
    }
    return false;
}

int slotOf(unsigned int handle)
{
    const unsigned int slot = (handle & 0xFFu) - 1u;
    if (handle == 0 || slot >= scSlots || sData.maHandles[slot] != handle || !sData.mapObjects[slot])
    {
        return -1;
    }
    return static_cast<int>(slot);
}
} // namespace

unsigned int ClParticleManager::generateParticle(int systemId, const ClVector3d& position, const ClVector3d& rotation,
                                                 int sector, float, bool fixed)
{
    if (!isSystem(systemId))
    {
        return 0;
    }
    for (unsigned int slot = 0; slot < scSlots; ++slot)
    {
        if (sData.mapObjects[slot])
        {
            continue;
        }
        void* memory = ClMemory::allocate(sizeof(ClParticleObj), alignof(ClParticleObj));
        if (!memory)
        {
            return 0;
        }
        ClParticleObj* object = new (memory) ClParticleObj();
        object->mSystemId = systemId;
        object->mbFixed = fixed;
        object->setRotation(rotation);
        object->setPosition(position);
        object->ClAttributeObj::setSectorIndex(sector);
        sData.mapObjects[slot] = object;
        sData.maHandles[slot] = (++sData.mSerial << 8) | (slot + 1u);
        return sData.maHandles[slot];
    }
    return 0;
}

void ClParticleManager::destroyParticle(unsigned int handle, bool soft)
{
    const int slot = slotOf(handle);
    if (slot < 0)
    {
        return;
    }
    if (soft)
    {
        sData.mapObjects[slot]->mbEmitting = false;
        return;
    }
    sData.mapObjects[slot]->destroy();
    sData.mapObjects[slot] = nullptr;
    sData.maHandles[slot] = 0;
}

void ClParticleManager::destroyParticle(ClParticleObj* object, bool soft)
{
    for (unsigned int slot = 0; object && slot < scSlots; ++slot)
    {
        if (sData.mapObjects[slot] == object)
        {
            destroyParticle(sData.maHandles[slot], soft);
            return;
        }
    }
}

ClParticleObj* ClParticleManager::getParticleObject(unsigned int handle)
{
    const int slot = slotOf(handle);
    return slot < 0 ? nullptr : sData.mapObjects[slot];
}

void ClParticleManager::hostAddSystem(int systemId)
{
    if (systemId == -1)
    {
        sData = ClParticleManagerData{};
        return;
    }
    if (sData.mIdCount < scSystemIds)
    {
        sData.maIds[sData.mIdCount++] = systemId;
    }
}

int ClParticleManager::hostGetLiveCount()
{
    int count = 0;
    for (const ClParticleObj* object : sData.mapObjects)
    {
        count += object ? 1 : 0;
    }
    return count;
}

void ClParticleManager::initialize()
{
    QzCallLog::record("ClParticleManager::initialize");
}

void ClParticleManager::killAllParticles()
{
    QzCallLog::record("ClParticleManager::killAllParticles");
}

void ClParticleManager::tick(float)
{
    QzCallLog::record("ClParticleManager::tick");
}
