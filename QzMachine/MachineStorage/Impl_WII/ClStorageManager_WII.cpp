/*
 * Holds the console's single storage device and supplies the contents of the files in the save
 * directory. initialize brings up the shared base, the flash library and the file table before the
 * device queues its first scan. getFileData gives the initial data of a file, either borrowed from
 * its owner or newly allocated for the caller to free. The title, banner and icon setters only
 * store their values; getNANDBannerInfo puts them together when the banner file is built.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"

#include <cstring>

#include "HostSdk/TPL/TPL.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMath/QzBE.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

namespace
{
constexpr uint32_t scZeroSaveMagic = 0x5A45524F; // "ZERO"

// Copies image `index` of a texture palette when it is an RGB5A3 image of the
// given size; logs and leaves the target plain otherwise.
void copyImage(const void* texture, uint32_t textureSize, uint32_t index, uint16_t width, uint16_t height,
               uint8_t* target, uint32_t bytes, const char* what)
{
    TPLDescriptor descriptor;
    // The image is looked up only after the whole palette has been accepted.
    if (!TPLBind(texture, textureSize) || !TPLGet(texture, textureSize, index, &descriptor))
    {
        ClDevConsole::printf("ClStorageManager: {yWARNING}: %s image %u is not a usable texture palette image\n", what,
                             index);
        return;
    }
    const TPLImage& image = descriptor.mImage;
    // The copy takes a fixed number of bytes, so an image with less data than that is refused
    // along with a wrong format or size.
    if (image.mFormat != TPL_FORMAT_RGB5A3 || image.mWidth != width || image.mHeight != height ||
        image.mDataSize < bytes)
    {
        ClDevConsole::printf("ClStorageManager: {yWARNING}: %s image %u is %ux%u of format %u, not %ux%u RGB5A3\n",
                             what, index, image.mWidth, image.mHeight, image.mFormat, width, height);
        return;
    }
    std::memcpy(target, image.mpData, bytes);
}
} // namespace

ClStorageManager_WII* ClStorageManager_WII::instance()
{
    static ClStorageManager_WII sInstance;
    return &sInstance;
}

// The base class and the interface get their instance functions here, so code that knows only
// those types reaches the same object.
ClStorageManager_Base* ClStorageManager_Base::instance()
{
    return ClStorageManager_WII::instance();
}

InStorageManager* InStorageManager::instance()
{
    return ClStorageManager_WII::instance();
}

void ClStorageManager_WII::initialize()
{
    initializeBase();
    NANDInit();
    fillSaveDirTable();
    // Has to come last: the device asks this manager for the required space and queues a scan that
    // uses the flash library and the file names.
    mDevice.initialize(ClStorageDevice_Base::SLOT_0);
}

void ClStorageManager_WII::tick(float missionDelta, float gameDelta)
{
    // The flash moves on before the base class ticks, so calls that finish in this step can be
    // seen by the tasks in the same frame.
    NANDHostAdvanceFrame();
    ClStorageManager_Base::tick(missionDelta, gameDelta);
}

// The same device serves every profile, so the handle does not depend on the arguments. It stays
// the same until the device is reset or initialized again.
Handle ClStorageManager_WII::requestStorageArea(const InProfile* profile, bool flag, unsigned int size)
{
    const int index = profile ? profile->getIndex() : 0;
    mDevice.set(static_cast<uint8_t>(index), flag, size);
    return mDevice.getHandle();
}

void ClStorageManager_WII::resetStorageArea(const InProfile*, bool)
{
    mDevice.reset();
}

ClStorageDevice_Base* ClStorageManager_WII::retrieveCurrentStorageDevice()
{
    // Makes sure of a handle first, because the device queues its requests with its own handle.
    mDevice.set(0, false, 0);
    return &mDevice;
}

ClStorageDevice_Base* ClStorageManager_WII::retrieveStorageDevice(Handle handle)
{
    // NO_HANDLE is ruled out explicitly, since a device after a reset holds that value too and
    // would match it.
    return handle != NO_HANDLE && mDevice.getHandle() == handle ? &mDevice : nullptr;
}

RequestId ClStorageManager_WII::preallocate()
{
    return static_cast<ClStorageDevice_WII*>(retrieveCurrentStorageDevice())->preallocate();
}

bool ClStorageManager_WII::getFilePath(eSaveDirFile file, char* path, int size) const
{
    // The path needs room for a full ClFilename even when the name is short, because the copy
    // below is bounded by that size and not by `size`.
    if (!path || size < int(ClFilename::scSize))
    {
        return false;
    }
    QzStrcpy(path, ClFilename::scSize, getFileName(file));
    return true;
}

// The caller has to free the buffer only when mbBorrowed is false. A failed allocation or a file
// without initial data gives an empty buffer, which the set-up task treats as an error.
ClOwnedByteBuffer ClStorageManager_WII::getFileData(eSaveDirFile file)
{
    ClOwnedByteBuffer data;
    switch (file)
    {
    case SAVE_DIR_BANNER:
        if (void* memory = allocate(sizeof(NANDBanner), 32))
        {
            getNANDBannerInfo(static_cast<NANDBanner*>(memory));
            data = ClOwnedByteBuffer(memory, sizeof(NANDBanner));
            data.mbBorrowed = false;
        }
        break;
    case SAVE_DIR_HARDWARE:
    {
        const InHardwareConfiguration* hardware = &InHardwareConfiguration::instance();
        // Points at the configuration's own stored block instead of a copy, so that block has to
        // stay in place until the flash write has ended.
        data = ClOwnedByteBuffer(const_cast<void*>(hardware->getStoredDataPointer()), hardware->getStorageSize());
        break;
    }
    case SAVE_DIR_VIDEO:
    {
        const InVideoConfiguration* video = &InVideoConfiguration::instance();
        data = ClOwnedByteBuffer(const_cast<void*>(video->getStoredDataPointer()), video->getStorageSize());
        break;
    }
    case SAVE_DIR_DEFAULT_PROFILE:
    case SAVE_DIR_PROFILE_0:
    case SAVE_DIR_PROFILE_1:
    case SAVE_DIR_PROFILE_2:
    case SAVE_DIR_PROFILE_3:
        // The default profile and the four player profiles all start from the same block.
        data = ClOwnedByteBuffer(ClProfileManager_Base::instance()->getDefaultDataBlock(),
                                 ClProfileManager_Base::scProfileFileSize);
        break;
    case SAVE_DIR_SAVE_0:
    case SAVE_DIR_SAVE_1:
    case SAVE_DIR_SAVE_2:
    case SAVE_DIR_SAVE_3:
    {
        // A new save file is created at its full required size, so its room is taken up before the
        // game is first saved.
        const uint32_t size = getFileRequiredSpaceBytes(file);
        if (void* memory = allocate(size, 64))
        {
            std::memset(memory, 0, size);
            // Written in big-endian order, so the file begins with the bytes 5A 45 52 4F on every
            // host; the rest stays zero.
            QzWriteBE32(memory, scZeroSaveMagic);
            data = ClOwnedByteBuffer(memory, size);
            data.mbBorrowed = false;
        }
        break;
    }
    default:
        break;
    }
    return data;
}

// Reaches only a banner that is built after this call; the last argument is not used.
void ClStorageManager_WII::setSaveGameData(ClUtf8Ptr title, ClUtf8Ptr subtitle, unsigned int)
{
    mTitle = title;
    mSubtitle = subtitle;
}

void ClStorageManager_WII::setBannerTexture(const void* texture, unsigned int size)
{
    // Only the pointer is kept, so the texture has to stay in memory for as long as a banner may
    // be built from it.
    mpBannerTexture = texture;
    mBannerTextureSize = size;
}

void ClStorageManager_WII::setIconData(unsigned int frame, const void* texture, unsigned int size, unsigned int speed)
{
    // Frames have to be set without gaps: one already set can be changed, or the next one added.
    // With 3 frames set, 0 to 3 are accepted and 4 is ignored.
    if (frame > mIconFrameCount)
    {
        return;
    }
    if (frame == mIconFrameCount)
    {
        if (mIconFrameCount >= scMaxIconFrames)
        {
            return;
        }
        ++mIconFrameCount;
    }
    // All icon images come from the palette given with frame 0, one image for each frame; for
    // later frames only the speed is stored.
    if (frame == 0)
    {
        mpIconTexture = texture;
        mIconTextureSize = size;
    }
    // Each frame has two bits. Frame 2 with speed 3 clears bits 4 and 5 and then sets 0x30. The
    // speed has to be 0 to 3, as a larger one would reach into the next frame's bits.
    mIconSpeeds = static_cast<uint16_t>((mIconSpeeds & ~(3u << (2 * frame))) | (speed << (2 * frame)));
}

void ClStorageManager_WII::getNANDBannerInfo(NANDBanner* banner)
{
    unsigned short title[32];
    unsigned short subtitle[32];
    QzStringConvert(title, 32, mTitle);
    QzStringConvert(subtitle, 32, mSubtitle);
    // Comes before the images, because it sets up the banner they are copied into. An image that
    // copyImage refuses leaves its area as this call made it.
    NANDInitBanner(banner, mBannerFlags, title, subtitle);
    // The texture palettes are checked each time rather than bound once: binding
    // changes nothing here, and a texture set later is checked too.
    if (mpBannerTexture)
    {
        copyImage(mpBannerTexture, mBannerTextureSize, 0, 192, 64, banner->mBannerTexture, scBannerImageBytes,
                  "Banner");
    }
    // Frame i uses image i of the one icon palette; without a palette the loop does not run.
    for (uint32_t i = 0; mpIconTexture && i < mIconFrameCount; ++i)
    {
        copyImage(mpIconTexture, mIconTextureSize, i, 48, 48, banner->mIconTexture[i], scIconImageBytes, "Icon");
    }
    uint16_t speeds = mIconSpeeds;
    // Clears the two bits of the last frame: 3 frames with speeds 0x3F give 0x0F. This works on a
    // copy, since mIconSpeeds must keep the value in case another frame is added and this one is
    // no longer the last.
    if (mIconFrameCount != 0)
    {
        speeds = static_cast<uint16_t>(speeds & ~(3u << (2 * (mIconFrameCount - 1))));
    }
    QzWriteBE16(banner->mIconSpeed, speeds);
}

// The manager is a single static object that cannot be made anew, so its fields are put back one
// by one and a new field needs its own line here.
void ClStorageManager_WII::hostReset()
{
    resetBase();
    mDevice.hostReset();
    mTitle = ClUtf8Ptr();
    mSubtitle = ClUtf8Ptr();
    mBannerFlags = 0;
    mpBannerTexture = nullptr;
    mBannerTextureSize = 0;
    mpIconTexture = nullptr;
    mIconTextureSize = 0;
    mIconSpeeds = 0;
    mIconFrameCount = 0;
}
