#include "QzEngine/Game/Physics/ClSimulationBase.h"

#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"

void ClSimulationBase::controlPointInitialize()
{
    mControlPointCount = 0;
    mpControlPoints = nullptr;
}

void ClSimulationBase::addControlPoint(ClControlPoint* point)
{
    if (point == nullptr)
    {
        return;
    }
    point->mpPrevious = nullptr;
    point->mpNext = mpControlPoints;
    if (mpControlPoints != nullptr)
    {
        mpControlPoints->mpPrevious = point;
    }
    mpControlPoints = point;
    ++mControlPointCount;
}

void ClSimulationBase::unlinkAndFree(ClControlPoint* point)
{
    (point->mpPrevious != nullptr ? point->mpPrevious->mpNext : mpControlPoints) = point->mpNext;
    if (point->mpNext != nullptr)
    {
        point->mpNext->mpPrevious = point->mpPrevious;
    }
    ClControlPointPool::freeControlPoint(point);
    --mControlPointCount;
}

void ClSimulationBase::deactivate()
{
    while (mpControlPoints != nullptr)
    {
        unlinkAndFree(mpControlPoints);
    }
    mControlPointCount = 0;
    mbIsInitialized = 0;
}

void ClSimulationBase::freeSubSimulation(int subObjectId)
{
    ClControlPoint* point = mpControlPoints;
    while (point != nullptr)
    {
        ClControlPoint* next = point->mpNext;
        if (point->mSubObjectId == subObjectId)
        {
            unlinkAndFree(point);
        }
        point = next;
    }
}

ClControlPoint* ClSimulationBase::getNthControlPoint(int n) const
{
    ClControlPoint* point = mpControlPoints;
    for (int i = 0; i < n && point != nullptr; ++i)
    {
        point = point->mpNext;
    }
    return point;
}

ClControlPoint* ClSimulationBase::getControlPointByInitializationId(int initializationId) const
{
    for (ClControlPoint* point = mpControlPoints; point != nullptr; point = point->mpNext)
    {
        if (point->mInitializationId == initializationId)
        {
            return point;
        }
    }
    return nullptr;
}

void ClSimulationBase::releaseControlPoint(ClControlPoint* point)
{
    if (point == nullptr)
    {
        return;
    }
    for (ClControlPoint* p = mpControlPoints; p != nullptr; p = p->mpNext)
    {
        if (p->mId == point->mId)
        {
            unlinkAndFree(p);
            return;
        }
    }
}

void ClSimulationBase::setMatrix(const ClMatrix& matrix, const ClMatrix& previous, bool teleport, bool useOriginal)
{
    if (teleport)
    {
        ClMatrix delta = previous;
        delta.fastInverse();
        delta.multMatrix(matrix);
        for (ClControlPoint* point = mpControlPoints; point != nullptr; point = point->mpNext)
        {
            if (point->mpBoneAttachmentConstraint != nullptr && useOriginal)
            {
                point->mCurrentPosition = matrix.transform4x3(point->mOriginalPosition);
            }
            else
            {
                point->mCurrentPosition = delta.transform4x3(point->mCurrentPosition);
            }
            point->mPreviousPosition = point->mCurrentPosition;
        }
        ClConstraintManager::simulationTeleport(mSimulationID, delta);
    }
    mMatrix = matrix;
}
