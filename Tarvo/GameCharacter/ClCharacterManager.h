#pragma once

#include "QzMath/ClSymbol.h"

struct ClAssetCollection;
class ClCharacterObj;
class ClConfigRecord;
struct ClVector3d;
struct ClObjHeader;

// The characters of a level. Dynamic characters (made by scripts or spawners
// while the level runs) each live in a fixed memory block of a pool sized by
// the configuration record, with an optional morph block for their figure, and
// are freed at most one a frame. Every active character, dynamic or not, is on
// the active chain, newest first; the queries walk it.
class ClCharacterManager
{
public:
    // The AI's tables of an actor collection, by kind.
    enum TableType
    {
        BLOCK_TABLE = 0,
        EVADE_TABLE = 1,
        COMBAT_TABLE = 2,
        LINKTIMEOUT_TABLE = 3,
        NUM_TABLE_TYPES = 4
    };
    // One loaded table: for block, evade and combat an array of a ClAiTable*
    // per behavior state (null where the behavior's actions have no row); for
    // link time-outs a ClLinkTimeoutTable*.
    struct ClCharacterTableElement
    {
        void* mpTable;
        SYMBOL mContainerIdSymbol;
        ClCharacterTableElement* mpNext;
    };

    // The four kinds of table of one collection; false when memory ran out.
    static bool allocTablesForActor(SYMBOL name, ClAssetCollection* collection);
    // A missing table asset is no error; a table with bad header cells or no
    // rows is refused with a line. False only when memory ran out.
    static bool allocTablesForActor(SYMBOL name, ClAssetCollection* collection, TableType type);
    // The tables of the character's collection, or null.
    static const ClCharacterTableElement* getTables(const ClCharacterObj* character, TableType type);

    // Binds its script natives by name.
    static void registerScriptMethods();

    // Builds the pools; a block or slot the heap refuses is logged and left out.
    static bool initialize(const ClConfigRecord* record);
    // Forgets everything (no memory is freed: the level's frame takes it back).
    static void reset();
    static void tick(float deltaSec);

    // A character for the header in a free block, or null (no free block, or
    // the factory made nothing: the block goes back).
    static ClCharacterObj* createCharacter(ClObjHeader* header);
    // Marks a created character to be freed on a coming tick.
    static void releaseCharacter(ClCharacterObj* character);
    // Whether the pointer still denotes a live created character: false for a
    // level character, a released one and one whose block was reused.
    static bool isValidCharacter(const ClCharacterObj* character);
    // Bracket the figure's morph allocations of the character being created.
    static void startUsingMorpherMemory();
    static void stopUsingMorpherMemory();

    static void addToActiveList(ClCharacterObj* character);
    static void removeFromActiveList(ClCharacterObj* character);
    static void addToDeadList(ClCharacterObj* character);
    static void removeFromDeadList(ClCharacterObj* character);
    static ClCharacterObj* getFirstDeadCharacter();

    static ClCharacterObj* getFirstActiveCharacter();
    static ClCharacterObj* getNextActiveCharacter(ClCharacterObj* character);
    static ClCharacterObj* getNearestActiveCharacter(const ClVector3d& pos);
    // The first in chain order whose squared distance is below minD (minD
    // itself, not its square), else the nearest.
    static ClCharacterObj* getNearestActiveCharacter(const ClVector3d& pos, float minD);
    static ClCharacterObj* getNearestPlayableCharacter(const ClVector3d& pos);
    static ClCharacterObj* getNearestHumanControlledCharacter(const ClVector3d& pos);
    // The first active character that a human player controls, or null.
    static ClCharacterObj* getFirstHumanControlledCharacter();
    static ClCharacterObj* getNextHumanControlledCharacter(ClCharacterObj* character);
    static ClCharacterObj* getFirstPlayableCharacter();
    static ClCharacterObj* getNextPlayableCharacter(ClCharacterObj* character);
    static int getNumHumanControlledCharacters();

    // The player a name hash stands for; every name but the other three is Tavik's.
    enum PLAYER_NAME
    {
        PLAYER_STORE = 0,
        PLAYER_TAVIK = 1,
        PLAYER_ORRIN = 2,
        PLAYER_BRENNA = 3,
        PLAYER_NETTLEWISP = 4
    };
    static PLAYER_NAME hashToPlayerNameID(SYMBOL name);

    // Pool figures, for tests and the memory page.
    static int getNumCharacters();
    static int getNumFreeCharacters();
    static int getNumMorphers();
    static int getNumFreeMorphers();
    static int getMemoryPerCharacter();

    // Script natives.
    static ClCharacterObj* sauCreateCharacter(ClObjHeader* header);
    static void sauDestroyCharacter();
    static void sauFreeCharacter();
};
