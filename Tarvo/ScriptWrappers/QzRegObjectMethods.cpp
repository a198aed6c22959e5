#include "QzEngine/Game/Objects/ClParticlePlacementObj.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClGroupAiScriptObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Cover/ClCoverObj.h"
#include "Tarvo/AI/Flee/ClFleeObj.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/GameCamera/ClCameraDefinitionObj.h"
#include "Tarvo/GameCamera/ClCameraSplineObj.h"
#include "Tarvo/GameCamera/ClPlayerSplineObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClBogMawObj.h"
#include "Tarvo/GameObjs/Character/ClCockroachObj.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"
#include "Tarvo/GameObjs/Character/ClRiverTrollObj.h"
#include "Tarvo/GameObjs/Character/ClSproutSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClStraySodObj.h"
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"
#include "Tarvo/GameObjs/Character/ClKnockerObj.h"
#include "Tarvo/GameObjs/Character/ClMudSnarlObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/ClBarrierDoorwayObj.h"
#include "Tarvo/GameObjs/ClBarrierObj.h"
#include "Tarvo/GameRudi/ClCinematicObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
#include "Tarvo/GameObjs/ClPhysicsRegionObj.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "Tarvo/GameObjs/ClClothSimObj.h"
#include "Tarvo/GameObjs/ClDeathFallObj.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"
#include "Tarvo/GameObjs/ClJackSwingObj.h"
#include "Tarvo/GameObjs/ClSpawnerObj.h"
#include "Tarvo/GameObjs/ClStrikableScriptObj.h"
#include "Tarvo/GameObjs/ClWickObj.h"
#include "Tarvo/GameObjs/ClZapperObj.h"
#include "Tarvo/GameObjs/Misc/ClActivationObjectObj.h"
#include "Tarvo/GameObjs/Misc/ClCounterObj.h"
#include "Tarvo/GameObjs/Misc/ClMapAnchorTarget.h"
#include "Tarvo/GameObjs/Misc/ClMinigameTimer.h"
#include "Tarvo/GameObjs/Misc/ClPlayerTargetableObj.h"
#include "Tarvo/GameObjs/Misc/ClTeleportTargetObj.h"
#include "Tarvo/GameObjs/Prop/ClPropDamageManagerObj.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "Tarvo/GameObjs/Prop/ClAnimPropObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

// The classes bind in a fixed order; those whose methods are still to come
// join the list as they land.
void QzRegObjectMethods()
{
    QzCallLog::record("QzRegObjectMethods");
    ClScriptObj::registerScriptMethods();
    ClCinematicObj::registerScriptMethods();
    ClStaticPropObj::registerScriptMethods();
    ClWorldPropObj::registerScriptMethods();
    ClAnimPropObj::registerScriptMethods();
    ClRuvoPropObj::registerScriptMethods();
    ClCameraDefinitionObj::registerScriptMethods();
    ClCameraSplineObj::registerScriptMethods();
    ClPlayerSplineObj::registerScriptMethods();
    ClParticlePlacementObj::registerScriptMethods();
    ClCharacterObj::registerScriptMethods();
    ClAiScriptObj::registerScriptMethods();
    ClInvisibleWeaponObj::registerScriptMethods();
    ClPropWeaponObj::registerScriptMethods();
    ClRuvoWeaponObj::registerScriptMethods();
    ClPlayerObj::registerScriptMethods();
    ClSpriteObj::registerScriptMethods();
    ClSpritePowerObj::registerScriptMethods();
    ClPropDamageManagerObj::registerScriptMethods();
    ClTargetObj::registerScriptMethods();
    ClPlacedItemObj::registerScriptMethods();
    ClLadderObj::registerScriptMethods();
    ClBarrierObj::registerScriptMethods();
    ClBarrierDoorwayObj::registerScriptMethods();
    ClSpawnerObj::registerScriptMethods();
    ClFireSalamanderObj::registerScriptMethods();
    ClCockroachObj::registerScriptMethods();
    ClBogMawObj::registerScriptMethods();
    ClRiverTrollObj::registerScriptMethods();
    ClSproutSpriteObj::registerScriptMethods();
    ClStraySodObj::registerScriptMethods();
    ClNettlewispObj::registerScriptMethods();
    ClMudSnarlObj::registerScriptMethods();
    ClKnockerObj::registerScriptMethods();
    ClCoverObj::registerScriptMethods();
    ClFleeObj::registerScriptMethods();
    ClGroupAiScriptObj::registerScriptMethods();
    ClObjectiveObj::registerScriptMethods();
    ClStrikableScriptObj::registerScriptMethods();
    ClWickObj::registerScriptMethods();
    ClZapperObj::registerScriptMethods();
    ClTeleportTargetObj::registerScriptMethods();
    ClCounterObj::registerScriptMethods();
    ClActivationObjectObj::registerScriptMethods();
    ClMapAnchorTarget::registerScriptMethods();
    ClMinigameTimer::registerScriptMethods();
    ClPlayerTargetableObj::registerScriptMethods();
    ClDumbwaiterObj::registerScriptMethods();
    ClJackSwingObj::registerScriptMethods();
    ClDeathFallObj::registerScriptMethods();
    ClPhysicsRegionObj::registerScriptMethods();
    ClClothSimObj::registerScriptMethods();
}
