#pragma once

class ClCharacterObj;
class ClConfigRecord;

// The characters of a level: memory blocks, lists and per-player data.
// Creating characters joins with their own work; until then the manager
// records its calls and keeps the list of characters it is given.
class ClCharacterManager
{
public:
    // Binds its script natives by name.
    static void registerScriptMethods();
    static constexpr int scMaxCharacters = 64;

    static void initialize(const ClConfigRecord* record);
    // Forgets every character.
    static void reset();
    static void tick(float dt);

    // False (with a warning) when the list is full; a character already listed stays once.
    static bool addCharacter(ClCharacterObj* character);
    static void removeCharacter(ClCharacterObj* character);
    // Whether the character is one of the level's live characters.
    static bool isValidCharacter(const ClCharacterObj* character);
    // The first active character that a human player controls, or null.
    static ClCharacterObj* getFirstHumanControlledCharacter();
};
