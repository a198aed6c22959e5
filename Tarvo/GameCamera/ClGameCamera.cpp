#include "Tarvo/GameCamera/ClGameCamera.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"

void ClGameCamera::initialize()
{
    reset();
    mCamera.init();
    mCamera.mbFreeCam = 0;
}

void ClGameCamera::reset()
{
    mSectorIndex = 0;
    mbSectorUpdated = false;
    mMyParams = ClCameraParams();
    mMyOldParams = mMyParams;
    mpStack = nullptr;
}

void ClGameCamera::initViewport(int width, int height, int x, int y, ViewportType type)
{
    QzCallLog::record("ClGameCamera::initViewport");
    mCamera.initViewport(width, height, x, y, ClViewport::ViewportType(type));
}

void ClGameCamera::setFogState()
{
    QzCallLog::record("ClGameCamera::setFogState");
}

void ClGameCamera::debugDraw(float)
{
    QzCallLog::record("ClGameCamera::debugDraw");
}

void ClGameCamera::tick(float dt)
{
    if (mpStack)
    {
        mpStack->tickPhase_ComponentStack(dt, &mMyParams, &mCamera);
    }
    mCamera.tick();
    mMyOldParams = mMyParams;
}

void ClGameCamera::setActiveComponentStack(ClCamComponentStack* stack)
{
    mpStack = stack;
    if (stack)
    {
        ClCameraParams copy = mMyParams;
        stack->onActivate(mMyParams, copy);
        mMyParams = copy;
    }
    mMyOldParams = mMyParams;
}

void ClGameCamera::pushComponentStack(ClCamComponentStack* stack)
{
    QzCallLog::record("ClGameCamera::pushComponentStack");
    if (stack && stack != mpStack)
    {
        stack->mpPrevStack = mpStack;
        setActiveComponentStack(stack);
        tick(0.0f);
    }
}

void ClGameCamera::popComponentStack(ClCamComponentStack* stack, bool)
{
    QzCallLog::record("ClGameCamera::popComponentStack");
    if (stack && stack == mpStack)
    {
        ClCamComponentStack* below = stack->mpPrevStack;
        stack->mpPrevStack = nullptr;
        setActiveComponentStack(below);
    }
}
