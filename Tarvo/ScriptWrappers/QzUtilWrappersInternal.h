#pragma once
// The utility natives shared across their files: QzUtilWrappers.cpp holds the
// printing, random, event and maths natives and the table that binds them all;
// QzUtilWrappersPlace.cpp, QzUtilWrappersObjects.cpp and
// QzUtilWrappersDamage.cpp the others, each family declared below.
#include "QzMachine/Memory/QzAddress.h"

namespace QzUtilWrappers
{
// A console address for printing: 0 for null.
inline unsigned int addressOf(const void* p)
{
    return p ? static_cast<unsigned int>(QzToAddress(p)) : 0u;
}

// Positions, rotations, sectors and volumes: where objects are, where they are put, where they face
// (QzUtilWrappersPlace.cpp).
void sauRandomPositionFromEllipsoid();
void sauRandomPositionFromBox();
void sauOrderedPositionFromBox();
void sauConstrainPointToQuad();
void sauSetObjSector();
void sauSetObjPosition();
void sauSetPlayerPosition();
void sauSetObjRotation();
void sauSetPlayerRotation();
void sauGetObjPosition();
void sauGetObjRotation();
void sauGetObjSectorIndex();
void sauLocalToWorld4x3();
void sauLocalToWorld3x3();
void sauIsObjectFacingObject();
void sauSetPlayerSector();
void sauIsVisible();
void sauFaceObject();

// Activation, cinematics, targeting, props, sprites and level changes (QzUtilWrappersObjects.cpp).
void sauRegObjForCoopEvents();
void sauActivateObj();
void sauDeactivateObj();
void sauIsFullScreenCinematicPlaying();
void sauCreatePickup();
void sauCanPlayScriptedEvent();
void sauRelativeScriptedEventWithObject();
void sauStopScriptedEvent();
void sauGetScriptedEventET();
void sauGetScriptedEventTotalTime();
void sauStopAllCinematics();
void sauSetEnemiesOnNPCs();
void sauMakeTargetable();
void sauRemoveWhenNotVisible();
void sauSetPropInvulnerable();
void sauHealProp();
void sauSetPropHitPoints();
void sauSetPropModifiers();
void sauGetUniqueSpriteID();
void sauSpriteHasBeenCaptured();
void sauSetConfined();
void sauGetConfined();
void sauIsHudDisabled();
void sauPropGetMaxHitPoints();
void sauPropGetCurrentHitPoints();
void sauLevelReset();
void sauTransitionToLevel();
void sauIsCurrentLevelMultiplayer();

// Damage and health in an area or on one object, screen fades, respawns, attackers and pickups
// (QzUtilWrappersDamage.cpp).
void sauApplyDamageToCylinder();
void sauApplyHealthToCylinder();
void sauApplyDamageToBox();
void sauApplyHealthToBox();
void sauApplyDamageToObject();
void sauApplyHealthToObject();
void sauScreenFade();
void sauScreenEnable();
void sauSetRespawnId();
void sauGetRespawnId();
void sauRespawn();
void sauSetMaxAttackers();
void sauSetMaxAttackersObject();
void sauSetPlayerRestart();
void sauIsPlayerArtist();
void sauSetPickupType();
void sauSetPickupCount();
void sauSetPickupNotificationObj();
void sauSetPickupOverrideTime();
} // namespace QzUtilWrappers
