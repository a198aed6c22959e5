#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClTargetMeList.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"
#include "support/ObjectDrawTest.h"
#include "support/WadWriter.h"

// Characters with the goblin figure in a room: an inputs table of the names
// given, enemy rows, and the managers a character registers with. Tables a
// test loads by name are unloaded at its end. Skipped without a GL context.
class CharacterSceneTest : public ObjectDrawTest
{
protected:
    void startScene(const std::vector<std::string>& inputs, const WorldWriter& room = redFloorRoom(),
                    const std::vector<uint8_t>& figure = characterFigureWad("Goblin", 0x20C040FFu))
    {
        startFigureRoom("Goblin", figure, room);
        bindTable(ClAiConstants::eInputs, "inputs", inputs);
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.initializePool(8);
        ClFrameInitManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClTarget::initializePools();
        ClCharacterManager::reset();
    }
    void TearDown() override
    {
        for (const std::string& table : mTables)
        {
            ClDB::unload(QzMakeSymbol(table.c_str()));
        }
        ClAiConstants::staticTerminate();
        ClCollisionManager::smManager.reset();
        ClFrameInitManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClCharacterManager::reset();
        ObjectDrawTest::TearDown();
    }

    void loadTable(const char* table, const std::vector<uint8_t>& image)
    {
        ASSERT_TRUE(loadDbImage(table, image)) << table;
        mTables.push_back(table);
    }
    void loadEnemies(const std::vector<EnemyRow>& rows)
    {
        DbWriter db;
        for (const EnemyRow& row : rows)
        {
            row.addTo(db);
        }
        loadTable("EnemyDB", db.write());
    }

    // The table of the AI constants as the names given, from 1 (0 is "NONE").
    void bindTable(ClAiConstants::eType type, const std::string& asset, const std::vector<std::string>& names)
    {
        std::string text = "enum e\n{\nNONE,\n";
        for (const std::string& name : names)
        {
            text += name + ",\n";
        }
        addWad("Ai_" + asset, WadWriter().add(asset, "AiConstants", text + "COUNT\n};\n").writeInline());
        ClAiConstants::manualInitialize(
            type, dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol(asset.c_str()))));
    }
    static int input(const char* name) { return ClAiConstants::stringToId(ClAiConstants::eInputs, name); }

    // A character of the row at the place and heading, active, its volume placed.
    void place(ClCharacterObj& c, const char* enemy, const ClVector3d& at, float heading = 0.0f)
    {
        c.setSectorIndex(0);
        c.initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol("Goblin"), enemy);
        c.setPosition(at);
        c.setHeading(heading);
        c.activate();
        ClCollisionManager::smManager.initAll();
    }
    static void remove(ClCharacterObj& c)
    {
        c.deactivate();
        c.removeAllAttributesAndServices();
        c.releaseActor();
    }

    std::vector<std::string> mTables;
};
