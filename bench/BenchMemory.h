#pragma once
// Console memory started again for a benchmark's scene, in one process with
// the other benchmarks' scenes.
#include <string>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameAttribs/ClTriggerManager.h"
#include "support/GameHost.h"

// The wads the scenes loaded since console memory last started.
inline std::vector<std::string>& QzBenchWads()
{
    static std::vector<std::string> sWads;
    return sWads;
}

// A scene's wad: it stays loaded with the scene until console memory starts
// again for another scene.
inline bool QzBenchLoadWad(const char* name)
{
    QzBenchWads().push_back(name);
    return QzAssetRepository::loadWad(name);
}

// OSInit for a scene when other scenes may have run before it. What they left
// lives in the memory that starts again: their wads are unloaded, their world
// ended, the HUD managers ended and the game's singletons (controllers, players, store, modes) reset
// first, while that memory is still theirs (the next load resolves every
// registered asset map again, a character's activation walks the world's
// sectors, a controller reset detaches the old manager). Then the managers forget their attributes and pool records
// without walking them: the attributes' world nodes go with the memory too, and
// a manager's own reset, releasing each, would read what the next scene wrote
// there. With their lists gone first those resets find nothing.
inline void QzBenchOSInit()
{
    // A scene that started the engine leaves the mixer's thread playing its
    // voices, whose samples and frame callback live in that memory: it stops
    // first.
    AXHostReset();
    for (auto wad = QzBenchWads().rbegin(); wad != QzBenchWads().rend(); ++wad)
    {
        QzAssetRepository::unloadWad(wad->c_str());
    }
    QzBenchWads().clear();
    ClWorld::terminate();
    QzHudManagement::terminate(QzHudManagement::eManager0);
    QzHudManagement::terminate(QzHudManagement::eManager1);
    QzResetGameHost();
    ClAttributeManager* const managers[] = {
        &ClTickManager::smManager,          &ClParticleTickManager::smManager, &ClDrawManager::smManager,
        &ClExplodeAttribManager::smManager, &ClCollisionManager::smManager,    &ClPhysicsManager::smManager,
        &ClFrameInitManager::smManager,     &ClTargetableManager::smManager,   &ClHeadTrackableManager::smManager,
        &ClTriggerManager::smManager,       &ClDebugDrawManager::smManager,
    };
    for (ClAttributeManager* m : managers)
    {
        m->ClAttributeManager::reset();
        m->reset();
    }
    ClCollisionManager::smManager.removeAll();
    ClTickManager::smManager.ClAttributePool<ClTickAttrib>::initializePool(0);
    ClParticleTickManager::smManager.ClAttributePool<ClTickAttrib>::initializePool(0);
    ClDrawManager::smManager.ClAttributePool<ClDrawAttrib>::initializePool(0);
    ClCollisionManager::smManager.ClAttributePool<ClCollisionAttrib>::initializePool(0);
    ClPhysicsManager::smManager.ClAttributePool<ClPhysicsAttrib>::initializePool(0);
    OSInit();
    // The development font's types went with the memory: it loads them again
    // from the new arena, as the machine's start does.
    ClDevFont::initialize();
}
