#pragma once
#include <cstdint>

#include "QzMath/ClVector3d.h"
#include "QzMath/QzBE.h"

// A cinematic instruction stream ("brxb", version 12): a 40-byte header, read in
// place at the start of its 16-aligned buffer, followed by variable-length
// instruction records up to the end record. The loader checks the whole stream
// once (`verify` with the buffer's size) and relocates it once
// (`correctOffsets`); scans and the player then trust it.
struct ClBrx
{
    static constexpr uint32_t scVersion = 12;

    enum eOpcode : uint16_t
    {
        eOpEnd = 256,
        eOpWait = 257,
        eOpSegment = 263,
        eOpSegmentStart = 264,
        eOpCameraTranslate = 512,
        eOpActorCreate = 768,
        eOpActorRegisterAnimation = 769,
        eOpActorNoteTrack = 818,
    };

    struct ClInstruction
    {
        QzBE<uint16_t> mSizeInBytes;
        QzBE<uint16_t> mOpcode;

        const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
        const ClInstruction* next() const { return reinterpret_cast<const ClInstruction*>(bytes() + mSizeInBytes); }
        // A field of the payload, `offset` bytes from the record's start.
        template <typename T> const T& at(uint32_t offset) const
        {
            return *reinterpret_cast<const T*>(bytes() + offset);
        }
        const char* text(uint32_t offset) const { return reinterpret_cast<const char*>(bytes() + offset); }
    };
    static_assert(sizeof(ClInstruction) == 4);

    struct ClKey1d
    {
        QzBE<int32_t> mEasing;
        QzBE<float> mDuration;
        QzBE<float> mValue;
    };
    static_assert(sizeof(ClKey1d) == 12);

    struct ClKey3d
    {
        QzBE<int32_t> mEasing;
        QzBE<float> mDuration;
        QzBE<float> maValue[3];
        QzBE<float> maTangent[3];

        ClVector3d value() const { return ClVector3d(maValue[0], maValue[1], maValue[2]); }
        ClVector3d tangent() const { return ClVector3d(maTangent[0], maTangent[1], maTangent[2]); }
    };
    static_assert(sizeof(ClKey3d) == 32);

    struct ClKey4d
    {
        QzBE<int32_t> mEasing;
        QzBE<float> mDuration;
        QzBE<float> maValue[4];
        QzBE<float> maTangent[4];
    };
    static_assert(sizeof(ClKey4d) == 40);

    struct ClBrxInfo
    {
        bool mHasSegment = false;
        bool mCameraLockout = false;
        bool mPlayerLockout = false;
    };

    // Where a record keeps its key track: the count's offset, the keys' offset
    // and the size of one key. A record without keys has a zero key size.
    struct ClKeyTrack
    {
        uint8_t mCountOffset;
        uint8_t mKeysOffset;
        uint8_t mKeySize;
    };
    // The track of a record whose opcode has one (false otherwise). The keys of
    // a `cameraTranslate` of exactly 32 + 32n bytes start 4 bytes later.
    static bool getKeyTrack(const ClInstruction& record, ClKeyTrack& track);

    uint8_t maMagic[4];
    QzBE<uint32_t> mVersion;
    QzBE<uint32_t> mSizeInBytes;
    // An offset from the header on disc; the header's console address plus that
    // offset once relocated.
    QzBE<uint32_t> mpInstruction;
    uint8_t mZoneMusicOn;
    uint8_t mAmbientSoundOn;
    uint8_t mEnvironmentSoundOn;
    uint8_t mFootStepsOn;
    QzBE<float> mZoneMusicVolume;
    uint8_t mCameraLockout;
    uint8_t mPlayerLockout;
    uint8_t mOverrideLetterbox;
    uint8_t mPad;
    QzBE<uint32_t> mPad1;
    QzBE<uint32_t> mPad2;
    QzBE<uint32_t> mPad3;

    // The header at the start of a buffer, and its address a multiple of 16,
    // the magic "brxb" and version 12.
    bool verifyHeader() const;
    // The header and every record of the stream inside `bufferSize` bytes:
    // records of at least 4 bytes and of their payload inside the file, key
    // counts of at least one that fit their record, names terminated inside
    // their field, embedded animations inside the file, and an end record. A
    // failure is logged with `file` named and refused.
    bool verify(uint32_t bufferSize, const char* file = nullptr) const;
    // The stream again, bounded by its own size (checked against the buffer at
    // load): what the player asks before it starts a stream.
    bool verify() const { return verify(mSizeInBytes); }

    // The first offset becomes a console address and the embedded animations
    // are resolved, once: a second call leaves a relocated stream as it is.
    // False, with a log line, when an animation cannot be resolved: the
    // stream is then refused.
    bool correctOffsets();
    bool isRelocated() const;
    // The first record (null when the offset is bad).
    const ClInstruction* getFirstInstruction() const;

    void getBrxInfo(ClBrxInfo& info) const;
    bool getInitialSector(int& sector) const;
    bool getInitialActorPos(int n, ClVector3d& pos) const;

    bool isIGC() const { return mCameraLockout != 0 && mPlayerLockout != 0; }

private:
    uint32_t getFirstOffset() const;
};
static_assert(sizeof(ClBrx) == 40);
