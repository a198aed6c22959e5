#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClCamComponentStack;
class ClCameraRecord;

// What a camera stack computes each frame: the view M = local × world stands
// at M's translation and looks along its Y axis; field of view in degrees.
struct ClCameraParams
{
    ClCameraParams() : dT(0.0f), fov(45.0f), nearPlane(2.0f), farPlane(1024.0f), lookAtPoint(0.0f, 0.0f, 0.0f)
    {
        worldMatrix.loadIdentity();
        mCameraLocalMatrix.loadIdentity();
    }

    ClMatrix worldMatrix;
    ClMatrix mCameraLocalMatrix;
    float dT;
    float fov;
    float nearPlane;
    float farPlane;
    ClVector3d lookAtPoint;
    bool usingLookAtPoint = false;
    bool hasCollided = false;
};

// One step of a camera stack. Each frame every component reads last frame's
// camera (with this frame's dT) as `in` and writes its share into `out`.
class ClCamComponent
{
public:
    // Joins the owner's catalogue when an owner is given.
    ClCamComponent(SYMBOL name, ClCamComponentStack* owner);
    ClCamComponent(const ClCamComponent&) = delete;
    ClCamComponent& operator=(const ClCamComponent&) = delete;
    virtual ~ClCamComponent() = default;

    virtual void onInitialize() {}
    virtual void onActivate(const ClCameraParams& in, ClCameraParams& out);
    virtual void onDeactivate(ClCameraParams& in, ClCameraParams& out);
    virtual void onCameraTick(const ClCameraParams& in, ClCameraParams& out) = 0;
    virtual void onTickComplete() {}
    virtual void debugDraw(const ClCameraParams&, float) {}
    virtual void setCameraSubject(ClAttributeObj*) {}
    virtual void buildFromRecord(const ClCameraRecord* record) = 0;
    virtual void setPosition(ClVector3d) {}
    // Seconds to live; 0 or less: not timed.
    virtual void setTickDuration(float seconds);
    virtual bool isTicking() { return mbIsTicking; }
    virtual void tickTimers(float dt) { mDuration -= dt; }
    // A newly pushed stack takes the component over from the stack below.
    virtual void inherit() {}
    virtual bool isActive() { return mbActive; }
    virtual void setOwner(ClCamComponentStack* stack) { mpOwner = stack; }
    // The next tick is to be treated as the first.
    virtual void setFirstFrame() {}
    // Rows (side, direction, up) along `direction` (normalised in place) and
    // the translation `position`; the rest of `out` stays as it was.
    virtual void constructMatrixFromLookAtAndLocation(ClMatrix& out, ClVector3d& direction, const ClVector3d& position);

    SYMBOL getSymbolicName() const { return myName; }
    static void staticInitialize();

    // The look-at frame without a component.
    static void lookAtMatrix(ClMatrix& out, ClVector3d& direction, const ClVector3d& position);

    ClCamComponentStack* mpOwner;
    SYMBOL myName;
    float mDuration;
    bool isLocked : 1;
    bool mbIsTicking : 1;
    bool mbActive : 1;
};
