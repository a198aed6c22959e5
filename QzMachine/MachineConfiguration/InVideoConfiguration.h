#pragma once

// The player's picture controls kept in "video.cfg". Only what the save
// directory's set-up reads is here so far: the stored block it writes.
class InVideoConfiguration
{
public:
    static InVideoConfiguration* instance();

    // The 512 bytes written as the file, big-endian.
    virtual const void* getStoredDataPointer() const = 0;
    virtual unsigned int getStorageSize() const = 0;

protected:
    ~InVideoConfiguration() = default;
};
