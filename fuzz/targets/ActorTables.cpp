// An actor's AI tables: the input is a kind byte (the table type, 0-3), a
// big-endian 16-bit length, a table asset of that length, and a behavior
// blob (the rest), which also stands for the actions of the loiter and combat
// behaviors. Both go into one "Actor" collection, whose tables are then loaded
// and every cell the loaded tables hold is read.
#include <algorithm>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClActionStateMachineData.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/AiConstantsWriter.h"
#include "support/StateMachineWriter.h"
#include "support/StringsWriter.h"
#include "support/WadWriter.h"

namespace
{
using M = ClCharacterManager;
// Indexed by TableType, so the order must follow the enumeration: run looks up the item name with
// the same value it passes to getTables.
const char* const scaTableItems[M::NUM_TABLE_TYPES] = {"block_table", "evade_table", "combat_table",
                                                       "linktimeout_table"};

void readAll(const M::ClCharacterTableElement* e, M::TableType type, int behaviors)
{
    // Volatile, so the compiler has to keep the additions and with them the reads of the cells,
    // which are what the target exercises.
    volatile unsigned int sum = 0;
    if (!e || !e->mpTable)
    {
        return;
    }
    // This type holds a single table with a lookup entry per row. The other types hold an array of
    // table pointers, one per behavior state, so the cast depends on the type.
    if (type == M::LINKTIMEOUT_TABLE)
    {
        const auto* t = static_cast<const ClLinkTimeoutTable*>(e->mpTable);
        for (int r = 0; r < t->mNumRows; ++r)
        {
            sum = sum + t->mpRowLookup[r];
            for (int c = 0; c < t->mNumCols; ++c)
            {
                // Cells lie row after row: with 3 columns, row 1 column 2 is element 5.
                sum = sum + static_cast<unsigned int>(t->mpRowData[r * t->mNumCols + c]);
            }
        }
        return;
    }
    auto* const* perBehavior = static_cast<ClAiTable* const*>(e->mpTable);
    // The array carries no length here, so the caller must pass the state count of the behavior
    // asset. A state without a table has a null entry.
    for (int b = 0; b < behaviors; ++b)
    {
        if (const ClAiTable* t = perBehavior[b])
        {
            for (int i = 0; i < t->mNumRows * t->mNumCols; ++i)
            {
                sum = sum + t->mpData[i];
            }
        }
    }
}

void run(const uint8_t* data, size_t size)
{
    if (size < 3)
    {
        return;
    }
    // The modulo makes any byte a valid type: 7 % 4 picks 3, the link timeout table.
    const auto type = static_cast<M::TableType>(data[0] % M::NUM_TABLE_TYPES);
    // Cut to what is there. Bytes 0x01 0x10 ask for 272, but an input of 103 bytes yields a table
    // of 100 and an empty blob.
    const size_t length = std::min<size_t>(size - 3, size_t(data[1]) << 8 | data[2]);
    const std::vector<uint8_t> table(data + 3, data + 3 + length);
    const std::vector<uint8_t> blob(data + 3 + length, data + size);
    WadWriter wad;
    AssetMapWriter map;
    // The same full set of constants that seeds() takes its ids from, so the behavior types in the
    // seeds mean the same thing here.
    AiConstantsWriter::full().addTo(wad, map);
    wad.add("FuzzTable", "Table", table, 16)
        .add("FuzzSmt", "BehaviorStateMachine", blob, 32)
        .add("FuzzActions", "ActionStateMachine", blob, 32);
    map.addCollection("FuzzActor", "Actor",
                      {{scaTableItems[type], "FuzzTable"},
                       {"ai_smt", "FuzzSmt"},
                       {"BEHAVIOR_LOITER", "FuzzActions"},
                       {"BEHAVIOR_COMBAT", "FuzzActions"}});
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", wad.add("FuzzMap", "AssetMap", map.write()).writeInline());
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        // The three static parts start only after the wad has loaded and end in reverse order
        // before it is unloaded, so its assets are present for their whole life. The table store
        // is reset on both sides, so no table of one input is seen by the next.
        ClAiConstants::staticInitialize();
        ClActionStateMachineData::staticInitialize();
        ClBehaviorStackMachineData::staticInitialize();
        M::reset();
        ClAssetCollection* collection = QzAssetRepository::getAssetCollection("FuzzActor");
        M::allocTablesForActor(QzMakeSymbol("FuzzActor"), collection);
        ClCharacterObj character;
        character.mCollectionName = QzMakeSymbol("FuzzActor");
        auto* behaviors = collection ? collection->getAsset<ClBehaviorStateAsset>(QzMakeSymbol("ai_smt")) : nullptr;
        // A missing collection, asset or data gives 0 states, and readAll then reads no table of
        // the per-behavior types.
        const int states = behaviors && behaviors->getData() ? behaviors->getData()->mNumStates : 0;
        readAll(M::getTables(&character, type), type, states);
        M::reset();
        ClBehaviorStackMachineData::staticTerminate();
        ClActionStateMachineData::staticTerminate();
        ClAiConstants::staticTerminate();
    }
    QzAssetRepository::unloadWad("Fuzz");
}

// The inverse of the split in run: the table length goes high byte first, so 304 bytes become 1
// and 48. A table has to stay below 65536 bytes for its length to fit.
std::vector<uint8_t> seed(uint8_t type, const std::vector<uint8_t>& table, const std::vector<uint8_t>& blob)
{
    // Built by reserve and push_back: GCC's -O3 array-bounds check misreads
    // an insert after a three-byte initializer list.
    std::vector<uint8_t> out;
    out.reserve(3 + table.size() + blob.size());
    out.push_back(type);
    out.push_back(uint8_t(table.size() >> 8));
    out.push_back(uint8_t(table.size()));
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

std::vector<std::vector<uint8_t>> seeds()
{
    const AiConstantsWriter names = AiConstantsWriter::full();
    using C = ClAiConstants;
    StateMachineWriter behaviors;
    behaviors.addState("Stand", names.id(C::eBehaviorTypes, "BEHAVIOR_LOITER"), {});
    behaviors.addState("Block", names.id(C::eBehaviorTypes, "BEHAVIOR_COMBAT"), {});
    const std::vector<uint8_t> blob = behaviors.write();
    // The names in column 0 are those of the two states added above, so the rows can be matched to
    // behaviors.
    const std::vector<uint8_t> byAction = TableWriter(3, 3)
                                              .setInteger(0, 1, 1)
                                              .setInteger(0, 2, 0)
                                              .setString(1, 0, "Block")
                                              .setInteger(1, 1, 40)
                                              .setInteger(1, 2, 60)
                                              .setString(2, 0, "Stand")
                                              .setInteger(2, 1, 5)
                                              .setFloat(2, 2, 1.5f)
                                              .write();
    const std::vector<uint8_t> byEnemy = TableWriter(2, 2)
                                             .setInteger(0, 1, 3)
                                             .setString(1, 0, "Goblin")
                                             .setFloat(1, 1, 2.5f)
                                             .write();
    // One seed for each of the four types, the evade one with an empty table. The last hands the
    // action table to the link timeout type with no blob at all, a mismatch to start mutating
    // from.
    return {seed(0, byAction, blob), seed(2, byAction, blob), seed(3, byEnemy, blob),
            seed(1, TableWriter(0, 2).write(), blob), seed(3, byAction, {})};
}
} // namespace

TARVO_FUZZ_TARGET(ActorTables, QzFuzzStartAssets, run, seeds)
