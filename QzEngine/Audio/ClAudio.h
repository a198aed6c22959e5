#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"
#include <cstdint>

// The sound interface: started first at engine start-up, advanced by the
// engine's I/O tick.
class ClAudio
{
public:
    static void initialize();
    static void terminate();
    static void tick();

    static bool isInitialized();
    static uint32_t getTickCount();
    static void reset();
    static void masterPause(bool pause);
    static void setPlayCue(bool play);
    static bool areBanksLoading();
    static void setListener(const ClVector3d& position, const ClMatrix& orientation);
};
