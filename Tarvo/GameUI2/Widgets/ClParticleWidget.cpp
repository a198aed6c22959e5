/*
 * Holds one particle effect by handle, with 0 meaning none, and looks the object up again at each
 * use because it may have gone in the meantime. setUp stores the handle, draw both advances and
 * renders the effect, and cleanUp, reached from destruct and the destructor too, lets it go.
 */
#include "Tarvo/GameUI2/Widgets/ClParticleWidget.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzMath/ClMatrix.h"

ClParticleWidget::~ClParticleWidget()
{
    cleanUp();
}

void ClParticleWidget::setUp(int effectId, const ClMatrix& matrix)
{
    mPfxId = ClParticleManager::generateParticle(effectId, matrix.getTranslation(), ClVector3d(0.0f, 0.0f, 0.0f), 0,
                                                 -1.0f, true);
}

void ClParticleWidget::cleanUp()
{
    if (mPfxId == 0)
    {
        return;
    }
    if (ClParticleObj* object = ClParticleManager::getParticleObject(mPfxId))
    {
        object->softKill();
    }
    // Clearing the handle makes a second cleanUp harmless, as when destruct is followed by the
    // destructor.
    mPfxId = 0;
}

void ClParticleWidget::draw() const
{
    if (mPfxId == 0 || !mpCamera || !isVisible())
    {
        return;
    }
    // The pattern queues are shared, so they are emptied before this effect queues its own
    // particles.
    ClPfxMachine::resetPatternQueues();
    ClParticleObj* object = ClParticleManager::getParticleObject(mPfxId);
    if (!object)
    {
        return;
    }
    ClPfxSystem& system = object->mPfxSystem;
    system.tick(scDrawStep, 1.0f);
    system.draw(*mpCamera, 0, 1.0f);
    const ClPfxPattern* first = system.getPattern(0);
    ClPfxMachine::renderQueuedParticles(1, first ? (first->mRenderPass & 3) : 0);
}
