// An animation trigger dispatched on a character, a skeletal weapon and a
// figure prop: the input is a big-endian
// 16-bit index into the bound trigger-kind names (wrapped), a big-endian
// 16-bit data size, and up to 48 parameter bytes (none: no parameter record).
#include <algorithm>
#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/AiConstantsWriter.h"
#include "support/WadWriter.h"

namespace
{
const std::vector<std::string>& kinds()
{
    static const std::vector<std::string> names = AiConstantsWriter::used(ClAiConstants::eNoteTrackTypes);
    return names;
}

void setUp()
{
    QzFuzzStartAssets();
    WadWriter wad;
    AssetMapWriter map;
    AiConstantsWriter::full().addTo(wad, map);
    QzFuzz::writeDiscFile("ww/Wads/FuzzConstants.wad", wad.add("FuzzMap", "AssetMap", map.write()).writeInline());
    QzAssetRepository::loadWad("FuzzConstants");
    ClAiConstants::staticInitialize();
}

void run(const uint8_t* data, size_t size)
{
    if (size < 4 || kinds().empty())
    {
        return;
    }
    const std::string& kind = kinds()[(size_t(data[0]) << 8 | data[1]) % kinds().size()];
    const size_t given = std::min<size_t>(size - 4, sizeof(ClTriggerParams));
    auto* trigger = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData), 16));
    auto* params = static_cast<ClTriggerParams*>(ClMemory::allocate(sizeof(ClTriggerParams), 16));
    if (!trigger || !params)
    {
        return;
    }
    std::memset(static_cast<void*>(trigger), 0, sizeof(ClAnimTriggerData));
    std::memset(static_cast<void*>(params), 0, sizeof(ClTriggerParams));
    std::memcpy(params, data + 4, given);
    trigger->mTriggerType =
        static_cast<uint16_t>(ClAiConstants::stringToId(ClAiConstants::eNoteTrackTypes, kind.c_str()));
    trigger->mTriggerDataSize = static_cast<uint16_t>(data[2] << 8 | data[3]);
    if (given > 0)
    {
        trigger->mpTriggerParams.set(params);
    }
    ClCharacterObj character;
    character.handleAnimTrigger(trigger, data[2] & 1 ? 0 : 3, 0);
    character.destroy(); // the transforms a bone walk made go back to their pools
    ClRuvoWeaponObj weapon;
    weapon.handleAnimTrigger(trigger, 0, 0);
    ClRuvoPropObj prop;
    prop.handleAnimTrigger(trigger, data[2] & 1 ? 0 : 3, 0);
    prop.destroy();
}

std::vector<uint8_t> seed(const char* kind, uint16_t size, const std::vector<uint8_t>& params)
{
    const std::vector<std::string>& names = kinds();
    const size_t index = size_t(std::find(names.begin(), names.end(), kind) - names.begin());
    // Built by reserve and push_back: GCC's array-bounds check misreads an
    // insert after a four-byte initializer list.
    std::vector<uint8_t> out;
    out.reserve(4 + params.size());
    for (const uint8_t byte : {uint8_t(index >> 8), uint8_t(index), uint8_t(size >> 8), uint8_t(size)})
    {
        out.push_back(byte);
    }
    out.insert(out.end(), params.begin(), params.end());
    return out;
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {seed("TRIG_TYPE_COLLISION_ON", 4, {0, 0, 0, 1}),
            seed("TRIG_TYPE_COLLISION_ON", 5, {0, 0, 0, 7}),
            seed("TRIG_TYPE_COLLISION_OFF", 0, {}),
            seed("TRIG_TYPE_WEAPON_TRAIL_ON", 4, {0, 0, 0, 2}),
            seed("TRIG_TYPE_COLLISION_ON", 2, {0, 1}),
            seed("TRIG_TYPE_SHOW_RANGED_RETICLE", 4, {0, 0, 0, 2}),
            seed("TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH_CHARGED", 0, {}),
            seed("TRIG_TYPE_PARTICLE", 4, {0, 0, 0, 7}),
            seed("TRIG_TYPE_PARTICLE_ATTACH", 3, {0, 0, 7})};
}
} // namespace

TARVO_FUZZ_TARGET(AnimTrigger, setUp, run, seeds)
