/*
 * Checks a texture image record, turns its offsets into addresses in place and fills one
 * graphics-library texture object per frame. initialize leads through this: memory range, magic
 * and version, checkData, then correctOffsets on the first run only, and initTexObjs on every run.
 * mInitialized holding the record's own address decides whether references are read as offsets or
 * as addresses. Afterwards set binds a frame from the record and tick moves the current frame on.
 * The global mip bias is shared by all images.
 */
#include "QzMachine/Wii/Graphics/ClImageWii.h"

#include <cstring>

#include "HostSdk/OS/OSCache.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
// Read at each bind, so a new value reaches an image the next time set is called for it.
float sMipBias = 0.0f;

// A texture object of the record, as the graphics library reads it.
GXTexObj* texObj(const ClImageWii& image, uint32_t frame)
{
    return image.mpTexObj.get() + frame;
}

// The sampling modes are the graphics library's enumerations.
bool samplingKnown(const ClImageWii& image)
{
    // The values are unsigned and the enumerations start at 0, so an upper bound is enough.
    return image.mLODFilterMin.get() <= GX_LIN_MIP_LIN && image.mLODFilterMag.get() <= GX_LINEAR &&
           image.mLODMaximumAnisotropy.get() <= GX_ANISO_4;
}

void initLOD(ClImageWii& image, GXTexObj* object, float bias, bool biasClamp)
{
    // The highest level comes from the level count, not from mLODMaximum: 1 level gives 0, 11
    // levels give 10.
    GXInitTexObjLOD(object, GXTexFilter(image.mLODFilterMin.get()), GXTexFilter(image.mLODFilterMag.get()),
                    image.mLODMinimum.get(), float(int(image.mLODMipLevelCount) - 1), bias, biasClamp, true,
                    GXAnisotropy(image.mLODMaximumAnisotropy.get()));
}
} // namespace

bool ClImageWii::checkMagic() const
{
    return QzHasTag(maMagic, scMagic);
}

bool ClImageWii::checkVersion() const
{
    return mVersion.get() == scVersion;
}

// With first 0x1000 and 40 texel bytes, frame 1 starts at 0x1040 (0x1028 rounded up) and frame 2
// at 0x1080. The sum is kept in 64 bits, so a start beyond 32 bits is noticed and returned as 0,
// which checkData then refuses as lying below the base.
QzAddress ClImageWii::frameTexels(QzAddress first, uint32_t texelSize, uint32_t frame)
{
    uint64_t start = first;
    for (uint32_t f = 0; f < frame; ++f)
    {
        start = (start + texelSize + 31) & ~uint64_t(31);
    }
    return start > 0xFFFFFFFFu ? 0 : QzAddress(start);
}

// Works on offsets in both states of the record. A fresh one has resolvedFrom 0, so a reference is
// its own offset; in one resolved from 0x80500000 the reference 0x80500080 gives 0x80. The
// record's size is tested before any field is read, and later checks build on the earlier ones.
bool ClImageWii::checkData(uint32_t size, QzAddress resolvedFrom) const
{
    // An address below the base wraps to an offset past any image.
    const auto offset = [resolvedFrom](uint32_t reference) { return reference - resolvedFrom; };
    const ClImageView view(const_cast<ClImageWii*>(this), size, "ClImageWii");
    if (!view.at<ClImageWii>(0))
    {
        return view.fail("image record of %u bytes is too small", size);
    }
    const uint32_t frames = mFrameCount.get();
    const uint32_t width = mWidth.get();
    const uint32_t height = mHeight.get();
    if (frames == 0 || width == 0 || height == 0 || width > 1024 || height > 1024)
    {
        return view.fail("%u frames of %u x %u texels", frames, width, height);
    }
    // 1024 halves ten times down to 1, so the largest image allowed has 11 levels.
    if (mLODMipLevelCount == 0 || mLODMipLevelCount > 11)
    {
        return view.fail("%u mip levels", unsigned(mLODMipLevelCount));
    }
    // The sampling modes go to the graphics library as its enumerations.
    if (mWrapS.get() > GX_MIRROR || mWrapT.get() > GX_MIRROR || !samplingKnown(*this))
    {
        return view.fail("wrap modes %u, %u, filters %u, %u or anisotropy %u unknown", mWrapS.get(), mWrapT.get(),
                         mLODFilterMin.get(), mLODFilterMag.get(), mLODMaximumAnisotropy.get());
    }
    const uint32_t needed = GXGetTexBufferSize(uint16_t(width), uint16_t(height), mFormat.get(), mLODMip != 0,
                                               uint8_t(mLODMipLevelCount - 1));
    // A frame may hold more bytes than needed: mTexelSize, not the computed size, is the step from
    // one frame to the next.
    if (needed == 0 || mTexelSize.get() < needed)
    {
        return view.fail("format %u of %u x %u needs %u texel bytes, the frame has %u", mFormat.get(), width, height,
                         needed, mTexelSize.get());
    }
    // Texture objects are written by initialize: never over the record itself.
    const uint32_t objects = offset(mpTexObj.raw());
    const QzAddress base = QzToAddress(this);
    // Alignment is tested on the final address, as the record itself may start anywhere. This
    // check also limits the frame count before frameTexels loops over it.
    if (objects < sizeof(ClImageWii) || !view.containsArray(objects, frames, sizeof(GXTexObj)) ||
        (base + objects) % alignof(GXTexObj) != 0)
    {
        return view.fail("%u texture objects at 0x%x do not fit", frames, objects);
    }
    // The frames' texels, each rounded up to 32 bytes as the console lays them out.
    const uint32_t texels = offset(mpTexel.raw());
    // Frames follow each other upwards, so if the first start and the whole last frame lie inside,
    // those between do too. A start outside the image gives 0 and fails the next test.
    const QzAddress last = view.contains(texels, 0) ? frameTexels(base + texels, mTexelSize.get(), frames - 1) : 0;
    if (last < base || !view.contains(last - base, mTexelSize.get()))
    {
        return view.fail("%u frames of %u texel bytes at 0x%x do not fit", frames, mTexelSize.get(), texels);
    }
    // The raw value is tested for 0 before it goes through offset: in a resolved record, 0 minus
    // the base would look like a wild reference instead of no palette.
    if (mpTLUT.raw() != 0 && !view.contains(offset(mpTLUT.raw()), mTLUTSize.get()))
    {
        return view.fail("palette of %u bytes at 0x%x does not fit", mTLUTSize.get(), mpTLUT.raw());
    }
    const uint32_t name = offset(mpFilename.raw());
    if (!view.string(name))
    {
        return view.fail("name at 0x%x is not a terminated text", mpFilename.raw());
    }
    // The record is relocated and the texture objects written in place, and
    // texels are edited after the load: none of them may lie on another part.
    alignas(uint32_t) uint8_t storage[8 * 12];
    ClImageSpans spans(storage, sizeof(storage));
    spans.addWritten(0, sizeof(ClImageWii));
    spans.addWritten(objects, objects + frames * uint32_t(sizeof(GXTexObj)));
    spans.addWritten(texels, last - base + mTexelSize.get());
    if (mpTLUT.raw() != 0)
    {
        const uint32_t palette = offset(mpTLUT.raw());
        spans.addRead(palette, palette + mTLUTSize.get());
    }
    // The end is exclusive and counts the terminating zero: a name of 4 letters at 0x80 covers
    // 0x80 up to 0x85.
    spans.addRead(name, name + uint32_t(std::strlen(view.string(name))) + 1);
    uint32_t at = 0;
    if (!spans.areApart(at))
    {
        return view.fail("record, texture objects, texels, palette or name share bytes at 0x%x", at);
    }
    return true;
}

bool ClImageWii::initialize(uint32_t size)
{
    const QzAddress base = QzToAddress(this);
    // Comes before the magic is read, because the fields can be read only if the record lies in
    // console memory.
    if (base == 0 || !QzIsConsoleMemory(this, sizeof(ClImageWii)))
    {
        const ClImageView view(this, size, "ClImageWii");
        return view.fail("image record outside console memory");
    }
    if (!checkMagic() || !checkVersion())
    {
        return false;
    }
    // The mark is a file field too: a record that claims to be initialized is
    // checked all the same, and its texture objects are not taken from it.
    const bool initialized = mInitialized.get() == base;
    if (!checkData(size, initialized ? base : 0))
    {
        return false;
    }
    if (!initialized)
    {
        // Must run once per record: a second pass would add the base again and turn the bias back.
        // The mark set right after it prevents that.
        correctOffsets(base);
        mInitialized = base;
    }
    initTexObjs();
    return true;
}

void ClImageWii::correctOffsets(QzAddress base)
{
    mpFilename.setRaw(base + mpFilename.raw());
    mpTexObj.setRaw(base + mpTexObj.raw());
    mpTexel.setRaw(base + mpTexel.raw());
    DCFlushRange(mpTexel.get(), mTexelSize.get());
    // 0 stays 0, so a missing palette can still be told apart after relocation.
    if (mpTLUT.raw() != 0)
    {
        mpTLUT.setRaw(base + mpTLUT.raw());
    }
    // Mipmapped images start from the full-size level, whatever minimum the file gives.
    if (mLODMip != 0)
    {
        mLODMinimum = 0.0f;
    }
    mLODBias = -mLODBias.get();
}

// GXInitTexObj sets default filter and level settings, so initLOD has to follow it for each frame.
void ClImageWii::initTexObjs()
{
    for (uint32_t frame = 0; frame < mFrameCount.get(); ++frame)
    {
        GXTexObj* object = texObj(*this, frame);
        const QzAddress texels = frameTexels(mpTexel.raw(), mTexelSize.get(), frame);
        GXInitTexObj(object, QzFromAddress(texels, mTexelSize.get()), mWidth.get(), mHeight.get(),
                     GXTexFmt(mFormat.get()), GXTexWrapMode(mWrapS.get()), GXTexWrapMode(mWrapT.get()), mLODMip != 0);
        initLOD(*this, object, mLODBias.get(), mLODBiasClamp != 0);
    }
}

void ClImageWii::set(int slot, int frame)
{
    // The sign is tested before the cast, which would turn -1 into a large frame number. A record
    // without texture objects binds nothing.
    if (frame < 0 || uint32_t(frame) >= mFrameCount.get() || !mpTexObj.get())
    {
        return;
    }
    // Texels or a caller may have written the record since it was checked.
    if (!samplingKnown(*this))
    {
        ClDevConsole::printf("ClImageWii: {rERROR}: filters %u, %u or anisotropy %u unknown: nothing bound\n",
                             mLODFilterMin.get(), mLODFilterMag.get(), mLODMaximumAnisotropy.get());
        return;
    }
    GXTexObj* object = texObj(*this, uint32_t(frame));
    // The level settings are rewritten at each bind, so changed filters or a new global bias need
    // no second initialize. The sum goes to the texture object, not back to the record, so it does
    // not build up: -0.5 with a global 0.25 gives -0.25 each time.
    initLOD(*this, object, mLODBias.get() + sMipBias, false);
    GXLoadTexObj(object, GXTexMapID(slot));
}

// Writes a one-frame, one-level header that passes the magic and version checks. The wrap modes,
// mip flag, references and mInitialized are not written and keep what the memory held.
void ClImageWii::createInertHeader(unsigned int, int width, int height, int format)
{
    std::memcpy(maMagic, scMagic, sizeof(scMagic));
    mVersion = scVersion;
    mWidth = uint16_t(width);
    mHeight = uint16_t(height);
    mFormat = uint32_t(format);
    mFrameCount = 1;
    mCurrentFrame = 0;
    mFlags = 0;
    mFrameSpeed = 0.0f;
    mFrameDelay = 0.0f;
    mLODFilterMin = 0;
    mLODFilterMag = 0;
    mLODMinimum = 0.0f;
    mLODMipLevelCount = 1;
    mLODBias = 0.0f;
    mLODMaximumAnisotropy = 0;
}

void ClImageWii::tick(float seconds)
{
    const uint32_t frames = mFrameCount.get();
    if (frames < 2)
    {
        return;
    }
    mFrameDelay = mFrameDelay.get() - seconds;
    if (mFrameDelay.get() <= 0.0f)
    {
        mCurrentFrame = (mCurrentFrame.get() + 1) % frames;
        // Adding the frame time instead of assigning it carries the overshoot on. With 0.02 left,
        // a tick of 0.05 and 0.1 a frame, the delay goes to -0.03 and then 0.07. After a long tick
        // it can stay negative, and the following ticks catch up one frame each.
        mFrameDelay = mFrameDelay.get() + mFrameSpeed.get();
    }
}

void ClImageWii::getLinearSample(float, float, float rgba[4]) const
{
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 1.0f;
}

void ClImageWii::setMipBias(float bias)
{
    sMipBias = bias;
}

float ClImageWii::getMipBias()
{
    return sMipBias;
}
