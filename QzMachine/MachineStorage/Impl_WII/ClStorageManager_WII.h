#pragma once
#include <cstdint>

#include "HostSdk/NAND/NAND.h"
#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"
#include "QzMath/ClUtf8Ptr.h"

// The console's storage manager: one flash device and the save banner's data.
class ClStorageManager_WII : public ClStorageManager_Base
{
public:
    static constexpr uint32_t scBannerImageBytes = 24576; // 192 x 64 RGB5A3
    static constexpr uint32_t scIconImageBytes = 4608;    // 48 x 48 RGB5A3
    static constexpr uint32_t scMaxIconFrames = 8;

    static ClStorageManager_WII* instance();

    void initialize() override;
    // The flash library's completions arrive here first, the one point of the
    // frame where the console's would have been seen, then the head request steps.
    void tick(float missionDelta, float gameDelta) override;
    QzStorage::Handle requestStorageArea(const InProfile* profile, bool flag, unsigned int size) override;
    void resetStorageArea(const InProfile* profile, bool flag) override;
    ClStorageDevice_Base* retrieveCurrentStorageDevice() override;
    ClStorageDevice_Base* retrieveStorageDevice(QzStorage::Handle handle) override;
    QzStorage::RequestId preallocate() override;
    bool getFilePath(eSaveDirFile file, char* path, int size) const override;
    QzStorage::ClOwnedByteBuffer getFileData(eSaveDirFile file) override;
    unsigned int getSaveGameRequiredSpaceBytes() const override { return scSaveGameRequiredSpaceBytes; }

    // The save data's title and subtitle (UTF-8, kept by pointer); the number is not used.
    void setSaveGameData(ClUtf8Ptr title, ClUtf8Ptr subtitle, unsigned int unused);
    // Texture palette files, kept by pointer with their sizes: image 0 of the
    // banner texture, image i of the icon texture for icon frame i.
    void setBannerTexture(const void* texture, unsigned int size);
    void setIconData(unsigned int frame, const void* texture, unsigned int size, unsigned int speed);
    // Fills a banner record; an image that is not of the banner's size and format
    // is logged and left plain.
    void getNANDBannerInfo(NANDBanner* banner);

    ClStorageDevice_WII& getDevice() { return mDevice; }
    // Host tests: back to the state of a manager never initialized.
    void hostReset();

private:
    ClStorageDevice_WII mDevice;
    ClUtf8Ptr mTitle;
    ClUtf8Ptr mSubtitle;
    uint32_t mBannerFlags = 0;
    const void* mpBannerTexture = nullptr;
    uint32_t mBannerTextureSize = 0;
    const void* mpIconTexture = nullptr;
    uint32_t mIconTextureSize = 0;
    uint16_t mIconSpeeds = 0;
    uint16_t mIconFrameCount = 0;
};
