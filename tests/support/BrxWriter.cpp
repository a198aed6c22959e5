/*
 * Builds a cinematic stream in two stages. The record methods each pack a payload and hand it to
 * `record`, which appends it to `maRecords` in call order; lockouts and animation binaries are
 * held aside. `write` then joins header, records and binaries, and fills in the offsets and total
 * size that are known only at that point. Since records refer to the binaries by file offset,
 * anything that changes the header's size or a record's layout must keep those offsets in step.
 */
#include "support/BrxWriter.h"

#include <algorithm>
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "support/ImageBytes.h"

namespace
{
// Takes exactly 16 bytes whatever the name's length. At most 15 characters are copied, so a
// terminating zero remains: a 20-character name loses its last five.
void appendName16(std::vector<uint8_t>& out, const std::string& name)
{
    const size_t at = out.size();
    out.resize(at + 16, 0);
    for (size_t i = 0; i < name.size() && i < 15; ++i)
    {
        out[at + i] = uint8_t(name[i]);
    }
}

void appendFloats(std::vector<uint8_t>& out, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        QzImageAppendFloat(out, values[i]);
    }
}

// An empty name is written as 0 without going through `QzMakeSymbol`.
void appendSymbol(std::vector<uint8_t>& out, const std::string& name)
{
    QzImageAppend32(out, name.empty() ? 0u : uint32_t(QzMakeSymbol(name.c_str())));
}

// Payloads start from this list of 32-bit fields. Signed values are cast by the caller and floats
// have to be passed as their bits.
std::vector<uint8_t> words(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> out;
    for (const uint32_t value : values)
    {
        QzImageAppend32(out, value);
    }
    return out;
}

// An id, a char[16] sector, a type and a key count, then the keys (the
// translate records of actors, particles, props and lights).
template <typename Key>
std::vector<uint8_t> idSectorTrack(uint32_t id, const std::string& sector, int32_t type, const std::vector<Key>& keys)
{
    // Counting the record's own 4 bytes, the keys start at 4 + 4 + 16 + 4 + 4 = 32. The key type
    // selects the `appendKeys` overload.
    std::vector<uint8_t> out = words({id});
    appendName16(out, sector);
    QzImageAppend32(out, uint32_t(type));
    QzImageAppend32(out, uint32_t(keys.size()));
    BrxWriter::appendKeys(out, keys);
    return out;
}

// The unturned rotation as x, y, z, w, for records that need a rotation their method takes no
// argument for.
const float scaIdentity[4] = {0, 0, 0, 1};
} // namespace

// The easing goes first in the stream although the struct declares it last, so a key can't be
// copied out as raw memory.
void BrxWriter::appendKeys(std::vector<uint8_t>& out, const std::vector<Key1d>& keys)
{
    for (const Key1d& key : keys)
    {
        QzImageAppend32(out, uint32_t(key.mEasing));
        QzImageAppendFloat(out, key.mDuration);
        QzImageAppendFloat(out, key.mValue);
    }
}

// Easing, duration, value and tangent make 4 + 4 + 12 + 12 = 32 bytes, which `scKey3dSize` must
// match.
void BrxWriter::appendKeys(std::vector<uint8_t>& out, const std::vector<Key3d>& keys)
{
    for (const Key3d& key : keys)
    {
        QzImageAppend32(out, uint32_t(key.mEasing));
        QzImageAppendFloat(out, key.mDuration);
        appendFloats(out, key.maValue, 3);
        appendFloats(out, key.maTangent, 3);
    }
}

// The same order with four components: 4 + 4 + 16 + 16 = 40 bytes, as in `scKey4dSize`.
void BrxWriter::appendKeys(std::vector<uint8_t>& out, const std::vector<Key4d>& keys)
{
    for (const Key4d& key : keys)
    {
        QzImageAppend32(out, uint32_t(key.mEasing));
        QzImageAppendFloat(out, key.mDuration);
        appendFloats(out, key.maValue, 4);
        appendFloats(out, key.maTangent, 4);
    }
}

// Only kept here and put into the header by `write`, so its place among the record calls doesn't
// matter.
BrxWriter& BrxWriter::lockout(bool camera, bool player)
{
    mbCameraLockout = camera;
    mbPlayerLockout = player;
    return *this;
}

// The size counts the 4 bytes of size and opcode as well: a one-word payload gives 8. It is 16
// bits wide, so a payload may be at most 65531 bytes long.
BrxWriter& BrxWriter::record(uint16_t opcode, const std::vector<uint8_t>& payload)
{
    QzImageAppend16(maRecords, uint16_t(4 + payload.size()));
    QzImageAppend16(maRecords, opcode);
    maRecords.insert(maRecords.end(), payload.begin(), payload.end());
    return *this;
}

BrxWriter& BrxWriter::wait(float milliseconds)
{
    // `words` takes integers, so the float travels as its bit pattern; passing it directly would
    // convert the value.
    return record(257, words({QzImageFloatBits(milliseconds)}));
}

BrxWriter& BrxWriter::segment(const std::string& name)
{
    std::vector<uint8_t> payload;
    QzImageAppendText(payload, name);
    // Text has any length; the padding keeps the next record on a four-byte boundary.
    QzImagePad(payload, 4);
    return record(263, payload);
}

BrxWriter& BrxWriter::segmentStart()
{
    return record(264, {});
}

BrxWriter& BrxWriter::soundFX(uint32_t bank, uint32_t cue)
{
    return record(265, words({bank, cue}));
}

BrxWriter& BrxWriter::subtitle(const std::string& entry)
{
    std::vector<uint8_t> payload;
    appendSymbol(payload, entry);
    return record(384, payload);
}

BrxWriter& BrxWriter::gameEvent(int32_t value)
{
    return record(2049, words({uint32_t(value)}));
}

BrxWriter& BrxWriter::audioEvent(int32_t value)
{
    return record(2050, words({uint32_t(value)}));
}

BrxWriter& BrxWriter::cameraTranslate(const std::string& sector, int32_t type, const std::vector<Key3d>& keys,
                                      bool padded)
{
    std::vector<uint8_t> payload;
    appendName16(payload, sector);
    QzImageAppend32(payload, uint32_t(type));
    QzImageAppend32(payload, uint32_t(keys.size()));
    // Without the extra word the keys start at 4 + 16 + 4 + 4 = 28, with it at 32.
    if (padded)
    {
        QzImageAppend32(payload, 0);
    }
    appendKeys(payload, keys);
    return record(512, payload);
}

BrxWriter& BrxWriter::cameraRotate(int32_t type, const std::vector<Key4d>& keys)
{
    std::vector<uint8_t> payload = words({uint32_t(type), uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(513, payload);
}

BrxWriter& BrxWriter::cameraFov(const std::vector<Key1d>& keys)
{
    std::vector<uint8_t> payload = words({uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(514, payload);
}

BrxWriter& BrxWriter::cameraTarget(int32_t type, const std::vector<Key3d>& keys)
{
    // Unlike `cameraRotate`, a zero word stands between the count and the keys, which therefore
    // start at +16.
    std::vector<uint8_t> payload = words({uint32_t(type), uint32_t(keys.size()), 0});
    appendKeys(payload, keys);
    return record(516, payload);
}

BrxWriter& BrxWriter::actorCreate(uint32_t id, const std::string& character, const std::string& collection,
                                  const float position[3], const std::string& sector)
{
    std::vector<uint8_t> payload = words({id});
    appendSymbol(payload, character);
    appendSymbol(payload, collection);
    appendFloats(payload, position, 3);
    appendFloats(payload, scaIdentity, 4);
    // The sector goes last because its length varies; the fields before it keep fixed offsets, the
    // position at +16 and the rotation at +28.
    QzImageAppendText(payload, sector);
    QzImagePad(payload, 4);
    return record(768, payload);
}

BrxWriter& BrxWriter::actorRegisterAnimation(uint32_t id, const std::vector<uint8_t>& animation)
{
    // Must come before `record`, while the size of `maRecords` is still this record's start. The
    // offset word lies 8 bytes in, behind size, opcode and id; it is written as 0 and filled in by
    // `write`.
    maAnimations.push_back({maRecords.size() + 8, animation});
    return record(769, words({id, 0}));
}

BrxWriter& BrxWriter::actorTranslate(uint32_t id, const std::string& sector, int32_t type,
                                     const std::vector<Key3d>& keys)
{
    return record(770, idSectorTrack(id, sector, type, keys));
}

// `params` is appended as given, without a count or padding, so its length alone decides where the
// record ends.
BrxWriter& BrxWriter::actorNoteTrack(uint32_t id, int32_t bone, uint32_t trigger, const std::vector<uint8_t>& params)
{
    std::vector<uint8_t> payload = words({id, uint32_t(bone), trigger});
    payload.insert(payload.end(), params.begin(), params.end());
    return record(818, payload);
}

BrxWriter& BrxWriter::actorRotate(uint32_t id, int32_t type, const std::vector<Key4d>& keys)
{
    std::vector<uint8_t> payload = words({id, uint32_t(type), uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(771, payload);
}

BrxWriter& BrxWriter::actorSetTargetPosition(uint32_t id, bool run, bool ground, const std::vector<Key3d>& keys)
{
    std::vector<uint8_t> payload = words({id, run ? 1u : 0u, ground ? 1u : 0u});
    QzImageAppendFloat(payload, 1.0f);
    QzImageAppend32(payload, 0); // second animation value
    QzImageAppend32(payload, uint32_t(keys.size()));
    appendKeys(payload, keys);
    return record(772, payload);
}

BrxWriter& BrxWriter::actorSetTargetRotation(uint32_t id, const std::vector<Key4d>& keys)
{
    // No type word here, so the keys start at +12, not at +16 as in `actorRotate`.
    std::vector<uint8_t> payload = words({id, uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(773, payload);
}

BrxWriter& BrxWriter::actorDoAnimation(uint32_t id, uint32_t anim, uint32_t blend, bool applyNow)
{
    // Eight words in all: `blend` lands at +24 and `applyNow` at +28, with fixed values around
    // them.
    std::vector<uint8_t> payload = words({id, anim, 0});
    QzImageAppendFloat(payload, 1.0f);
    for (const uint32_t word : {0u, blend, applyNow ? 1u : 0u, 0u})
    {
        QzImageAppend32(payload, word);
    }
    return record(774, payload);
}

BrxWriter& BrxWriter::actorHoldProp(uint32_t id, const std::string& name, const std::string& collection, int32_t bone,
                                    bool on)
{
    std::vector<uint8_t> payload = words({id});
    appendSymbol(payload, name);
    appendSymbol(payload, collection);
    QzImageAppend32(payload, uint32_t(bone));
    QzImageAppend32(payload, on ? 1u : 0u);
    const float placement[6] = {};
    appendFloats(payload, placement, 6);
    return record(777, payload);
}

BrxWriter& BrxWriter::actorHoldParticle(uint32_t id, const std::string& effect, int32_t bone, bool on)
{
    // One symbol fewer than `actorHoldProp`, so the bone is at +12 here and at +16 there.
    std::vector<uint8_t> payload = words({id});
    appendSymbol(payload, effect);
    QzImageAppend32(payload, uint32_t(bone));
    QzImageAppend32(payload, on ? 1u : 0u);
    const float placement[6] = {};
    appendFloats(payload, placement, 6);
    return record(784, payload);
}

// The opcode is not checked against the list in the header; any value is written with this layout.
BrxWriter& BrxWriter::actorSwitch(uint16_t opcode, uint32_t id, bool on)
{
    return record(opcode, words({id, on ? 1u : 0u}));
}

BrxWriter& BrxWriter::actorFinalState(uint32_t id, const float position[3], uint32_t anim, const std::string& sector)
{
    std::vector<uint8_t> payload = words({id});
    appendFloats(payload, position, 3);
    appendFloats(payload, scaIdentity, 4);
    // Only the first of the three words is the caller's; the zeros hold the sector text at +48.
    for (const uint32_t word : {anim, 0u, 0u})
    {
        QzImageAppend32(payload, word);
    }
    QzImageAppendText(payload, sector);
    QzImagePad(payload, 4);
    return record(912, payload);
}

BrxWriter& BrxWriter::propCreate(uint32_t id, const std::string& name, const std::string& asset,
                                 const float position[3], const std::string& sector)
{
    std::vector<uint8_t> payload = words({id});
    appendSymbol(payload, name);
    appendSymbol(payload, asset);
    QzImageAppend32(payload, 0); // second asset
    QzImageAppend32(payload, 0); // fixed modulation colour
    appendFloats(payload, position, 3);
    appendFloats(payload, scaIdentity, 4);
    QzImageAppendText(payload, sector);
    QzImagePad(payload, 4);
    return record(1280, payload);
}

BrxWriter& BrxWriter::propTranslate(uint32_t id, const std::string& sector, int32_t type,
                                    const std::vector<Key3d>& keys)
{
    return record(1281, idSectorTrack(id, sector, type, keys));
}

BrxWriter& BrxWriter::propSubobjTranslate(uint32_t id, int32_t type, int32_t subobj, const std::vector<Key3d>& keys)
{
    // The subobject sits between type and count, which moves the keys to +20.
    std::vector<uint8_t> payload = words({id, uint32_t(type), uint32_t(subobj), uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(1296, payload);
}

BrxWriter& BrxWriter::lightCreate(uint32_t id)
{
    return record(1536, words({id}));
}

BrxWriter& BrxWriter::lightOnOff(uint32_t id, bool on)
{
    return record(1537, words({id, on ? 1u : 0u}));
}

BrxWriter& BrxWriter::lightTranslate(uint32_t id, const std::string& sector, int32_t type,
                                     const std::vector<Key3d>& keys)
{
    return record(1538, idSectorTrack(id, sector, type, keys));
}

BrxWriter& BrxWriter::lightColor(uint32_t id, int32_t type, const std::vector<Key3d>& keys)
{
    std::vector<uint8_t> payload = words({id, uint32_t(type), uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(1539, payload);
}

BrxWriter& BrxWriter::lightRange(uint32_t id, const std::vector<Key1d>& keys)
{
    // A fixed 0 fills the place where `lightColor` has its type, so both have their keys at +16.
    std::vector<uint8_t> payload = words({id, 0, uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(1540, payload);
}

BrxWriter& BrxWriter::screenTrack(uint16_t opcode, const std::vector<Key1d>& keys)
{
    std::vector<uint8_t> payload = words({0, uint32_t(keys.size())});
    appendKeys(payload, keys);
    return record(opcode, payload);
}

BrxWriter& BrxWriter::screenLetterbox(bool on)
{
    return record(1795, words({on ? 1u : 0u}));
}

// Works on a copy of the records and changes no member, so it can be called again, or after
// further records, and each result is complete.
std::vector<uint8_t> BrxWriter::write() const
{
    // The header and the records at their full size from the start: growing a
    // short vector of known size trips a false bounds warning in GCC's optimiser.
    std::vector<uint8_t> out(scHeaderSize + maRecords.size(), 0);
    // Copies four characters without the terminator. Header bytes not set below stay 0 from the
    // fill.
    std::copy_n("brxb", 4, out.begin());
    QzImagePut32(out.data() + 4, 12);
    QzImagePut32(out.data() + 8, 0); // size, below
    QzImagePut32(out.data() + 12, scHeaderSize);
    QzImagePut32(out.data() + 20, QzImageFloatBits(1.0f));
    out[scCameraLockoutOffset] = mbCameraLockout ? 1 : 0;
    out[scPlayerLockoutOffset] = mbPlayerLockout ? 1 : 0;
    const size_t records = scHeaderSize;
    std::copy(maRecords.begin(), maRecords.end(), out.begin() + records);
    // The end record, size 4 and no payload, goes straight into `out`; in `maRecords` it would
    // pile up with each call.
    if (mbEnd)
    {
        QzImageAppend16(out, 4);
        QzImageAppend16(out, 256);
    }
    for (const Animation& animation : maAnimations)
    {
        // Pad first, then take the size as the offset. With a single registration as the only
        // record, header 40, record 12 and end record 4 make 56, padded to 64; the word at 40 + 8
        // = 48 receives 64.
        QzImagePad(out, 16);
        QzImageWrite32(out, uint32_t(records + animation.mRecord), uint32_t(out.size()));
        out.insert(out.end(), animation.mBytes.begin(), animation.mBytes.end());
    }
    // Has to come last, as the size includes the end record, the padding and the animation
    // binaries.
    QzImageWrite32(out, scSizeOffset, uint32_t(out.size()));
    return out;
}

// `size` is written as the caller gives it, and a name beyond 15 characters is cut by
// `appendName16`.
std::vector<uint8_t> QzWriteStreamedCinematicHeader(const std::string& name, uint32_t size)
{
    std::vector<uint8_t> out = {'B', 'S', 'H', 0};
    QzImageAppend32(out, 1);
    appendName16(out, name);
    QzImageAppend32(out, size);
    return out;
}
