#pragma once

// The console's and television's settings kept in "hardware.cfg". Only what the
// save directory's set-up reads is here so far: the stored block it writes.
class InHardwareConfiguration
{
public:
    static InHardwareConfiguration* instance();

    // The 512-byte block that is the file, big-endian.
    virtual const void* getStoredDataPointer() const = 0;
    virtual unsigned int getStorageSize() const = 0;

protected:
    ~InHardwareConfiguration() = default;
};
