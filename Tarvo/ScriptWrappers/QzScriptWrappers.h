#pragma once

// The registration functions of the game's script families: each binds the
// natives of its family by their script names. The families join with the
// script library's own work; until then each records its call.
void QzRegUtilWrappers();
void QzRegHudWrappers();
void QzRegDeviceMethods();
void QzRegTriggerWrappers();
void QzRegTimeMethods();
void QzRegCharacterWrappers();
void QzRegParticleWrappers();
void QzRegWeaponWrappers();
void QzRegEffectsWrappers();
void QzRegLogicWrappers();
void QzRegMiscWrappers();
void QzRegCameraWrappers();
// The script methods of every native class that level scripts use.
void QzRegObjectMethods();
