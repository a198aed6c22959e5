#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"

const ClRTTI ClPlayerObj::msRTTI = {"ClPlayerObj", &ClCharacterObj::msRTTI};

ClPlayerObj::ClPlayerObj()
{
    mpRTTI = &msRTTI;
}

void ClPlayerObj::teleported()
{
    ClCharacterObj::teleported();
    ClCameraMgr::notifyOfSectorChange();
}

void ClPlayerObj::loadState()
{
    QzCallLog::record("ClPlayerObj::loadState");
}

void ClPlayerObj::saveState()
{
    QzCallLog::record("ClPlayerObj::saveState");
}

void ClPlayerObj::setPlayerType(unsigned int index)
{
    if (isInLinkedMove())
    {
        return;
    }
    if (ClPlayer* player = QzPlayerManagement::findPlayer(index))
    {
        ClCharacterObj* current = ClCharacterObj::dynamicCast(player->getCharacter());
        if (current && current->isInLinkedMove())
        {
            return;
        }
        if (current && current->isKindOf(&ClPlayerObj::msRTTI))
        {
            static_cast<ClPlayerObj*>(current)->saveState();
        }
        player->setHuman(true);
        player->setCharacter(getEngineCharacter());
        ClCameraMgr::getGameCamera()->clearComponentStack(nullptr);
    }
    ClCameraMgr::getGameCamera()->notifyOfPlayerSwitch(this);
    QzPlayerObjectManagement::setPlayerObject(this, 1);
    activate();
    // The character's own activation joins with the characters' work.
    if (!mbIsInActiveCharacterList)
    {
        ClCharacterManager::addToActiveList(this);
    }
}

void ClPlayerObj::sauSetPlayerType()
{
    unsigned int index = 0;
    ClScript::getParam(index);
    setPlayerType(index);
    loadState();
}

void ClPlayerObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClPlayerObj> scaMethods[] = {
        {"sauSetPosition", &ClPlayerObj::sauSetPosition},
        {"sauSetRotation", &ClPlayerObj::sauSetRotation},
        {"sauSetSector", &ClPlayerObj::sauSetSector},
        {"sauSetPlayerType", &ClPlayerObj::sauSetPlayerType},
    };
    QzBindScriptMethods("ClPlayerObj", scaMethods);
}
