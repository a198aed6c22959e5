// "hardware.cfg": the input is what a read leaves in the 512-byte buffer
// (shorter files leave zeros behind); it is taken over or refused as a
// finished load does, then every setting read.
#include <vector>

#include "QzMachine/MachineConfiguration/Impl/ClHardwareConfiguration_Base.h"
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
    ClHardwareConfiguration_Base& configuration = *ClHardwareConfiguration_Base::instance();
    configuration.setToDefaults();
    configuration.loadFromBuffer(sBuffer);
    // The console's own settings always stand, whatever the file held.
    if (configuration.getAspectRatio() != QzHardware::eAspectRatio4x3 &&
        configuration.getAspectRatio() != QzHardware::eAspectRatio16x9)
    {
        __builtin_trap();
    }
    volatile float sum = configuration.getMasterVolume() + configuration.getMusicVolume() +
                         configuration.getSfxVolume() + configuration.getSpeechVolume() +
                         configuration.getAmbienceVolume();
    volatile int formats = int(configuration.getDateFormat()) ^ int(configuration.getTimeFormat()) ^
                           int(configuration.getSpeakerMode()) ^ int(configuration.getScanMode());
    (void)sum;
    (void)formats;
}

std::vector<std::vector<uint8_t>> seeds()
{
    HardwareConfigWriter wide;
    wide.mAspectRatio = 2;
    wide.mSpeakerMode = 3;
    wide.maVolumes[1] = 0.25f;
    HardwareConfigWriter old;
    old.mVersion = 1;
    return {HardwareConfigWriter().write(), wide.write(), old.write()};
}
} // namespace

TARVO_FUZZ_TARGET(HardwareConfiguration, setUp, run, seeds)
