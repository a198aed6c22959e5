/*
 * Runs two particle systems tied to one element, started on activation and released on
 * deactivation or destruction. Each tick places both at the element's centre plus an offset, in
 * display fractions, and ClData turns that into a world point for the active camera. They are
 * drawn by queuePrePfx and queuePostPfx, apart from the element's own draw.
 */
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMath/ClHashedString.h"

const ClHashedString ClPfxDecorator::scType("pfx_decorator");

namespace
{
// The camera's orientation in the world, without its position.
ClMatrix viewToWorld(const ClCamera* camera, bool keepTranslation)
{
    ClMatrix m;
    m.loadIdentity();
    if (camera)
    {
        m = camera->mWorldToViewMatrix;
        m.inverse();
        if (!keepTranslation)
        {
            m._41 = m._42 = m._43 = 0.0f;
        }
    }
    return m;
}
} // namespace

// A second call changes nothing, so the live count rises once for each started effect. When the
// lookup or the setup fails, flag and count stay as they were.
bool ClPfxDecorator::ClData::initialize()
{
    if (mInitialized)
    {
        return true;
    }
    ClHashedString name;
    if (!ClPfxMachine::findPfxSystemNameById(mId, name) || !ClPfxMachine::initializeSystem(&mSystem, name))
    {
        return false;
    }
    if (mIgnoreCameraMovement)
    {
        mSystem.setUseRelativeVelocity(true);
    }
    mSystem.startSystem(mPosition, viewToWorld(ClCamera::getActive(), true));
    mInitialized = true;
    ++smLiveEffects;
    return true;
}

// The flag lets deactivate and the destructor both call this while the system is released and
// counted off only once.
bool ClPfxDecorator::ClData::destroy()
{
    if (mInitialized)
    {
        mSystem.release();
        mInitialized = false;
        --smLiveEffects;
    }
    return true;
}

// A running effect is restarted under the new id; an idle one only stores it for the next
// initialize. If the new id has no effect, a running one ends up off.
void ClPfxDecorator::ClData::setId(unsigned int id)
{
    const bool wasInitialized = mInitialized;
    destroy();
    mId = id;
    if (wasInitialized)
    {
        initialize();
    }
}

void ClPfxDecorator::ClData::tick(float machineDt, float gameDt, float alpha)
{
    const ClCamera* camera = ClCamera::getActive();
    // Without a camera there is no view to place the effect in.
    if (!mInitialized || !camera)
    {
        return;
    }
    const float depth = 2.5f / camera->mFOV;
    // setPosition clears z, so the depth is set again on each tick before the conversion. It is
    // scaled to 0 at the near plane and 1 at the far plane: near 1, far 101 and depth 26 give
    // 0.25.
    mPosition.z = (depth - camera->mNearPlane) / (camera->mFarPlane - camera->mNearPlane);
    ClVector3d world;
    camera->screenUVToWorld(world, mPosition);
    if (mIgnoreCameraMovement)
    {
        mSystem.updateSpawnPosition(world);
    }
    else
    {
        mSystem.resetSpawnPosition(world);
    }
    mSystem.setRotation(viewToWorld(camera, false));
    mSystem.tick(mAlwaysAnimate ? machineDt : gameDt, alpha);
}

void ClPfxDecorator::ClData::draw() const
{
    const ClCamera* camera = ClCamera::getActive();
    if (mInitialized && camera)
    {
        mSystem.draw(*camera, 0, 1.0f);
    }
}

ClPfxDecorator::~ClPfxDecorator()
{
    mPre.destroy();
    mPost.destroy();
}

void ClPfxDecorator::activate()
{
    ClDecorator::activate();
    mPre.initialize();
    mPost.initialize();
}

void ClPfxDecorator::deactivate()
{
    ClDecorator::deactivate();
    mPre.destroy();
    mPost.destroy();
}

void ClPfxDecorator::tick(float machineDt, float gameDt)
{
    ClDecorator::tick(machineDt, gameDt);
    const float alpha = QzHudManagement::getAlphaModulation(this);
    // An element at x 100 and 200 wide on a display 800 wide has its centre at (100 + 100) / 800 =
    // 0.25.
    const ClVector3d centre =
        mvOffset + ClVector3d((getResolvedXPos() + 0.5f * getResolvedWidth()) / ClDisplay::smWidth,
                              (getResolvedYPos() + 0.5f * getResolvedHeight()) / ClDisplay::smHeight, 0.0f);
    mPre.setPosition(centre);
    mPre.tick(machineDt, gameDt, alpha);
    mPost.setPosition(centre);
    mPost.tick(machineDt, gameDt, alpha);
}

void ClPfxDecorator::queuePrePfx()
{
    if (isVisible())
    {
        mPre.draw();
    }
}

void ClPfxDecorator::queuePostPfx()
{
    if (isVisible())
    {
        mPost.draw();
    }
}
