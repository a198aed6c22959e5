// How a character is seen: visibility, drawing its figure, near lights, fading
// and modulation colour.
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/AI/Actions/ClActionFace.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Keeps the draw state in step with the character and passes it on when drawn. Sector and matrix
// go into the draw attribute, the nearest lights become a mask, and draw hands that mask to the
// actor, armour pieces and held projectiles, so they use the result of the last light update.
// World colour sampling hangs on mLastModulationColorPos, which both draw and setModulationColor
// write. Fading out on death is handed to a timed service.
void ClCharacterObj::updateVisibility()
{
    if (!mpDrawAttrib)
    {
        return;
    }
    mpDrawAttrib->mSectorIndex = mSectorIndex;
    mpDrawAttrib->setVisibilityFromActor(mpActor, mLocation.mMatrix);
}

void ClCharacterObj::draw(ClCamera& camera, int planeFlags)
{
    if (!mbActionTicked)
    {
        return;
    }
    ClRuvoActor* const actor = getRuvoActor();
    if (!mbPossessed && actor && mpDrawAttrib)
    {
        const ClVector3d at = actor->mLastLocationMatrix.getTranslation();
        const ClVector3d moved = at - mLastModulationColorPos;
        // The test is on squared length, so the world is sampled again only after a move of more
        // than 0.01: a step of 0.02 gives 0.0004 and passes, one of 0.005 gives 0.000025 and does
        // not.
        if (dotProduct3d(moved, moved) > 0.0001f)
        {
            mLastModulationColorPos = at;
            // The actor samples the world into its owner's draw state, which is this one.
            actor->setModulationColorFromWorld();
        }
    }
    if (mpActor)
    {
        mpActor->draw(camera, mDrawLightMask, planeFlags);
    }
    for (int i = 0; i < mNumArmorPieces && i < scMaxArmorPieces; ++i)
    {
        if (mapArmorPieces[i])
        {
            mapArmorPieces[i]->draw(camera, mDrawLightMask, planeFlags, mLocation.mPosition);
        }
    }
    for (int i = 0; i < mNumHeldProjectiles && i < scMaxHeldProjectiles; ++i)
    {
        if (mapHeldProjectiles[i])
        {
            mapHeldProjectiles[i]->draw(camera, mDrawLightMask, planeFlags, mLocation.mPosition);
        }
    }
    debugDraw(camera, planeFlags);
}

void ClCharacterObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    mDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

void ClCharacterObj::fadeOut(float fadeOutTime, float invisibleTime)
{
    if (ClFadeService* const fade = QzConstructService<ClFadeService>())
    {
        fade->mDeathFade = true;
        fade->mStartFadeTime = mDeathDelayTime;
        // With a death delay of 2, fadeOutTime 1 and invisibleTime 3, the fade spans 2 to 3 and
        // the life span is 6.
        fade->mEndFadeTime = mDeathDelayTime + fadeOutTime;
        fade->mAlphaStart = 1.0f;
        fade->mAlphaFinal = 0.0f;
        fade->mLifeSpan = mDeathDelayTime + fadeOutTime + invisibleTime;
        fade->initialize();
        ClServiceManager::addService(fade, this);
    }
    // Pickups and the dead list follow even when no fade service could be constructed.
    createPickups();
    ClCharacterManager::addToDeadList(this);
}

void ClCharacterObj::setModulationColor(const ClVector3d& color, const ClVector3d& pos)
{
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mState.setModulationColor(color);
        mLastModulationColorPos = pos;
    }
}
