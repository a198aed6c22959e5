#pragma once
#include <cstdint>

#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCharacterObj;
class ClFrustum;
class ClScriptObj;

// A camera that stands still and turns to keep up to ten characters in
// frame: it looks at their centroid and zooms to fit them. A subject that
// leaves the frame is walked back towards the centroid, and one out of frame
// for too long is teleported to another subject.
class ClCamComponent_TurnTo : public ClCamComponent
{
public:
    static constexpr unsigned int scMaxSubjects = 10;
    // Unresolved ticks after which a subject is teleported.
    static constexpr unsigned int scTeleportTicks = 128;

    ClCamComponent_TurnTo(SYMBOL name, ClCamComponentStack* owner);

    void onInitialize() override {}
    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void setCameraSubject(ClAttributeObj* subject) override;
    void buildFromRecord(const ClCameraRecord* record) override;
    void setPosition(ClVector3d position) override { mvMyPosition = position; }
    virtual void setFrustrum(const ClFrustum* frustum) { mBindFrustrum = frustum; }
    virtual void useStackLocation(bool on) { mbUseStackPosition = on; }

    // Position, narrowest and widest field of view, speed and two subjects.
    void SetObjectsAndValues(ClVector3d position, float maxZoom, float minZoom, float speed, ClScriptObj* first,
                             ClScriptObj* second);

    void calculateCentroid();
    void resolveAllSubjects();
    // 0 outside the frame, 1 partly inside, 2 fully inside.
    int resolveSubject(ClCharacterObj* subject);
    void correctForSubject(ClCharacterObj* subject);
    void tickResolved(ClCharacterObj* subject);
    void tickUnresolved(ClCharacterObj* subject);
    void teleportSubject(ClCharacterObj* subject);
    bool ifAnyUnresolved() const;
    float getSubjectDistanceFromSubjects() const;
    float getSubjectDistanceFromCamera() const;

    ClMatrix mMyLastFrameWorldMatrix;
    ClVector3d mvPrevCentroid = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mvTargetCentroid = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mvMyPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mvLastFrameCentroid = ClVector3d(0.0f, 0.0f, 0.0f);
    const ClFrustum* mBindFrustrum = nullptr;
    float mfMaxZoom = 0.0f;
    float mfMinZoom = 0.0f;
    float mSubjectProximityThreshold = 0.0f;
    float mCameraDistanceThreshold = 0.0f;
    float mfZoomInSpeed = 0.0f;
    float mfZoomOutSpeed = 0.0f;
    float mfCurrentFoV = 60.0f;
    uint32_t mNumSubjects = 0;
    ClCharacterObj* mpCameraSubjects[scMaxSubjects] = {};
    float mfSpeed = 0.0f;
    uint8_t mSubjectOffFrameArray[scMaxSubjects] = {};
    bool mbFirstFrameActive : 1;
    bool mbPlayerSubjectsOnly : 1;
    bool mAllowZAdjust : 1;
    bool mAllowXAdjust : 1;
    bool mAllowYAdjust : 1;
    bool mbTurnTo : 1;
    bool mbUseStackPosition : 1;

private:
    int slotOf(const ClCharacterObj* subject) const;
    void append(ClAttributeObj* object);
};
