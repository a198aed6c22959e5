#include "Tarvo/GameCamera/ClGameCamera.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"

void ClGameCamera::initViewport(int, int, int, int, ViewportType)
{
    QzCallLog::record("ClGameCamera::initViewport");
}

void ClGameCamera::setFogState()
{
    QzCallLog::record("ClGameCamera::setFogState");
}

void ClGameCamera::debugDraw(float)
{
    QzCallLog::record("ClGameCamera::debugDraw");
}

void ClGameCamera::tick(float)
{
    QzCallLog::record("ClGameCamera::tick");
}

void ClGameCamera::pushComponentStack(ClCamComponentStack* stack)
{
    QzCallLog::record("ClGameCamera::pushComponentStack");
    if (stack && stack != mpStack)
    {
        stack->mpPrevStack = mpStack;
        mpStack = stack;
    }
}

void ClGameCamera::popComponentStack(ClCamComponentStack* stack, bool)
{
    QzCallLog::record("ClGameCamera::popComponentStack");
    if (stack && stack == mpStack)
    {
        mpStack = stack->mpPrevStack;
        stack->mpPrevStack = nullptr;
    }
}
