/*
 * Lets level script drive a camera stack of its own. Script names a record to build the stack
 * from, may give it a subject and a place, then pushes it onto the game camera and later pops it.
 * Moves and turns go to the script object first and are then copied from its location to the
 * stack's explicit component. Sector and subject changes also reach the game camera itself.
 */
#include "Tarvo/GameCamera/ClCameraDefinitionObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClCameraDefinitionObj::msRTTI = {"ClCameraDefinitionObj", &ClScriptObj::msRTTI};

namespace
{
// The lookup casts without a type check, so this name must belong to an explicit component alone.
// An active component is preferred to the catalogued one, and the result is null when neither has
// the name.
ClCamComponent_Explicit* explicitOf(ClCamComponentStack& stack)
{
    return stack.getCamComponent<ClCamComponent_Explicit>(QzMakeSymbol(ClCamComponent_Explicit::scName));
}
} // namespace

ClCameraDefinitionObj::ClCameraDefinitionObj()
{
    mpRTTI = &msRTTI;
}

void ClCameraDefinitionObj::sauInitialize()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    if (const ClCameraRecord* record = name ? ClCameraDB::instance().getRecordByName(name) : nullptr)
    {
        // This only queues and configures the components; they become active in the stack's next
        // add phase.
        mComponentStack.buildFromRecord(record);
    }
}

void ClCameraDefinitionObj::sauActivate()
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->pushComponentStack(&mComponentStack);
    }
}

void ClCameraDefinitionObj::sauSetSubject()
{
    ClScriptObj* subject = nullptr;
    ClScript::getParam(subject);
    if (subject)
    {
        // The call also follows mpPrevStack, so while this stack is linked above others their
        // components get the subject as well.
        mComponentStack.setCameraSubjectOnComponents(subject);
    }
}

void ClCameraDefinitionObj::sauDeactivate()
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->popComponentStack(&mComponentStack, false);
    }
}

void ClCameraDefinitionObj::sauSetPosition()
{
    // The base call has to come first, because the position handed to the component is read back
    // from mLocation.
    ClScriptObj::sauSetPosition();
    if (ClCamComponent_Explicit* component = explicitOf(mComponentStack))
    {
        component->setPosition(mLocation.mPosition);
    }
}

void ClCameraDefinitionObj::sauSetRotation()
{
    ClScriptObj::sauSetRotation();
    if (ClCamComponent_Explicit* component = explicitOf(mComponentStack))
    {
        // The second row is the object's forward axis, the same row along which the stack aims its
        // view.
        const ClMatrix& m = mLocation.mMatrix;
        component->setForward(ClVector3d(m._21, m._22, m._23));
    }
}

void ClCameraDefinitionObj::sauSetSector()
{
    int sector = 0;
    ClScript::getParam(sector);
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mSectorIndex = sector;
    }
    setSectorIndex(sector);
}

void ClCameraDefinitionObj::sauResetSubject()
{
    ClCharacterObj* character = ClCharacterManager::getFirstHumanControlledCharacter();
    if (!character)
    {
        return;
    }
    // This stack is told separately because it need not be in the game camera's chain at the time.
    mComponentStack.setCameraSubjectOnComponents(character);
    for (ClCamComponentStack* stack = ClCameraMgr::getGameCamera()->getComponentStack(); stack;
         stack = stack->mpPrevStack)
    {
        // Each call already walks down to the last stack, so lower ones are told repeatedly: in a
        // chain of three, the lowest gets the subject three times.
        stack->setCameraSubjectOnComponents(character);
    }
}

void ClCameraDefinitionObj::registerScriptMethods()
{
    // Script reaches the methods through these strings, so renaming a C++ method must leave its
    // string alone.
    static const ClScriptMethodEntry<ClCameraDefinitionObj> scaMethods[] = {
        {"sauInitialize", &ClCameraDefinitionObj::sauInitialize},
        {"sauActivate", &ClCameraDefinitionObj::sauActivate},
        {"sauSetSubject", &ClCameraDefinitionObj::sauSetSubject},
        {"sauDeactivate", &ClCameraDefinitionObj::sauDeactivate},
        {"sauSetPosition", &ClCameraDefinitionObj::sauSetPosition},
        {"sauSetRotation", &ClCameraDefinitionObj::sauSetRotation},
        {"sauSetSector", &ClCameraDefinitionObj::sauSetSector},
        {"sauResetSubject", &ClCameraDefinitionObj::sauResetSubject},
    };
    QzBindScriptMethods("ClCameraDefinitionObj", scaMethods);
}
