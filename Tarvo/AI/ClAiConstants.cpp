/*
 * Binds each constants type to its asset and translates between names and ids through that
 * binding. All state sits in one static object: the bindings, a list of ids that ClAiConstantId
 * objects have cached, and a generation number that tells those objects when to look up again.
 * Until a type is bound, its lookups return their fallback values. Rebinding leaves cached ids as
 * they are and only warns about those that differ; staticTerminate is what makes them stale.
 */
#include "Tarvo/AI/ClAiConstants.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
// The ids that code keeps, so that a rebinding that moves one is noticed.
struct ClKeptId
{
    ClAiConstants::eType mType;
    // The pointer is stored, not the text, so the string must live until resetIds empties the
    // list.
    const char* mpName;
    int mId;
};
// Once the list is full, further ids are still cached by their owners but get no warning on a
// rebinding.
constexpr int scMaxKeptIds = 1024;

struct ClAiConstantsData
{
    // Indexed by eType, so the order must match the enum: eMoods is 1 and reads "moodId".
    ClAiConstants::ClConstantType maTypes[ClAiConstants::eTypeCount] = {
        {"animId", nullptr},
        {"moodId", nullptr},
        {"ai_inputs", nullptr},
        {"ai_analog_inputs", nullptr},
        {"action_types", nullptr},
        {"behavior_types", nullptr},
        {"nav_types", nullptr},
        {"note_track_types", nullptr},
        {"voice_logic_characters", nullptr},
        {"voice_logic_lines", nullptr},
        {"projectile_types", nullptr},
    };
    ClKeptId maKept[scMaxKeptIds] = {};
    int mNumKept = 0;
    // Starts at 1: a kept id's generation 0 means not kept.
    unsigned int mIdGeneration = 1;
};
ClAiConstantsData sData;

bool validType(ClAiConstants::eType type)
{
    return type >= 0 && type < ClAiConstants::eTypeCount;
}

const ClAiConstantsAsset* table(ClAiConstants::eType type)
{
    return validType(type) ? sData.maTypes[type].mpAsset : nullptr;
}

// A new table for a type whose ids are kept: a kept id that now means another
// name keeps its old value until the next staticTerminate.
void bind(ClAiConstants::eType type, const ClAiConstantsAsset* asset)
{
    // Set before the loop, because stringToId reads the new table through this binding.
    sData.maTypes[type].mpAsset = asset;
    if (!asset)
    {
        return;
    }
    for (int i = 0; i < sData.mNumKept; ++i)
    {
        const ClKeptId& kept = sData.maKept[i];
        if (kept.mType != type)
        {
            continue;
        }
        // A name missing from the new table gives 0, so an id kept as 7 is reported as now 0.
        const int id = ClAiConstants::stringToId(type, kept.mpName);
        if (id != kept.mId)
        {
            ClDevConsole::printf("ClAiConstants: {yWARNING}: {g%s} of the %s constants is now %d; it stays %d until "
                                 "the level ends\n",
                                 kept.mpName, sData.maTypes[type].mstrContainerName, id, kept.mId);
        }
    }
}
} // namespace

void ClAiConstants::staticInitialize()
{
    for (int i = 0; i < eTypeCount; ++i)
    {
        const eType type = static_cast<eType>(i);
        sData.maTypes[i].mpAsset = nullptr;
        const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(sData.maTypes[i].mstrContainerName);
        const ClAiConstantsAsset* asset =
            collection ? collection->getAsset<ClAiConstantsAsset>("ai_constants") : nullptr;
        if (!asset)
        {
            ClDevConsole::printf("{rERROR:} Unable to find asset for %s constants!\n",
                                 sData.maTypes[i].mstrContainerName);
        }
        // Runs for a null asset too, which leaves this type unbound while the loop goes on to the
        // rest.
        bind(type, asset);
    }
}

void ClAiConstants::staticTerminate()
{
    // Only the assets are cleared; the container names stay, so staticInitialize can run again.
    for (ClConstantType& binding : sData.maTypes)
    {
        binding.mpAsset = nullptr;
    }
    resetIds();
}

void ClAiConstants::manualInitialize(eType type, const ClAiConstantsAsset* asset)
{
    if (validType(type))
    {
        bind(type, asset);
    }
}

int ClAiConstants::stringToId(eType type, const char* name)
{
    const ClAiConstantsAsset* asset = table(type);
    const int id = asset && name ? asset->getId(name) : -1;
    // A miss and a real id 0 look the same here; findId tells them apart.
    return id == -1 ? 0 : id;
}

int ClAiConstants::findId(eType type, const char* name)
{
    const ClAiConstantsAsset* asset = table(type);
    return asset && name ? asset->getId(name) : -1;
}

int ClAiConstants::symbolToId(eType type, SYMBOL name)
{
    const ClAiConstantsAsset* asset = table(type);
    const int id = asset ? asset->getId(name) : -1;
    return id == -1 ? 0 : id;
}

const char* ClAiConstants::idToString(eType type, int id)
{
    const ClAiConstantsAsset* asset = table(type);
    if (!asset)
    {
        return nullptr;
    }
    const char* name = asset->getString(id);
    return name ? name : "NOT_FOUND!";
}

SYMBOL ClAiConstants::idToSymbol(eType type, int id)
{
    const ClAiConstantsAsset* asset = table(type);
    return asset ? asset->getSymbol(id) : SYMBOL_NULL;
}

int ClAiConstants::getMaxId(eType type)
{
    const ClAiConstantsAsset* asset = table(type);
    return asset ? asset->getMaxId() : 0;
}

bool ClAiConstants::isBound(eType type)
{
    return table(type) != nullptr;
}

const char* ClAiConstants::getContainerName(eType type)
{
    return validType(type) ? sData.maTypes[type].mstrContainerName : "";
}

void ClAiConstants::resetIds()
{
    sData.mNumKept = 0;
    // The new number makes every ClAiConstantId look up its name again on its next get. Zero is
    // skipped on wraparound, since an object holding 0 would otherwise seem up to date.
    if (++sData.mIdGeneration == 0)
    {
        sData.mIdGeneration = 1;
    }
}

unsigned int ClAiConstants::getIdGeneration()
{
    return sData.mIdGeneration;
}

// Duplicates are not filtered: two ClAiConstantId objects with the same name make two entries, and
// so two warnings.
void ClAiConstants::noteKeptId(eType type, const char* name, int id)
{
    if (sData.mNumKept < scMaxKeptIds && name)
    {
        sData.maKept[sData.mNumKept++] = ClKeptId{type, name, id};
    }
}
