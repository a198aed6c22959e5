#pragma once
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCharacterObj;

// An orbit camera on a circle round the subject at a fixed height, turned by
// the camera yaw control and drifting behind the subject as it moves.
class ClCamComponent_CharacterOffsetCam : public ClCamComponent
{
public:
    ClCamComponent_CharacterOffsetCam(SYMBOL name, ClCamComponentStack* owner);
    ~ClCamComponent_CharacterOffsetCam() override;

    void onInitialize() override;
    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void setCameraSubject(ClAttributeObj* subject) override;
    void buildFromRecord(const ClCameraRecord* record) override;

    void onInputUpdate(const ClControlState& state);

    ClMethodListener<ClControlState, ClCamComponent_CharacterOffsetCam> mInputListener;
    ClVector3d mLookAtOffset = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mLastFrameLookAtPoint = ClVector3d(0.0f, 0.0f, 0.0f);
    ClCharacterObj* mpCameraSubject = nullptr;
    float mRotationSpeed = 0.0f;
    bool mDoHorizontalRotationClockwise = true;
    float mCameraBehindSubjectBias = 0.0f;
    bool mbFirstFrame = false;
    float mDisableCameraSwingSafetyZone = 0.0f;
    float mRadius = 15.0f;
    float mAngle = 0.0f;
    float mHeight = 5.0f;
};
