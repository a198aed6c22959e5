/*
 * Stores a position and a forward vector through its setters, and the tick turns them into the
 * camera matrix. Both hold until set again, and the incoming camera parameters play no part.
 */
#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// A camera at a given position looking along a given direction.
class ClCamComponent_Explicit : public ClCamComponent
{
public:
    static constexpr const char* scName = "Explicit";

    ClCamComponent_Explicit(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onInitialize() override {}
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    // Empty, so loading a record does not overwrite values already set.
    void buildFromRecord(const ClCameraRecord*) override {}
    void setPosition(ClVector3d position) override { mPosition = position; }
    virtual ClVector3d getPosition() { return mPosition; }
    virtual void setForward(const ClVector3d& forward) { mForward = forward; }

    ClCameraParams mySavedParams;
    ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mForward = ClVector3d(0.0f, 0.0f, 1.0f);
};
