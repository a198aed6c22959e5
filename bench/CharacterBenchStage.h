/*
 * Brings up the process-wide engine state a character benchmark needs when the object is
 * constructed, and takes it down when it is destroyed. Memory is restarted first, then the disc
 * and file layer, the engine, the wads and finally the manager pools. Since this state is global,
 * only one stage should be alive at a time. A benchmark checks mbReady before using it, as
 * construction reports failure in no other way.
 */
#pragma once
// The engine over the sample disc's common wad (its goblin row) and one
// figure wad, with the object managers fresh; what a character benchmark
// stands on. Torn down in the reverse order.
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDisc.h"
#include "BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/AI/ClTargetMeList.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "support/TestDisc.h"

class CharacterBenchStage
{
public:
    // `wad` is written as "ww/Wads/<wadName>.wad"; the managers' pools hold `pool` objects.
    CharacterBenchStage(const std::string& wadName, const std::vector<uint8_t>& wad, int pool)
        : mDisc(std::filesystem::temp_directory_path().string()), mWadName(wadName)
    {
        QzBenchOSInit();
        ClMemory::initialize();
        ClMemoryArena1::initialize();
        QzBenchSampleDisc(mDisc.root());
        mDisc.addFile("ww/Wads/" + wadName + ".wad", wad);
        mDisc.startFileLayer();
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        // The global points at a member, so the destructor clears it before mEngine itself is
        // destroyed. Copying is deleted for the same reason.
        ClEngine::smpEngine = &mEngine;
        mEngine.initialize({2, 10});
        QzAssetRepository::setLocales("ww");
        // The figure wad is not tried when the common one fails. The rest of the set-up runs
        // either way.
        mbReady = QzBenchLoadWad("Common") && QzBenchLoadWad(wadName.c_str());
        ClMemory::setFrame(0);
        resetManagers();
        ClTickManager::smManager.initializePool(pool);
        ClDrawManager::smManager.initializePool(pool);
        ClCollisionManager::smManager.initializePool(pool);
        ClTarget::initializePools();
    }
    ~CharacterBenchStage()
    {
        // The managers let go of their objects while the wads are still loaded.
        resetManagers();
        QzAssetRepository::unloadWad(mWadName.c_str());
        QzAssetRepository::unloadWad("Common");
        ClEngine::smpEngine = nullptr;
        TestDisc::stopFileLayer();
    }
    CharacterBenchStage(const CharacterBenchStage&) = delete;
    CharacterBenchStage& operator=(const CharacterBenchStage&) = delete;

protected:
    static void resetManagers()
    {
        ClTickManager::smManager.reset();
        ClDrawManager::smManager.reset();
        ClCollisionManager::smManager.reset();
        ClFrameInitManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClCharacterManager::reset();
    }

    TestDisc mDisc;
    ClEngineWii mEngine;
    std::string mWadName;

public:
    bool mbReady = false;
};
