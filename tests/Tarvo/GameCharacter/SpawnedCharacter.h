#pragma once
#include <string>

#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/ScriptImageBuilder.h"

// A character that the character manager makes while the level runs, as a
// script's sauCreateCharacter does: add it to the image before it loads, then
// spawn it (the manager gets a pool of one block) and free it.
class SpawnedCharacter
{
public:
    void addTo(ScriptImageBuilder& builder, const std::string& name = "spawned")
    {
        mRef = builder.addObject(builder.addClass("Spawned", "ClCharacterObj"), name, "", 0, true, true);
    }

    ClCharacterObj* spawn()
    {
        startManager(1);
        return ClCharacterManager::createCharacter(ClScript::refToHeader(mRef));
    }

    // The character manager with `blocks` character blocks and no morphers.
    static void startManager(int blocks)
    {
        ClConfigRecord record;
        record.mMaxNumCharacters = blocks;
        record.mPerCharacterMemorySize = 0;
        record.mMaxNumMorphers = 0;
        record.mPerMorpherMemorySize = 0;
        ClCharacterManager::initialize(&record);
    }

    // Its script object's reference.
    int ref() const { return mRef; }

    // Released: pointers to it no longer pass isValidCharacter.
    static void free(ClCharacterObj* character) { ClCharacterManager::releaseCharacter(character); }

private:
    int mRef = 0;
};
