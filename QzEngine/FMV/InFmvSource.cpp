#include "QzEngine/FMV/InFmvSource.h"

#include <cstdio>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
uint8_t sAudioTrack = 0;
}

void InFmvSource::staticInitialize()
{
    ClDevConsole::printf("InFmvSource: Static initialize\n");
}

void InFmvSource::staticTerminate()
{
    ClDevConsole::printf("InFmvSource: Static terminate\n");
}

InFmvSource* InFmvSource::createInstance(void* block, uint32_t size)
{
    if (!block || size < sizeof(InFmvSource))
    {
        return nullptr;
    }
    return new (block) InFmvSource();
}

void InFmvSource::setLocalizedAudioTrack(uint8_t track)
{
    sAudioTrack = track;
}

uint8_t InFmvSource::getLocalizedAudioTrack()
{
    return sAudioTrack;
}

bool InFmvSource::loadByName(const char* name)
{
    if (!name || !*name)
    {
        return false;
    }
    // A movie the disc lacks is not played: no black stands in for its length.
    char file[QzAssetRepository::scPathSize];
    char path[QzAssetRepository::scPathSize];
    std::snprintf(file, sizeof(file), "fmv/%s.thp", name);
    if (!QzAssetRepository::resolveFilename(file, path, sizeof(path)))
    {
        ClDevConsole::printf("InFmvSource: {yWARNING}: no movie %s on the disc; not played\n", file);
        return false;
    }
    ClDevConsole::printf("InFmvSource: Playing {g%s}\n", name);
    mbLoaded = true;
    mPlayedMilli = 0.0f;
    return true;
}

void InFmvSource::tick(float missionMilli, float)
{
    if (mbLoaded && missionMilli > 0.0f)
    {
        mPlayedMilli += missionMilli;
    }
}

void InFmvSource::draw(float, float, float, float, float) const
{
}

bool InFmvSource::isFinished() const
{
    return !mbLoaded || mPlayedMilli >= mLengthMilli;
}
