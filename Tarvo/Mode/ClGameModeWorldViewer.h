#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/Mode/ClGameMode.h"

// The world viewer (viewer name "world"): loads the world the development
// variable "VIEWER_WORLD" names and flies the game camera through it from its
// "CameraStart" dummy. It never finishes.
class ClGameModeWorldViewer : public ClGameMode
{
public:
    void initialize() override;
    void enter() override;
    void exit() override;
    bool tick() override;

    // Where the camera starts: the centre of the "CameraStart" dummy, else the origin.
    static ClVector3d getStartPosition();
    // The sector the camera starts in, or -1 when no world is loaded.
    static int getStartSector();
    static bool isWorldLoaded();

private:
    static void setUp();
    static bool loadLevel();
};
