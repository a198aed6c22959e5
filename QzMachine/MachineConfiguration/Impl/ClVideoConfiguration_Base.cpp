/*
 * Keeps the picture controls in a block that is filled with defaults at construction and replaced
 * when a valid file has been read. The video mode is not in that block: the getters here ask the
 * display or the hardware configuration at each call, so their answers follow those sources and a
 * load does not change them.
 */
#include "QzMachine/MachineConfiguration/Impl/ClVideoConfiguration_Base.h"

#include <cstring>

#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"

InVideoConfiguration& InVideoConfiguration::instance()
{
    return *ClVideoConfiguration_Base::instance();
}

ClVideoConfiguration_Base* ClVideoConfiguration_Base::instance()
{
    static ClVideoConfiguration_Base sInstance;
    return &sInstance;
}

ClVideoConfiguration_Base::ClVideoConfiguration_Base()
    : ClConfigurationFile(InStorageManager::SAVE_DIR_VIDEO, &mStoredData)
{
    // Safe to call from this constructor because the class is final and its own version is the one
    // that runs.
    setToDefaults();
}

void ClVideoConfiguration_Base::setToDefaults()
{
    // Clears the padding as well, including the last four bytes that takeLoadedBlock never writes.
    std::memset(&mStoredData, 0, sizeof(mStoredData));
    mStoredData.mMagic = scVideoConfigurationBaseMagic;
    mStoredData.mVersion = scVersion;
    mStoredData.mContrast = 1.0f;
    mStoredData.mBrightness = 1.0f;
    mStoredData.mGamma = 1.0f;
}

bool ClVideoConfiguration_Base::isValidLoadBuffer(const void* buffer) const
{
    return hasMagicAndVersion(buffer, scVideoConfigurationBaseMagic, scVersion);
}

void ClVideoConfiguration_Base::takeLoadedBlock(const uint8_t* buffer)
{
    std::memcpy(&mStoredData, buffer, scStoredBytes);
}

QzHardware::eAspectRatio ClVideoConfiguration_Base::getAspectRatio() const
{
    // Comes from the hardware configuration, while get16x9 looks at the display's mode, so the two
    // answers have separate sources.
    return InHardwareConfiguration::instance().getAspectRatio();
}

float ClVideoConfiguration_Base::getRefreshRate() const
{
    return ClDisplay::smRefreshRate;
}

unsigned int ClVideoConfiguration_Base::getWidth() const
{
    return unsigned(ClDisplay::smWidth);
}

unsigned int ClVideoConfiguration_Base::getHeight() const
{
    return unsigned(ClDisplay::smHeight);
}

bool ClVideoConfiguration_Base::get16x9() const
{
    // Mode 2 gives false and mode 3 gives true.
    return ClDisplay::smAspectRatioMode > 2;
}
