#include "QzMachine/MachineConfiguration/Impl/ClVideoConfiguration_Base.h"

#include <cstring>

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
{
    setToDefaults();
}

void ClVideoConfiguration_Base::setToDefaults()
{
    std::memset(&mStoredData, 0, sizeof(mStoredData));
    mStoredData.mMagic = scVideoConfigurationBaseMagic;
    mStoredData.mVersion = scVersion;
    mStoredData.mContrast = 1.0f;
    mStoredData.mBrightness = 1.0f;
    mStoredData.mGamma = 1.0f;
}
