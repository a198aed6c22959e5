#pragma once

class ClCamera;
class ClPfxPattern;

// The patterns queued for one render pass, one queue per camera.
class ClPfxPatternQueueMgr
{
public:
    static constexpr int scMaxCameras = 16;
    static constexpr int scMaxPatterns = 1024;

    struct Queue
    {
        int mCount;
        ClPfxPattern* mapPattern[scMaxPatterns];
        float maScale[scMaxPatterns];
    };

    void reset();
    // Null when i names no camera of this frame.
    Queue* getPfxPatternQueue(int i);
    // The camera's queue, registered when new; null when 16 cameras are taken.
    Queue* findQueue(const ClCamera* camera);
    const ClCamera* getCamera(int i) const { return mapCamera[i]; }
    int getCameraCount() const { return mCameraCount; }

private:
    int mCameraCount = 0;
    const ClCamera* mapCamera[scMaxCameras] = {};
    Queue maQueue[scMaxCameras];
};
