/*
 * Turns a class name hash into a newly built game object. A static table pairs each name and its
 * hash with a creation function made from a template, and createObject searches it. The two free
 * functions at the end are the callbacks for the script machine: one creates an object and accepts
 * only script objects, the other enters an object in the repository. Creating and entering are
 * separate steps, so objFactoryCreate alone adds nothing to the repository.
 */
#include "Tarvo/GameRepository/ClObjFactory.h"

#include <algorithm>
#include <new>

#include "QzEngine/Game/Objects/ClParticlePlacementObj.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/Cover/ClCoverObj.h"
#include "Tarvo/AI/Flee/ClFleeObj.h"
#include "Tarvo/AI/ClGroupAiScriptObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/GameCamera/ClCameraDefinitionObj.h"
#include "Tarvo/GameCamera/ClCameraObj.h"
#include "Tarvo/GameCamera/ClCameraSplineObj.h"
#include "Tarvo/GameCamera/ClPlayerSplineObj.h"
#include "Tarvo/GameObjs/Character/ClBogMawObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClCockroachObj.h"
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"
#include "Tarvo/GameObjs/Character/ClKnockerObj.h"
#include "Tarvo/GameObjs/Character/ClMudSnarlObj.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClRiverTrollObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/ClSproutSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClStraySodObj.h"
#include "Tarvo/GameObjs/Misc/ClActivationObjectObj.h"
#include "Tarvo/GameObjs/Prop/ClAnimPropObj.h"
#include "Tarvo/GameObjs/ClBarrierDoorwayObj.h"
#include "Tarvo/GameObjs/ClBarrierObj.h"
#include "Tarvo/GameObjs/Misc/ClCounterObj.h"
#include "Tarvo/GameObjs/ClDeathFallObj.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"
#include "Tarvo/GameObjs/Prop/ClHeldPropObj.h"
#include "Tarvo/GameObjs/ClJackSwingObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
#include "Tarvo/GameObjs/Misc/ClMapAnchorTarget.h"
#include "Tarvo/GameObjs/Misc/ClMinigameTimer.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "Tarvo/GameObjs/Misc/ClPlayerTargetableObj.h"
#include "Tarvo/GameObjs/Prop/ClPropDamageManagerObj.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "Tarvo/GameObjs/ClSpawnerObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "Tarvo/GameObjs/ClStrikableScriptObj.h"
#include "Tarvo/GameObjs/Misc/ClTeleportTargetObj.h"
#include "Tarvo/GameObjs/ClWickObj.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"
#include "Tarvo/GameObjs/ClZapperObj.h"
#include "Tarvo/GameRudi/ClCinematicObj.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
// One copy of this exists per class in the table. The class needs a default constructor and must
// derive from ClObject. The unnamed parameter is there only to fit the signature of mpCreate.
template <typename T> ClObject* QzInternalCreateObject(const char*)
{
    // Raises the alignment to at least 16 and keeps a stricter one: a class aligned to 8 gets 16,
    // one aligned to 32 gets 32.
    constexpr unsigned int alignment = std::max<unsigned int>(16, alignof(T));
    void* memory = ClMemory::allocate(sizeof(T), alignment);
    // The constructor runs in the memory just allocated. When the heap has none left it is not
    // run, and the caller gets null.
    return memory ? new (memory) T() : nullptr;
}

// The class and its name are given separately and nothing compares them, so a row whose two halves
// differ would build the wrong class for that name. Only the pointer to the name is kept, which
// string literals allow.
template <typename T> constexpr ClObjFactory::Entry entry(const char* name)
{
    return {name, QzMakeSymbol(name), &QzInternalCreateObject<T>};
}
} // namespace

// To make a class available to level scripts, include its header and add a row here; the count
// below follows by itself. The order of rows matters only if two hashes were equal, because the
// first match wins. Static initialisation fills the table, which is why initialize has nothing to
// do.
const ClObjFactory::Entry ClObjFactory::sFactoryTypes[] = {
    entry<ClScriptObj>("ClScriptObj"),
    entry<ClScriptObjWrapper>("ClScriptObjWrapper"),
    entry<ClCharacterObj>("ClCharacterObj"),
    entry<ClPlayerObj>("ClPlayerObj"),
    entry<ClSpriteObj>("ClSpriteObj"),
    entry<ClSpritePowerObj>("ClSpritePowerObj"),
    entry<ClStraySodObj>("ClStraySodObj"),
    entry<ClSproutSpriteObj>("ClSproutSpriteObj"),
    entry<ClNettlewispObj>("ClNettlewispObj"),
    entry<ClCockroachObj>("ClCockroachObj"),
    entry<ClRiverTrollObj>("ClRiverTrollObj"),
    entry<ClFireSalamanderObj>("ClFireSalamanderObj"),
    entry<ClBogMawObj>("ClBogMawObj"),
    entry<ClKnockerObj>("ClKnockerObj"),
    entry<ClMudSnarlObj>("ClMudSnarlObj"),
    entry<ClDeathFallObj>("ClDeathFallObj"),
    entry<ClStaticPropObj>("ClStaticPropObj"),
    entry<ClWorldPropObj>("ClWorldPropObj"),
    entry<ClRuvoPropObj>("ClRuvoPropObj"),
    entry<ClAnimPropObj>("ClAnimPropObj"),
    entry<ClHeldPropObj>("ClHeldPropObj"),
    entry<ClCinematicObj>("ClCinematicObj"),
    entry<ClObjectiveObj>("ClObjectiveObj"),
    entry<ClTargetObj>("ClTargetObj"),
    entry<ClCoverObj>("ClCoverObj"),
    entry<ClFleeObj>("ClFleeObj"),
    entry<ClAiScriptObj>("ClAiScriptObj"),
    entry<ClGroupAiScriptObj>("ClGroupAiScriptObj"),
    entry<ClCameraObj>("ClCameraObj"),
    entry<ClCameraDefinitionObj>("ClCameraDefinitionObj"),
    entry<ClCameraSplineObj>("ClCameraSplineObj"),
    entry<ClPlayerSplineObj>("ClPlayerSplineObj"),
    entry<ClSpawnerObj>("ClSpawnerObj"),
    entry<ClBarrierObj>("ClBarrierObj"),
    entry<ClBarrierDoorwayObj>("ClBarrierDoorwayObj"),
    entry<ClLadderObj>("ClLadderObj"),
    entry<ClParticlePlacementObj>("ClParticlePlacementObj"),
    entry<ClWickObj>("ClWickObj"),
    entry<ClStrikableScriptObj>("ClStrikableScriptObj"),
    entry<ClTeleportTargetObj>("ClTeleportTargetObj"),
    entry<ClPlayerTargetableObj>("ClPlayerTargetableObj"),
    entry<ClCounterObj>("ClCounterObj"),
    entry<ClPropDamageManagerObj>("ClPropDamageManagerObj"),
    entry<ClActivationObjectObj>("ClActivationObjectObj"),
    entry<ClPlacedItemObj>("ClPlacedItemObj"),
    entry<ClJackSwingObj>("ClJackSwingObj"),
    entry<ClMapAnchorTarget>("ClMapAnchorTarget"),
    entry<ClMinigameTimer>("ClMinigameTimer"),
    entry<ClZapperObj>("ClZapperObj"),
    entry<ClDumbwaiterObj>("ClDumbwaiterObj"),
};
// Must stay in this file after the table: the header declares the array without a size, so other
// files cannot work out the count.
const unsigned int ClObjFactory::sNumFactoryTypes = sizeof(sFactoryTypes) / sizeof(sFactoryTypes[0]);

// Compares hashes only, in a linear search from the first row. An unknown class gives null without
// any message, so reporting it is up to the caller.
ClObject* ClObjFactory::createObject(SYMBOL type)
{
    for (unsigned int i = 0; i < sNumFactoryTypes; ++i)
    {
        if (sFactoryTypes[i].mHash == type)
        {
            // A null from here means the heap was exhausted, which the caller cannot tell apart
            // from an unknown class.
            return sFactoryTypes[i].mpCreate(sFactoryTypes[i].mpName);
        }
    }
    return nullptr;
}

ClScriptObj* objFactoryCreate(SYMBOL type)
{
    ClObject* object = ClObjFactory::createObject(type);
    // The type check has to come before the cast, because static_cast does not test what the
    // object really is. A null object skips the check and passes through as null. The object must
    // already be built to be asked, so a refused class has run its constructor by then.
    if (!object || object->isKindOf(&ClScriptObj::msRTTI))
    {
        return static_cast<ClScriptObj*>(object);
    }
    // The memory is the level's and goes with it.
    ClDevConsole::printf("{gSCRIPT}: {rERROR}: %s is no script object\n", object->mpRTTI->mpName);
    return nullptr;
}

// Takes a ClAttributeObj, a wider type than the script objects objFactoryCreate returns, and
// leaves any handling of duplicates to the repository.
void objRepositoryAdd(ClAttributeObj* object)
{
    ClObjRepository::addObject(object);
}
