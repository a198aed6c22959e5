#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldMemory.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/LogLines.h"
#include "support/TestDisc.h"
#include "support/WorldWriter.h"

// Console memory, the heaps and a disc with the file layer, and a world that
// loads from "ww/World.wiiw".
class WorldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClMemory::initialize());
        ASSERT_TRUE(ClMemoryArena1::initialize());
        mpDisc = std::make_unique<TestDisc>(testing::TempDir());
        ASSERT_TRUE(mpDisc->startFileLayer());
        QzAssetRepository::setLocales("ww");
        ClDevConsole::reset();
        ClWorld::initialize(1024.0f);
        ASSERT_TRUE(ClNodeObjectList::initialize());
    }
    void TearDown() override
    {
        ClWorld::terminate();
        ClFile::reset();
        TestDisc::stopFileLayer();
    }

    bool load(const std::vector<uint8_t>& file)
    {
        mpDisc->addFile("ww/World.wiiw", file);
        return ClWorld::load("World.wiiw");
    }
    bool load(const WorldWriter& writer, bool compressed = false)
    {
        return load(compressed ? writer.writeCompressed(&mLayout) : writer.write(&mLayout));
    }
    // Loads the world and streams its first sector in.
    void loadWithSector0(const WorldWriter& writer)
    {
        ASSERT_TRUE(load(writer));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
    }

    // The render queue with the console's phases, render functions and
    // graphics state, for tests that draw the world.
    static void startRenderQueue()
    {
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
        ClRenderFuncWii::Initialize();
        ClUcodeInterfaceWii::Initialize();
    }

    // The console address of a byte of the loaded file's static part.
    static uint32_t addressOf(uint32_t offset) { return QzToAddress(ClWorldMemory::getBase() + offset); }
    static ClWorld::ClHeader& header() { return *ClWorld::getHeader(); }

    std::unique_ptr<TestDisc> mpDisc;
    WorldLayout mLayout;
};
