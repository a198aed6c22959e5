/*
 * Holds the chosen audio track and the static storage in which the single movie source is
 * constructed.
 */
#include "QzEngine/FMV/InFmvSource.h"

#include "QzEngine/FMV/ClFmvSource_WII.h"
#include "QzMachine/Dev/ClDevConsole.h"

#include <new>

namespace
{
unsigned int sAudioTrack = 0;
alignas(ClFmvSource_WII) unsigned char saStorage[sizeof(ClFmvSource_WII)];
} // namespace

void InFmvSource::staticInitialize()
{
    ClDevConsole::printf("InFmvSource: Static initialize\n");
}

void InFmvSource::staticTerminate()
{
    ClDevConsole::printf("InFmvSource: Static terminate\n");
}

InFmvSource* InFmvSource::createInstance(unsigned char* buffer, unsigned int size)
{
    // Nothing here destroys an earlier source in the storage, so its owner must do that first, by
    // a destructor call and not by delete.
    return new (saStorage) ClFmvSource_WII(buffer, size);
}

void InFmvSource::setLocalizedAudioTrack(unsigned int track)
{
    sAudioTrack = track;
}

unsigned int InFmvSource::getLocalizedAudioTrack()
{
    return sAudioTrack;
}
