#pragma once

#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/GameCamera/ClCamComponent.h"

class ClAttributeObj;
class ClCamera;
class ClCameraRecord;

// A camera component: one step of the game camera's stack, working on its
// subject. The component kinds join with the camera work; until then the two
// kinds below keep their settings.
class ClCamComponent_Base
{
public:
    ClAttributeObj* mpSubject = nullptr;
    bool mbPresent = false;
};

// The camera at a fixed offset from its subject, in the subject's frame.
class ClCamComponent_RelativePositionFixedOffset : public ClCamComponent_Base
{
public:
    static constexpr const char* scName = "RelativePosition";

    void setLocalOffsetPosition(const ClVector3d& offset) { mLocalOffset = offset; }
    // Radians.
    void setLocalRotation(const ClVector3d& rotation) { mLocalRotation = rotation; }

    ClVector3d mLocalOffset = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mLocalRotation = ClVector3d(0.0f, 0.0f, 0.0f);
};

// The lens: field of view and clip planes.
class ClCamComponent_CameraSettings : public ClCamComponent_Base
{
public:
    static constexpr const char* scName = "CameraSettings";

    // This frame's field of view: the wide one on wide-screen displays.
    float fieldOfView() const;

    float mFOV = 0.0f;
    float mWideFOV = 0.0f; // degrees
    float mNearPlane = 0.0f;
    float mFarPlane = 0.0f;
};

// A camera at a given position looking along a given direction; the stack
// holds it from construction, so it can be placed before a record names it.
class ClCamComponent_Explicit : public ClCamComponent_Base
{
public:
    static constexpr const char* scName = "Explicit";

    void setPosition(const ClVector3d& position) { mPosition = position; }
    void setForward(const ClVector3d& forward) { mForward = forward; }
    ClVector3d getPosition() const { return mPosition; }
    void onCameraTick(ClCameraParams& out);

    ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mForward = ClVector3d(0.0f, 0.0f, 1.0f);
};

// A stack of camera components built from a CameraDB record; the game camera
// pushes and pops whole stacks.
class ClCamComponentStack
{
public:
    // The components the record lists, with the record's parameters.
    void buildFromRecord(const ClCameraRecord* record);
    // The lens of the stack's settings, when it has them.
    void onActivate(const ClCameraParams& in, ClCameraParams& out);
    // This frame's camera from the components, handed to the engine camera.
    void tickPhase_ComponentStack(float dt, ClCameraParams* params, ClCamera* camera);
    // The component of that name and kind, or null when the stack lacks it.
    template <typename T> T* getCamComponent(SYMBOL name);
    void setCameraSubjectOnComponents(ClAttributeObj* subject);

    ClCamComponentStack* mpPrevStack = nullptr;
    ClCamComponent_RelativePositionFixedOffset mRelativePosition;
    ClCamComponent_CameraSettings mCameraSettings;
    ClCamComponent_Explicit mExplicit;
};

template <>
ClCamComponent_RelativePositionFixedOffset*
ClCamComponentStack::getCamComponent<ClCamComponent_RelativePositionFixedOffset>(SYMBOL name);
template <>
ClCamComponent_CameraSettings* ClCamComponentStack::getCamComponent<ClCamComponent_CameraSettings>(SYMBOL name);
template <> ClCamComponent_Explicit* ClCamComponentStack::getCamComponent<ClCamComponent_Explicit>(SYMBOL name);
