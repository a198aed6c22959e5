// Texture palette files: the input is the file; it is bound, every image (at
// most 64) is fetched and its texels and colour table touched end to end, and
// the save banner is built from it as the banner and icon texture.
#include <vector>

#include "HostSdk/TPL/TPL.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"
#include "fuzz/FuzzTarget.h"
#include "support/TplWriter.h"

namespace
{
void setUp()
{
    QzFuzz::startMemory();
}

void run(const uint8_t* data, size_t size)
{
    const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(size);
    TPLBind(data, length);
    const uint32_t count = TPLGetCount(data, length);
    volatile uint8_t sum = 0;
    for (uint32_t i = 0; i < count && i < 64; ++i)
    {
        TPLDescriptor descriptor;
        if (!TPLGet(data, length, i, &descriptor))
        {
            continue;
        }
        sum = sum + descriptor.mImage.mpData[0] + descriptor.mImage.mpData[descriptor.mImage.mDataSize - 1];
        if (descriptor.mbHasClut)
        {
            sum = sum + descriptor.mClut.mpData[2u * descriptor.mClut.mEntryCount - 1];
        }
    }
    ClStorageManager_WII* manager = ClStorageManager_WII::instance();
    manager->hostReset();
    manager->setBannerTexture(data, length);
    manager->setIconData(0, data, length, 2);
    manager->setIconData(1, data, length, 1);
    static NANDBanner sBanner;
    manager->getNANDBannerInfo(&sBanner);
    manager->hostReset();
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {
        TplWriter().addPatternImage(TPL_FORMAT_RGB5A3, 192, 64, 1).write(),
        TplWriter().addPatternImage(TPL_FORMAT_RGB5A3, 48, 48, 2).addPatternImage(TPL_FORMAT_RGB5A3, 48, 48, 3).write(),
        TplWriter().addIndexedImage(TPL_FORMAT_C8, 8, 4, TPL_CLUT_RGB5A3, std::vector<uint8_t>(32, 7), 4).write(),
        TplWriter().addImage(TPL_FORMAT_I8, 8, 8, std::vector<uint8_t>(TPLGetImageSize(TPL_FORMAT_I8, 8, 8, 2), 5), 2)
            .write(),
    };
}
} // namespace

TARVO_FUZZ_TARGET(TPL, setUp, run, seeds)
