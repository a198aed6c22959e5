/*
 * Keeps three fixed pools of force appliers and blends their pulls with gravity into one force per
 * control point. An applier in use sits on its pool's active list and is also pointed to by the
 * point it acts on, so taking it away has to undo both links. getForceForControlPoint() follows
 * the point's own pointers, not the lists, and divides the weighted sum by the total weight.
 * ClForceManager::initialize() has to come before the first add, because a pool that was not set
 * up has no inactive applier to give.
 */
#include "QzEngine/Game/Physics/ClForceManager.h"

#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"

ClForceManager::Pool<ClRootForceApplier> ClForceManager::smaRootForcePool;
ClForceManager::Pool<ClRigidityForceApplier> ClForceManager::smaRigidityForcePool;
ClForceManager::Pool<ClFrameForceApplier> ClForceManager::smaFrameForcePool;

namespace
{
// A gravity of 32.7 gets weight 1, as much as one root or rigidity applier.
constexpr float scGravityWeightScale = 1.0f / 32.7f;

// (target - from) x damping x mass / dt^2: the force that would carry the
// point to the target in one step.
ClVector3d shapeForce(const ClVector3d& target, const ClVector3d& from, const ClControlPoint& point, float h2)
{
    if (!(h2 > 0.0f))
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    // Undoes the force / mass * dt^2 in ClControlPoint::tick(). With mass 2, dt 0.5, damping 1 and
    // a distance of 3 the force is 3 * 2 / 0.25 = 24, and tick() turns it back into 24 / 2 * 0.25
    // = 3, provided its step is the same.
    return (target - from) * (point.mDampingFactor * point.mMass / h2);
}
} // namespace

// Puts all appliers on the inactive list in index order and wipes their fields. Points that still
// refer to an applier are not told, so their pointers have to be cleared beforehand.
template <typename T> void ClForceManager::Pool<T>::initialize()
{
    mpActiveRoot = nullptr;
    mpActiveTail = nullptr;
    mpInactiveRoot = &maAppliers[0];
    for (int i = 0; i < scPoolSize; ++i)
    {
        maAppliers[i] = T();
        maAppliers[i].mpNext = i + 1 < scPoolSize ? &maAppliers[i + 1] : nullptr;
    }
}

template <typename T> T* ClForceManager::Pool<T>::take()
{
    T* applier = mpInactiveRoot;
    if (applier == nullptr)
    {
        return nullptr;
    }
    mpInactiveRoot = applier->mpNext;
    applier->mpNext = nullptr;
    (mpActiveTail != nullptr ? mpActiveTail->mpNext : mpActiveRoot) = applier;
    // New appliers join at the end, and the tail is null exactly when the active list is empty.
    mpActiveTail = applier;
    return applier;
}

// Calls names once for each active applier and moves those it accepts to the inactive list. The
// callers' predicates also clear the point's pointer to the applier, so they must not be run a
// second time on the same one.
template <typename T> template <typename Names> void ClForceManager::Pool<T>::removeWhere(Names names)
{
    T* previous = nullptr;
    T* applier = mpActiveRoot;
    while (applier != nullptr)
    {
        // Saved first, since recycling the applier overwrites its mpNext.
        T* next = applier->mpNext;
        if (names(*applier))
        {
            (previous != nullptr ? previous->mpNext : mpActiveRoot) = next;
            // Removing the last applier moves the tail back to the one before it, or to null when
            // none is left, so the next take() does not append to a recycled applier.
            if (mpActiveTail == applier)
            {
                mpActiveTail = previous;
            }
            applier->mpNext = mpInactiveRoot;
            mpInactiveRoot = applier;
        }
        else
        {
            previous = applier;
        }
        applier = next;
    }
}

void ClForceManager::initialize()
{
    smaRootForcePool.initialize();
    smaRigidityForcePool.initialize();
    smaFrameForcePool.initialize();
}

// The applier hangs on the child, the point it pushes; the root is only read. rootDirection is in
// the simulation's local space.
void ClForceManager::addRootDirectionForceApplier(ClControlPoint* root, ClControlPoint* child, ClVector3d rootDirection)
{
    if (child == nullptr)
    {
        return;
    }
    ClRootForceApplier* applier = smaRootForcePool.take();
    if (applier == nullptr)
    {
        return;
    }
    applier->mpPoint = root;
    applier->mpNextPoint = child;
    applier->mRootDirection = rootDirection;
    child->mpRootForce = applier;
}

void ClForceManager::addRigidityForceApplier(ClControlPoint* parent, ClControlPoint* point, ClControlPoint* child)
{
    if (child == nullptr)
    {
        return;
    }
    ClRigidityForceApplier* applier = smaRigidityForcePool.take();
    if (applier == nullptr)
    {
        return;
    }
    applier->mpParentPoint = parent;
    applier->mpPoint = point;
    applier->mpChildPoint = child;
    child->mpRigidityForce = applier;
}

// Drops appliers that name the point in any role, not just as the one pushed. Freeing the middle
// point of a rigidity applier therefore also clears mpRigidityForce on its child, which would
// otherwise go on reading a recycled point.
void ClForceManager::removeForcesOnPoint(const ClControlPoint* point)
{
    smaRootForcePool.removeWhere(
        [point](ClRootForceApplier& a)
        {
            const bool names = a.mpPoint == point || a.mpNextPoint == point;
            // The pointer is cleared only while it still leads to this applier, so one set later
            // survives.
            if (names && a.mpNextPoint != nullptr && a.mpNextPoint->mpRootForce == &a)
            {
                a.mpNextPoint->mpRootForce = nullptr;
            }
            return names;
        });
    smaRigidityForcePool.removeWhere(
        [point](ClRigidityForceApplier& a)
        {
            const bool names = a.mpParentPoint == point || a.mpPoint == point || a.mpChildPoint == point;
            if (names && a.mpChildPoint != nullptr && a.mpChildPoint->mpRigidityForce == &a)
            {
                a.mpChildPoint->mpRigidityForce = nullptr;
            }
            return names;
        });
    smaFrameForcePool.removeWhere(
        [point](ClFrameForceApplier& a)
        {
            const bool names = a.mpPoint == point;
            if (names && a.mpPoint->mpFrameForce == &a)
            {
                a.mpPoint->mpFrameForce = nullptr;
            }
            return names;
        });
}

void ClForceManager::clearPerFrameForces()
{
    for (ClFrameForceApplier* a = smaFrameForcePool.mpActiveRoot; a != nullptr; a = a->mpNext)
    {
        if (a->mpPoint != nullptr && a->mpPoint->mpFrameForce == a)
        {
            a->mpPoint->mpFrameForce = nullptr;
        }
    }
    // Comes after the loop because it wipes the mpPoint fields the loop needs.
    smaFrameForcePool.initialize();
}

ClVector3d ClForceManager::getForceForControlPoint(ClControlPoint* point, float dt)
{
    const ClSimulationBase* simulation = ClSimulationManager::getSimulationById(point->mSimulationId);
    const float gravity = simulation != nullptr ? simulation->mGravity : 0.0f;
    const float h2 = dt * dt;

    // Gravity alone comes out undiminished: at 16.35 its weight is 0.5, the sum holds half the
    // pull, and the final division by 0.5 restores it. Beside one applier of weight 1 it counts
    // for a third.
    float weights = gravity * scGravityWeightScale;
    ClVector3d sum = ClVector3d(0.0f, 0.0f, -point->mMass * gravity) * weights;

    if (const ClRootForceApplier* root = point->mpRootForce; root != nullptr && root->mpPoint != nullptr)
    {
        ClVector3d force(0.0f, 0.0f, 0.0f);
        if (simulation != nullptr)
        {
            // The rest direction is stored in local space, so both points are brought there. The
            // target lies at the segment's present length along that direction, which turns the
            // segment without stretching it, and the force is then rotated back to world space.
            ClMatrix toLocal = simulation->mMatrix;
            toLocal.fastInverse();
            const ClVector3d rootLocal = toLocal.transform4x3(root->mpPoint->mCurrentPosition);
            const ClVector3d childLocal = toLocal.transform4x3(root->mpNextPoint->mCurrentPosition);
            const ClVector3d target = rootLocal + root->mRootDirection * (childLocal - rootLocal).magnitude3d();
            force = simulation->mMatrix.transform3x3(shapeForce(target, childLocal, *point, h2)) * point->mRigidity;
        }
        sum += force;
        // Stiffness scales the force but not this weight, so a low mRigidity still thins out
        // gravity's share.
        weights += 1.0f;
    }
    if (const ClRigidityForceApplier* rigidity = point->mpRigidityForce;
        rigidity != nullptr && rigidity->mpParentPoint != nullptr && rigidity->mpPoint != nullptr)
    {
        const ClVector3d& middle = rigidity->mpPoint->mCurrentPosition;
        const float length = (rigidity->mpChildPoint->mCurrentPosition - middle).magnitude3d();
        ClVector3d u = middle - rigidity->mpParentPoint->mCurrentPosition;
        const float ul = u.magnitude3d();
        // When parent and middle coincide there is no direction to continue; u stays zero and so
        // does the force.
        if (ul > 0.0f)
        {
            u *= 1.0f / ul;
        }
        sum += shapeForce(middle + u * length, middle, *point, h2) * point->mRigidity;
        weights += 1.0f;
    }
    if (const ClFrameForceApplier* frame = point->mpFrameForce; frame != nullptr)
    {
        sum += frame->mForce * point->mRigidity;
        weights += point->mRigidity;
        // A frame force acts once: a second call in the same frame no longer sees it. The applier
        // stays on the active list until clearPerFrameForces().
        point->mpFrameForce = nullptr;
    }
    // Without gravity and appliers there is nothing to average, and dividing would give NaN.
    if (!(weights > 0.0f))
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    return sum * (1.0f / weights);
}

// The template bodies live in this source file, so the three pool types are instantiated here for
// other files to link against.
template struct ClForceManager::Pool<ClRootForceApplier>;
template struct ClForceManager::Pool<ClRigidityForceApplier>;
template struct ClForceManager::Pool<ClFrameForceApplier>;
