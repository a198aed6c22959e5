/*
 * Lets a level script run a spline camera: the script methods read their arguments through
 * ClScript and pass them to the spline component embedded in the object. The path comes from the
 * object's data block in sauPostInitialize, and the setters change how the run behaves. Activation
 * and deactivation put that component on the game camera's top stack and take it off again.
 */
#include "Tarvo/GameCamera/ClCameraSplineObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/ClPlayerSplineObj.h"

const ClRTTI ClCameraSplineObj::msRTTI = {"ClCameraSplineObj", &ClScriptObj::msRTTI};

ClCameraSplineObj::ClCameraSplineObj() : mCameraSpline(QzMakeSymbol("Spline"), nullptr)
{
    mpRTTI = &msRTTI;
    for (ClVector3d& point : maUnpackedControlPoints)
    {
        point = ClVector3d(0.0f, 0.0f, 0.0f);
    }
    mCameraSpline.useSetBias(false);
    mCameraSpline.setBias(0.0f);
    mCameraSpline.setDuration(0.0f);
    mCameraSpline.setLooped(false);
    mCameraSpline.setPlayerSpline(nullptr, 0);
    mCameraSpline.setCameraSubject(nullptr);
}

void ClCameraSplineObj::sauInitialize()
{
    ClScriptObj* unused = nullptr;
    ClScript::getParam(unused);
}

void ClCameraSplineObj::sauPostInitialize()
{
    mpNativeScriptData = QzSplineDataBlock(*this, scDataBytes);
    // The array is filled before the count is checked, so a refused count passes 0 points on
    // although the array holds the unpacked values.
    const unsigned int count =
        mpNativeScriptData ? QzUnpackSplinePoints(*this, mpNativeScriptData, maUnpackedControlPoints) : 0;
    mCameraSpline.setCameraSpline(maUnpackedControlPoints, count);
}

void ClCameraSplineObj::sauActivate()
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        // Forced, so it gets through under the two-player camera or a locked stack; without an
        // active stack it still does nothing.
        camera->addComponentToActiveStack(&mCameraSpline, true);
    }
}

void ClCameraSplineObj::sauDeactivate()
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->popComponentFromActiveStack(&mCameraSpline, true);
    }
}

void ClCameraSplineObj::sauSetDuration()
{
    float seconds = 0.0f;
    ClScript::getParam(seconds);
    mCameraSpline.setDuration(seconds);
}

void ClCameraSplineObj::sauSetLooped()
{
    bool looped = false;
    ClScript::getParam(looped);
    mCameraSpline.setLooped(looped);
}

void ClCameraSplineObj::sauInitializePlayerSpline()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    // The kind check makes the cast below valid, and a refused object leaves an earlier tie in
    // place.
    if (!object || !object->isKindOf(&ClPlayerSplineObj::msRTTI))
    {
        return;
    }
    mpPlayerSplineObj = static_cast<ClPlayerSplineObj*>(object);
    // The count is read once, here: the player spline's own sauInitialize must have run before, or
    // 0 points are passed on.
    mCameraSpline.setPlayerSpline(mpPlayerSplineObj->maUnpackedControlPoints,
                                  mpPlayerSplineObj->getNumControlPoints());
}

void ClCameraSplineObj::registerScriptMethods()
{
    // sauSetPosition is not declared in this class; its entry binds the member inherited from the
    // base.
    static const ClScriptMethodEntry<ClCameraSplineObj> scaMethods[] = {
        {"sauInitialize", &ClCameraSplineObj::sauInitialize},
        {"sauPostInitialize", &ClCameraSplineObj::sauPostInitialize},
        {"sauSetPosition", &ClCameraSplineObj::sauSetPosition},
        {"sauActivate", &ClCameraSplineObj::sauActivate},
        {"sauDeactivate", &ClCameraSplineObj::sauDeactivate},
        {"sauSetDuration", &ClCameraSplineObj::sauSetDuration},
        {"sauSetLooped", &ClCameraSplineObj::sauSetLooped},
        {"sauInitializePlayerSpline", &ClCameraSplineObj::sauInitializePlayerSpline},
    };
    QzBindScriptMethods("ClCameraSplineObj", scaMethods);
}
