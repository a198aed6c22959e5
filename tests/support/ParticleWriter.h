#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Where each field of a particle binary's records lies.
namespace PfxOffsets
{
// File header (32 bytes).
constexpr uint32_t kNumSystems = 12;
constexpr uint32_t kTextureBlock = 16;
constexpr uint32_t kNumProps = 20;
constexpr uint32_t kPropTable = 24;
constexpr uint32_t kSystemTable = 28;
constexpr uint32_t kFileHeaderSize = 32;
// A system table or prop table entry: id, then offset.
constexpr uint32_t kEntrySize = 8;
// System header (112 bytes).
constexpr uint32_t kName = 0;
constexpr uint32_t kPatterns = 32;
constexpr uint32_t kLightBits = 64;
constexpr uint32_t kLightColor = 68;
constexpr uint32_t kLightRadius = 72;
constexpr uint32_t kLightPeriod = 76;
constexpr uint32_t kLightRampIn = 80;
constexpr uint32_t kLightRampOut = 84;
constexpr uint32_t kLightOffset = 88;
constexpr uint32_t kLightStart = 100;
constexpr uint32_t kLightEnd = 104;
constexpr uint32_t kCanUseOffscreenBuffer = 108;
constexpr uint32_t kBloom = 110;
constexpr uint32_t kSystemHeaderSize = 112;
// Pattern header (20 bytes).
constexpr uint32_t kEmitCont = 0;
constexpr uint32_t kTick1Cont = 4;
constexpr uint32_t kTick2Cont = 8;
constexpr uint32_t kKillCont = 12;
constexpr uint32_t kParams = 16;
constexpr uint32_t kPatternHeaderSize = 20;
// Function container head.
constexpr uint32_t kFunctionId = 0;
constexpr uint32_t kFunctionSize = 2;
constexpr uint32_t kFunctionHeadSize = 8;
// Pattern params (48 bytes and 4 per texture).
constexpr uint32_t kMinColor = 0;
constexpr uint32_t kMaxColor = 4;
constexpr uint32_t kMinSize = 8;
constexpr uint32_t kMaxSize = 12;
constexpr uint32_t kMinLifespan = 16;
constexpr uint32_t kMaxLifespan = 20;
constexpr uint32_t kSpawnPerSecond = 24;
constexpr uint32_t kMaxSpawned = 26;
constexpr uint32_t kFlags = 28;
constexpr uint32_t kStartSeq = 32;
constexpr uint32_t kEndSeq = 36;
constexpr uint32_t kTextureWord = 40;
constexpr uint32_t kTimeForAnimSeq = 44;
constexpr uint32_t kTextureIds = 48;
// Texture block: reserved, image offset, reserved, then the rectangles.
constexpr uint32_t kImage = 4;
constexpr uint32_t kRects = 12;
constexpr uint32_t kRectSize = 16;
} // namespace PfxOffsets

// Flag bits of the pattern params' flag word and texture word.
namespace PfxFlags
{
constexpr uint32_t drawType(uint32_t type)
{
    return type << 28;
}
constexpr uint32_t renderMode(uint32_t mode)
{
    return mode << 24;
}
constexpr uint32_t startSeq(uint32_t trigger)
{
    return trigger << 20;
}
constexpr uint32_t endSeq(uint32_t trigger)
{
    return trigger << 16;
}
constexpr uint32_t kRandomFlipU = 0x8000;
constexpr uint32_t kRandomFlipV = 0x4000;
constexpr uint32_t kNeedToKill = 0x2000;
constexpr uint32_t kRelativePos = 0x1000;
constexpr uint32_t kWorldVelocity = 0x0800;
constexpr uint32_t kWorldOrientation = 0x0400;
constexpr uint32_t kEarlyDraw = 0x0200;
constexpr uint32_t kRandomRotation = 0x0100;
// Texture word, under the texture count.
constexpr uint32_t kPickList = 0x800000;
constexpr uint32_t kHoldAtEnd = 0x400000;
constexpr uint32_t kRandomStart = 0x200000;
constexpr uint32_t kBlendFrames = 0x100000;
// Trigger kinds.
constexpr uint32_t kImmediate = 1;
constexpr uint32_t kNever = 2;
constexpr uint32_t kTimeDelay = 3;
constexpr uint32_t kOnAlive = 4;
constexpr uint32_t kOnDying = 5;
constexpr uint32_t kOnDead = 6;
} // namespace PfxFlags

// Writes particle binaries as the console stores them: the 32-byte header,
// the system table, each system's header, its patterns' headers, function
// containers and parameters, the props, the texture block with its rectangle
// table and the one image record. Offsets count from the file's first byte.
class ParticleWriter
{
public:
    using Vec3 = std::array<float, 3>;

    // A function container: its id and the parameter bytes after the head.
    struct Container
    {
        uint16_t mId = 0; // 0: absent (tick containers only)
        std::vector<uint8_t> mParams;
    };
    struct Pattern
    {
        Container mEmit = fountain({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
        Container mTick1;
        Container mTick2;
        Container mKill = killTest(3000, 100.0f);
        // Params.
        std::array<uint8_t, 4> maMinColor = {255, 255, 255, 255};
        std::array<uint8_t, 4> maMaxColor = {255, 255, 255, 255};
        float mMinSize = 1.0f;
        float mMaxSize = 1.0f;
        float mMinLifespan = 1.0f;
        float mMaxLifespan = 1.0f;
        uint16_t mSpawnPerSecond = 0;
        uint16_t mMaxSpawned = 0;
        uint32_t mFlags = PfxFlags::startSeq(PfxFlags::kImmediate) | PfxFlags::endSeq(PfxFlags::kNever);
        uint32_t mStartSeq = 0; // a float's bits or a pattern number
        uint32_t mEndSeq = 0;
        uint32_t mTextureBits = 0; // the texture word under its count
        float mTimeForAnimSeq = 1.0f;
        std::vector<int32_t> maTexture{0};
    };
    struct Light
    {
        uint32_t mType = 0; // 0: none
        uint32_t mRampType = 0;
        uint32_t mStart = 0; // trigger kinds
        uint32_t mEnd = 0;
        std::array<uint8_t, 4> maColor = {255, 255, 255, 255};
        float mRadius = 0.0f;
        float mPeriod = 0.0f;
        float mRampIn = 0.0f;
        float mRampOut = 0.0f;
        Vec3 mOffset = {0, 0, 0};
        uint32_t mStartArg = 0; // a float's bits or a pattern number
        uint32_t mEndArg = 0;
    };
    struct System
    {
        uint32_t mId = 0;
        std::string mName;
        std::vector<Pattern> maPattern; // at most 8, in slot order
        bool mbCanUseOffscreenBuffer = false;
        bool mbBloom = false;
        uint32_t mTickIfCulled = 0;
        Light mLight;
    };
    // Where the writer put each record.
    struct Layout
    {
        uint32_t mSystemTable = 0;
        std::vector<uint32_t> maSystem;
        std::vector<std::vector<uint32_t>> maPattern; // per system
        std::vector<std::vector<uint32_t>> maKill;    // the kill container of each pattern, per system
        std::vector<std::vector<uint32_t>> maParams;  // the params of each pattern, per system
        std::vector<uint32_t> maProp;
        uint32_t mTextureBlock = 0;
        uint32_t mImage = 0;
    };

    std::vector<System> maSystem;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> maProp; // id, prop binary
    std::vector<uint8_t> mImage;                                   // an image record
    // Texture rectangles: the corners' u and v.
    std::vector<std::array<float, 4>> maRect = {{0, 0, 1, 1}, {0, 0, 0.5f, 0.5f}};

    std::vector<uint8_t> write(Layout* layout = nullptr) const;

    // Containers of the functions, parameters in their stored order.
    static Container fountain(const Vec3& minVelocity, const Vec3& maxVelocity, const Vec3& minOffset,
                              const Vec3& maxOffset);
    static Container fountainNoPos(const Vec3& minVelocity, const Vec3& maxVelocity);
    static Container fountainNoPosVel();
    static Container gravity(const Vec3& minAcceleration, const Vec3& maxAcceleration, float drag, float wind);
    // 2004, 2005 and 2007: one gravity vector.
    static Container gravityVector(uint16_t id, const Vec3& gravity);
    static Container zGravity(float acceleration);
    // The life-curve block of the general ticks: alpha birth, fade-in end,
    // fade-out start, alpha death, size birth, grow end, shrink start, size
    // death, colour start, start rgb, end rgb.
    struct Curves
    {
        float mAlphaBirth = 1, mFadeInEnd = 0, mFadeOutStart = 1, mAlphaDeath = 1;
        float mSizeBirth = 1, mGrowEnd = 0, mShrinkStart = 1, mSizeDeath = 1;
        float mColourStart = 1;
        Vec3 mStartColour = {255, 255, 255};
        Vec3 mEndColour = {255, 255, 255};
    };
    // 2010 (with the gravity's parameters), 2011, 2012 (with the z acceleration).
    static Container generalGravity(const Curves& curves, const Vec3& minAcceleration, const Vec3& maxAcceleration,
                                    float drag, float wind);
    static Container generalNoChange(const Curves& curves);
    static Container generalZGravity(const Curves& curves, float acceleration);
    // 1001: a ring turning at `speed` degrees per second about the spawn
    // point plus `centre`.
    static Container circle(float radius, float speed, const Vec3& minVelocity, const Vec3& maxVelocity,
                            const Vec3& centre);
    // 1015: a ring in the world X-Y plane, its particles moving outward.
    static Container circleExpanding(float startRadius, float endRadius, float speed, const Vec3& offset);
    // 1002: radii, then azimuth and polar angle pairs (degrees).
    struct Ellipsoid
    {
        Vec3 mMinRadii = {1, 1, 1}, mMaxRadii = {1, 1, 1};
        std::array<float, 2> maMinAngles = {0, 0}, maMaxAngles = {0, 0};
        Vec3 mMinVelocity = {0, 0, 0}, mMaxVelocity = {0, 0, 0};
        Vec3 mOffset = {0, 0, 0};
    };
    static Container ellipsoid(const Ellipsoid& e);
    // 1006: from A to B by `step` of the segment a particle.
    static Container lineSequence(const Vec3& a, const Vec3& b, const Vec3& minVelocity, const Vec3& maxVelocity,
                                  float step);
    // The head the geometry and quad emitters share: velocity, offset,
    // orientation angles (degrees) and spin (degrees per second) ranges.
    struct Oriented
    {
        Vec3 mMinVelocity = {0, 0, 0}, mMaxVelocity = {0, 0, 0};
        Vec3 mMinOffset = {0, 0, 0}, mMaxOffset = {0, 0, 0};
        Vec3 mMinAngles = {0, 0, 0}, mMaxAngles = {0, 0, 0};
        Vec3 mMinSpin = {0, 0, 0}, mMaxSpin = {0, 0, 0};
    };
    // What the quad renderer reads: height, width, pivot.
    struct QuadShape
    {
        float mHeight = 1, mWidth = 1, mPivotX = 0, mPivotY = 0;
    };
    static Container fountainGeometry(const Oriented& o, uint32_t propId);
    static Container fountainQuad(const Oriented& o, const QuadShape& shape, const Vec3& corner1, const Vec3& corner2);
    static Container circleQuad(const Oriented& o, const QuadShape& shape, float radiusX, float radiusY, float speed);
    static Container circleFacingQuad(const Oriented& o, const QuadShape& shape, float radiusX, float radiusY,
                                      float speed, const Vec3& corner1, const Vec3& corner2);
    // 1003 and 1012: a fountain-placed head with `samples` samples; a flame
    // also turns by `rotation` (radians), the low end of its tick's range.
    static Container fountainTrail(const Vec3& minVelocity, const Vec3& maxVelocity, const Vec3& minOffset,
                                   const Vec3& maxOffset, int32_t samples);
    static Container flame(const Vec3& minVelocity, const Vec3& maxVelocity, const Vec3& minOffset,
                           const Vec3& maxOffset, const Vec3& rotation, const Vec3& rotationHigh, int32_t samples);
    // 1005: start, end and jitter ranges, points a bolt (head included),
    // the renderer's jitter, colour factors and detail.
    struct Bolt
    {
        Vec3 mMinStart = {0, 0, 0}, mMaxStart = {0, 0, 0};
        Vec3 mMinEnd = {0, 0, 0}, mMaxEnd = {0, 0, 0};
        Vec3 mMinJitter = {0, 0, 0}, mMaxJitter = {0, 0, 0};
        int32_t mPoints = 2;
        Vec3 mRenderJitterMin = {0, 0, 0}, mRenderJitterMax = {0, 0, 0};
        Vec3 mColour1 = {1, 1, 1}, mColour2 = {1, 1, 1};
        uint32_t mDetail = 4;
    };
    static Container lightning(const Bolt& b);
    // 1013: fountain ranges, rotation limits (degrees, read by the fire
    // tick), samples a fire.
    static Container fire(const Vec3& minVelocity, const Vec3& maxVelocity, const Vec3& minOffset,
                          const Vec3& maxOffset, const Vec3& minRotation, const Vec3& maxRotation, int32_t samples);
    // 2001 and 2002: grow (fade-in) end and shrink (fade-out) start.
    static Container scale(float growEnd, float shrinkStart);
    static Container alpha(float fadeInEnd, float fadeOutStart);
    static Container general(const Curves& curves);
    static Container rotate(float speed);
    // 2019: the curves, the birth spin and spin change ranges, then when the
    // change runs, its ease weight and the final loss.
    struct Spin
    {
        float mMinSpeed = 0, mMaxSpeed = 0, mMinChange = 0, mMaxChange = 0;
        float mChangeStart = 0, mChangeEnd = 1, mEase = 0, mLoss = 0;
    };
    static Container generalBillboard(const Curves& curves, const Spin& spin);
    // 2006: jitter range and re-jitter interval.
    static Container lightningTick(const Vec3& minJitter, const Vec3& maxJitter, float interval);
    // 2013: jitter, axis speed, rise factor, spine spacing limits, tangent scale.
    static Container flameTick(const Vec3& jitter, float axisSpeed, float riseFactor, float minSpacing,
                               float maxSpacing, float tangentScale);
    static Container flameJet(const Vec3& jitter, float axisSpeed, float riseFactor);
    // 2015: wander amplitude, rise speed, distance scale, wander rate.
    static Container fireTick(const Vec3& amplitude, float riseSpeed, float distanceScale, float wanderRate);
    // A container as the file holds it: the head, then the parameters.
    static std::vector<uint8_t> bytes(const Container& container);
    static Container plain(uint16_t id, unsigned int paramBytes = 0);
    static Container killTest(uint16_t id, float threshold);

    static uint32_t bits(float value);
    static System system(uint32_t id, const std::string& name, const std::vector<Pattern>& patterns);

    // "Spark" (id 7: one fountain pattern with a gravity mover) and "Smoke"
    // (id 9: two patterns, the second with two movers), a 4x4 texture image.
    static ParticleWriter sample();

private:
    static uint32_t writeContainer(std::vector<uint8_t>& out, const Container& container);
    static uint32_t writeParams(std::vector<uint8_t>& out, const Pattern& pattern);
    static uint32_t writePatternHeader(std::vector<uint8_t>& out, const Pattern& pattern, uint32_t* kill,
                                       uint32_t* params);
    static void writeSystemHeader(std::vector<uint8_t>& out, uint32_t at, const System& system);
    uint32_t writeTextureBlock(std::vector<uint8_t>& out) const;
};
