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
    for (int s = 0; s < smData.mSectorCount; ++s)
    {
        smData.mppSectorLists[s] = nullptr;
    }
}

const ClCamera& ClCameraList::setCameraForSector(const ClCamera& camera, int sector)
{
    if (sector < 0 || sector >= smData.mSectorCount)
    {
        return camera;
    }
    ClCameraNode** link = &smData.mppSectorLists[sector];
    for (; *link; link = &(*link)->mpNext)
    {
        if ((*link)->mCamera == camera)
        {
            return (*link)->mCamera;
        }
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
    for (int s = 0; s < smData.mSectorCount && s < 32; ++s)
    {
        mask |= smData.mppSectorLists[s] ? 1u << s : 0u;
    }
    return mask;
}

void ClCameraList::preDrawObjects()
{
    for (int s = 0; s < smData.mSectorCount; ++s)
    {
        for (ClCameraNode* node = smData.mppSectorLists[s]; node; node = node->mpNext)
        {
            node->mbFlag0 = 1;
            node->mbFlag1 = 0;
        }
    }
}

int ClCameraList::getCameraCount()
{
    return smData.mNodesInUse;
}
