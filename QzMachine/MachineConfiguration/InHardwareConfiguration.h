#pragma once
#include "QzMachine/MachineConfiguration/QzHardware.h"

// The settings that belong to the console and the television. What the display
// reads of them: the television format and the aspect ratio, taken from the
// console (the stored file and its volumes join with the configuration files).
class InHardwareConfiguration
{
public:
    static InHardwareConfiguration& instance();

    virtual QzHardware::eScanMode getScanMode() const;
    virtual QzHardware::eDisplayType getDisplayType() const;
    virtual QzHardware::eAspectRatio getAspectRatio() const;

    // The block the save directory's set-up writes as the file, big-endian.
    virtual const void* getStoredDataPointer() const = 0;
    virtual unsigned int getStorageSize() const = 0;

protected:
    ~InHardwareConfiguration() = default;
};
