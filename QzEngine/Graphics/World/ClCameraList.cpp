/*
 * Collects the cameras that see each sector, as linked lists over a fixed array of nodes.
 * initialize sizes the list heads from the world's sector count, so that count must be known
 * first; setCameraForSector adds copies, and getCameraSectorMask and preDrawObjects walk the
 * lists. Nodes are taken in order and given back only all at once by reset, so references and
 * lists obtained earlier must not be used after it.
 */
#include "QzEngine/Graphics/World/ClCameraList.h"

#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
struct ClCameraListData
{
    ClCameraList::ClCameraNode maNodes[ClCameraList::scMaxCameras];
    int mSectorCount;
    ClCameraList::ClCameraNode** mppSectorLists;
    int mNodesInUse;
    bool mbFullReported;
    bool mbSectorFullReported;
    bool mbFarSectorReported;
};
ClCameraListData smData;
} // namespace

bool ClCameraList::initialize()
{
    smData.mSectorCount = ClWorld::getSectorCount();
    smData.mppSectorLists = nullptr;
    if (smData.mSectorCount > 0)
    {
        smData.mppSectorLists =
            static_cast<ClCameraNode**>(ClMemory::allocate(sizeof(ClCameraNode*) * uint32_t(smData.mSectorCount), 16));
        if (!smData.mppSectorLists)
        {
            ClDevConsole::printf("ClCameraList: {rERROR}: no memory for %d sectors\n", smData.mSectorCount);
            // A zero count keeps the other methods off the null list array.
            smData.mSectorCount = 0;
            return false;
        }
    }
    reset();
    return true;
}

void ClCameraList::reset()
{
    smData.mNodesInUse = 0;
    smData.mbFullReported = false;
    smData.mbSectorFullReported = false;
    smData.mbFarSectorReported = false;
    for (int s = 0; s < smData.mSectorCount; ++s)
    {
        smData.mppSectorLists[s] = nullptr;
    }
}

// Returns the stored copy, or the caller's own camera when the sector is out of range or a limit
// is reached; that result is good only as long as the caller's camera lives.
const ClCamera& ClCameraList::setCameraForSector(const ClCamera& camera, int sector)
{
    if (sector < 0 || sector >= smData.mSectorCount)
    {
        return camera;
    }
    ClCameraNode** link = &smData.mppSectorLists[sector];
    int inSector = 0;
    // A camera already listed is found before either limit is tested. At the loop's end link
    // points at the empty tail, so one write adds the node to an empty or a filled list and keeps
    // the order.
    for (; *link; link = &(*link)->mpNext, ++inSector)
    {
        if ((*link)->mCamera == camera)
        {
            return (*link)->mCamera;
        }
    }
    // The object walk remembers at most this many cameras per node.
    if (inSector >= scMaxCamerasPerSector)
    {
        if (!smData.mbSectorFullReported)
        {
            ClDevConsole::printf("ClCameraList: {yWARNING}: sector %d sees more than %d cameras; its objects are "
                                 "drawn for the first %d\n",
                                 sector, scMaxCamerasPerSector, scMaxCamerasPerSector);
            smData.mbSectorFullReported = true;
        }
        return camera;
    }
    if (smData.mNodesInUse >= scMaxCameras)
    {
        if (!smData.mbFullReported)
        {
            ClDevConsole::printf("ClCameraList: {yWARNING}: more than %d cameras this frame\n", scMaxCameras);
            smData.mbFullReported = true;
        }
        return camera;
    }
    ClCameraNode* node = &smData.maNodes[smData.mNodesInUse++];
    node->mCamera = camera;
    node->mpNext = nullptr;
    node->mbFlag0 = 0;
    node->mbFlag1 = 0;
    *link = node;
    return node->mCamera;
}

ClCameraList::ClCameraNode* ClCameraList::getCameraListForSector(int sector)
{
    return sector >= 0 && sector < smData.mSectorCount ? smData.mppSectorLists[sector] : nullptr;
}

uint32_t ClCameraList::getCameraSectorMask()
{
    uint32_t mask = 0;
    for (int s = 0; s < smData.mSectorCount; ++s)
    {
        if (!smData.mppSectorLists[s])
        {
            continue;
        }
        // Sectors 0 and 3 seen give 1 + 8 = 9. Shifting a 32-bit value by 32 or more is undefined,
        // so later sectors are left out.
        if (s < 32)
        {
            mask |= 1u << s;
        }
        else if (!smData.mbFarSectorReported)
        {
            ClDevConsole::printf("ClCameraList: {yWARNING}: sector %d is seen, but objects are drawn in sectors 0 to "
                                 "31 only\n",
                                 s);
            smData.mbFarSectorReported = true;
        }
    }
    return mask;
}

void ClCameraList::preDrawObjects()
{
    for (int s = 0; s < smData.mSectorCount; ++s)
    {
        for (ClCameraNode* node = smData.mppSectorLists[s]; node; node = node->mpNext)
        {
            // A node added after this call keeps both flags at 0 until the next one.
            node->mbFlag0 = 1;
            node->mbFlag1 = 0;
        }
    }
}

int ClCameraList::getCameraCount()
{
    // Counts nodes, so a camera stored for two sectors counts twice.
    return smData.mNodesInUse;
}
