#pragma once
#include "QzEngine/Game/Objects/ClObject.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClAttribute;
class ClMsg;
class ClService;
class ClTransformLeaf;
class ClTransformNode;
class ClTriggerAttrib;

// Where an object is: its world matrix and the position and Euler angles taken
// from it (z is the heading).
struct ClLocation
{
    ClMatrix mMatrix;
    ClVector3d mPosition;
    bool mbHeadingLocked;

    // The Euler angles of the matrix last stored; most objects move every
    // frame and few ask, so they are worked out on the first read after it.
    const ClVector3d& getRotation() const
    {
        if (mbRotationPending)
        {
            resolveRotation();
        }
        return mRotation;
    }
    // Stands until the next store.
    void setRotation(const ClVector3d& rotation)
    {
        mRotation = rotation;
        mbRotationPending = false;
    }
    // The matrix, its translation and (for later) its angles.
    void store(const ClMatrix& matrix);

private:
    void resolveRotation() const;

    // What the angles come from, as stored: a later write to mMatrix alone
    // leaves them as they were.
    float maAngleSource[5] = {};
    mutable ClVector3d mRotation{0.0f, 0.0f, 0.0f};
    mutable bool mbRotationPending = false;
};

// A named object with a place in the world, attributes registered with
// managers, services and, once attached, a transform node and leaf. The first
// class of the object tree with virtual operations; game classes override them.
class ClAttributeObj : public ClObject
{
public:
    static const ClRTTI msRTTI;

    ClAttributeObj();

    // Gives the transform node and leaf back, setting free whatever hangs
    // below; attributes and services stay.
    virtual void destroy();
    virtual void setPosition(const ClVector3d& position);
    // After a script set the position or rotation.
    virtual void teleported() {}
    // After every change of the location.
    virtual void updateMatrix(const ClMatrix&) {}
    // Null detaches the object's node.
    virtual void attachToNode(ClTransformNode* node);
    virtual void attachToObject(ClAttributeObj* object);
    // object must not be null.
    virtual void attachToBone(ClAttributeObj* object, unsigned int bone);
    virtual bool handleMessage(const ClMsg*) { return false; }
    // When the object enters the object repository.
    virtual void initializeAttributes() {}
    virtual void removeAllAttributesAndServices();
    virtual void setSectorIndex(int sector);
    virtual void queueTriggerEvent(ClTriggerAttrib*, const char*) {}
    // Stores a new world matrix and derives position and rotation from it.
    virtual void updateMatrixInternal(const ClMatrix& matrix);

    void addAttribute(ClAttribute* attribute);
    void removeAttribute(ClAttribute* attribute);
    ClAttribute* findAttribute(unsigned int type);
    const ClAttribute* findAttribute(unsigned int type) const;
    bool hasAttribute(unsigned int type) const { return findAttribute(type) != nullptr; }

    void addService(ClService* service);
    // Also gives the service's pool slot back.
    void removeService(ClService* service);
    bool hasServiceOfType(int type, ClService** found) const;

    void setRotation(const ClVector3d& angles);
    void setHeading(float heading);
    void setMatrix(const ClMatrix& matrix);
    // (sin h, -cos h, 0) for the heading h.
    ClVector3d getFacing() const;

    // Takes a node and a leaf when the object lacks them; false (with a warning
    // from the graph manager) when the pools are used up.
    bool createTransforms();
    // The object this one is attached to, if any.
    ClAttributeObj* getOwner() const;

    int mCollisionRegistrationIndex;
    int mDrawRegistrationIndex;
    int mSectorIndex;
    ClLocation mLocation;
    ClAttribute* mpAttributes;
    ClAttribute* mpDisabledAttributes;
    ClService* mpServices;
    bool mSelfTickServices;
    ClTransformNode* mpTransformNode;
    ClTransformLeaf* mpTransformLeaf;

private:
    void apply(const ClMatrix& matrix);
};
