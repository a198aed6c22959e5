/*
 * Builds the player array and its manager, then answers lookups by index, character or controller.
 * Both object lookups run through one linear search that asks a matcher about each player in index
 * order. The static functions forward to the single manager and test for its absence first, so
 * they may be called before initialize. The controller layer holds the same manager pointer, which
 * is why setup and reset both have to update it.
 */
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"

#include <new>

#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayerManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
ClPlayerManager* spManager = nullptr;
}

bool ClControllerMatcher::isMatch(ClPlayer& player)
{
    // Ports are compared, not addresses, so a different controller object with the same port also
    // matches.
    return player.getController().getPort() == mController.getPort();
}

bool ClCharacterMatcher::isMatch(ClPlayer& player)
{
    return player.getCharacter().getId() == mCharacter.getId();
}

ClPlayer* ClPlayerManager::findPlayer(unsigned int index) const
{
    // With 4 players, 0 and 1 both give the first array element, 4 gives the last and 5 gives
    // null. With no players even 0 gives null, because 1 is beyond the count.
    if (index == 0)
    {
        index = 1;
    }
    return index <= mCount ? &mpPlayers[index - 1] : nullptr;
}

ClPlayer* ClPlayerManager::findPlayer(InPlayerMatcher& matcher) const
{
    for (unsigned int i = 0; i < mCount; ++i)
    {
        if (matcher.isMatch(mpPlayers[i]))
        {
            // The first match wins: when several players still hold the dummy controller or
            // character, a search for it finds the lowest index.
            return &mpPlayers[i];
        }
    }
    return nullptr;
}

ClPlayer* ClPlayerManager::findPlayer(const ClInputController& controller) const
{
    ClControllerMatcher matcher(controller);
    return findPlayer(matcher);
}

void QzPlayerManagement::initialize(unsigned int count)
{
    if (spManager)
    {
        return;
    }
    // Indices are 8-bit and count from 1.
    if (count > 255)
    {
        ClDevConsole::printf("QzPlayerManagement: {rERROR}: %u players asked, 255 made\n", count);
        // Without this limit player 256 would get index 0 from the 8-bit cast.
        count = 255;
    }
    void* managerBlock = ClMemory::permanentAllocate(sizeof(ClPlayerManager), 16);
    void* playerBlock = count ? ClMemory::permanentAllocate(sizeof(ClPlayer) * count, 16) : nullptr;
    // A null player block is a failure only when players were asked for. Returning here leaves the
    // manager null, so a later call tries again.
    if (!managerBlock || (count && !playerBlock))
    {
        ClDevConsole::printf("QzPlayerManagement: {rERROR}: no memory for %u players\n", count);
        return;
    }
    ClPlayer* players = static_cast<ClPlayer*>(playerBlock);
    for (unsigned int i = 0; i < count; ++i)
    {
        new (&players[i]) ClPlayer(uint8_t(i + 1));
    }
    spManager = new (managerBlock) ClPlayerManager(count, players);
    // Published last, when each player is already constructed, because the controller layer may
    // search them from here on.
    QzControllerManagement::setPlayers(spManager);
}

void QzPlayerManagement::tick(float missionDt, float dt)
{
    if (spManager)
    {
        spManager->tick(missionDt, dt);
    }
}

unsigned int QzPlayerManagement::getMaxPlayers()
{
    return spManager ? spManager->getMaxPlayers() : 0;
}

ClPlayer* QzPlayerManagement::findPlayer(unsigned int index)
{
    return spManager ? spManager->findPlayer(index) : nullptr;
}

ClPlayer* QzPlayerManagement::findPlayer(const InCharacter& character)
{
    if (!spManager)
    {
        return nullptr;
    }
    ClCharacterMatcher matcher(character);
    return spManager->findPlayer(matcher);
}

ClPlayer* QzPlayerManagement::findPlayer(const ClInputController& controller)
{
    return spManager ? spManager->findPlayer(controller) : nullptr;
}

void QzPlayerManagement::hostReset()
{
    // The route is cleared only if it still leads to this manager; one set by someone else stays.
    if (spManager && QzControllerManagement::getPlayers() == spManager)
    {
        QzControllerManagement::setPlayers(nullptr);
    }
    spManager = nullptr;
}
