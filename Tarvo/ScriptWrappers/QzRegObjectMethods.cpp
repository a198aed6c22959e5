/*
 * Binds the script methods of the game's native classes by walking a table from top to bottom and
 * calling the register function in each row. The classes do their own binding; this code settles
 * only the order and logs each name just before its call. One class stands outside the table and
 * is bound after the loop has ended. Nothing is stored or returned here, so the effect of a run
 * lies wholly in what the called functions bind.
 */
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
#include "Tarvo/GameCamera/ClCameraObj.h"
#include "Tarvo/GameCamera/ClCameraSplineObj.h"
#include "Tarvo/GameCamera/ClPlayerSplineObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClBogMawObj.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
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

namespace
{
// One row of the binding table: a class name for the log and the function that does the work. The
// two are paired by hand and nothing compares them, so a row with the wrong name would still bind
// its function and only mislead whoever reads the log. A new class needs its header included above
// and a row placed with care, since its position decides which binding wins when a method name is
// shared.
struct ClObjectMethodsEntry
{
    // Used only for the call log. Binding does not look at it, so it has no bearing on the name
    // scripts use for the class.
    const char* mpName;
    // A plain function pointer, so registerScriptMethods has to be a static member: it runs with
    // no object of the class in existence. It is called without a null check, which means every
    // row must supply a function.
    void (*mpRegister)();
};

// The classes bind in this fixed order; where a script class reaches two of
// them, the first binding of a method stays.
const ClObjectMethodsEntry scaObjectMethods[] = {
    {"ClScriptObj", &ClScriptObj::registerScriptMethods},
    {"ClCharacterObj", &ClCharacterObj::registerScriptMethods},
    {"ClPlayerObj", &ClPlayerObj::registerScriptMethods},
    {"ClSpriteObj", &ClSpriteObj::registerScriptMethods},
    {"ClSpritePowerObj", &ClSpritePowerObj::registerScriptMethods},
    {"ClSpriteInventory", &ClSpriteInventory::registerScriptMethods},
    {"ClStraySodObj", &ClStraySodObj::registerScriptMethods},
    {"ClCapturableObj", &ClCapturableObj::registerScriptMethods},
    {"ClSproutSpriteObj", &ClSproutSpriteObj::registerScriptMethods},
    {"ClNettlewispObj", &ClNettlewispObj::registerScriptMethods},
    {"ClCockroachObj", &ClCockroachObj::registerScriptMethods},
    {"ClRiverTrollObj", &ClRiverTrollObj::registerScriptMethods},
    {"ClFireSalamanderObj", &ClFireSalamanderObj::registerScriptMethods},
    {"ClBogMawObj", &ClBogMawObj::registerScriptMethods},
    {"ClKnockerObj", &ClKnockerObj::registerScriptMethods},
    {"ClMudSnarlObj", &ClMudSnarlObj::registerScriptMethods},
    {"ClDeathFallObj", &ClDeathFallObj::registerScriptMethods},
    {"ClStaticPropObj", &ClStaticPropObj::registerScriptMethods},
    {"ClWorldPropObj", &ClWorldPropObj::registerScriptMethods},
    {"ClRuvoPropObj", &ClRuvoPropObj::registerScriptMethods},
    {"ClAnimPropObj", &ClAnimPropObj::registerScriptMethods},
    {"ClInvisibleWeaponObj", &ClInvisibleWeaponObj::registerScriptMethods},
    {"ClPropWeaponObj", &ClPropWeaponObj::registerScriptMethods},
    {"ClRuvoWeaponObj", &ClRuvoWeaponObj::registerScriptMethods},
    {"ClCinematicObj", &ClCinematicObj::registerScriptMethods},
    {"ClClothSimObj", &ClClothSimObj::registerScriptMethods},
    {"ClObjectiveObj", &ClObjectiveObj::registerScriptMethods},
    {"ClTargetObj", &ClTargetObj::registerScriptMethods},
    {"ClCoverObj", &ClCoverObj::registerScriptMethods},
    {"ClFleeObj", &ClFleeObj::registerScriptMethods},
    {"ClAiScriptObj", &ClAiScriptObj::registerScriptMethods},
    {"ClGroupAiScriptObj", &ClGroupAiScriptObj::registerScriptMethods},
    {"ClCameraObj", &ClCameraObj::registerScriptMethods},
    {"ClCameraDefinitionObj", &ClCameraDefinitionObj::registerScriptMethods},
    {"ClCameraSplineObj", &ClCameraSplineObj::registerScriptMethods},
    {"ClPlayerSplineObj", &ClPlayerSplineObj::registerScriptMethods},
    {"ClSpawnerObj", &ClSpawnerObj::registerScriptMethods},
    {"ClBarrierObj", &ClBarrierObj::registerScriptMethods},
    {"ClBarrierDoorwayObj", &ClBarrierDoorwayObj::registerScriptMethods},
    {"ClLadderObj", &ClLadderObj::registerScriptMethods},
    {"ClPhysicsRegionObj", &ClPhysicsRegionObj::registerScriptMethods},
    {"ClParticlePlacementObj", &ClParticlePlacementObj::registerScriptMethods},
    {"ClWickObj", &ClWickObj::registerScriptMethods},
    {"ClStrikableScriptObj", &ClStrikableScriptObj::registerScriptMethods},
    {"ClTeleportTargetObj", &ClTeleportTargetObj::registerScriptMethods},
    {"ClPlayerTargetableObj", &ClPlayerTargetableObj::registerScriptMethods},
    {"ClCounterObj", &ClCounterObj::registerScriptMethods},
    {"ClActivationObjectObj", &ClActivationObjectObj::registerScriptMethods},
    {"ClPlacedItemObj", &ClPlacedItemObj::registerScriptMethods},
    {"ClJackSwingObj", &ClJackSwingObj::registerScriptMethods},
    {"ClMapAnchorTarget", &ClMapAnchorTarget::registerScriptMethods},
    {"ClMinigameTimer", &ClMinigameTimer::registerScriptMethods},
    {"ClZapperObj", &ClZapperObj::registerScriptMethods},
    {"ClDumbwaiterObj", &ClDumbwaiterObj::registerScriptMethods},
};
} // namespace

// Runs the whole binding in one pass, with no arguments and no result, so a caller learns nothing
// here about how a single class fared. The log receives this function's name, then ClScriptObj,
// ClCharacterObj, ClPlayerObj and so on down the table, and ClPropDamageManagerObj at the end.
void QzRegObjectMethods()
{
    QzCallLog::record("QzRegObjectMethods");
    // Goes strictly by table position. For example, if ClScriptObj and ClCharacterObj both offer a
    // method of the same name to one script class, the ClScriptObj binding is made first and is
    // the one that stays. Sorting the rows by name would therefore change what scripts call.
    for (const ClObjectMethodsEntry& entry : scaObjectMethods)
    {
        // Recorded before the call, so if a registration stops the program, the last name in the
        // log is the class that was being bound.
        QzCallLog::record(entry.mpName);
        entry.mpRegister();
    }
    // The prop watcher is made by class name like the props, so its script
    // methods bind after the listed classes.
    QzCallLog::record("ClPropDamageManagerObj");
    // Called directly, since it has no table row, and logged by hand in the same name-then-bind
    // order as the loop. Being last, it cannot displace a method that a listed class has already
    // bound for the same script class.
    ClPropDamageManagerObj::registerScriptMethods();
}
