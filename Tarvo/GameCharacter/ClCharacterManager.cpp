#include "Tarvo/GameCharacter/ClCharacterManager.h"

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
struct ClCharacterManagerData
{
    ClCharacterObj* mapCharacters[ClCharacterManager::scMaxCharacters];
    int mCount;
};
ClCharacterManagerData sData;

bool isHumanControlled(const ClCharacterObj* character)
{
    const unsigned int players = QzPlayerManagement::getMaxPlayers();
    for (unsigned int i = 1; i <= players; ++i)
    {
        const ClPlayer* player = QzPlayerManagement::findPlayer(i);
        if (player && player->isHuman() && ClCharacterObj::dynamicCast(player->getCharacter()) == character)
        {
            return true;
        }
    }
    return false;
}
} // namespace

void ClCharacterManager::initialize(const ClConfigRecord*)
{
    QzCallLog::record("ClCharacterManager::initialize");
}

void ClCharacterManager::reset()
{
    QzCallLog::record("ClCharacterManager::reset");
    sData = ClCharacterManagerData{};
}

void ClCharacterManager::tick(float)
{
    QzCallLog::record("ClCharacterManager::tick");
}

bool ClCharacterManager::addCharacter(ClCharacterObj* character)
{
    if (!character || isValidCharacter(character))
    {
        return character != nullptr;
    }
    if (sData.mCount >= scMaxCharacters)
    {
        ClDevConsole::printf("ClCharacterManager: {yWARNING}: no room for another character\n");
        return false;
    }
    sData.mapCharacters[sData.mCount++] = character;
    return true;
}

void ClCharacterManager::removeCharacter(ClCharacterObj* character)
{
    for (int i = 0; i < sData.mCount; ++i)
    {
        if (sData.mapCharacters[i] == character)
        {
            // Kept in order: the first human-controlled character must not change.
            for (int j = i + 1; j < sData.mCount; ++j)
            {
                sData.mapCharacters[j - 1] = sData.mapCharacters[j];
            }
            sData.mapCharacters[--sData.mCount] = nullptr;
            return;
        }
    }
}

bool ClCharacterManager::isValidCharacter(const ClCharacterObj* character)
{
    for (int i = 0; character && i < sData.mCount; ++i)
    {
        if (sData.mapCharacters[i] == character)
        {
            return true;
        }
    }
    return false;
}

ClCharacterObj* ClCharacterManager::getFirstHumanControlledCharacter()
{
    for (int i = 0; i < sData.mCount; ++i)
    {
        ClCharacterObj* character = sData.mapCharacters[i];
        if (character->isActive() && isHumanControlled(character))
        {
            return character;
        }
    }
    return nullptr;
}

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaCharacterManagerNatives[] = {
    {.mpName = "sauCreateCharacter", .mKind = ClScriptNativeDef::KIND_ALLOCATOR, .mpParams = "", .mResult = 'o'},
    {.mpName = "sauDestroyCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-'},
    {.mpName = "sauFreeCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-'},
};
} // namespace

void ClCharacterManager::registerScriptMethods()
{
    QzCallLog::record("ClCharacterManager::registerScriptMethods");
    QzBindNatives<scaCharacterManagerNatives, std::size(scaCharacterManagerNatives)>();
}
