/*
 * Adds a doused state, a projectile event for scripts and a restriction on targeting to the
 * ordinary character. The script sets the doused flag, and getNearestDoused then searches the
 * object repository for salamanders that carry it. Everything else is passed on to ClCharacterObj.
 */
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/GameMsg/ClMsgGame.h"

const ClRTTI ClFireSalamanderObj::msRTTI = {"ClFireSalamanderObj", &ClCharacterObj::msRTTI};

ClFireSalamanderObj::ClFireSalamanderObj()
{
    mpRTTI = &msRTTI;
}

void ClFireSalamanderObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClFireSalamanderObj> scaMethods[] = {
        {"sauCharacterInit", &ClFireSalamanderObj::sauCharacterInit},
        {"sauSetPosition", &ClFireSalamanderObj::sauSetPosition},
        {"sauSetRotation", &ClFireSalamanderObj::sauSetRotation},
        {"sauSetSector", &ClFireSalamanderObj::sauSetSector},
        {"sauGetPosition", &ClFireSalamanderObj::sauGetPosition},
        {"sauGetRotation", &ClFireSalamanderObj::sauGetRotation},
        {"sauGetSector", &ClFireSalamanderObj::sauGetSector},
        {"sauSetDoused", &ClFireSalamanderObj::sauSetDoused},
    };
    QzBindScriptMethods("ClFireSalamanderObj", scaMethods);
}

// Walks the repository by handing back the last object to get the next. Squared distances are
// enough for comparing: offsets of (3, 0, 0) and (0, 4, 0) give 9 and 16, so the first wins
// without a square root.
ClFireSalamanderObj* ClFireSalamanderObj::getNearestDoused(const ClVector3d& vPos)
{
    ClFireSalamanderObj* nearest = nullptr;
    float best = 0.0f;
    for (ClAttributeObj* o = ClObjRepository::walkRepository(&msRTTI, nullptr); o;
         o = ClObjRepository::walkRepository(&msRTTI, o))
    {
        auto* salamander = static_cast<ClFireSalamanderObj*>(o);
        if (!salamander->mbDoused)
        {
            continue;
        }
        const ClVector3d offset = salamander->getPosition() - vPos;
        const float d = dotProduct3d(offset, offset);
        // Strictly nearer only: the first met keeps a tie.
        if (!nearest || d < best)
        {
            nearest = salamander;
            best = d;
        }
    }
    return nearest;
}

// The script event comes in addition to the normal handling: the base class still receives the
// message, and its result is returned.
bool ClFireSalamanderObj::handleMessage(const ClMsg* pMsg)
{
    if (pMsg->mType == MSG_STRUCK_BY_PROJECTILE && mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "SalamanderStruckByProjectile");
    }
    return ClCharacterObj::handleMessage(pMsg);
}

// A null or non-playable attacker is refused before the base class applies its own conditions.
bool ClFireSalamanderObj::isTargetable(const ClCharacterObj* pAttacker) const
{
    return pAttacker && pAttacker->isPlayable() && ClCharacterObj::isTargetable(pAttacker);
}
