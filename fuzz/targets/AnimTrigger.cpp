// An animation trigger dispatched on a character, a skeletal weapon and a
// figure prop: the input is a big-endian
// 16-bit index into the bound trigger-kind names (wrapped), a big-endian
// 16-bit data size, and up to 48 parameter bytes (none: no parameter record).
// Seeded from the parameter record writers.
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
#include "support/AnimWriter.h"
#include "support/WadWriter.h"

namespace
{
// The list is built on the first call and kept, so run and seed index the same names in the same
// order, and an index in an input keeps its meaning through the whole run.
const std::vector<std::string>& kinds()
{
    static const std::vector<std::string> names = AiConstantsWriter::used(ClAiConstants::eNoteTrackTypes);
    return names;
}

// run turns names into ids through ClAiConstants, so the constants must be there first. The order
// matters: the wad has to be on the disc before loadWad can find it, and loaded before
// staticInitialize is called.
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
    // The first four bytes are the index and the data size, so a shorter input has no complete
    // header. The check for an empty name list keeps the remainder below from dividing by zero.
    if (size < 4 || kinds().empty())
    {
        return;
    }
    // High byte first, then wrapped so that each index names a kind: bytes 1 and 2 make 258, which
    // picks entry 58 of a list of 100.
    const std::string& kind = kinds()[(size_t(data[0]) << 8 | data[1]) % kinds().size()];
    // Counts the parameter bytes really present, capped at the record's size so the copy can't run
    // past params. A 10-byte input gives 6; bytes beyond the cap are ignored.
    const size_t given = std::min<size_t>(size - 4, sizeof(ClTriggerParams));
    auto* trigger = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData), 16));
    auto* params = static_cast<ClTriggerParams*>(ClMemory::allocate(sizeof(ClTriggerParams), 16));
    if (!trigger || !params)
    {
        return;
    }
    // Both records start zeroed, so parameter bytes the input doesn't supply read as zero and
    // don't depend on what the memory held before.
    std::memset(static_cast<void*>(trigger), 0, sizeof(ClAnimTriggerData));
    std::memset(static_cast<void*>(params), 0, sizeof(ClTriggerParams));
    std::memcpy(params, data + 4, given);
    trigger->mTriggerType =
        static_cast<uint16_t>(ClAiConstants::stringToId(ClAiConstants::eNoteTrackTypes, kind.c_str()));
    // The size comes from the input and is kept apart from given, so a trigger can declare more or
    // fewer bytes than it carries. Handlers therefore meet records whose declared size and
    // contents disagree.
    trigger->mTriggerDataSize = static_cast<uint16_t>(data[2] << 8 | data[3]);
    // An input of exactly four bytes leaves the parameter pointer as the memset left it, which is
    // how a kind without a record is dispatched.
    if (given > 0)
    {
        trigger->mpTriggerParams.set(params);
    }
    ClCharacterObj character;
    // The low bit of the size's high byte also chooses the second argument: a declared size of
    // 0x0100 passes 0, while sizes below 256 pass 3. The same trigger record then goes on to the
    // weapon and the prop, so the three calls share it.
    character.handleAnimTrigger(trigger, data[2] & 1 ? 0 : 3, 0);
    character.destroy(); // the transforms a bone walk made go back to their pools
    ClRuvoWeaponObj weapon;
    weapon.handleAnimTrigger(trigger, 0, 0);
    ClRuvoPropObj prop;
    prop.handleAnimTrigger(trigger, data[2] & 1 ? 0 : 3, 0);
    prop.destroy();
}

// Builds the layout run reads back. The size is a separate argument so that a seed can declare one
// that differs from the bytes it holds.
std::vector<uint8_t> seed(const char* kind, uint16_t size, const std::vector<uint8_t>& params)
{
    const std::vector<std::string>& names = kinds();
    // A name missing from the list gives an index equal to the list's length, which run wraps to
    // entry 0: with 40 names, 40 % 40 is 0.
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

// A kind with its record from the writers, its size the data size.
std::vector<uint8_t> seed(const char* kind, const std::vector<uint8_t>& params)
{
    // The declared size holds 16 bits, so it matches the record only up to 65,535 bytes.
    return seed(kind, static_cast<uint16_t>(params.size()), params);
}

// Most entries take their size from the writer's record. Those with an explicit size cover empty
// records and mismatches: a COLLISION_ON that declares 5 bytes but holds 4 has its fifth byte read
// from the zeroed part of the record.
std::vector<std::vector<uint8_t>> seeds()
{
    using W = TriggerParamWriter;
    const ClVector3d zero(0, 0, 0);
    return {
        seed("TRIG_TYPE_PROJECTILE_SHOW", W::oneInt(0)),
        seed("TRIG_TYPE_PROJECTILE_LAUNCH", W::oneInt(2)),
        seed("TRIG_TYPE_PARTICLE_ATTACH", W::particle(5, ClVector3d(0, 90, 0), true)),
        seed("TRIG_TYPE_SURFACE_PARTICLE", W::surfaceParticle(3, 5, zero, false)),
        seed("TRIG_TYPE_CAMERA_SHAKE", W::cameraShake(ClVector3d(1, 1, 0), 0.5f, 10.0f, 20.0f)),
        seed("TRIG_TYPE_PAD_VIBRATE", W::padVibrate(0, 0.5f, 0.2f, 10.0f, 0.1f)),
        seed("TRIG_TYPE_COLLISION_ON", W::oneInt(1)),
        seed("TRIG_TYPE_COLLISION_ON", 2, {0, 1}), // shorter than its record
        seed("TRIG_TYPE_COLLISION_OFF", 0, {}),
        seed("TRIG_TYPE_WEAPON_TRAIL_ON", W::oneInt(2)),
        seed("TRIG_TYPE_AOE_DAMAGE", W::oneInt(7)),
        seed("TRIG_TYPE_SET_TIMED_INPUT", W::timedInput(3, 1.5f)),
        seed("TRIG_TYPE_SET_TIMED_INPUT_ON_CONE", W::timedInputOnCone(3, 1.0f, 5.0f, 90.0f)),
        seed("TRIG_TYPE_FACE_TARGET", W::faceTarget(4.0f, 45.0f)),
        seed("TRIG_TYPE_DEFLECT_ATTACK_ON", W::deflectAttackOn(true, 0x10, 0)),
        seed("TRIG_TYPE_COUNTER_PROJECTILE_ON", W::counterProjectileOn(0, 0x400000, 2)),
        seed("TRIG_TYPE_INVULNERABLE_ON", W::masks(0, 0x4)),
        seed("TRIG_TYPE_CHANGE_HEADING", W::changeHeading(90.0f, 0.0f)),
        seed("TRIG_TYPE_LINK_AOE_ATTEMPT", W::linkAOEAttempt(3.0f, 1)),
        seed("TRIG_TYPE_LINK_DAMAGE", W::oneInt(1)),
        seed("TRIG_TYPE_CHAR_EVENT", W::eventName("TwentyCharacterEvent")), // no terminator
        seed("TRIG_TYPE_BRAIN_EVENT", W::eventName("OnAiSwing")),
        seed("TRIG_TYPE_DROP_ARMOR", W::oneInt(-1)),
        seed("TRIG_TYPE_DROP_WEAPON", W::oneInt(6)),
        seed("TRIG_TYPE_HIT_PAUSE", W::hitPause(0.1f, 0.2f)),
        seed("TRIG_TYPE_PLAY_WEAPON_ANIM", W::playWeaponAnim(1, true, 100)),
        seed("TRIG_TYPE_START_WIGGLE_SERVICE", W::startWiggle(3.0f, 0.5f, 1.0f, 0.5f, 5.0f, 2, 3)),
        seed("TRIG_TYPE_COMBAT_FOCUS_CAM_EX",
             W::combatFocusCamEx(1.0f, 60.0f, true, ClVector3d(0, 2, 1), 6, false, zero, 6)),
        seed("TRIG_TYPE_SHOW_RANGED_RETICLE", W::showRangedReticle(2, 0.0f)),
        seed("TRIG_TYPE_DISINTEGRATE", W::oneFloat(2.0f)),
        seed("TRIG_TYPE_VOICE_LOGIC_SAY", W::oneInt(4)),
        seed("TRIG_TYPE_LOOP", 0, {}),
        // The skeletal weapon's and the figure prop's kinds, as the other writers left them.
        seed("TRIG_TYPE_COLLISION_ON", 5, {0, 0, 0, 7}),
        seed("TRIG_TYPE_SHOW_RANGED_RETICLE", 4, {0, 0, 0, 2}),
        seed("TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH_CHARGED", 0, {}),
        seed("TRIG_TYPE_PARTICLE", 4, {0, 0, 0, 7}),
        seed("TRIG_TYPE_PARTICLE_ATTACH", 3, {0, 0, 7}),
    };
}
} // namespace

TARVO_FUZZ_TARGET(AnimTrigger, setUp, run, seeds)
