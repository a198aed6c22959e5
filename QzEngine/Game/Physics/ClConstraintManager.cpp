/*
 * Holds control points to their constraints by rewriting their current positions in place, so what
 * one constraint writes is what the next one in the same pass reads. A caller takes a constraint
 * from its pool, ties it to a point with setPoint, fills in the parameters and later gives it back
 * by id. In between it sits in its simulation's list, from which tick runs it. Collision works
 * through other constraints: it walks the segment length list of its simulation. The free chain
 * and the live lists share the mpNext and mpPrevious links, so an instance may be in just one of
 * them.
 */
#include "QzEngine/Game/Physics/ClConstraintManager.h"

#include <cstdio>

#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"

// The constraints that hold the simulations' control points together: segment
// lengths, collision with the figures' spheres, static, bone and point
// attachments and parallel segments. Everything lives in fixed static pools,
// none of it on a heap: one pool per constraint type (sizes in scPoolLimits,
// chained into a free list by initialize), 64 collision spheres, the used
// records the control points keep and, per type, one list of live constraints
// for each simulation. An id is the type in the high 16 bits and the pool
// index below. Main thread only: ClSimulationManager initializes the pools
// with its own and calls tick, which relaxes every live constraint in four
// passes of a quarter step each, type by type. Start reading at getConstraint
// and releaseConstraint, then the process functions of each type.

namespace
{
// Each array has the element type of its own constraint class, so a slot has that class's full
// size. eUnused has no array, as its limit is 0.
ClSegmentLengthConstraint saSegmentLength[ClConstraintManager::scPoolLimits[ClConstraintManager::eSegmentLength]];
ClCollisionConstraint saCollision[ClConstraintManager::scPoolLimits[ClConstraintManager::eCollision]];
ClStaticAttachmentConstraint
    saStaticAttachment[ClConstraintManager::scPoolLimits[ClConstraintManager::eStaticAttachment]];
ClBoneAttachmentConstraint saBoneAttachment[ClConstraintManager::scPoolLimits[ClConstraintManager::eBoneAttachment]];
ClControlPointAttachmentConstraint
    saPointAttachment[ClConstraintManager::scPoolLimits[ClConstraintManager::eControlPointAttachment]];
ClParallelSegmentConstraint saParallelSegment[ClConstraintManager::scPoolLimits[ClConstraintManager::eParallelSegment]];
ClConstraintSphere saSpheres[ClConstraintSphere::scPoolSize];

// The unit vector along v and its length; a zero vector stays zero.
float unitAndLength(ClVector3d v, ClVector3d& unit)
{
    const float length = v.magnitude3d();
    // A zero vector comes back as itself with length 0, so later products with unit are zero and
    // not NaN.
    unit = length > 0.0f ? v * (1.0f / length) : v;
    return length;
}

// Moves p radially onto the sphere surface when it is inside; a point at the
// centre has no direction and stays.
void pushOutOfSphere(ClVector3d& p, const ClVector3d& centre, float radius)
{
    const ClVector3d d = p - centre;
    const float d2 = dotProduct3d(d, d);
    // Comparing squares leaves the square root to points that are really inside. With radius 2 and
    // a point at distance 1, d is scaled by 2 / 1 and the point lands at distance 2.
    if (d2 < radius * radius && d2 > 0.0f)
    {
        p = centre + d * (radius / std::sqrt(d2));
    }
}
} // namespace

// The arrays above have internal linkage, so the class reaches them through these pointers.
ClSegmentLengthConstraint* ClConstraintManager::smaSegmentLengthConstraintPool = saSegmentLength;
ClCollisionConstraint* ClConstraintManager::smaCollisionConstraintPool = saCollision;
ClStaticAttachmentConstraint* ClConstraintManager::smaStaticAttachmentConstraintPool = saStaticAttachment;
ClBoneAttachmentConstraint* ClConstraintManager::smaBoneAttachmentConstraintPool = saBoneAttachment;
ClControlPointAttachmentConstraint* ClConstraintManager::smaControlPointAttachmentConstraintPool = saPointAttachment;
ClParallelSegmentConstraint* ClConstraintManager::smaParallelSegmentConstraintPool = saParallelSegment;
// Head of the free chain of each type. Null means there is nothing left to hand out, and for
// eUnused it stays null.
ClConstraintInstance* ClConstraintManager::smapFreeConstraintRoot[eTypeCount] = {};
int ClConstraintManager::smaConstraintsInUseCount[eTypeCount] = {};
int ClConstraintManager::smaMaxConstraintsUsedCount[eTypeCount] = {};
ClConstraintListPool ClConstraintManager::smaConstraintLists[eTypeCount];
ClConstraintUsedRecord ClConstraintManager::smaConstraintUsedRecordPool[scUsedRecordCount];
ClConstraintUsedRecord* ClConstraintManager::smpFreeConstraintUsedRecordRoot = nullptr;
// Highest number of simulation lists that one type has had in use at once, with that type in
// sMaxConstraintType.
int ClConstraintListPool::sMaxNumConstraintLists = 0;
int ClConstraintListPool::sMaxConstraintType = 0;
ClConstraintSphere* ClConstraintSphere::pConstraintSpherePool[scPoolSize] = {};
int ClConstraintSphere::sTotalSpheres = 0;
// Stamp of the current sphere test, raised before each use and compared with the mark left on the
// control points.
int ClConstraintSphere::sHashCode = 0;

// Instances

bool ClConstraintInstance::pointMatches(const ClControlPoint* point, int simulationId, int subObjectId)
{
    // A constraint without a point matches nothing, so callers may pass an unset pointer.
    return point != nullptr && point->mSimulationId == simulationId && point->mSubObjectId == subObjectId;
}

bool ClConstraintInstance::affectsSimulationSubObject(int simulationId, int subObjectId) const
{
    return pointMatches(mpPoint, simulationId, subObjectId);
}

// The point stores mId, so initialize must have numbered the pools before this is called. The
// simulation id follows the point, but the constraint stays in the list that getConstraint chose,
// so the point should belong to that same simulation. A null point leaves the simulation id as it
// was.
void ClConstraintInstance::setPoint(ClControlPoint* point)
{
    mpPoint = point;
    if (point != nullptr)
    {
        point->addConstraint(mId);
        mSimulationId = point->mSimulationId;
    }
}

// Moves both ends along the line between them by a share of the length error. With rest length 1,
// length 2, stiffness 60, h 1/240 and equal masses, r is 0.5, k is 0.25 and r becomes 0.125. Each
// end then moves 2 * 0.125 / 2 = 0.125, which brings the length to 1.75. A paused end stops the
// whole correction, not just its own half.
void ClSegmentLengthConstraint::process(float h)
{
    ClControlPoint* a = mpPoint;
    ClControlPoint* b = mpOtherPoint;
    if (a == nullptr || b == nullptr || a->mbPaused || b->mbPaused)
    {
        return;
    }
    const ClVector3d d = a->mCurrentPosition - b->mCurrentPosition;
    const float length = d.magnitude3d();
    // Coincident points give no direction to correct along.
    if (!(length > 0.0f))
    {
        return;
    }
    float r = (length - mRestLength) / length;
    if (h > 0.0f)
    {
        const float k = mStiffness * h;
        // Outside this range r stays unscaled, and the step corrects the whole length error.
        if (k > 0.0f && k <= 10.0f)
        {
            r *= k;
        }
    }
    else
    {
        // Without a positive step the stiffness is applied with a fixed step of 0.0166.
        r *= 0.0166f * mStiffness;
    }
    const float mass = a->mMass + b->mMass;
    // Written as a negation so that a NaN sum is turned away together with zero, before it is used
    // as a divisor.
    if (!(mass > 0.0f))
    {
        return;
    }
    // The heavier end moves less. With masses 1 and 3, a takes 3/4 of the correction and b takes
    // 1/4, so the two shares add up to the whole.
    a->mCurrentPosition = a->mCurrentPosition - d * (r * (1.0f - a->mMass / mass));
    b->mCurrentPosition = b->mCurrentPosition + d * (r * (1.0f - b->mMass / mass));
}

// Changes the rest length of a running constraint when both simulation and parameter id match. The
// result tells the caller whether this constraint took the value.
bool ClSegmentLengthConstraint::setOpenParameterValueFloat(int simulationId, int parameterId, float value)
{
    if (mpPoint == nullptr || mpPoint->mSimulationId != simulationId || mParameterId != parameterId)
    {
        return false;
    }
    mRestLength = value;
    return true;
}

bool ClSegmentLengthConstraint::affectsSimulationSubObject(int simulationId, int subObjectId) const
{
    return pointMatches(mpPoint, simulationId, subObjectId) || pointMatches(mpOtherPoint, simulationId, subObjectId);
}

// Process does nothing until both ends are set, so setPoint is needed for the first end as well.
// The second end gets the constraint's id here, and releaseConstraint takes it out again. A
// negative stiffness is stored as 0.
void ClSegmentLengthConstraint::setSegmentLengthParams(float restLength, ClControlPoint* other, int parameterId,
                                                       float stiffness)
{
    mRestLength = restLength;
    mpOtherPoint = other;
    mParameterId = parameterId;
    mStiffness = stiffness < 0.0f ? 0.0f : stiffness;
    if (other != nullptr)
    {
        other->addConstraint(mId);
    }
}

// Tests every stored sphere against the segment length constraints of the same simulation. A
// simulation that has no such constraints has no list, and then nothing moves.
void ClCollisionConstraint::process(float)
{
    const ClConstraintList* segments =
        ClConstraintManager::getConstraintListByTypeAndSim(ClConstraintManager::eSegmentLength, mSimulationId);
    for (int s = 0; s < mSphereCount; ++s)
    {
        const ClConstraintSphere* sphere = mapSpheres[s];
        // A new stamp for each sphere makes the marks left by the sphere before it stale, so no
        // pass over the points is needed to clear them.
        ++ClConstraintSphere::sHashCode;
        if (sphere == nullptr || segments == nullptr)
        {
            continue;
        }
        // The offset is given in the sphere object's own space, so the centre follows that object
        // as it moves and turns.
        const ClVector3d c = sphere->mLocation.mMatrix.transform4x3(sphere->mOffset);
        const float radius = sphere->mRadius;
        const float r2 = radius * radius;
        for (ClConstraintInstance* i = segments->mpFirst; i != nullptr; i = i->mpNext)
        {
            auto* segment = static_cast<ClSegmentLengthConstraint*>(i);
            ClControlPoint* a = segment->mpPoint;
            ClControlPoint* b = segment->mpOtherPoint;
            // The mark sits on the segment's first point. Of several segments that start at one
            // point, the first in the list is the one tested against this sphere.
            if (a == nullptr || b == nullptr || a->mCollisionHashCode == ClConstraintSphere::sHashCode)
            {
                continue;
            }
            a->mCollisionHashCode = ClConstraintSphere::sHashCode;
            ClVector3d u;
            const float length = unitAndLength(b->mCurrentPosition - a->mCurrentPosition, u);
            // Distance along the segment of the point nearest to the centre. Past either end just
            // that end is pushed, and in between the whole segment is. Coincident ends give a zero
            // u, so t and length are both 0 and the last branch handles them.
            const float t = dotProduct3d(c - a->mCurrentPosition, u);
            if (t > length)
            {
                pushOutOfSphere(b->mCurrentPosition, c, radius);
            }
            else if (t < 0.0f)
            {
                pushOutOfSphere(a->mCurrentPosition, c, radius);
            }
            else
            {
                const ClVector3d sc = a->mCurrentPosition + u * t - c;
                const float d2 = dotProduct3d(sc, sc);
                if (d2 < r2 && d2 > 0.0f)
                {
                    // The shift that brings the nearest point to the surface. For a at (0,0), b at
                    // (4,0), a centre at (1,1) and radius 2, t is 1, sc is (0,-1) and push is
                    // (0,-1). Both ends get the same shift, so the segment keeps its length and
                    // direction.
                    const ClVector3d push = sc * (radius / std::sqrt(d2)) - sc;
                    a->mCurrentPosition = a->mCurrentPosition + push;
                    b->mCurrentPosition = b->mCurrentPosition + push;
                }
            }
        }
    }
}

// Adds one sphere per call, so a constraint against several spheres is built by repeated calls.
// The simulation id is replaced on each call and picks the segments that process tests.
void ClCollisionConstraint::setCollisionConstraintParams(ClConstraintSphere* sphere, int simulationId)
{
    mSimulationId = simulationId;
    if (mSphereCount < scMaxSpheres)
    {
        mapSpheres[mSphereCount++] = sphere;
    }
}

// Puts the point exactly on the anchor, whatever the step. The anchor is in the simulation's space
// and goes through its matrix each time, so the point is carried along when the simulation moves.
void ClStaticAttachmentConstraint::process(float)
{
    const ClSimulationBase* simulation = ClSimulationManager::getSimulationById(mSimulationId);
    if (simulation != nullptr && mpPoint != nullptr)
    {
        mpPoint->mCurrentPosition = simulation->mMatrix.transform4x3(mAnchor);
    }
}

// The new anchor takes effect at the next process call; the point itself isn't moved here.
bool ClStaticAttachmentConstraint::setOpenParameterValueVector(int simulationId, int parameterId, ClVector3d value)
{
    if (mpPoint == nullptr || mpPoint->mSimulationId != simulationId || mParameterId != parameterId)
    {
        return false;
    }
    mAnchor = value;
    return true;
}

void ClStaticAttachmentConstraint::setStaticAttachmentParams(ClVector3d anchor, int simulationId, int parameterId)
{
    mAnchor = anchor;
    mSimulationId = simulationId;
    mParameterId = parameterId;
}

void ClBoneAttachmentConstraint::process(float)
{
    if (mpPoint != nullptr)
    {
        // The previous position is set as well, so the point shows no movement between the two
        // however far the bone has travelled.
        mpPoint->mCurrentPosition = mpAttachmentObject->mLocation.mPosition;
        mpPoint->mPreviousPosition = mpPoint->mCurrentPosition;
    }
}

void ClBoneAttachmentConstraint::destroy()
{
    // The attachment object is a member of the constraint, so it is shut down here but not
    // deleted, and the slot can be used again.
    mpAttachmentObject->destroy();
}

// Carries the attachment object along with a jump of its simulation: its matrix is combined with
// delta and written back before the object is told that it was teleported.
void ClBoneAttachmentConstraint::teleport(const ClMatrix& delta)
{
    ClMatrix world = mpAttachmentObject->mLocation.mMatrix;
    world.multMatrix(delta);
    mpAttachmentObject->setMatrix(world);
    mpAttachmentObject->teleported();
}

void ClBoneAttachmentConstraint::setBoneAttachmentParams(ClAttributeObj* owner, int bone)
{
    // A missing owner or a negative bone leaves the attachment as it was. The sign test must come
    // before the cast, which would turn -1 into a huge index.
    if (owner != nullptr && bone >= 0)
    {
        mpAttachmentObject->attachToBone(owner, static_cast<unsigned int>(bone));
    }
}

void ClControlPointAttachmentConstraint::process(float)
{
    ClControlPoint* a = mpPoint;
    ClControlPoint* b = mpOtherPoint;
    if (a == nullptr || b == nullptr)
    {
        return;
    }
    const float mass = a->mMass + b->mMass;
    if (!(mass > 0.0f))
    {
        return;
    }
    const float w = a->mMass / mass;
    const ClVector3d d = a->mCurrentPosition - b->mCurrentPosition;
    // Both lines give the same place: d is a minus b, so b + d * (1 - w) equals a - d * w. The
    // points coincide after one call, and the step size plays no part.
    a->mCurrentPosition = a->mCurrentPosition - d * w;
    b->mCurrentPosition = b->mCurrentPosition + d * (1.0f - w);
}

bool ClControlPointAttachmentConstraint::affectsSimulationSubObject(int simulationId, int subObjectId) const
{
    return pointMatches(mpPoint, simulationId, subObjectId) || pointMatches(mpOtherPoint, simulationId, subObjectId);
}

// Each segment runs from a point to that point's mpNext, so both points need a successor. First
// the starts are brought to the rest distance, then the ends are turned to a common direction.
void ClParallelSegmentConstraint::process(float)
{
    ClControlPoint* a = mpPoint;
    ClControlPoint* b = mpOtherPoint;
    if (a == nullptr || b == nullptr || a->mpNext == nullptr || b->mpNext == nullptr)
    {
        return;
    }
    ClControlPoint* a2 = a->mpNext;
    ClControlPoint* b2 = b->mpNext;
    const ClVector3d d = b->mCurrentPosition - a->mCurrentPosition;
    const float length = d.magnitude3d();
    if (length > 0.0f)
    {
        // Each start takes half of the error. At distance 3 with rest distance 1, k is 1/3, each
        // start moves by 1 and the distance becomes 1.
        const float k = (length - mRestDistance) / length * 0.5f;
        a->mCurrentPosition = a->mCurrentPosition + d * k;
        b->mCurrentPosition = b->mCurrentPosition - d * k;
    }
    ClVector3d ua;
    ClVector3d ub;
    // Measured after the starts have moved, so the directions belong to the corrected positions.
    // If the two directions already agree, m equals both and the ends stay where they are.
    const float la = unitAndLength(a2->mCurrentPosition - a->mCurrentPosition, ua);
    const float lb = unitAndLength(b2->mCurrentPosition - b->mCurrentPosition, ub);
    const ClVector3d m = (ua + ub) * 0.5f;
    a2->mCurrentPosition = a->mCurrentPosition + m * la;
    b2->mCurrentPosition = b->mCurrentPosition + m * lb;
}

bool ClParallelSegmentConstraint::affectsSimulationSubObject(int simulationId, int subObjectId) const
{
    return pointMatches(mpPoint, simulationId, subObjectId) || pointMatches(mpOtherPoint, simulationId, subObjectId);
}

// Spheres

void ClConstraintSphere::initialize()
{
    for (int i = 0; i < scPoolSize; ++i)
    {
        ClConstraintSphere& sphere = saSpheres[i];
        sphere.mOffset.set(0.0f, 0.0f, 0.0f);
        sphere.mSphereGroup = 0;
        sphere.mRadius = 0.0f;
        sphere.mBoneIndex = -1;
        sphere.mbInUse = false;
        sphere.mpOwnerName = nullptr;
        sphere.mOwnerNameHash = 0;
        // Until this has run the pool holds null pointers, and add finds nothing to hand out.
        pConstraintSpherePool[i] = &sphere;
    }
    sTotalSpheres = 0;
}

uint32_t ClConstraintSphere::nameHash(const char* name)
{
    uint32_t h = 0;
    if (name == nullptr)
    {
        return 0;
    }
    for (const char* p = name; *p != '\0'; ++p)
    {
        // The cast makes bytes of 128 and above negative whether or not plain char is signed, so a
        // name hashes the same on every platform.
        const int c = static_cast<signed char>(*p);
        // The low three bits of each character choose the shift, and overflow wraps. For "ab" the
        // first step gives 97; then 98 & 7 is 2, and 388 + 97 + 98 gives 583.
        h = (h << (c & 7)) + (h + static_cast<uint32_t>(c));
    }
    return h;
}

// Takes the first unused sphere in pool order. The name is kept as a pointer, so the string must
// live as long as the sphere does. The bone index is just recorded; nothing is attached here.
ClConstraintSphere* ClConstraintSphere::add(int group, ClVector3d offset, float radius, int bone, const char* name)
{
    for (ClConstraintSphere* sphere : pConstraintSpherePool)
    {
        if (sphere != nullptr && !sphere->mbInUse)
        {
            sphere->mSphereGroup = group;
            sphere->mOffset = offset;
            sphere->mRadius = radius;
            sphere->mBoneIndex = bone;
            sphere->mbInUse = true;
            sphere->mpOwnerName = name;
            sphere->mOwnerNameHash = nameHash(name);
            ++sTotalSpheres;
            return sphere;
        }
    }
    return nullptr;
}

void ClConstraintSphere::release(ClConstraintSphere* sphere)
{
    // The flag test lets a sphere count down sTotalSpheres once, even if it is released again
    // before its next use.
    if (sphere != nullptr && sphere->mbInUse)
    {
        sphere->mbInUse = false;
        --sTotalSpheres;
    }
}

// Compares the floats exactly, so it recognises the same input values and not merely similar ones.
// The owner's name isn't part of the comparison.
bool ClConstraintSphere::isEquivalent(int group, ClVector3d offset, float radius, int bone) const
{
    return mSphereGroup == group && mOffset == offset && mRadius == radius && mBoneIndex == bone;
}

// Lists

void ClConstraintList::initialize(int key)
{
    mSimulationId = key;
    mCount = 0;
    mpFirst = nullptr;
    mpLast = nullptr;
}

void ClConstraintList::addInstance(ClConstraintInstance* instance)
{
    instance->mpPrevious = nullptr;
    instance->mpNext = mpFirst;
    if (mpFirst != nullptr)
    {
        mpFirst->mpPrevious = instance;
    }
    else
    {
        // The first instance in an empty list is also its last. Later ones go in front, so mpLast
        // stays as it is.
        mpLast = instance;
    }
    mpFirst = instance;
    ++mCount;
}

bool ClConstraintList::removeInstance(ClConstraintInstance* instance)
{
    // The links of an instance don't say which list it is in, so it is searched for before
    // anything is changed. The pool relies on the false result to go on to its next list.
    ClConstraintInstance* i = mpFirst;
    while (i != nullptr && i != instance)
    {
        i = i->mpNext;
    }
    if (i == nullptr)
    {
        return false;
    }
    (instance->mpPrevious != nullptr ? instance->mpPrevious->mpNext : mpFirst) = instance->mpNext;
    (instance->mpNext != nullptr ? instance->mpNext->mpPrevious : mpLast) = instance->mpPrevious;
    instance->mpNext = nullptr;
    instance->mpPrevious = nullptr;
    --mCount;
    return true;
}

void ClConstraintListPool::initialize(int type)
{
    mType = type;
    mInUseCount = 0;
    mFreeCount = scListCount;
    for (int i = 0; i < scListCount; ++i)
    {
        maLists[i].initialize(-1);
        mapInUse[i] = nullptr;
        // Filled in reverse because lists are taken from the end: the first one handed out is
        // maLists[0].
        mapFree[i] = &maLists[scListCount - 1 - i];
    }
}

ClConstraintList* ClConstraintListPool::find(int simulationId) const
{
    for (int i = 0; i < mInUseCount; ++i)
    {
        if (mapInUse[i]->mSimulationId == simulationId)
        {
            return mapInUse[i];
        }
    }
    return nullptr;
}

void ClConstraintListPool::addInstance(int simulationId, ClConstraintInstance* instance)
{
    ClConstraintList* list = find(simulationId);
    if (list == nullptr)
    {
        if (mFreeCount == 0)
        {
            return;
        }
        // A list is keyed to a simulation when its first constraint arrives and goes back to the
        // free stack with its last one.
        list = mapFree[--mFreeCount];
        list->initialize(simulationId);
        mapInUse[mInUseCount++] = list;
        if (mInUseCount > sMaxNumConstraintLists)
        {
            sMaxNumConstraintLists = mInUseCount;
            sMaxConstraintType = mType;
        }
    }
    list->addInstance(instance);
}

void ClConstraintListPool::removeInstance(ClConstraintInstance* instance)
{
    for (int i = 0; i < mInUseCount; ++i)
    {
        ClConstraintList* list = mapInUse[i];
        if (list->removeInstance(instance))
        {
            if (list->mCount == 0)
            {
                list->initialize(-1);
                mapFree[mFreeCount++] = list;
                // The last list in use fills the gap, so the entries stay dense: {A, B, C} without
                // A becomes {C, B}. The order of lists may change, and the loop ends right after,
                // so no entry is skipped.
                mapInUse[i] = mapInUse[--mInUseCount];
                mapInUse[mInUseCount] = nullptr;
            }
            return;
        }
    }
}

// Manager

ClConstraintInstance* ClConstraintManager::instanceAt(int type, int index)
{
    // Also turns away eUnused, since no index is below its limit of 0.
    if (index < 0 || type < 0 || type >= eTypeCount || index >= scPoolLimits[type])
    {
        return nullptr;
    }
    // The classes differ in size, so the index has to be applied to the typed pointer before it
    // becomes a base pointer.
    switch (type)
    {
    case eSegmentLength:
        return &smaSegmentLengthConstraintPool[index];
    case eCollision:
        return &smaCollisionConstraintPool[index];
    case eStaticAttachment:
        return &smaStaticAttachmentConstraintPool[index];
    case eBoneAttachment:
        return &smaBoneAttachmentConstraintPool[index];
    case eControlPointAttachment:
        return &smaControlPointAttachmentConstraintPool[index];
    case eParallelSegment:
        return &smaParallelSegmentConstraintPool[index];
    default:
        return nullptr;
    }
}

// Drops whatever was live without telling the control points, so they must be set up anew as well.
// The slots are cleared before they are numbered, because the assignment resets mId to -1.
void ClConstraintManager::initialize()
{
    for (auto& c : saSegmentLength)
    {
        c = ClSegmentLengthConstraint();
    }
    for (auto& c : saCollision)
    {
        c = ClCollisionConstraint();
    }
    for (auto& c : saStaticAttachment)
    {
        c = ClStaticAttachmentConstraint();
    }
    // These slots aren't assigned as a whole: mpAttachmentObject points into its own instance, and
    // a copy from a temporary would leave it pointing into that temporary.
    for (auto& c : saBoneAttachment)
    {
        c.mpPoint = nullptr;
        c.mSimulationId = -1;
    }
    for (auto& c : saPointAttachment)
    {
        c = ClControlPointAttachmentConstraint();
    }
    for (auto& c : saParallelSegment)
    {
        c = ClParallelSegmentConstraint();
    }
    for (int type = 0; type < eTypeCount; ++type)
    {
        smapFreeConstraintRoot[type] = nullptr;
        smaConstraintsInUseCount[type] = 0;
        smaMaxConstraintsUsedCount[type] = 0;
        smaConstraintLists[type].initialize(type);
        ClConstraintInstance* previous = nullptr;
        for (int index = 0; index < scPoolLimits[type]; ++index)
        {
            ClConstraintInstance* instance = instanceAt(type, index);
            // A bone attachment at index 5 gets 4 * 65536 + 5 = 262149. The id stays with its slot
            // for good, so a slot that is used again comes back with the same id.
            instance->mId = type << 16 | index;
            instance->mpPrevious = previous;
            instance->mpNext = nullptr;
            (previous != nullptr ? previous->mpNext : smapFreeConstraintRoot[type]) = instance;
            previous = instance;
        }
    }
    smpFreeConstraintUsedRecordRoot = nullptr;
    // Runs backwards because each record is put in front, which leaves record 0 at the head.
    for (int i = scUsedRecordCount - 1; i >= 0; --i)
    {
        smaConstraintUsedRecordPool[i].mConstraintId = -1;
        smaConstraintUsedRecordPool[i].mpNext = smpFreeConstraintUsedRecordRoot;
        smpFreeConstraintUsedRecordRoot = &smaConstraintUsedRecordPool[i];
    }
}

// Unlinks the first free instance and puts it in the list of the given simulation. On failure id
// is left untouched, so the caller must check the result before using it.
ClConstraintInstance* ClConstraintManager::getConstraint(int simulationId, ConstraintType type, int& id)
{
    if (type < 0 || type >= eTypeCount || type == eUnused)
    {
        return nullptr;
    }
    ClConstraintInstance* instance = smapFreeConstraintRoot[type];
    if (instance == nullptr)
    {
        char text[128];
        std::snprintf(text, sizeof(text), "Constraint limit of %d hit for type %d.", scPoolLimits[type], type);
        return nullptr;
    }
    smapFreeConstraintRoot[type] = instance->mpNext;
    if (instance->mpNext != nullptr)
    {
        instance->mpNext->mpPrevious = nullptr;
    }
    id = instance->mId;
    if (++smaConstraintsInUseCount[type] > smaMaxConstraintsUsedCount[type])
    {
        smaMaxConstraintsUsedCount[type] = smaConstraintsInUseCount[type];
    }
    // The links still belong to the free chain and are cleared before the live list takes them
    // over.
    instance->mpNext = nullptr;
    instance->mpPrevious = nullptr;
    instance->mSimulationId = simulationId;
    smaConstraintLists[type].addInstance(simulationId, instance);
    return instance;
}

ClSegmentLengthConstraint* ClConstraintManager::getNewSegmentLengthConstraint(int simulationId, int& id)
{
    return static_cast<ClSegmentLengthConstraint*>(getConstraint(simulationId, eSegmentLength, id));
}

ClCollisionConstraint* ClConstraintManager::getNewCollisionConstraint(int simulationId, int& id)
{
    auto* c = static_cast<ClCollisionConstraint*>(getConstraint(simulationId, eCollision, id));
    if (c != nullptr)
    {
        // The slot may still hold the count of its last use. Setting it to 0 is enough, since
        // process reads just the first mSphereCount entries.
        c->mSphereCount = 0;
    }
    return c;
}

ClStaticAttachmentConstraint* ClConstraintManager::getNewStaticAttachmentConstraint(int simulationId, int& id)
{
    return static_cast<ClStaticAttachmentConstraint*>(getConstraint(simulationId, eStaticAttachment, id));
}

ClBoneAttachmentConstraint* ClConstraintManager::getNewBoneAttachmentConstraint(int simulationId, int& id)
{
    return static_cast<ClBoneAttachmentConstraint*>(getConstraint(simulationId, eBoneAttachment, id));
}

// Splits the id into type and index: 262149 gives type 4 and index 5. An id of -1 gives type -1
// and so null.
ClConstraintInstance* ClConstraintManager::getConstraintById(int id)
{
    return instanceAt(typeOfId(id), id & 0xFFFF);
}

// First takes the id out of the points' used lists, then lets the constraint close itself down,
// and last moves it from the live list to the free chain. An id outside the pools is ignored.
void ClConstraintManager::releaseConstraint(int id)
{
    const int type = typeOfId(id);
    ClConstraintInstance* instance = getConstraintById(id);
    if (instance == nullptr)
    {
        return;
    }
    if (type == eSegmentLength)
    {
        auto* segment = static_cast<ClSegmentLengthConstraint*>(instance);
        if (segment->mpOtherPoint != nullptr)
        {
            segment->mpOtherPoint->removeConstraint(id);
        }
        segment->mpOtherPoint = nullptr;
    }
    if (instance->mpPoint != nullptr)
    {
        instance->mpPoint->removeConstraint(id);
    }
    instance->destroy();
    // Must come before the links are rewritten below, as the live list finds its neighbours
    // through them.
    smaConstraintLists[type].removeInstance(instance);
    instance->mpPoint = nullptr;
    instance->mpPrevious = nullptr;
    instance->mpNext = smapFreeConstraintRoot[type];
    if (instance->mpNext != nullptr)
    {
        instance->mpNext->mpPrevious = instance;
    }
    // The slot goes in front, so the next request for this type gets it, and its id, first.
    smapFreeConstraintRoot[type] = instance;
    --smaConstraintsInUseCount[type];
}

ClConstraintList* ClConstraintManager::getConstraintListByTypeAndSim(ConstraintType type, int simulationId)
{
    if (type < 0 || type >= eTypeCount)
    {
        return nullptr;
    }
    return smaConstraintLists[type].find(simulationId);
}

// Null when all the records are taken. A record that was used before still carries its old
// constraint id, so the caller has to set a new one.
ClConstraintUsedRecord* ClConstraintManager::getConstraintUsedRecord()
{
    ClConstraintUsedRecord* record = smpFreeConstraintUsedRecordRoot;
    if (record != nullptr)
    {
        smpFreeConstraintUsedRecordRoot = record->mpNext;
        record->mpNext = nullptr;
    }
    return record;
}

void ClConstraintManager::freeConstraintUsedRecord(ClConstraintUsedRecord* record)
{
    if (record != nullptr)
    {
        record->mpNext = smpFreeConstraintUsedRecordRoot;
        smpFreeConstraintUsedRecordRoot = record;
    }
}

// Reaches just the bone attachments, the one type that overrides teleport. A simulation without
// any has no list and is skipped.
void ClConstraintManager::simulationTeleport(int simulationId, const ClMatrix& delta)
{
    const ClConstraintList* list = getConstraintListByTypeAndSim(eBoneAttachment, simulationId);
    for (ClConstraintInstance* i = list != nullptr ? list->mpFirst : nullptr; i != nullptr; i = i->mpNext)
    {
        i->teleport(delta);
    }
}

void ClConstraintManager::tick(float dt)
{
    // At a frame of 1/60 second each pass gets a step of 1/240.
    const float h = dt * 0.25f;
    for (int pass = 0; pass < 4; ++pass)
    {
        // Types run in ascending order, so segment lengths are corrected first and attachments
        // later in the same pass, with the last word on the points they hold. Process must not
        // unlink its own constraint, because mpNext is read after the call.
        for (int type = 0; type < eTypeCount; ++type)
        {
            const ClConstraintListPool& pool = smaConstraintLists[type];
            for (int l = 0; l < pool.mInUseCount; ++l)
            {
                for (ClConstraintInstance* i = pool.mapInUse[l]->mpFirst; i != nullptr; i = i->mpNext)
                {
                    i->process(h);
                }
            }
        }
    }
}
