#include "QzEngine/Audio/ClAudio.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClAudioData
{
    bool mbInitialized;
    uint32_t mTickCount;
};
ClAudioData sData;
} // namespace

void ClAudio::initialize()
{
    ClDevConsole::printf("ClAudio: Initialize\n");
    sData.mbInitialized = true;
}

void ClAudio::terminate()
{
    ClDevConsole::printf("ClAudio: Terminate\n");
    sData.mbInitialized = false;
}

void ClAudio::tick()
{
    ++sData.mTickCount;
}

bool ClAudio::isInitialized()
{
    return sData.mbInitialized;
}

uint32_t ClAudio::getTickCount()
{
    return sData.mTickCount;
}

void ClAudio::reset()
{
    QzCallLog::record("ClAudio::reset");
}

void ClAudio::masterPause(bool)
{
    QzCallLog::record("ClAudio::masterPause");
}

void ClAudio::setPlayCue(bool)
{
    QzCallLog::record("ClAudio::setPlayCue");
}

bool ClAudio::areBanksLoading()
{
    QzCallLog::record("ClAudio::areBanksLoading");
    return false;
}

void ClAudio::setListener(const ClVector3d&, const ClMatrix&)
{
    QzCallLog::record("ClAudio::setListener");
}
