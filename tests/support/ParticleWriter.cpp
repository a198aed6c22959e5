/*
 * Builds a particle binary in one growing byte vector: space for a header or table is reserved
 * first, the records it points to are appended, and their offsets are then patched in. The
 * container builders pack an id and parameter bytes in memory, and those bytes reach the binary
 * when write() runs. It walks systems, then patterns, then containers, with the size of the vector
 * serving as the write position throughout. Records are therefore addressed by offset rather than
 * by pointer, since an append may move the storage. The optional Layout reports where the records
 * landed.
 */
#include "support/ParticleWriter.h"

#include <cstring>
#include <initializer_list>

#include "support/ImageBytes.h"
#include "support/ImageWriter.h"

using namespace PfxOffsets;

namespace
{
// The end of the vector is the offset at which the next append lands, so this must be taken before
// a record is written, not after.
uint32_t here(const std::vector<uint8_t>& out)
{
    return static_cast<uint32_t>(out.size());
}

void appendVec(std::vector<uint8_t>& out, const ParticleWriter::Vec3& v)
{
    for (float f : v)
    {
        QzImageAppendFloat(out, f);
    }
}

// Overwrites four bytes in place and does not grow the vector, so the caller must have resized it
// past at + 4 first.
void writeColour(std::vector<uint8_t>& out, uint32_t at, const std::array<uint8_t, 4>& colour)
{
    std::memcpy(out.data() + at, colour.data(), 4);
}

// Packs nine floats and two vectors, 15 floats or 60 bytes in all. The general containers put this
// block first, so what they append after it starts at parameter byte 60.
void appendCurves(std::vector<uint8_t>& out, const ParticleWriter::Curves& c)
{
    // The order of this list is the stored order; moving an entry shifts what a reader finds in
    // that slot.
    for (float f : {c.mAlphaBirth, c.mFadeInEnd, c.mFadeOutStart, c.mAlphaDeath, c.mSizeBirth, c.mGrowEnd,
                    c.mShrinkStart, c.mSizeDeath, c.mColourStart})
    {
        QzImageAppendFloat(out, f);
    }
    appendVec(out, c.mStartColour);
    appendVec(out, c.mEndColour);
}
} // namespace

// Gives the float's bit pattern for slots written as 32-bit words. Passing a float straight to an
// integer parameter would convert its value instead, turning 1.0f into 1 rather than 0x3f800000.
uint32_t ParticleWriter::bits(float value)
{
    return QzImageFloatBits(value);
}

// Four vectors make 48 parameter bytes. fountainTrail() and flame() start from this container and
// append to it, so a change here moves their later fields too.
ParticleWriter::Container ParticleWriter::fountain(const Vec3& minVelocity, const Vec3& maxVelocity,
                                                   const Vec3& minOffset, const Vec3& maxOffset)
{
    Container c{1000, {}};
    for (const Vec3& v : {minVelocity, maxVelocity, minOffset, maxOffset})
    {
        appendVec(c.mParams, v);
    }
    return c;
}

ParticleWriter::Container ParticleWriter::fountainNoPos(const Vec3& minVelocity, const Vec3& maxVelocity)
{
    Container c{1009, {}};
    appendVec(c.mParams, minVelocity);
    appendVec(c.mParams, maxVelocity);
    return c;
}

// No parameters at all: the container is written as its 8-byte head alone, which differs from an
// absent container because the id is not 0.
ParticleWriter::Container ParticleWriter::fountainNoPosVel()
{
    return {1008, {}};
}

ParticleWriter::Container ParticleWriter::gravity(const Vec3& minAcceleration, const Vec3& maxAcceleration, float drag,
                                                  float wind)
{
    Container c{2000, {}};
    appendVec(c.mParams, minAcceleration);
    appendVec(c.mParams, maxAcceleration);
    QzImageAppendFloat(c.mParams, drag);
    QzImageAppendFloat(c.mParams, wind);
    return c;
}

// The id comes from the caller because several functions share this one-vector layout; it is not
// checked here.
ParticleWriter::Container ParticleWriter::gravityVector(uint16_t id, const Vec3& gravity)
{
    Container c{id, {}};
    appendVec(c.mParams, gravity);
    return c;
}

ParticleWriter::Container ParticleWriter::zGravity(float acceleration)
{
    Container c{2009, {}};
    QzImageAppendFloat(c.mParams, acceleration);
    return c;
}

ParticleWriter::Container ParticleWriter::generalGravity(const Curves& curves, const Vec3& minAcceleration,
                                                         const Vec3& maxAcceleration, float drag, float wind)
{
    Container c{2010, {}};
    appendCurves(c.mParams, curves);
    // Borrows the parameter bytes of a gravity container and drops its id, so both functions keep
    // the same gravity layout. The result is 60 curve bytes and 32 gravity bytes, 92 in all.
    Container g = gravity(minAcceleration, maxAcceleration, drag, wind);
    c.mParams.insert(c.mParams.end(), g.mParams.begin(), g.mParams.end());
    return c;
}

ParticleWriter::Container ParticleWriter::generalNoChange(const Curves& curves)
{
    Container c{2011, {}};
    appendCurves(c.mParams, curves);
    return c;
}

ParticleWriter::Container ParticleWriter::generalZGravity(const Curves& curves, float acceleration)
{
    Container c{2012, {}};
    appendCurves(c.mParams, curves);
    QzImageAppendFloat(c.mParams, acceleration);
    return c;
}

namespace
{
void appendFloats(std::vector<uint8_t>& out, std::initializer_list<float> values)
{
    for (float f : values)
    {
        QzImageAppendFloat(out, f);
    }
}

// Eight vectors, 96 bytes. The emitters that use this append their own fields after it, so those
// begin at parameter byte 96.
void appendOriented(std::vector<uint8_t>& out, const ParticleWriter::Oriented& o)
{
    for (const ParticleWriter::Vec3& v : {o.mMinVelocity, o.mMaxVelocity, o.mMinOffset, o.mMaxOffset, o.mMinAngles,
                                          o.mMaxAngles, o.mMinSpin, o.mMaxSpin})
    {
        appendVec(out, v);
    }
}

// Height goes before width, and the four floats take parameter bytes 96 to 111 when they follow
// the oriented head.
void appendShape(std::vector<uint8_t>& out, const ParticleWriter::QuadShape& q)
{
    appendFloats(out, {q.mHeight, q.mWidth, q.mPivotX, q.mPivotY});
}
} // namespace

ParticleWriter::Container ParticleWriter::circle(float radius, float speed, const Vec3& minVelocity,
                                                 const Vec3& maxVelocity, const Vec3& centre)
{
    Container c{1001, {}};
    appendFloats(c.mParams, {radius, speed});
    for (const Vec3& v : {minVelocity, maxVelocity, centre})
    {
        appendVec(c.mParams, v);
    }
    return c;
}

ParticleWriter::Container ParticleWriter::circleExpanding(float startRadius, float endRadius, float speed,
                                                          const Vec3& offset)
{
    Container c{1015, {}};
    appendFloats(c.mParams, {startRadius, endRadius, speed});
    // Leaves 24 zero bytes, the room of two vectors, between the three leading floats and the
    // offset. The offset thus starts at parameter byte 12 + 24 = 36; without the gap it would land
    // at 12.
    c.mParams.resize(c.mParams.size() + 24, 0);
    appendVec(c.mParams, offset);
    return c;
}

ParticleWriter::Container ParticleWriter::ellipsoid(const Ellipsoid& e)
{
    Container c{1002, {}};
    appendVec(c.mParams, e.mMinRadii);
    appendVec(c.mParams, e.mMaxRadii);
    // Angles are stored as a whole minimum pair followed by a whole maximum pair, not as a range
    // for each angle in turn.
    appendFloats(c.mParams, {e.maMinAngles[0], e.maMinAngles[1], e.maMaxAngles[0], e.maMaxAngles[1]});
    for (const Vec3& v : {e.mMinVelocity, e.mMaxVelocity, e.mOffset})
    {
        appendVec(c.mParams, v);
    }
    return c;
}

ParticleWriter::Container ParticleWriter::lineSequence(const Vec3& a, const Vec3& b, const Vec3& minVelocity,
                                                       const Vec3& maxVelocity, float step)
{
    Container c{1006, {}};
    for (const Vec3& v : {a, b, minVelocity, maxVelocity})
    {
        appendVec(c.mParams, v);
    }
    QzImageAppendFloat(c.mParams, step);
    return c;
}

ParticleWriter::Container ParticleWriter::fountainGeometry(const Oriented& o, uint32_t propId)
{
    Container c{1004, {}};
    appendOriented(c.mParams, o);
    // The prop id is stored as an integer word, not as float bits, right after the 96-byte head.
    QzImageAppend32(c.mParams, propId);
    return c;
}

ParticleWriter::Container ParticleWriter::fountainQuad(const Oriented& o, const QuadShape& shape,
                                                       const Vec3& corner1, const Vec3& corner2)
{
    Container c{1007, {}};
    appendOriented(c.mParams, o);
    appendShape(c.mParams, shape);
    appendVec(c.mParams, corner1);
    appendVec(c.mParams, corner2);
    return c;
}

// The parameters are 96 bytes of head, 16 of shape and 12 for the radii and speed, 124 in all.
// circleFacingQuad() extends this layout and depends on it.
ParticleWriter::Container ParticleWriter::circleQuad(const Oriented& o, const QuadShape& shape, float radiusX,
                                                     float radiusY, float speed)
{
    Container c{1010, {}};
    appendOriented(c.mParams, o);
    appendShape(c.mParams, shape);
    appendFloats(c.mParams, {radiusX, radiusY, speed});
    return c;
}

ParticleWriter::Container ParticleWriter::circleFacingQuad(const Oriented& o, const QuadShape& shape, float radiusX,
                                                           float radiusY, float speed, const Vec3& corner1,
                                                           const Vec3& corner2)
{
    Container c = circleQuad(o, shape, radiusX, radiusY, speed);
    // The parameters so far are those of circleQuad(); changing the id selects the other function,
    // and the two corners then follow at parameter byte 124.
    c.mId = 1011;
    appendVec(c.mParams, corner1);
    appendVec(c.mParams, corner2);
    return c;
}

ParticleWriter::Container ParticleWriter::fountainTrail(const Vec3& minVelocity, const Vec3& maxVelocity,
                                                        const Vec3& minOffset, const Vec3& maxOffset, int32_t samples)
{
    Container c = fountain(minVelocity, maxVelocity, minOffset, maxOffset);
    c.mId = 1003;
    // The cast keeps the bits of a signed count, so -1 would be stored as 0xffffffff. The count
    // follows the 48 fountain bytes.
    QzImageAppend32(c.mParams, static_cast<uint32_t>(samples));
    return c;
}

// Extends the fountain's 48 bytes with two rotation vectors and the sample count, which lands at
// parameter byte 72. fire() reuses the result, so both share one layout.
ParticleWriter::Container ParticleWriter::flame(const Vec3& minVelocity, const Vec3& maxVelocity,
                                                const Vec3& minOffset, const Vec3& maxOffset, const Vec3& rotation,
                                                const Vec3& rotationHigh, int32_t samples)
{
    Container c = fountain(minVelocity, maxVelocity, minOffset, maxOffset);
    c.mId = 1012;
    appendVec(c.mParams, rotation);
    appendVec(c.mParams, rotationHigh);
    QzImageAppend32(c.mParams, static_cast<uint32_t>(samples));
    return c;
}

ParticleWriter::Container ParticleWriter::lightning(const Bolt& b)
{
    Container c{1005, {}};
    for (const Vec3& v : {b.mMinStart, b.mMaxStart, b.mMinEnd, b.mMaxEnd, b.mMinJitter, b.mMaxJitter})
    {
        appendVec(c.mParams, v);
    }
    // The point count sits between the two groups of vectors, at parameter byte 72, after six
    // vectors of 12 bytes. It and the detail word at byte 124 are integers among floats.
    QzImageAppend32(c.mParams, static_cast<uint32_t>(b.mPoints));
    for (const Vec3& v : {b.mRenderJitterMin, b.mRenderJitterMax, b.mColour1, b.mColour2})
    {
        appendVec(c.mParams, v);
    }
    QzImageAppend32(c.mParams, b.mDetail);
    return c;
}

ParticleWriter::Container ParticleWriter::fire(const Vec3& minVelocity, const Vec3& maxVelocity, const Vec3& minOffset,
                                               const Vec3& maxOffset, const Vec3& minRotation,
                                               const Vec3& maxRotation, int32_t samples)
{
    Container c = flame(minVelocity, maxVelocity, minOffset, maxOffset, minRotation, maxRotation, samples);
    // Only the id differs from a flame here; the two rotation vectors keep their places but carry
    // the fire's limits.
    c.mId = 1013;
    return c;
}

ParticleWriter::Container ParticleWriter::scale(float growEnd, float shrinkStart)
{
    Container c{2001, {}};
    appendFloats(c.mParams, {growEnd, shrinkStart});
    return c;
}

ParticleWriter::Container ParticleWriter::alpha(float fadeInEnd, float fadeOutStart)
{
    Container c{2002, {}};
    appendFloats(c.mParams, {fadeInEnd, fadeOutStart});
    return c;
}

ParticleWriter::Container ParticleWriter::general(const Curves& curves)
{
    Container c{2003, {}};
    appendCurves(c.mParams, curves);
    return c;
}

ParticleWriter::Container ParticleWriter::rotate(float speed)
{
    Container c{2018, {}};
    QzImageAppendFloat(c.mParams, speed);
    return c;
}

// The eight spin floats follow the 60 curve bytes, giving 92 parameter bytes.
ParticleWriter::Container ParticleWriter::generalBillboard(const Curves& curves, const Spin& spin)
{
    Container c{2019, {}};
    appendCurves(c.mParams, curves);
    appendFloats(c.mParams, {spin.mMinSpeed, spin.mMaxSpeed, spin.mMinChange, spin.mMaxChange, spin.mChangeStart,
                             spin.mChangeEnd, spin.mEase, spin.mLoss});
    return c;
}

ParticleWriter::Container ParticleWriter::lightningTick(const Vec3& minJitter, const Vec3& maxJitter, float interval)
{
    Container c{2006, {}};
    appendVec(c.mParams, minJitter);
    appendVec(c.mParams, maxJitter);
    QzImageAppendFloat(c.mParams, interval);
    return c;
}

ParticleWriter::Container ParticleWriter::flameTick(const Vec3& jitter, float axisSpeed, float riseFactor,
                                                    float minSpacing, float maxSpacing, float tangentScale)
{
    Container c{2013, {}};
    appendVec(c.mParams, jitter);
    appendFloats(c.mParams, {axisSpeed, riseFactor, minSpacing, maxSpacing, tangentScale});
    return c;
}

// These five floats have the same order as the first five of flameTick(), without the spacing
// limits and tangent scale.
ParticleWriter::Container ParticleWriter::flameJet(const Vec3& jitter, float axisSpeed, float riseFactor)
{
    Container c{2014, {}};
    appendVec(c.mParams, jitter);
    appendFloats(c.mParams, {axisSpeed, riseFactor});
    return c;
}

ParticleWriter::Container ParticleWriter::fireTick(const Vec3& amplitude, float riseSpeed, float distanceScale,
                                                   float wanderRate)
{
    Container c{2015, {}};
    appendVec(c.mParams, amplitude);
    appendFloats(c.mParams, {riseSpeed, distanceScale, wanderRate});
    return c;
}

// Runs the same writer as the full binary, so the result includes any padding to 4 bytes. A
// container with id 0 gives an empty vector.
std::vector<uint8_t> ParticleWriter::bytes(const Container& container)
{
    std::vector<uint8_t> out;
    writeContainer(out, container);
    return out;
}

// Makes a container of zeroed parameters, for when the id and size matter but the values do not.
// The size is in bytes, not floats, so two floats need 8.
ParticleWriter::Container ParticleWriter::plain(uint16_t id, unsigned int paramBytes)
{
    return {id, std::vector<uint8_t>(paramBytes, 0)};
}

ParticleWriter::Container ParticleWriter::killTest(uint16_t id, float threshold)
{
    Container c{id, {}};
    QzImageAppendFloat(c.mParams, threshold);
    return c;
}

// Appends one container and returns its offset, which the caller stores in the pattern header. The
// container is placed at the current end, so the calling order decides the order in the binary.
uint32_t ParticleWriter::writeContainer(std::vector<uint8_t>& out, const Container& container)
{
    // An absent container takes no space and yields offset 0. That cannot be mistaken for a real
    // one in a full binary, where the header occupies offset 0.
    if (container.mId == 0)
    {
        return 0;
    }
    const uint32_t at = here(out);
    // resize() fills with zeros, so the last four bytes of the 8-byte head, which are not written
    // below, stay 0.
    out.resize(at + kFunctionHeadSize);
    QzImageWrite16(out, at + kFunctionId, container.mId);
    // The size counts the head and the parameters but not the padding added below. A fountain has
    // 48 parameter bytes and so stores 56. The field has 16 bits, which limits the parameters to
    // 65527 bytes.
    QzImageWrite16(out, at + kFunctionSize, static_cast<uint16_t>(kFunctionHeadSize + container.mParams.size()));
    out.insert(out.end(), container.mParams.begin(), container.mParams.end());
    QzImagePad(out, 4);
    return at;
}

uint32_t ParticleWriter::writeParams(std::vector<uint8_t>& out, const Pattern& p)
{
    const uint32_t at = here(out);
    // Reserves exactly the 48 fixed bytes, so that the texture ids appended at the end begin at
    // kTextureIds.
    out.resize(at + kTextureIds);
    writeColour(out, at + kMinColor, p.maMinColor);
    writeColour(out, at + kMaxColor, p.maMaxColor);
    QzImageWrite32(out, at + kMinSize, bits(p.mMinSize));
    QzImageWrite32(out, at + kMaxSize, bits(p.mMaxSize));
    QzImageWrite32(out, at + kMinLifespan, bits(p.mMinLifespan));
    QzImageWrite32(out, at + kMaxLifespan, bits(p.mMaxLifespan));
    QzImageWrite16(out, at + kSpawnPerSecond, p.mSpawnPerSecond);
    QzImageWrite16(out, at + kMaxSpawned, p.mMaxSpawned);
    QzImageWrite32(out, at + kFlags, p.mFlags);
    QzImageWrite32(out, at + kStartSeq, p.mStartSeq);
    QzImageWrite32(out, at + kEndSeq, p.mEndSeq);
    // The top byte holds the texture count and the lower 24 bits hold the flags, so mTextureBits
    // must stay below 0x1000000 and the count at or below 255. Two textures with no flags give
    // 0x02000000.
    QzImageWrite32(out, at + kTextureWord, static_cast<uint32_t>(p.maTexture.size()) << 24 | p.mTextureBits);
    QzImageWrite32(out, at + kTimeForAnimSeq, bits(p.mTimeForAnimSeq));
    for (int32_t texture : p.maTexture)
    {
        QzImageAppend32(out, static_cast<uint32_t>(texture));
    }
    return at;
}

// Returns the offset of the header and passes back those of the kill container and the params,
// which write() records in the Layout. Both pointers are written without a check, so neither may
// be null.
uint32_t ParticleWriter::writePatternHeader(std::vector<uint8_t>& out, const Pattern& pattern, uint32_t* kill,
                                            uint32_t* params)
{
    const uint32_t at = here(out);
    // The header must be reserved before the containers are appended, or the first of them would
    // take its place. The fields are filled in as each offset becomes known.
    out.resize(at + kPatternHeaderSize);
    QzImageWrite32(out, at + kEmitCont, writeContainer(out, pattern.mEmit));
    QzImageWrite32(out, at + kTick1Cont, writeContainer(out, pattern.mTick1));
    QzImageWrite32(out, at + kTick2Cont, writeContainer(out, pattern.mTick2));
    *kill = writeContainer(out, pattern.mKill);
    QzImageWrite32(out, at + kKillCont, *kill);
    *params = writeParams(out, pattern);
    QzImageWrite32(out, at + kParams, *params);
    return at;
}

// Expects `at` to be the current end of the vector: the resize below would otherwise cut off data
// already written. The pattern slots stay zero until write() fills them.
void ParticleWriter::writeSystemHeader(std::vector<uint8_t>& out, uint32_t at, const System& system)
{
    out.resize(at + kSystemHeaderSize);
    // The name field has 32 bytes. Copying at most 31 leaves the last one zero, so a long name is
    // cut but still terminated.
    for (size_t c = 0; c < system.mName.size() && c < 31; ++c)
    {
        out[at + kName + c] = static_cast<uint8_t>(system.mName[c]);
    }
    const Light& light = system.mLight;
    // Packs five values into one word without masking them, so type and ramp type must fit 4 bits
    // and the two triggers 8 bits each, or they spill into their neighbours. Type 1, ramp 2, start
    // 3 and end 4 give 0x00120304.
    QzImageWrite32(out, at + kLightBits,
                   system.mTickIfCulled << 24 | light.mType << 20 | light.mRampType << 16 | light.mStart << 8 |
                       light.mEnd);
    writeColour(out, at + kLightColor, light.maColor);
    QzImageWrite32(out, at + kLightRadius, bits(light.mRadius));
    QzImageWrite32(out, at + kLightPeriod, bits(light.mPeriod));
    QzImageWrite32(out, at + kLightRampIn, bits(light.mRampIn));
    QzImageWrite32(out, at + kLightRampOut, bits(light.mRampOut));
    for (uint32_t axis = 0; axis < 3; ++axis)
    {
        QzImageWrite32(out, at + kLightOffset + 4 * axis, bits(light.mOffset[axis]));
    }
    QzImageWrite32(out, at + kLightStart, light.mStartArg);
    QzImageWrite32(out, at + kLightEnd, light.mEndArg);
    // Each flag is a single byte, 1 or 0, at offsets 108 and 110; the bytes after them keep the
    // zeros from the resize.
    out[at + kCanUseOffscreenBuffer] = system.mbCanUseOffscreenBuffer;
    out[at + kBloom] = system.mbBloom;
}

uint32_t ParticleWriter::writeTextureBlock(std::vector<uint8_t>& out) const
{
    // The block ends where the 32-byte aligned image starts, so the file holds
    // exactly the rectangles written.
    const size_t bytes = kRects + kRectSize * maRect.size();
    // Rounds the end of the block up to 32 and steps back by its length. With 100 bytes written
    // and two rectangles, the length is 12 + 32 = 44, the end rounds up to 160 and the block
    // starts at 116. Rounding up means the vector never shrinks here.
    out.resize((out.size() + bytes + 31) / 32 * 32 - bytes);
    const uint32_t at = here(out);
    // The image offset within these 12 bytes stays zero until write() knows where the image
    // begins.
    out.resize(at + kRects);
    for (const std::array<float, 4>& rect : maRect)
    {
        for (float f : rect)
        {
            QzImageAppendFloat(out, f);
        }
    }
    return at;
}

// Assembles the whole binary from the current members without changing them, so it can be called
// again after an edit.
std::vector<uint8_t> ParticleWriter::write(Layout* layout) const
{
    Layout l;
    std::vector<uint8_t> out(kFileHeaderSize, 0);
    QzImageWrite32(out, kNumSystems, static_cast<uint32_t>(maSystem.size()));
    QzImageWrite32(out, kNumProps, static_cast<uint32_t>(maProp.size()));
    l.mSystemTable = here(out);
    QzImageWrite32(out, kSystemTable, l.mSystemTable);
    // Both tables get their full size before any record is appended, since their entries are
    // filled in by offset later. With two systems the prop table starts at 32 + 2 * 8 = 48.
    out.resize(out.size() + kEntrySize * maSystem.size());
    const uint32_t propTable = here(out);
    QzImageWrite32(out, kPropTable, propTable);
    out.resize(out.size() + kEntrySize * maProp.size());
    for (size_t s = 0; s < maSystem.size(); ++s)
    {
        const System& system = maSystem[s];
        const uint32_t at = here(out);
        const uint32_t entry = l.mSystemTable + kEntrySize * static_cast<uint32_t>(s);
        l.maSystem.push_back(at);
        QzImageWrite32(out, entry, system.mId);
        QzImageWrite32(out, entry + 4, at);
        writeSystemHeader(out, at, system);
        // Opens an empty list for this system, so that back() below refers to it. A system without
        // patterns still gets its entry, which keeps the Layout indices in step with maSystem.
        l.maPattern.emplace_back();
        l.maKill.emplace_back();
        l.maParams.emplace_back();
        // Eight 4-byte slots fit between kPatterns at 32 and kLightBits at 64. Further patterns
        // are left out of both the binary and the Layout, and unused slots remain 0.
        for (size_t p = 0; p < system.maPattern.size() && p < 8; ++p)
        {
            uint32_t kill = 0;
            uint32_t params = 0;
            const uint32_t header = writePatternHeader(out, system.maPattern[p], &kill, &params);
            l.maPattern.back().push_back(header);
            l.maKill.back().push_back(kill);
            l.maParams.back().push_back(params);
            QzImageWrite32(out, at + kPatterns + 4 * static_cast<uint32_t>(p), header);
        }
    }
    for (size_t p = 0; p < maProp.size(); ++p)
    {
        // The padding has to come before the offset is taken, or the table would point at the
        // padding instead of the prop.
        QzImagePad(out, 32);
        l.maProp.push_back(here(out));
        QzImageWrite32(out, propTable + kEntrySize * static_cast<uint32_t>(p), maProp[p].first);
        QzImageWrite32(out, propTable + kEntrySize * static_cast<uint32_t>(p) + 4, l.maProp.back());
        out.insert(out.end(), maProp[p].second.begin(), maProp[p].second.end());
    }
    l.mTextureBlock = writeTextureBlock(out);
    QzImageWrite32(out, kTextureBlock, l.mTextureBlock);
    // The block already ends on a 32-byte boundary, so this adds nothing; it keeps the image
    // aligned should the block's placement change.
    QzImagePad(out, 32);
    l.mImage = here(out);
    QzImageWrite32(out, l.mTextureBlock + kImage, l.mImage);
    // With an empty mImage nothing is appended, and the stored image offset equals the length of
    // the binary.
    out.insert(out.end(), mImage.begin(), mImage.end());
    if (layout)
    {
        *layout = l;
    }
    return out;
}

// Sets the id, name and patterns and leaves the flags and light at their defaults, for the caller
// to change afterwards.
ParticleWriter::System ParticleWriter::system(uint32_t id, const std::string& name,
                                              const std::vector<Pattern>& patterns)
{
    System system;
    system.mId = id;
    system.mName = name;
    system.maPattern = patterns;
    return system;
}

ParticleWriter ParticleWriter::sample()
{
    ParticleWriter writer;
    Pattern spark;
    spark.mTick1 = gravity({0, 0, -9.8f}, {0, 0, -9.8f}, 0.0f, 0.0f);
    spark.mSpawnPerSecond = 30;
    spark.mMaxSpawned = 60;
    Pattern movers;
    movers.mEmit = fountainNoPos({0, 0, 1}, {0, 0, 2});
    // Eight zero bytes match the two floats of scale(), and the four on the next line match the
    // single float of rotate(), so the sizes are right while the values are all zero.
    movers.mTick1 = plain(2001, 8);
    movers.mTick2 = plain(2018, 4);
    movers.mKill = killTest(3002, 0.1f);
    // Adds the bit to the default flags, so the start and end triggers set in Pattern are kept.
    movers.mFlags |= PfxFlags::kEarlyDraw;
    movers.maTexture = {1, 0};
    System sparkSystem = system(7, "Spark", {spark});
    sparkSystem.mbBloom = true;
    // The first pattern is all defaults: a fountain emitter, no tick containers and a kill
    // container. It covers the case where both tick offsets are 0.
    System smoke = system(9, "Smoke", {Pattern(), movers});
    smoke.mbCanUseOffscreenBuffer = true;
    writer.maSystem = {sparkSystem, smoke};
    // A 4x4 image at 4 bytes a texel needs 64 bytes, all 0xff here.
    writer.mImage = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0xff)).write();
    return writer;
}
