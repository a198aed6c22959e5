/*
 * Keeps an object's place in the world and its lists of attributes and services. Every setter for
 * position, rotation or matrix builds a whole matrix and passes it to apply, which gives it to the
 * transform node if there is one and otherwise stores it directly. Node and leaf are created on
 * demand when the object is attached to something, and destroy gives them back. Both lists are
 * threaded through their members, so an attribute or service can be in only one owner's list at a
 * time.
 */
#include "QzEngine/Game/Objects/ClAttributeObj.h"

#include <cmath>

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzEngine/Game/Services/ClService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

void ClLocation::store(const ClMatrix& m)
{
    mMatrix = m;
    mPosition = m.getTranslation();
    // The angles are not computed here. Their five source elements are copied and the flag marks
    // mRotation as out of date until resolveRotation runs.
    maAngleSource[0] = m._11;
    maAngleSource[1] = m._12;
    maAngleSource[2] = m._13;
    maAngleSource[3] = m._23;
    maAngleSource[4] = m._33;
    mbRotationPending = true;
}

void ClLocation::resolveRotation() const
{
    // The five elements the angles read, in a matrix of their own.
    ClMatrix m;
    // Identity gives the elements that were not copied a defined value.
    m.loadIdentity();
    m._11 = maAngleSource[0];
    m._12 = maAngleSource[1];
    m._13 = maAngleSource[2];
    m._23 = maAngleSource[3];
    m._33 = maAngleSource[4];
    mRotation = m.getEulerAngles();
    mbRotationPending = false;
}

const ClRTTI ClAttributeObj::msRTTI = {"ClAttributeObj", &ClObject::msRTTI};

ClAttributeObj::ClAttributeObj()
    : mCollisionRegistrationIndex(-1), mDrawRegistrationIndex(-1), mSectorIndex(0), mpAttributes(nullptr),
      mpDisabledAttributes(nullptr), mpServices(nullptr), mSelfTickServices(false), mpTransformNode(nullptr),
      mpTransformLeaf(nullptr)
{
    mpRTTI = &msRTTI;
    mLocation.mMatrix.loadIdentity();
    mLocation.mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    mLocation.setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
    mLocation.mbHeadingLocked = false;
}

// Adds at the front without looking for duplicates; ClAttributeManager::addAttribute turns away an
// attribute that already has an owner before it calls this.
void ClAttributeObj::addAttribute(ClAttribute* a)
{
    a->mpOwnerNextAttrib = mpAttributes;
    mpAttributes = a;
    a->mpOwner = this;
}

// The manager calls this after taking the attribute off its own list. Enabled and disabled lists
// are both searched, and an attribute in neither is left unchanged.
void ClAttributeObj::removeAttribute(ClAttribute* a)
{
    ClAttribute** const heads[2] = {&mpAttributes, &mpDisabledAttributes};
    for (ClAttribute** head : heads)
    {
        // link points at the pointer that leads to the current entry, so removing the first one
        // needs no special case.
        for (ClAttribute** link = head; *link; link = &(*link)->mpOwnerNextAttrib)
        {
            if (*link == a)
            {
                *link = a->mpOwnerNextAttrib;
                a->mpOwnerNextAttrib = nullptr;
                a->mpOwner = nullptr;
                return;
            }
        }
    }
}

ClAttribute* ClAttributeObj::findAttribute(unsigned int type)
{
    // Disabled attributes are not searched; with several of one type the newest is found.
    for (ClAttribute* a = mpAttributes; a; a = a->mpOwnerNextAttrib)
    {
        if (a->mType == type)
        {
            return a;
        }
    }
    return nullptr;
}

const ClAttribute* ClAttributeObj::findAttribute(unsigned int type) const
{
    return const_cast<ClAttributeObj*>(this)->findAttribute(type);
}

void ClAttributeObj::addService(ClService* s)
{
    // Overwrites mpNext, so the service must not be in another object's list.
    s->mpNext = mpServices;
    mpServices = s;
    s->mpOwner = this;
}

void ClAttributeObj::removeService(ClService* s)
{
    for (ClService** link = &mpServices; *link; link = &(*link)->mpNext)
    {
        if (*link == s)
        {
            *link = s->mpNext;
            s->mpNext = nullptr;
            s->mpOwner = nullptr;
            // Reached only for a service found in this list; for any other the call changes
            // nothing.
            s->setUsed(false);
            return;
        }
    }
}

bool ClAttributeObj::hasServiceOfType(int type, ClService** found) const
{
    for (ClService* s = mpServices; s; s = s->mpNext)
    {
        if (s->getType() == type)
        {
            // found may be null when only the answer matters, and it is not written when the
            // result is false.
            if (found)
            {
                *found = s;
            }
            return true;
        }
    }
    return false;
}

void ClAttributeObj::setPosition(const ClVector3d& p)
{
    // Starting from the current matrix keeps the rotation; only the translation row changes.
    ClMatrix m = mLocation.mMatrix;
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    apply(m);
}

void ClAttributeObj::setRotation(const ClVector3d& r)
{
    ClMatrix m;
    // The matrix is built afresh from the angles, so only the position is carried over from the
    // old one.
    m.fastCreateRotationMatrix(r.x, r.y, r.z);
    m._41 = mLocation.mPosition.x;
    m._42 = mLocation.mPosition.y;
    m._43 = mLocation.mPosition.z;
    apply(m);
}

void ClAttributeObj::setHeading(float h)
{
    // The lock covers this method only; setRotation and setMatrix still turn the object.
    if (mLocation.mbHeadingLocked)
    {
        return;
    }
    // The other two angles become 0, so setting a heading also levels the object.
    setRotation(ClVector3d(0.0f, 0.0f, h));
}

void ClAttributeObj::setMatrix(const ClMatrix& m)
{
    apply(m);
}

void ClAttributeObj::apply(const ClMatrix& m)
{
    // With a node the graph holds the placement and mLocation is not written here; the matrix
    // comes back to the object by way of its leaf.
    if (mpTransformNode)
    {
        mpTransformNode->setWorldSpaceMatrix(m);
    }
    else
    {
        updateMatrixInternal(m);
    }
}

void ClAttributeObj::updateMatrixInternal(const ClMatrix& m)
{
    // Stored first, so that updateMatrix already finds the new location.
    mLocation.store(m);
    updateMatrix(m);
}

ClVector3d ClAttributeObj::getFacing() const
{
    const double h = static_cast<double>(mLocation.getRotation().z);
    // Heading 0 faces (0, -1, 0), and a quarter turn of pi/2 faces about (1, 0, 0).
    return ClVector3d(static_cast<float>(std::sin(h)), static_cast<float>(-std::cos(h)), 0.0f);
}

bool ClAttributeObj::createTransforms()
{
    if (mpTransformNode && mpTransformLeaf)
    {
        return true;
    }
    // Both or neither: a node without its leaf would never hand the object
    // its matrix.
    ClTransformGraphManager& graph = ClTransformGraphManager::instance();
    ClTransformNode* node = mpTransformNode;
    if (!node)
    {
        node = graph.createTransformNode(mpObjName);
        if (!node)
        {
            return false;
        }
    }
    ClTransformLeaf* leaf = mpTransformLeaf;
    if (!leaf)
    {
        leaf = graph.createTransformLeaf(this);
        if (!leaf)
        {
            // Gives back only a node made by this call; one the object already had stays with it.
            if (!mpTransformNode)
            {
                graph.releaseTransformNode(node);
            }
            return false;
        }
    }
    if (!mpTransformNode)
    {
        mpTransformNode = node;
        // The new node takes over the current matrix, so that gaining transforms does not move the
        // object.
        node->setWorldSpaceMatrix(mLocation.mMatrix);
    }
    if (!mpTransformLeaf)
    {
        mpTransformLeaf = leaf;
        leaf->attachToNode(node);
    }
    return true;
}

void ClAttributeObj::attachToNode(ClTransformNode* n)
{
    // A null node means detach, and no transforms are created for that: an object without a node
    // has nothing to detach from.
    if (n && !createTransforms())
    {
        return;
    }
    if (mpTransformNode)
    {
        mpTransformNode->attachToNode(n);
    }
}

void ClAttributeObj::attachToObject(ClAttributeObj* o)
{
    if (!o)
    {
        attachToNode(nullptr);
        return;
    }
    if (!createTransforms() || !o->createTransforms())
    {
        return;
    }
    mpTransformNode->attachToNode(o->mpTransformNode);
    // The object takes on the sector of what it is attached to; detaching leaves the sector as it
    // was.
    setSectorIndex(o->mSectorIndex);
}

void ClAttributeObj::attachToBone(ClAttributeObj* o, unsigned int bone)
{
    // Unlike in attachToObject, o must not be null. If either object gets no transforms, nothing
    // is attached and the sector stays.
    if (!createTransforms() || !o->createTransforms())
    {
        return;
    }
    mpTransformNode->attachToBone(o->mpTransformNode, static_cast<int>(bone));
    setSectorIndex(o->mSectorIndex);
}

void ClAttributeObj::setSectorIndex(int s)
{
    // An unchanged index ends here, without sending a visitor through the node.
    if (s == mSectorIndex)
    {
        return;
    }
    mSectorIndex = s;
    if (mpTransformNode)
    {
        ClSetSectorIndexVisitor visitor(s);
        mpTransformNode->accept(&visitor);
    }
}

ClAttributeObj* ClAttributeObj::getOwner() const
{
    if (!mpTransformNode || !mpTransformNode->mpParent)
    {
        return nullptr;
    }
    // The search starts at the parent, so the object cannot find its own leaf.
    const ClTransformLeaf* leaf = mpTransformNode->mpParent->getTransformLeafOfNearestAncestor();
    // A leaf that hangs on no node does not count as an owner.
    if (!leaf || !leaf->mpParent)
    {
        return nullptr;
    }
    return leaf->mpAttributeObj;
}

void ClAttributeObj::destroy()
{
    ClTransformGraphManager& graph = ClTransformGraphManager::instance();
    if (mpTransformNode)
    {
        // Whatever hangs below is set free where it stands: the node is
        // about to be handed to another object.
        while (ClTransformNode* const child = mpTransformNode->mpChildNodeList)
        {
            // Detaching takes the child off the head of the list, which is what moves the loop on.
            child->attachToNode(nullptr);
        }
        mpTransformNode->attachToNode(nullptr);
    }
    if (mpTransformLeaf)
    {
        mpTransformLeaf->attachToNode(nullptr);
    }
    graph.releaseTransformNode(mpTransformNode);
    graph.releaseTransformLeaf(mpTransformLeaf);
    // With the pointers cleared, a later apply writes mLocation directly and createTransforms can
    // start again.
    mpTransformNode = nullptr;
    mpTransformLeaf = nullptr;
}

void ClAttributeObj::removeAllAttributesAndServices()
{
    ClAttribute* const lists[2] = {mpAttributes, mpDisabledAttributes};
    for (ClAttribute* a : lists)
    {
        while (a)
        {
            // Read before the removal, because the manager calls back into removeAttribute, which
            // clears this link.
            ClAttribute* const next = a->mpOwnerNextAttrib;
            if (a->mpAttributeManager)
            {
                // Removed at once, not queued, so that the manager does not reach the attribute on
                // a later walk.
                a->mpAttributeManager->removeAttribute(a, false);
            }
            // Needed for an attribute without a manager, for which no call has cleared these
            // fields.
            a->mpOwnerNextAttrib = nullptr;
            a->mpOwner = nullptr;
            a = next;
        }
    }
    mpAttributes = nullptr;
    mpDisabledAttributes = nullptr;
    for (ClService* s = mpServices; s;)
    {
        // Saved for the same reason as above: the link is cleared before the loop moves on.
        ClService* const next = s->mpNext;
        ClServiceManager::removeService(s);
        s->mpNext = nullptr;
        s->mpOwner = nullptr;
        s = next;
    }
    mpServices = nullptr;
}
