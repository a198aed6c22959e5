/*
 * Draws an actor's current figure through the widget's own camera, which tick advances, including
 * an actor that is hidden in the world.
 */
#include "QzEngine/EngineGUI/Widgets/Cl3dWidget.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"

void Cl3dWidget::draw() const
{
    if (!isVisible() || !mpCamera || !mpRuvoActor || !mpRuvoObject || !mpRuvoDrawAttribute)
    {
        return;
    }
    ClRuvoFigure* figure = mpRuvoActor->mpThisFramesRuvoFigure;
    if (!figure)
    {
        return;
    }
    // A copy, because the skeleton takes a non-const pointer and draw may not change the widget.
    ClMatrix matrix = mInstanceMatrix;
    ClTextureAsset* diffuse = mpRuvoActor->getDiffuseTextureAsset();
    if (mpRuvoActor->mbForceInvisible)
    {
        // Hidden in the world: posed and shown for this draw only.
        mpRuvoActor->mbForceInvisible = false;
        // The pose is computed before renderDirect so that the figure is drawn with it; an actor
        // without a skeleton skips this step.
        if (ClRuvoSkeleton* skeleton = mpRuvoActor->getSkeleton())
        {
            skeleton->BeginSkeletonComputation();
            skeleton->ComputeSkeletalHierarchy(&matrix, ClRuvoSkeleton::eBoneToModelFromRest);
            skeleton->EndSkeletonComputation();
        }
        figure->renderDirect(mpCamera, matrix, diffuse, mpRuvoActor->mDynamicLightMask);
        // Set again before returning, so the actor stays hidden everywhere else.
        mpRuvoActor->mbForceInvisible = true;
        return;
    }
    figure->renderDirect(mpCamera, matrix, diffuse, mpRuvoActor->mDynamicLightMask);
}

void Cl3dWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    if (mpCamera)
    {
        mpCamera->tick();
    }
}
