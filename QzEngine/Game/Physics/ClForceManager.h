#pragma once

#include "QzMath/ClVector3d.h"

struct ClControlPoint;

// Keeps a strip's first segment pointing in its rest direction.
struct ClRootForceApplier
{
    ClControlPoint* mpPoint = nullptr;
    ClControlPoint* mpNextPoint = nullptr;
    ClVector3d mRootDirection = ClVector3d(0.0f, 0.0f, 0.0f);
    ClRootForceApplier* mpNext = nullptr;
};

// Keeps a segment continuing the one before it.
struct ClRigidityForceApplier
{
    ClControlPoint* mpParentPoint = nullptr;
    ClControlPoint* mpPoint = nullptr;
    ClControlPoint* mpChildPoint = nullptr;
    ClRigidityForceApplier* mpNext = nullptr;
};

struct ClFrameForceApplier
{
    ClControlPoint* mpPoint = nullptr;
    ClVector3d mForce = ClVector3d(0.0f, 0.0f, 0.0f);
    ClFrameForceApplier* mpNext = nullptr;
};

// The force on every control point: gravity blended with the shape-keeping
// forces of the appliers and one-frame forces.
class ClForceManager
{
public:
    static constexpr int scPoolSize = 128;

    template <typename T> struct Pool
    {
        T maAppliers[scPoolSize];
        T* mpActiveRoot = nullptr;
        T* mpActiveTail = nullptr;
        T* mpInactiveRoot = nullptr;

        void initialize();
        // Null when none is left.
        T* take();
        template <typename Names> void removeWhere(Names names);
    };

    static void initialize();
    // Nothing happens when the pool is used up: the strip has no such force there.
    static void addRootDirectionForceApplier(ClControlPoint* root, ClControlPoint* child, ClVector3d rootDirection);
    static void addRigidityForceApplier(ClControlPoint* parent, ClControlPoint* point, ClControlPoint* child);
    static void removeForcesOnPoint(const ClControlPoint* point);
    static void clearPerFrameForces();
    static ClVector3d getForceForControlPoint(ClControlPoint* point, float dt);

    static Pool<ClRootForceApplier> smaRootForcePool;
    static Pool<ClRigidityForceApplier> smaRigidityForcePool;
    static Pool<ClFrameForceApplier> smaFrameForcePool;
};
