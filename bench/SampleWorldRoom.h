#pragma once
// The sample world on a test disc with its first room streamed in, and the
// collision manager fresh with a pool of the size given.
#include <cstdlib>
#include <memory>

#include <new>

#include "BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/SampleWorld.h"
#include "support/TestDisc.h"

// The world ("World.wiiw" on the disc in use) loaded afresh with its first room
// streamed in; false when either did not load.
inline bool QzStreamSampleWorldRoom()
{
    ClWorld::initialize(1024.0f);
    ClNodeObjectList::initialize();
    if (!ClWorld::load("World.wiiw") || !ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true))
    {
        return false;
    }
    for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
    {
        ClWorldStreamingManager::tick(0.1f);
    }
    return ClWorld::isSectorLoaded(0);
}

// False when the world or its first room did not load.
inline bool QzLoadSampleWorldRoom(std::unique_ptr<TestDisc>& disc, int collisionPool)
{
    const char* tmp = std::getenv("TMPDIR");
    disc = std::make_unique<TestDisc>(tmp ? tmp : "/tmp");
    disc->addFile("ww/World.wiiw", QzWriteSampleWorld());
    ClDevConsole::setMirrorToStderr(false);
    QzBenchOSInit();
    ClMemory::initialize();
    ClMemoryArena1::initialize();
    disc->startFileLayer();
    QzAssetRepository::setLocales("ww");
    if (!QzStreamSampleWorldRoom())
    {
        return false;
    }
    ClCollisionManager& m = ClCollisionManager::smManager;
    m.reset();
    m.removeAll();
    m.initializePool(collisionPool);
    m.initAll();
    return ClWorld::isSectorLoaded(0);
}

// A character of the first room from the level memory: a figure actor, the
// record given, gravity, world collision and separation on, and a sphere of
// 0.5 registered with the collision manager; null when memory runs out.
inline ClCharacterObj* QzMakeRoomCharacter(const ClEnemyRecord* record)
{
    void* memory = ClMemory::allocate(sizeof(ClCharacterObj), 16);
    ClCharacterObj* c = memory ? new (memory) ClCharacterObj() : nullptr;
    if (!c)
    {
        return nullptr;
    }
    c->mpEnemyRecord = record;
    c->mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, c);
    if (!c->mpActor)
    {
        return nullptr;
    }
    c->mGravityEnabled = true;
    c->mWorldCollisionEnabled = true;
    c->mCharacterSeparationEnabled = true;
    c->setGravity(32.0f);
    c->mSectorIndex = 0;
    c->mCharacterStats.mFaction = 2;
    ClCollisionManager& m = ClCollisionManager::smManager;
    if (ClCollisionAttrib* volume = m.allocateFromPool())
    {
        volume->setSphere(0.5f);
        volume->mMask = 4;
        m.addAttribute(volume, c, false);
    }
    return c;
}
