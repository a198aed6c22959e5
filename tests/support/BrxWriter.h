#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes cinematic instruction streams ("brxb", version 12) byte by byte: the
// 40-byte header, then one record per call ({u16 size, u16 opcode}, payload),
// and the end record at `write` unless a test leaves it off. Offsets are the
// record's own; key arrays follow their count. Independent of the engine's
// structs so that a fault in them shows.
class BrxWriter
{
public:
    static constexpr uint32_t scHeaderSize = 40;
    static constexpr uint32_t scSizeOffset = 8;
    static constexpr uint32_t scFirstOffset = 12;
    static constexpr uint32_t scCameraLockoutOffset = 24;
    static constexpr uint32_t scPlayerLockoutOffset = 25;
    static constexpr uint32_t scKey1dSize = 12;
    static constexpr uint32_t scKey3dSize = 32;
    static constexpr uint32_t scKey4dSize = 40;

    struct Key1d
    {
        float mDuration = 0.0f;
        float mValue = 0.0f;
        int32_t mEasing = 0;
    };
    struct Key3d
    {
        float mDuration = 0.0f;
        float maValue[3] = {};
        int32_t mEasing = 0;
        float maTangent[3] = {};
    };
    struct Key4d
    {
        float mDuration = 0.0f;
        float maValue[4] = {0, 0, 0, 1};
        int32_t mEasing = 0;
        float maTangent[4] = {};
    };

    // Camera and players locked out: a full-screen cinematic.
    BrxWriter& lockout(bool camera, bool player);

    // Any record: the opcode and its payload from +4.
    BrxWriter& record(uint16_t opcode, const std::vector<uint8_t>& payload);

    BrxWriter& wait(float milliseconds);
    BrxWriter& segment(const std::string& name);
    BrxWriter& segmentStart();
    BrxWriter& soundFX(uint32_t bank, uint32_t cue);
    BrxWriter& subtitle(const std::string& entry);
    BrxWriter& gameEvent(int32_t value);
    BrxWriter& audioEvent(int32_t value);

    // Keys at +28, or at +32 behind four unused bytes (the 32 + 32n form).
    BrxWriter& cameraTranslate(const std::string& sector, int32_t type, const std::vector<Key3d>& keys,
                               bool padded = false);
    BrxWriter& cameraRotate(int32_t type, const std::vector<Key4d>& keys);
    BrxWriter& cameraFov(const std::vector<Key1d>& keys);
    BrxWriter& cameraTarget(int32_t type, const std::vector<Key3d>& keys);

    BrxWriter& actorCreate(uint32_t id, const std::string& character, const std::string& collection,
                           const float position[3], const std::string& sector);
    // The animation binary is placed in the file behind the records (16-aligned)
    // and the record names its offset from the file's start.
    BrxWriter& actorRegisterAnimation(uint32_t id, const std::vector<uint8_t>& animation);
    BrxWriter& actorTranslate(uint32_t id, const std::string& sector, int32_t type, const std::vector<Key3d>& keys);
    BrxWriter& actorNoteTrack(uint32_t id, int32_t bone, uint32_t trigger, const std::vector<uint8_t>& params);
    BrxWriter& actorRotate(uint32_t id, int32_t type, const std::vector<Key4d>& keys);
    // Keys at +28 (type fixed at hold).
    BrxWriter& actorSetTargetPosition(uint32_t id, bool run, bool ground, const std::vector<Key3d>& keys);
    BrxWriter& actorSetTargetRotation(uint32_t id, const std::vector<Key4d>& keys);
    BrxWriter& actorDoAnimation(uint32_t id, uint32_t anim, uint32_t blend, bool applyNow);
    // Props (777) and particles (784) on a bone, at the origin, unturned.
    BrxWriter& actorHoldProp(uint32_t id, const std::string& name, const std::string& collection, int32_t bone,
                             bool on);
    BrxWriter& actorHoldParticle(uint32_t id, const std::string& effect, int32_t bone, bool on);
    // The records of an id and one on/off word: leg IK (793), the high-resolution
    // head (801), reflection (802), shadow (803), motion blur (806), LOD (807),
    // hidden weapons (817), sight mode (819), self-illumination (820), monocle (821).
    BrxWriter& actorSwitch(uint16_t opcode, uint32_t id, bool on);
    BrxWriter& actorFinalState(uint32_t id, const float position[3], uint32_t anim, const std::string& sector);

    BrxWriter& propCreate(uint32_t id, const std::string& name, const std::string& asset, const float position[3],
                          const std::string& sector);
    BrxWriter& propTranslate(uint32_t id, const std::string& sector, int32_t type, const std::vector<Key3d>& keys);
    BrxWriter& propSubobjTranslate(uint32_t id, int32_t type, int32_t subobj, const std::vector<Key3d>& keys);

    BrxWriter& lightCreate(uint32_t id);
    BrxWriter& lightOnOff(uint32_t id, bool on);
    BrxWriter& lightTranslate(uint32_t id, const std::string& sector, int32_t type, const std::vector<Key3d>& keys);
    BrxWriter& lightColor(uint32_t id, int32_t type, const std::vector<Key3d>& keys);
    BrxWriter& lightRange(uint32_t id, const std::vector<Key1d>& keys);

    // Fade (1792), motion blur (1793) and slow motion (1794) share one layout.
    BrxWriter& screenTrack(uint16_t opcode, const std::vector<Key1d>& keys);
    BrxWriter& screenLetterbox(bool on);

    // Leaves the end record off.
    BrxWriter& noEnd()
    {
        mbEnd = false;
        return *this;
    }
    std::vector<uint8_t> write() const;

    // Key arrays as records carry them.
    static void appendKeys(std::vector<uint8_t>& out, const std::vector<Key1d>& keys);
    static void appendKeys(std::vector<uint8_t>& out, const std::vector<Key3d>& keys);
    static void appendKeys(std::vector<uint8_t>& out, const std::vector<Key4d>& keys);

private:
    struct Animation
    {
        size_t mRecord; // where the record's offset field is, in maRecords
        std::vector<uint8_t> mBytes;
    };
    std::vector<uint8_t> maRecords;
    std::vector<Animation> maAnimations;
    bool mbCameraLockout = false;
    bool mbPlayerLockout = false;
    bool mbEnd = true;
};

// The header of a streamed cinematic ("BSH\0", version 1, 28 bytes): the
// cinematic's name (inside 16 bytes) and its stream's size.
std::vector<uint8_t> QzWriteStreamedCinematicHeader(const std::string& name, uint32_t size);
