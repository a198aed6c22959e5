#pragma once
#include <cstdint>

#include "QzEngine/Camera/ClCamera.h"

// The distinct cameras that saw each sector this frame, so that each sector's
// objects are drawn once per camera that sees them.
class ClCameraList
{
public:
    static constexpr int scMaxCameras = 32;
    static constexpr int scMaxCamerasPerSector = 4;

    struct ClCameraNode
    {
        ClCamera mCamera;
        ClCameraNode* mpNext;
        uint8_t mbFlag0;
        uint8_t mbFlag1;
    };

    // False (with a log line) when the per-sector table cannot be allocated.
    static bool initialize();
    static void reset();
    // The camera to draw the sector with: the equal one already in its list,
    // else a copy appended; the given camera itself when all nodes are in use
    // or the sector is outside the world.
    static const ClCamera& setCameraForSector(const ClCamera& camera, int sector);
    static ClCameraNode* getCameraListForSector(int sector);
    static uint32_t getCameraSectorMask();
    static void preDrawObjects();
    static int getCameraCount();
};
