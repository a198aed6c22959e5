// "video.cfg": the input is what a read leaves in the 512-byte buffer
// (shorter files leave zeros behind); it is taken over or refused as a
// finished load does, then every setting read.
#include <vector>

#include "QzMachine/MachineConfiguration/Impl/ClVideoConfiguration_Base.h"
#include "fuzz/FuzzTarget.h"
#include "support/ConfigurationFiles.h"

namespace
{
void setUp()
{
    QzFuzz::startMemory();
}

void run(const uint8_t* data, size_t size)
{
    static uint8_t sBuffer[ClConfigurationFile::scStorageSize];
    QzFuzz::readInto(sBuffer, data, size);
    ClVideoConfiguration_Base& configuration = *ClVideoConfiguration_Base::instance();
    configuration.setToDefaults();
    configuration.loadFromBuffer(sBuffer);
    // The tail of the file is never taken.
    const uint8_t* stored = static_cast<const uint8_t*>(configuration.getStoredDataPointer());
    for (unsigned int i = ClVideoConfiguration_Base::scStoredBytes; i < ClConfigurationFile::scStorageSize; ++i)
    {
        if (stored[i] != 0)
        {
            __builtin_trap();
        }
    }
    volatile float sum = configuration.getGamma() + configuration.getBrightness() + configuration.getContrast();
    (void)sum;
}

std::vector<std::vector<uint8_t>> seeds()
{
    VideoConfigWriter bright;
    bright.mGamma = 1.7f;
    bright.mBrightness = -0.1f;
    bright.mTail = 0xFFFFFFFFu;
    VideoConfigWriter old;
    old.mVersion = 2;
    return {VideoConfigWriter().write(), bright.write(), old.write()};
}
} // namespace

TARVO_FUZZ_TARGET(VideoConfiguration, setUp, run, seeds)
