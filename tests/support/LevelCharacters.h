#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"

// Characters for the game-flow tests, made the way a level makes them: the
// "EnemyDB" table from its rows in console memory, then each character a
// script object bound to its row by name (hit points, faction, a player's
// health from the store), placed, active and on the character manager's
// active list. No figure: these tests draw none.
struct LevelCharacters
{
    static bool loadEnemies(const std::vector<EnemyRow>& rows)
    {
        DbWriter db;
        for (const EnemyRow& row : rows)
        {
            row.addTo(db);
        }
        const std::vector<uint8_t> image = db.write();
        ClDB::unload(QzMakeSymbol("EnemyDB"));
        auto* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(image.size()), 32));
        if (!block)
        {
            return false;
        }
        std::memcpy(block, image.data(), image.size());
        return ClDB::load(QzMakeSymbol("EnemyDB"), block, uint32_t(image.size()), ClMemory::getAllocator());
    }
    static void unloadEnemies() { ClDB::unload(QzMakeSymbol("EnemyDB")); }

    // In console memory, never destroyed: the test's memory frame takes it.
    template <typename T = ClCharacterObj>
    static T* make(const char* enemy, const ClVector3d& at = ClVector3d(0, 0, 0), const char* name = nullptr)
    {
        T* c = new (ClMemory::allocate(sizeof(T), alignof(T))) T();
        if (name)
        {
            c->setNameWithAlloc(name);
        }
        c->setEnemyDBName(enemy);
        c->setPosition(at);
        c->mActive = true;
        ClCharacterManager::addToActiveList(c);
        return c;
    }
};
