/*
 * Creates characters inside fixed memory blocks and keeps track of them until the blocks can be
 * used again. A slot moves from the free list to the active list on creation, is marked on
 * release, and returns to the free list in a later tick. Separately, characters are threaded
 * through their own members into an active and a dead chain, which the searches for nearest,
 * playable and human-controlled characters walk. Per-actor lookup tables are loaded at
 * initialization and found by collection name. All state is in sData, and reset must come before
 * anything is built on it.
 */
#include "Tarvo/GameCharacter/ClCharacterManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTableAsset.h"
#include "QzEngine/EngineCharacter/InCharacterManagerStub.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAssets/ClActionStateAsset.h"
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameRepository/ClObjFactory.h"

namespace
{
// The configuration's block sizes are tuned for 32-bit objects: on the host a
// character needs more, so a block is at least this many bytes (docs/host.md).
constexpr unsigned int scHostCharacterBlockFloor = 4 * ((sizeof(ClCharacterObj) + 15) / 16 * 16);
constexpr unsigned int scBlockAlignment = 16;

struct ClMorpherSlot : ClListElement
{
    // Block of mMaxMorphMemoryPerCharacter bytes that stays with this slot while the slot moves
    // between users.
    void* mpMorphMemory;
};

struct ClCharacterSlot : ClListElement
{
    ClCharacterObj* mpCharacter;
    // The block the character and everything allocated during its creation live in. It belongs to
    // the slot for good and must survive when the slot is cleared for reuse.
    void* mpCharacterMemory;
    // Null if the character uses no morph memory or the pool was empty. The slot goes back to the
    // pool together with the character's slot.
    ClMorpherSlot* mpMorpherSlot;
    int mAllocSize;
    int mMorphAllocSize;
    // Lives in the slot because the temporary heap is given its address and goes on using it after
    // startUsingMorpherMemory has returned.
    unsigned int mMorphAllocSizeRemaining;
    // Set by script. The tick keeps calling prepForDestroy while this is set and the character
    // isn't possessed.
    bool mDestroyPending;
    // The character is already destroyed, but its slot stays in the active list until a tick
    // recycles it.
    bool mFreePending;
    float mLifeSpan;
    int mHandle;
};

struct ClCharacterManagerData
{
    // Slots in use, including released ones that wait for recycling. This is not the chain behind
    // mpActiveCharacterRoot, which links the characters themselves.
    ClLinkedList mActiveCharacterList;
    ClLinkedList mFreeCharacterList;
    ClLinkedList mFreeMorpherList;
    int mMaxMemoryPerCharacter;
    int mMaxMorphMemoryPerCharacter;
    // Counts slots rather than living characters: a released character is included until the tick
    // recycles its slot. Together with mNumFreeCharacters it adds up to the pool size.
    int mNumCharacters;
    int mNumMorphers;
    int mNumFreeCharacters;
    int mNumFreeMorphers;
    // The highest number in use at once since the last reset. The biggest sizes below are peaks of
    // the same kind, useful for tuning the configured blocks.
    int mMaxCharactersAllocated;
    int mMaxMorphersAllocated;
    int mBiggestCharacterSize;
    int mBiggestMorpherSize;
    int mCurCharacterHandle;
    ClCharacterObj* mpActiveCharacterRoot;
    ClCharacterObj* mpDeadCharacterRoot;
    // Non-null only while createCharacter runs; it tells the morph memory calls which slot they
    // work for.
    ClCharacterSlot* mpSlotCurrentlyCreating;
    ClCharacterManager::ClCharacterTableElement* mpTables[ClCharacterManager::NUM_TABLE_TYPES];
};
ClCharacterManagerData sData;

ClCharacterSlot* slotOf(ClListElement* e)
{
    return static_cast<ClCharacterSlot*>(e);
}

ClCharacterSlot* findSlot(const ClCharacterObj* character)
{
    // Compares addresses without reading the character, so a pointer whose object is gone can be
    // looked up too. Null finds nothing.
    for (ClListElement* e = sData.mActiveCharacterList.getFirstElement(); character && e; e = e->mpNext)
    {
        if (slotOf(e)->mpCharacter == character)
        {
            return slotOf(e);
        }
    }
    return nullptr;
}

bool isHumanControlled(const ClCharacterObj* character)
{
    const unsigned int players = QzPlayerManagement::getMaxPlayers();
    // Player numbers start at 1, and the last one is included. The loop runs for every character
    // tested, so a search costs characters times players.
    for (unsigned int i = 1; i <= players; ++i)
    {
        const ClPlayer* player = QzPlayerManagement::findPlayer(i);
        if (player && player->isHuman() && ClCharacterObj::dynamicCast(player->getCharacter()) == character)
        {
            return true;
        }
    }
    return false;
}

bool isPlayable(const ClCharacterObj* character)
{
    return character->isPlayable();
}

bool anyCharacter(const ClCharacterObj*)
{
    return true;
}

float distanceSquared(const ClCharacterObj* c, const ClVector3d& pos)
{
    const ClVector3d d = c->getPosition() - pos;
    return dotProduct3d(d, d);
}

// From the head: the first within minD (squared distances against minD as
// given), else the strictly nearest; the earlier wins a tie.
template <typename Pick> ClCharacterObj* nearest(const ClVector3d& pos, float minD, bool useMin, Pick pick)
{
    ClCharacterObj* best = nullptr;
    float bestD = 1e30f;
    for (ClCharacterObj* c = sData.mpActiveCharacterRoot; c; c = c->mpNextActiveCharacter)
    {
        if (!pick(c))
        {
            continue;
        }
        const float d = distanceSquared(c, pos);
        // The threshold is compared with a squared distance: a minD of 9 accepts a character less
        // than 3 units away. This returns at once, even if a later character in the chain is
        // nearer.
        if (useMin && d < minD)
        {
            return c;
        }
        if (d < bestD)
        {
            bestD = d;
            best = c;
        }
    }
    return best;
}

template <typename Pick> ClCharacterObj* firstFrom(ClCharacterObj* c, Pick pick)
{
    for (; c; c = c->mpNextActiveCharacter)
    {
        if (pick(c))
        {
            return c;
        }
    }
    return nullptr;
}

using ClChainLink = ClCharacterObj* ClCharacterObj::*;
using ClChainFlag = bool ClCharacterObj::*;

// At the head of a chain threaded through `next`, once (`inList` marks it).
void pushChain(ClCharacterObj*& root, ClCharacterObj* character, ClChainFlag inList, ClChainLink next)
{
    // The flag makes a second add harmless. Linking a character twice would overwrite its next
    // pointer and could close the chain into a loop.
    if (character && !(character->*inList))
    {
        character->*inList = true;
        character->*next = root;
        root = character;
    }
}

void pullChain(ClCharacterObj*& root, ClCharacterObj* character, ClChainFlag inList, ClChainLink next)
{
    if (!character || !(character->*inList))
    {
        return;
    }
    // Walks the links instead of the characters, so the head needs no special case. In A, B, C,
    // removing B stops at A's next pointer and sets it to C; removing A changes the root itself.
    for (ClCharacterObj** at = &root; *at; at = &((*at)->*next))
    {
        if (*at == character)
        {
            *at = character->*next;
            break;
        }
    }
    // The next pointer is cleared, so a loop that removes characters has to read the next one
    // beforehand.
    character->*next = nullptr;
    character->*inList = false;
}

// `count` slots, each with a block of `blockSize` bytes, onto the free list; a
// slot or block the heap refuses ends the pool there with a warning.
template <typename Slot>
int buildPool(ClLinkedList& list, int count, unsigned int blockSize, void* Slot::*block, const char* what)
{
    for (int i = 0; i < count; ++i)
    {
        void* slotMemory = ClMemory::allocate(sizeof(Slot), scBlockAlignment);
        void* memory = slotMemory ? ClMemory::allocate(blockSize, scBlockAlignment) : nullptr;
        if (!memory)
        {
            ClDevConsole::printf("ClCharacterManager: {yWARNING}: only %d of %d %s blocks could be made\n", i, count,
                                 what);
            // Slots 0 to i - 1 are already on the list, so i is the number usable. With a count of
            // 20 and a refusal at i = 12, the pool works with 12.
            return i;
        }
        // The empty parentheses zero the slot's plain members, so its pointers start null and its
        // flags false.
        Slot* slot = new (slotMemory) Slot();
        slot->*block = memory;
        list.addAtTail(slot);
    }
    // A negative count skips the loop and is reported as an empty pool.
    return count > 0 ? count : 0;
}

// The engine asks for characters through its interface and gets their adapters.
class ClCharacterManagerImpl final : public InCharacterManagerStub
{
public:
    InCharacter* getNearestActiveCharacter(const ClVector3d& point, float minD) override
    {
        ClCharacterObj* c = ClCharacterManager::getNearestActiveCharacter(point, minD);
        return c ? c->getEngineCharacter() : nullptr;
    }
};
ClCharacterManagerImpl sEngineInterface;
} // namespace

bool ClCharacterManager::initialize(const ClConfigRecord* record)
{
    QzCallLog::record("ClCharacterManager::initialize");
    // Clears the old state first, because the pool and table code below adds to what is in sData.
    reset();
    InCharacterManagerStub::setInstance(&sEngineInterface);
    // Without a record there are no blocks, so createCharacter returns null until an
    // initialization with one.
    if (!record)
    {
        return true;
    }
    // A negative configured size counts as 0 and is then raised to the floor. For an object of
    // 1000 bytes the floor is 4 x 1008 = 4032.
    const unsigned int perCharacter =
        std::max(static_cast<unsigned int>(std::max(record->mPerCharacterMemorySize, 0)), scHostCharacterBlockFloor);
    sData.mMaxMemoryPerCharacter = static_cast<int>(perCharacter);
    sData.mMaxMorphMemoryPerCharacter = std::max(record->mPerMorpherMemorySize, 0);
    // The count actually built is stored, not the configured one, so the free counter matches the
    // list when memory ran short.
    sData.mNumFreeCharacters = buildPool(sData.mFreeCharacterList, record->mMaxNumCharacters, perCharacter,
                                         &ClCharacterSlot::mpCharacterMemory, "character");
    sData.mNumFreeMorphers =
        buildPool(sData.mFreeMorpherList, record->mMaxNumMorphers,
                  static_cast<unsigned int>(sData.mMaxMorphMemoryPerCharacter), &ClMorpherSlot::mpMorphMemory, "morph");
    const SYMBOL actor = QzMakeSymbol("Actor");
    for (unsigned int i = 0; i < QzAssetRepository::getAssetCollectionCount(); ++i)
    {
        const SYMBOL name = QzAssetRepository::getAssetCollectionName(i);
        ClAssetCollection* collection = QzAssetRepository::getAssetCollection(name);
        // Only collections of type Actor are searched for tables.
        if (collection && collection->getType() == actor)
        {
            allocTablesForActor(name, collection);
        }
    }
    return true;
}

namespace
{
// Columns are one byte of header index each.
constexpr int scMaxTableColumns = 256;
const char* const scaTableNames[ClCharacterManager::NUM_TABLE_TYPES] = {"block_table", "evade_table", "combat_table",
                                                                        "linktimeout_table"};

template <typename T> T* allocateZeroed(unsigned int count)
{
    // A count of 0 also gives null, which callers read as lack of memory. They must make sure
    // beforehand that there is something to allocate.
    void* memory = count ? ClMemory::allocate(static_cast<unsigned int>(sizeof(T)) * count, 16) : nullptr;
    if (memory)
    {
        std::memset(memory, 0, sizeof(T) * count);
    }
    return static_cast<T*>(memory);
}

// The columns' header indices (row 0, columns 1 on) and their count (the
// largest plus one); false, with a line, for a cell that is no index.
bool readHeader(const ClTableAsset& table, const char* what, int* indices, int& columns)
{
    columns = 0;
    for (int c = 1; c < table.getColumnCount(); ++c)
    {
        // A cell that isn't an integer becomes -1 and is refused by the same range check as a bad
        // number.
        const int index = table.getType(0, c) == ClTableAsset::eInteger ? table.getInteger(0, c) : -1;
        if (index < 0 || index >= scMaxTableColumns)
        {
            ClDevConsole::printf("ClCharacterManager: {rERROR}: %s: header cell %d is no column index\n", what, c);
            return false;
        }
        // Columns may come in any order and leave gaps: headers 0, 5 and 2 give a width of 6, and
        // the columns without a header stay zero in the loaded table.
        indices[c] = index;
        columns = std::max(columns, index + 1);
    }
    return true;
}

int actionStateIndex(const ClStateMachineData& actions, const char* name)
{
    // Returns the position in the state machine, which becomes the row of the table. A null name
    // or an unknown state gives -1.
    for (int i = 0; name && i < actions.mNumStates; ++i)
    {
        const ClStateData* state = actions.getState(i);
        if (state && state->getName() && std::strcmp(state->getName(), name) == 0)
        {
            return i;
        }
    }
    return -1;
}

// The per-behavior tables; null with `ok` false when memory ran out.
ClAiTable** loadBehaviorTables(ClAssetCollection& collection, const ClTableAsset& table, const int* header,
                               int columns, bool& ok)
{
    ok = true;
    auto* behaviors = collection.getAsset<ClBehaviorStateAsset>(QzMakeSymbol("ai_smt"));
    ClBehaviorStackMachineData* data = behaviors ? behaviors->getData() : nullptr;
    // An actor without behaviors is no error: ok stays true and the result is null.
    if (!data || data->mNumStates <= 0)
    {
        return nullptr;
    }
    const auto states = static_cast<unsigned int>(data->mNumStates);
    // One pointer per behavior state, indexed by the state's position. Entries stay null for
    // behaviors without an action asset or without a matching row.
    ClAiTable** perBehavior = allocateZeroed<ClAiTable*>(states);
    ok = perBehavior != nullptr;
    for (unsigned int b = 0; ok && b < states; ++b)
    {
        const ClStateData* state = data->getState(static_cast<int>(b));
        const int type = state ? static_cast<int>(state->mType.get()) : 0;
        const char* typeName = type ? ClAiConstants::idToString(ClAiConstants::eBehaviorTypes, type) : nullptr;
        // The behavior's type name is also the name of the action asset that holds its states.
        auto* actionAsset = typeName ? collection.getAsset<ClActionStateAsset>(QzMakeSymbol(typeName)) : nullptr;
        const ClActionStateMachineData* actions = actionAsset ? actionAsset->getData() : nullptr;
        if (!actions || actions->mNumStates <= 0)
        {
            continue;
        }
        ClAiTable* ai = nullptr;
        for (int r = 1; ok && r < table.getRowCount(); ++r)
        {
            // Rows are matched by action name, and one sheet serves all behaviors, so rows naming
            // a state this behavior lacks are skipped.
            const int row = actionStateIndex(*actions, table.getString(r, 0));
            if (row < 0)
            {
                continue;
            }
            // The table is allocated at the first matching row, so a behavior with none costs no
            // memory.
            if (!ai)
            {
                ai = allocateZeroed<ClAiTable>(1);
                uint8_t* cells = ai ? allocateZeroed<uint8_t>(static_cast<unsigned int>(actions->mNumStates * columns))
                                    : nullptr;
                ok = cells != nullptr;
                if (!ok)
                {
                    break;
                }
                *ai = ClAiTable{actions->mNumStates, columns, cells};
                perBehavior[b] = ai;
            }
            for (int c = 1; c < table.getColumnCount(); ++c)
            {
                // Cells are stored row by row under the header's index, not the sheet's column:
                // row 2 with width 6 and header 5 is cell 17. Values are narrowed to one byte.
                const_cast<uint8_t*>(ai->mpData)[row * columns + header[c]] =
                    static_cast<uint8_t>(table.getInteger(r, c));
            }
        }
    }
    return ok ? perBehavior : nullptr;
}

// The link time-outs by enemy record; null when memory ran out.
ClLinkTimeoutTable* loadLinkTimeouts(const ClTableAsset& table, const int* header, int columns)
{
    // Row 0 holds the header, so sheet row r + 1 becomes entry r. The caller guarantees at least
    // one data row and one column, as an empty allocation would look like a lack of memory.
    const int rows = table.getRowCount() - 1;
    auto* timeouts = allocateZeroed<ClLinkTimeoutTable>(1);
    auto* lookup = timeouts ? allocateZeroed<unsigned int>(static_cast<unsigned int>(rows)) : nullptr;
    auto* cells = lookup ? allocateZeroed<float>(static_cast<unsigned int>(rows * columns)) : nullptr;
    if (!cells)
    {
        return nullptr;
    }
    for (int r = 0; r < rows; ++r)
    {
        const ClEnemyRecord* enemy = ClEnemyDB::instance().getEnemyRecord(table.getString(r + 1, 0));
        // An unknown enemy keeps its row, with id 0 and zero time-outs, so the rows below keep
        // their positions.
        if (!enemy)
        {
            continue;
        }
        lookup[r] = static_cast<unsigned int>(enemy->mID);
        for (int c = 1; c < table.getColumnCount(); ++c)
        {
            const int type = table.getType(r + 1, c);
            // Whole numbers and fractions are both accepted as times; a cell of another type reads
            // as 0.
            cells[r * columns + header[c]] = type == ClTableAsset::eInteger ? float(table.getInteger(r + 1, c))
                                             : type == ClTableAsset::eFloat ? table.getFloat(r + 1, c)
                                                                            : 0.0f;
        }
    }
    *timeouts = ClLinkTimeoutTable{rows, columns, lookup, cells};
    return timeouts;
}
} // namespace

bool ClCharacterManager::allocTablesForActor(SYMBOL name, ClAssetCollection* collection)
{
    bool ok = true;
    for (int type = 0; type < NUM_TABLE_TYPES; ++type)
    {
        // The call stands before ok so that it still runs after a failure; the other way round,
        // one failed table would skip the rest.
        ok = allocTablesForActor(name, collection, static_cast<TableType>(type)) && ok;
    }
    return ok;
}

bool ClCharacterManager::allocTablesForActor(SYMBOL name, ClAssetCollection* collection, TableType type)
{
    if (!collection || type < 0 || type >= NUM_TABLE_TYPES)
    {
        // False is kept for lack of memory. A missing collection or table, or a malformed sheet,
        // returns true, and the actor simply has no such table.
        return true;
    }
    const ClTableAsset* table = collection->getAsset<ClTableAsset>(QzMakeSymbol(scaTableNames[type]));
    if (!table)
    {
        return true;
    }
    const char* what = scaTableNames[type];
    // One entry more than the allowed columns, because entry 0 belongs to the name column and is
    // not used.
    int header[scMaxTableColumns + 1] = {};
    int columns = 0;
    if (table->getRowCount() < 1 || table->getColumnCount() < 1 || table->getColumnCount() > scMaxTableColumns + 1)
    {
        ClDevConsole::printf("ClCharacterManager: {rERROR}: %s of %d x %d cells refused\n", what,
                             table->getRowCount(), table->getColumnCount());
        return true;
    }
    if (!readHeader(*table, what, header, columns))
    {
        return true;
    }
    void* loaded = nullptr;
    bool ok = true;
    if (type == LINKTIMEOUT_TABLE)
    {
        // Without data rows or columns there is nothing to look up.
        if (table->getRowCount() > 1 && columns > 0)
        {
            loaded = loadLinkTimeouts(*table, header, columns);
            ok = loaded != nullptr;
        }
    }
    else if (columns > 0)
    {
        loaded = loadBehaviorTables(*collection, *table, header, columns, ok);
    }
    if (!ok)
    {
        ClDevConsole::printf("ClCharacterManager: {rERROR}: no memory for the %s\n", what);
        return false;
    }
    // The element is added even when nothing was loaded, for example for an actor without
    // behaviors, so a found element can carry a null table.
    auto* element = allocateZeroed<ClCharacterTableElement>(1);
    if (!element)
    {
        ClDevConsole::printf("ClCharacterManager: {rERROR}: no memory for the %s\n", what);
        return false;
    }
    *element = ClCharacterTableElement{loaded, name, sData.mpTables[type]};
    // New elements go to the front, so if a name is loaded twice the lookup finds the later one.
    sData.mpTables[type] = element;
    return true;
}

const ClCharacterManager::ClCharacterTableElement* ClCharacterManager::getTables(const ClCharacterObj* character,
                                                                                 TableType type)
{
    if (!character || type < 0 || type >= NUM_TABLE_TYPES)
    {
        return nullptr;
    }
    // A linear search by the character's collection name. What the element's data points to
    // depends on the type: a link time-out table for LINKTIMEOUT_TABLE, an array of table pointers
    // per behavior for the others.
    for (const ClCharacterTableElement* e = sData.mpTables[type]; e; e = e->mpNext)
    {
        if (e->mContainerIdSymbol == character->mCollectionName)
        {
            return e;
        }
    }
    return nullptr;
}

void ClCharacterManager::reset()
{
    QzCallLog::record("ClCharacterManager::reset");
    // A character that outlives the reset must be able to join the new chains.
    while (sData.mpActiveCharacterRoot)
    {
        // Each removal moves the root on and clears the character's flag. With the flag left set,
        // pushChain would refuse the character later.
        removeFromActiveList(sData.mpActiveCharacterRoot);
    }
    while (sData.mpDeadCharacterRoot)
    {
        removeFromDeadList(sData.mpDeadCharacterRoot);
    }
    // Drops the pools, tables and counters at once, and handles start from 1 again. The chains
    // must be emptied before this, since their roots are lost here.
    sData = ClCharacterManagerData{};
    const unsigned int players = QzPlayerManagement::getMaxPlayers();
    for (unsigned int i = 1; i <= players; ++i)
    {
        if (ClPlayer* player = QzPlayerManagement::findPlayer(i))
        {
            // Players must not keep pointing at characters the manager no longer knows.
            player->setCharacter(nullptr);
        }
    }
}

void ClCharacterManager::tick(float deltaSec)
{
    QzCallLog::record("ClCharacterManager::tick");
    for (ClListElement* e = sData.mActiveCharacterList.getFirstElement(); e;)
    {
        ClListElement* next = e->mpNext; // read first: the character's calls may change the list
        ClCharacterSlot* slot = slotOf(e);
        if (slot->mpCharacter && !slot->mFreePending)
        {
            slot->mLifeSpan += deltaSec;
            // A possessed character is left alone, and the request stays pending until possession
            // ends.
            if (slot->mDestroyPending && !slot->mpCharacter->isPossessed())
            {
                slot->mpCharacter->prepForDestroy();
            }
        }
        e = next;
    }
    // A second pass, so that a character released during the first one can be recycled in the same
    // tick.
    for (ClListElement* e = sData.mActiveCharacterList.getFirstElement(); e; e = e->mpNext)
    {
        ClCharacterSlot* slot = slotOf(e);
        if (!slot->mFreePending)
        {
            continue;
        }
        sData.mActiveCharacterList.removeElement(slot);
        sData.mFreeCharacterList.addAtTail(slot);
        if (slot->mpMorpherSlot)
        {
            sData.mFreeMorpherList.addAtTail(slot->mpMorpherSlot);
            slot->mpMorpherSlot = nullptr;
            --sData.mNumMorphers;
            ++sData.mNumFreeMorphers;
        }
        --sData.mNumCharacters;
        ++sData.mNumFreeCharacters;
        // The break is also needed for the walk itself: the slot now hangs in the free list, so
        // its next pointer no longer leads through the active list.
        break; // one a frame
    }
}

ClCharacterObj* ClCharacterManager::createCharacter(ClObjHeader* header)
{
    // The slot is taken before the header is checked, so a null header has to put it back at the
    // head.
    ClCharacterSlot* slot = slotOf(sData.mFreeCharacterList.removeFirstElement());
    if (!slot || !header)
    {
        if (slot)
        {
            sData.mFreeCharacterList.addAtHead(slot);
        }
        return nullptr;
    }
    // Clearing the slot wipes flags, life span and handle of its last user, but would lose the
    // block as well, so the pointer is carried across.
    void* block = slot->mpCharacterMemory;
    *slot = ClCharacterSlot();
    slot->mpCharacterMemory = block;
    sData.mpSlotCurrentlyCreating = slot;

    unsigned int remaining = static_cast<unsigned int>(sData.mMaxMemoryPerCharacter);
    // From here to popTempHeap, allocations come out of the character's block. Creation and script
    // initialization both have to stay between the two calls, or their memory would outlive the
    // block's user.
    ClMemory::pushTempHeap(block, &remaining, "Character Memory");
    ClObject* object = ClObjFactory::createObject(header->getBaseTypeId());
    ClCharacterObj* character =
        object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
    if (character)
    {
        // Set before initializeObject, so the script initialization already sees a dynamic object.
        character->mIsDynamic = true;
        ClScript::initializeObject(header, character);
    }
    ClMemory::popTempHeap();
    sData.mpSlotCurrentlyCreating = nullptr;
    if (!character)
    {
        ClDevConsole::printf("ClCharacterManager: {rERROR}: %s makes no character\n", ClScript::getObjectName(header));
        // The slot never reached the active list and no counter was changed yet, so returning it
        // is enough.
        sData.mFreeCharacterList.addAtHead(slot);
        return nullptr;
    }

    ++sData.mNumCharacters;
    --sData.mNumFreeCharacters;
    sData.mMaxCharactersAllocated = std::max(sData.mMaxCharactersAllocated, sData.mNumCharacters);
    // The heap has counted remaining down: a block of 8000 with 3000 left means 5000 used.
    slot->mAllocSize = sData.mMaxMemoryPerCharacter - static_cast<int>(remaining);
    sData.mBiggestCharacterSize = std::max(sData.mBiggestCharacterSize, slot->mAllocSize);
    // Incremented before use, so the first handle is 1 and 0 is never given out. Slot and
    // character hold the same number, which isValidCharacter compares.
    slot->mHandle = ++sData.mCurCharacterHandle;
    character->mCharacterManagerHandle = slot->mHandle;
    slot->mpCharacter = character;
    sData.mActiveCharacterList.addAtTail(slot);
    return character;
}

void ClCharacterManager::startUsingMorpherMemory()
{
    ClCharacterSlot* slot = sData.mpSlotCurrentlyCreating;
    // Outside createCharacter there is no slot to charge, and the call does nothing.
    if (!slot)
    {
        return;
    }
    slot->mMorphAllocSizeRemaining = static_cast<unsigned int>(sData.mMaxMorphMemoryPerCharacter);
    ClMorpherSlot* morpher = static_cast<ClMorpherSlot*>(sData.mFreeMorpherList.removeFirstElement());
    if (!morpher)
    {
        return; // the morph data comes from the character's own block
    }
    // This heap sits on top of the character's, so stopUsingMorpherMemory has to pop it before
    // createCharacter pops its own.
    ClMemory::pushTempHeap(morpher->mpMorphMemory, &slot->mMorphAllocSizeRemaining, "Character Morph Memory");
    // Set only after a push, which makes it the sign for stopUsingMorpherMemory that there is a
    // heap to pop.
    slot->mpMorpherSlot = morpher;
}

void ClCharacterManager::stopUsingMorpherMemory()
{
    ClCharacterSlot* slot = sData.mpSlotCurrentlyCreating;
    // If the morph pool was empty, nothing was pushed, and a pop here would take away the
    // character's own heap. Call this once for each start.
    if (!slot || !slot->mpMorpherSlot)
    {
        return;
    }
    ClMemory::popTempHeap();
    ++sData.mNumMorphers;
    --sData.mNumFreeMorphers;
    sData.mMaxMorphersAllocated = std::max(sData.mMaxMorphersAllocated, sData.mNumMorphers);
    slot->mMorphAllocSize = sData.mMaxMorphMemoryPerCharacter - static_cast<int>(slot->mMorphAllocSizeRemaining);
    sData.mBiggestMorpherSize = std::max(sData.mBiggestMorpherSize, slot->mMorphAllocSize);
}

void ClCharacterManager::releaseCharacter(ClCharacterObj* character)
{
    if (!character)
    {
        ClDevConsole::printf("{yWARNING}: Tried to release a Character that was NULL\n");
        return;
    }
    ClCharacterSlot* slot = findSlot(character);
    // A slot already waiting for recycling is refused too, so a second release can't destroy the
    // character twice.
    if (!slot || slot->mFreePending)
    {
        ClDevConsole::printf(
            "{yWARNING}: Tried to release a Character that was not created by the Character manager! (%s)\n",
            character->mpObjName ? character->mpObjName : "");
        return;
    }
    // Both chains run through the character's memory, so it has to leave them before its block can
    // go to someone else.
    removeFromActiveList(character);
    removeFromDeadList(character);
    // The music must not keep a pointer into a freed block.
    character->leaveMusicAlertTable();
    ClObjRepository::removeObject(character);
    character->destroy();
    if (character->mpObjHeader)
    {
        // Lets the same header create a character again; sauCreateCharacter refuses to build one
        // while the flag is set.
        character->mpObjHeader->setFlag(ClObjHeader::scInitialized, false);
    }
    // The block is not handed on here. The slot waits for the tick, so the memory stays untouched
    // by new characters until then.
    slot->mFreePending = true;
    slot->mDestroyPending = false;
}

bool ClCharacterManager::isValidCharacter(const ClCharacterObj* character)
{
    const ClCharacterSlot* slot = findSlot(character);
    // The slot is checked first, so the character is read only if an active slot holds its
    // address. A released character is invalid from the moment of its release, before its slot is
    // recycled.
    return slot && slot->mHandle == character->mCharacterManagerHandle && !slot->mFreePending;
}

void ClCharacterManager::addToActiveList(ClCharacterObj* character)
{
    pushChain(sData.mpActiveCharacterRoot, character, &ClCharacterObj::mbIsInActiveCharacterList,
              &ClCharacterObj::mpNextActiveCharacter);
}

void ClCharacterManager::removeFromActiveList(ClCharacterObj* character)
{
    pullChain(sData.mpActiveCharacterRoot, character, &ClCharacterObj::mbIsInActiveCharacterList,
              &ClCharacterObj::mpNextActiveCharacter);
}

void ClCharacterManager::addToDeadList(ClCharacterObj* character)
{
    pushChain(sData.mpDeadCharacterRoot, character, &ClCharacterObj::mbIsInDeadCharacterList,
              &ClCharacterObj::mpNextDeadCharacter);
}

void ClCharacterManager::removeFromDeadList(ClCharacterObj* character)
{
    pullChain(sData.mpDeadCharacterRoot, character, &ClCharacterObj::mbIsInDeadCharacterList,
              &ClCharacterObj::mpNextDeadCharacter);
}

ClCharacterObj* ClCharacterManager::getFirstDeadCharacter()
{
    return sData.mpDeadCharacterRoot;
}

ClCharacterObj* ClCharacterManager::getFirstActiveCharacter()
{
    // Additions go to the front of the chain, so this is the character added last.
    return sData.mpActiveCharacterRoot;
}

ClCharacterObj* ClCharacterManager::getNextActiveCharacter(ClCharacterObj* character)
{
    return character ? character->mpNextActiveCharacter : nullptr;
}

ClCharacterObj* ClCharacterManager::getNearestActiveCharacter(const ClVector3d& pos)
{
    // The minimum distance is switched off here, so the whole chain is compared. An empty chain
    // gives null.
    return nearest(pos, 0.0f, false, anyCharacter);
}

ClCharacterObj* ClCharacterManager::getNearestActiveCharacter(const ClVector3d& pos, float minD)
{
    return nearest(pos, minD, true, anyCharacter);
}

ClCharacterObj* ClCharacterManager::getNearestPlayableCharacter(const ClVector3d& pos)
{
    return nearest(pos, 0.0f, false, isPlayable);
}

ClCharacterObj* ClCharacterManager::getNearestHumanControlledCharacter(const ClVector3d& pos)
{
    return nearest(pos, 0.0f, false, isHumanControlled);
}

ClCharacterObj* ClCharacterManager::getFirstHumanControlledCharacter()
{
    // Follows chain order, so with several human players this is the one whose character joined
    // the chain last, not necessarily player 1.
    return firstFrom(sData.mpActiveCharacterRoot, isHumanControlled);
}

ClCharacterObj* ClCharacterManager::getNextHumanControlledCharacter(ClCharacterObj* character)
{
    // Starts behind the given character. One that has left the chain has no next pointer, so the
    // search ends with null.
    return character ? firstFrom(character->mpNextActiveCharacter, isHumanControlled) : nullptr;
}

ClCharacterObj* ClCharacterManager::getFirstPlayableCharacter()
{
    return firstFrom(sData.mpActiveCharacterRoot, isPlayable);
}

ClCharacterObj* ClCharacterManager::getNextPlayableCharacter(ClCharacterObj* character)
{
    return character ? firstFrom(character->mpNextActiveCharacter, isPlayable) : nullptr;
}

int ClCharacterManager::getNumHumanControlledCharacters()
{
    int count = 0;
    for (ClCharacterObj* c = sData.mpActiveCharacterRoot; c; c = c->mpNextActiveCharacter)
    {
        // The bool adds 1 for a match and 0 otherwise.
        count += isHumanControlled(c);
    }
    return count;
}

int ClCharacterManager::getNumCharacters()
{
    return sData.mNumCharacters;
}

int ClCharacterManager::getNumFreeCharacters()
{
    return sData.mNumFreeCharacters;
}

int ClCharacterManager::getNumMorphers()
{
    return sData.mNumMorphers;
}

int ClCharacterManager::getNumFreeMorphers()
{
    return sData.mNumFreeMorphers;
}

int ClCharacterManager::getMemoryPerCharacter()
{
    return sData.mMaxMemoryPerCharacter;
}

ClCharacterObj* ClCharacterManager::sauCreateCharacter(ClObjHeader* header)
{
    if (header && header->isInitialized())
    {
        ClDevConsole::printf("Character %s was asked to be created, but it already is\n",
                             ClScript::getObjectName(header));
        // Asking twice gives back the character that exists. If the header's object is of another
        // kind, the result is null.
        ClScriptObj* existing = ClScript::getNativeObject(header);
        return existing && existing->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(existing)
                                                                       : nullptr;
    }
    return createCharacter(header);
}

void ClCharacterManager::sauDestroyCharacter()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    for (ClListElement* e = sData.mActiveCharacterList.getFirstElement(); object && e; e = e->mpNext)
    {
        if (slotOf(e)->mpCharacter == object)
        {
            // Only marks the slot. The tick does the work, so a script can ask for the destruction
            // of a character that is still running or possessed.
            slotOf(e)->mDestroyPending = true;
        }
    }
}

void ClCharacterManager::sauFreeCharacter()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    // Unlike sauDestroyCharacter, this destroys at once, possessed or not. An object that isn't a
    // character is passed on as null and ends in the warning there.
    releaseCharacter(object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object)
                                                                         : nullptr);
}

namespace
{
// Needed because the allocator entry takes a function returning ClScriptObj*, and a pointer to one
// returning ClCharacterObj* doesn't convert to that.
ClScriptObj* createCharacterNative(ClObjHeader* header)
{
    return ClCharacterManager::sauCreateCharacter(header);
}

// In registration order.
constexpr ClScriptNativeDef scaCharacterManagerNatives[] = {
    {.mpName = "sauCreateCharacter",
     .mKind = ClScriptNativeDef::KIND_ALLOCATOR,
     .mpParams = "",
     .mResult = 'o',
     .mpAllocator = createCharacterNative},
    {.mpName = "sauDestroyCharacter",
     .mKind = ClScriptNativeDef::KIND_NATIVE,
     .mpParams = "o",
     .mResult = '-',
     .mpFunc = ClCharacterManager::sauDestroyCharacter},
    {.mpName = "sauFreeCharacter",
     .mKind = ClScriptNativeDef::KIND_NATIVE,
     .mpParams = "o",
     .mResult = '-',
     .mpFunc = ClCharacterManager::sauFreeCharacter},
};
} // namespace

void ClCharacterManager::registerScriptMethods()
{
    QzCallLog::record("ClCharacterManager::registerScriptMethods");
    QzBindNatives<scaCharacterManagerNatives, std::size(scaCharacterManagerNatives)>();
}
