#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClMatrix.h"

class ClCamera;
class ClDrawAttrib;
class ClSimulationBase;

// Ties a simulation of the simulation manager (by id) to a script object:
// it feeds the simulation the object's matrix, draws it, bounds it for
// visibility and sets its ripple. The object factory does not make it.
class ClClothSimObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scTickInitialPhase = 1;
    static constexpr int scTickFinalPhase = 6;

    ClClothSimObj();

    void teleported() override;
    void updateMatrix(const ClMatrix& matrix) override;
    void initializeAttributes() override {}
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;
    void draw(ClCamera& camera, int planeFlags);
    void tickInitial(float deltaSec);
    void tickFinal(float deltaSec);
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* pPossibleLights);

    void sauInit() {}
    // Axis (0 x, 1 y, 2 z; others keep it), speed, magnitude.
    void sauSetRippleParams();
    void sauFree();
    static void registerScriptMethods();

    ClTickAttrib* mpTickAttrib = nullptr;
    ClDrawAttrib* mpDrawAttrib = nullptr;
    int mFrameDrawLightMask = 0;
    int mSimulationId = -1;
    ClMatrix mPrevMatrix;

private:
    ClSimulationBase* simulation() const;
};
