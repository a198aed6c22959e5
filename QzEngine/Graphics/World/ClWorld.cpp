#include "QzEngine/Graphics/World/ClWorld.h"

#include "QzMachine/Dev/QzCallLog.h"

bool ClWorld::isVisible()
{
    QzCallLog::record("ClWorld::isVisible");
    return true;
}

bool ClWorld::isStable()
{
    QzCallLog::record("ClWorld::isStable");
    return true;
}

bool ClWorld::areSectorsLoaded()
{
    QzCallLog::record("ClWorld::areSectorsLoaded");
    return true;
}

void ClWorld::setInitialSectorIndex(int)
{
    QzCallLog::record("ClWorld::setInitialSectorIndex");
}

void ClWorld::tick(float)
{
    QzCallLog::record("ClWorld::tick");
}

void ClWorld::preDraw(int)
{
    QzCallLog::record("ClWorld::preDraw");
}

void ClWorld::draw(int, const ClCamera*, bool)
{
    QzCallLog::record("ClWorld::draw");
}

void ClWorld::getClearColor(unsigned char& red, unsigned char& green, unsigned char& blue)
{
    QzCallLog::record("ClWorld::getClearColor");
    red = green = blue = 0;
}

bool ClWorld::isSkyBoxSet()
{
    QzCallLog::record("ClWorld::isSkyBoxSet");
    return false;
}

void ClWorld::drawSkyBox()
{
    QzCallLog::record("ClWorld::drawSkyBox");
}

void ClWorld::drawClouds()
{
    QzCallLog::record("ClWorld::drawClouds");
}

bool ClWorld::isRain()
{
    QzCallLog::record("ClWorld::isRain");
    return false;
}

bool ClWorld::isSnow()
{
    QzCallLog::record("ClWorld::isSnow");
    return false;
}

void ClWorld::enableSectorLoadThrottle()
{
    QzCallLog::record("ClWorld::enableSectorLoadThrottle");
}

void ClWorld::resetForRespawn()
{
    QzCallLog::record("ClWorld::resetForRespawn");
}
