#include "QzEngine/EnginePlayer/ClPlayer.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPlayer::setHuman(bool)
{
    QzCallLog::record("ClPlayer::setHuman");
}

bool ClPlayer::isHuman() const
{
    QzCallLog::record("ClPlayer::isHuman");
    return mbHuman;
}

bool ClPlayer::getCharacterPosition(ClVector3d&) const
{
    QzCallLog::record("ClPlayer::getCharacterPosition");
    return false;
}
