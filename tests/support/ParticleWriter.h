#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes particle binaries as the console stores them: the 32-byte header,
// the system table, each system's header, its patterns' headers, function
// containers and parameters, the props, the texture block with its rectangle
// table and the one image record. Offsets count from the file's first byte.
class ParticleWriter
{
public:
    struct Container
    {
        uint16_t mId = 0; // 0: absent (tick containers only)
        std::vector<uint8_t> mParams;
    };
    struct Pattern
    {
        Container mEmit{1000, std::vector<uint8_t>(16, 0)};
        Container mTick1;
        Container mTick2;
        Container mKill{3000, std::vector<uint8_t>(4, 0)};
        uint32_t mFlags = 0;
        std::vector<int32_t> maTexture{0};
    };
    struct System
    {
        uint32_t mId = 0;
        std::string mName;
        std::vector<Pattern> maPattern; // at most 8, in slot order
        bool mbCanUseOffscreenBuffer = false;
        bool mbBloom = false;
    };
    // Where the writer put each record.
    struct Layout
    {
        uint32_t mSystemTable = 0;
        std::vector<uint32_t> maSystem;
        std::vector<std::vector<uint32_t>> maPattern; // per system
        std::vector<std::vector<uint32_t>> maKill;    // the kill container of each pattern, per system
        std::vector<uint32_t> maProp;
        uint32_t mTextureBlock = 0;
        uint32_t mImage = 0;
    };

    std::vector<System> maSystem;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> maProp; // id, prop binary
    std::vector<uint8_t> mImage;                                   // an image record
    unsigned int mNumRects = 2;

    std::vector<uint8_t> write(Layout* layout = nullptr) const;

    // "Spark" (id 7: one fountain pattern with a gravity mover) and "Smoke"
    // (id 9: two patterns, the second with two movers), a 4x4 texture image.
    static ParticleWriter sample();
};
