#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"

// A level's fixed camera: a stack built from a CameraDB record that the
// level's script pushes onto the game camera to take the view over and pops
// to give it back. Placing and turning the object places and aims the stack's
// explicit camera.
class ClCameraDefinitionObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClCameraDefinitionObj();

    // Record name: the stack built from it; a name without a record changes nothing.
    void sauInitialize();
    void sauActivate();
    // Script object: the subject of every component of the stack.
    void sauSetSubject();
    void sauDeactivate();
    // Vector: the object moved, the explicit camera with it.
    void sauSetPosition();
    // Vector of angles: the object turned, the explicit camera along its forward axis.
    void sauSetRotation();
    // Int: the game camera's sector and the object's.
    void sauSetSector() override;
    // The first human-controlled character becomes the subject here and of
    // the game camera's stacks.
    void sauResetSubject();
    // Binds the class's methods in the loaded script image; nothing without one.
    static void registerScriptMethods();

    ClCamComponentStack mComponentStack;
};
