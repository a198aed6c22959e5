/*
 * Holds the next-mode value and the frame and pool helpers that viewer modes share. A viewer calls
 * beginViewerFrame, does its own work only if the answer is true, and then calls endViewerFrame in
 * either case, because the display frame is opened before the console is checked.
 */
#include "Tarvo/Mode/ClGameMode.h"

#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Graphics/ClDisplay.h"

ClGameMode::eMode ClGameMode::sNextMode = ClGameMode::NONE;

void ClGameMode::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = nullptr;
    count = 0;
}

void ClGameMode::setNextMode(eMode mode)
{
    sNextMode = mode;
}

ClGameMode::eMode ClGameMode::getNextMode()
{
    return sNextMode;
}

bool ClGameMode::commonKeyboardHandler()
{
    if (ClDevConsole::isVisible())
    {
        return true;
    }
    return ClClock::isDevSlowed();
}

bool ClGameMode::beginViewerFrame(bool tickFont)
{
    ClDisplay::begin();
    ClDisplay::flip();
    if (tickFont)
    {
        ClDevFont::tick(ClClock::getPhysicalDeltaSec());
    }
    // The result is dropped here; the console check below decides whether the viewer gets the
    // frame.
    commonKeyboardHandler();
    if (ClDevConsole::isVisible())
    {
        ClDevConsole::tick(ClClock::getPhysicalDeltaSec(), false);
        ClDevConsole::draw();
        return false;
    }
    return true;
}

void ClGameMode::endViewerFrame()
{
    ClDevFont::draw(1.0f);
    ClDisplay::end();
}

void ClGameMode::initializeViewerPools(int size)
{
    // All three managers are emptied before the first pool is sized, so no old registration meets
    // a new pool.
    ClTickManager::smManager.reset();
    ClParticleTickManager::reset();
    ClDrawManager::smManager.reset();
    ClTickManager::smManager.initializePool(size);
    ClParticleTickManager::initializePool(size);
    ClDrawManager::smManager.initializePool(size);
}
