/*
 * Sets up a mesh simulation's default vectors and matrices, turns its ripple axis into world
 * space, and answers two render callbacks by logging the call and returning 1.
 */
#include "QzEngine/Game/Physics/ClMeshSimulation.h"

#include "QzMachine/Dev/QzCallLog.h"

ClMeshSimulation::ClVertex ClMeshSimulation::saVertexBuffer[scMaxPoints];
ClVector3d ClMeshSimulation::saNormals[scMaxPoints];
ClMatrix ClMeshSimulation::sStqMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

ClMeshSimulation::ClMeshSimulation()
    : mRootPoint(0.0f, 0.0f, 0.0f), mOrientation(0.0f, 0.0f, 0.0f), mModulationColor(1.0f, 1.0f, 1.0f),
      mRippleAxis(0.0f, 0.0f, 0.0f)
{
    mInvMatrix.loadIdentity();
}

void ClMeshSimulation::setRippleAxis(const ClVector3d& axis)
{
    mRippleAxis = mMatrix.transform3x3(axis);
    const float length = mRippleAxis.magnitude3d();
    // An axis of zero length is left as it is, since scaling it by 1 / 0 would fill it with NaN.
    if (length > 0.0f)
    {
        mRippleAxis *= 1.0f / length;
    }
}

int ClMeshSimulation::renderBaseCB(ClShaderPassItem*)
{
    QzCallLog::record("ClMeshSimulation::renderBaseCB");
    return 1;
}

int ClMeshSimulation::renderSpecCB(ClShaderPassItem*)
{
    QzCallLog::record("ClMeshSimulation::renderSpecCB");
    return 1;
}
