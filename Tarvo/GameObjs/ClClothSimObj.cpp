/*
 * Couples a script object to a simulation that it looks up by id whenever it needs it. The initial
 * tick phase saves the object's matrix, updateMatrix hands the simulation each new matrix together
 * with that saved one, and the final phase fits the visibility box around the control points.
 * updateNearLights leaves a light mask that draw passes on. Once sauFree has cleared the id, these
 * steps find no simulation and skip their work.
 */
#include "Tarvo/GameObjs/ClClothSimObj.h"

#include <algorithm>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClMeshSimulation.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"

const ClRTTI ClClothSimObj::msRTTI = {"ClClothSimObj", &ClScriptObj::msRTTI};

ClClothSimObj::ClClothSimObj()
{
    mpRTTI = &msRTTI;
    // Gives setMatrix a valid previous matrix even if the object moves before its first
    // tickInitial.
    mPrevMatrix.loadIdentity();
}

ClSimulationBase* ClClothSimObj::simulation() const
{
    // An id of -1 stands for no simulation, and the lookup itself can come back null, so callers
    // test the result. Asking by id each time avoids holding a pointer to a simulation that has
    // since been removed.
    return mSimulationId != -1 ? ClSimulationManager::getSimulationById(mSimulationId) : nullptr;
}

void ClClothSimObj::teleported()
{
    if (ClSimulationBase* sim = simulation())
    {
        // The third argument is true here and false in updateMatrix, which sets a jump apart from
        // an ordinary move.
        sim->setMatrix(mLocation.mMatrix, mPrevMatrix, true, false);
    }
}

void ClClothSimObj::updateMatrix(const ClMatrix& matrix)
{
    if (mpDrawAttrib)
    {
        // The draw attribute holds its own sector index, which would go stale when the object
        // changes sector.
        mpDrawAttrib->mSectorIndex = mSectorIndex;
    }
    if (ClSimulationBase* sim = simulation())
    {
        sim->setMatrix(matrix, mPrevMatrix, false, false);
    }
}

void ClClothSimObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}

void ClClothSimObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    // The two attributes are taken independently: with one pool empty, the object still ticks or
    // still draws.
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (mpTickAttrib)
    {
        mpTickAttrib->setPhasedTick(scTickInitialPhase, static_cast<ClTickFunc>(&ClClothSimObj::tickInitial));
        mpTickAttrib->setPhasedTick(scTickFinalPhase, static_cast<ClTickFunc>(&ClClothSimObj::tickFinal));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClClothSimObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClClothSimObj::updateNearLights);
        // The box starts as a single point at the object's position; tickFinal replaces it with
        // the bounds of the control points.
        mpDrawAttrib->setVisibilityAabb(mLocation.mPosition, mLocation.mPosition);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
    if (!mpTickAttrib || !mpDrawAttrib)
    {
        ClDevConsole::printf("ClClothSimObj: {yWARNING}: no free %s attribute for \"%s\": it goes without\n",
                             mpTickAttrib ? "draw" : "tick", mpObjName ? mpObjName : "");
    }
}

void ClClothSimObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    releaseTickAttrib(mpTickAttrib);
    releaseDrawAttrib(mpDrawAttrib);
}

void ClClothSimObj::tickInitial(float)
{
    // This copy has to be taken before the frame's moves, or the previous and the new matrix given
    // to the simulation would be the same.
    mPrevMatrix = mLocation.mMatrix;
}

void ClClothSimObj::tickFinal(float)
{
    const ClSimulationBase* sim = simulation();
    // The list must hold at least one point, because the first one seeds the box. The draw
    // attribute is null when its pool had no room at activation.
    if (!sim || !sim->mpControlPoints || !mpDrawAttrib)
    {
        return;
    }
    // Seeding from a real point keeps the origin out of the box: points at x 5 and 7 give 5 to 7,
    // where a zero seed would give 0 to 7.
    ClVector3d lo = sim->mpControlPoints->mCurrentPosition;
    ClVector3d hi = lo;
    for (const ClControlPoint* p = sim->mpControlPoints; p; p = p->mpNext)
    {
        const ClVector3d& v = p->mCurrentPosition;
        lo = ClVector3d(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = ClVector3d(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    mpDrawAttrib->setVisibilityAabb(lo, hi);
}

void ClClothSimObj::draw(ClCamera& camera, int planeFlags)
{
    if (ClSimulationBase* sim = simulation())
    {
        sim->draw(camera, planeFlags, mFrameDrawLightMask, ClVector3d(1.0f, 1.0f, 1.0f));
    }
}

void ClClothSimObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* pPossibleLights)
{
    // Lights are chosen by the object's position, not by where the control points have moved. The
    // mask stays in use until the next call.
    mFrameDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, pPossibleLights);
}

void ClClothSimObj::sauSetRippleParams()
{
    int axis = 0;
    float speed = 0.0f;
    float magnitude = 0.0f;
    // All three arguments are read before any check can return, in the order the script passes
    // them.
    ClScript::getParam(axis);
    ClScript::getParam(speed);
    ClScript::getParam(magnitude);
    if (mSimulationId < 0)
    {
        return;
    }
    // Only a mesh simulation ripples.
    auto* mesh = dynamic_cast<ClMeshSimulation*>(ClSimulationManager::getSimulationById(mSimulationId));
    if (!mesh)
    {
        return;
    }
    static const ClVector3d scaAxes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    // An axis outside 0 to 2 does not cancel the call: axis 5 with speed 2 keeps the old axis but
    // still sets speed and magnitude.
    if (axis >= 0 && axis < 3)
    {
        mesh->setRippleAxis(scaAxes[axis]);
    }
    mesh->mRippleSpeed = speed;
    mesh->mRippleMag = magnitude;
}

void ClClothSimObj::sauFree()
{
    if (mSimulationId != -1)
    {
        ClSimulationManager::removeSimulation(mSimulationId);
        // Clearing the id makes a second sauFree do nothing and lets simulation() report null
        // instead of asking for a removed id.
        mSimulationId = -1;
    }
}

void ClClothSimObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClClothSimObj> scaMethods[] = {
        {"sauInit", &ClClothSimObj::sauInit},
        {"sauSetRippleParams", &ClClothSimObj::sauSetRippleParams},
        {"sauFree", &ClClothSimObj::sauFree},
        {"sauSetPosition", &ClClothSimObj::sauSetPosition},
        {"sauSetRotation", &ClClothSimObj::sauSetRotation},
        {"sauSetSector", &ClClothSimObj::sauSetSector},
    };
    QzBindScriptMethods("ClClothSimObj", scaMethods);
}
