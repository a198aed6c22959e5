#pragma once

class ClCamera;

// The world of the loaded level: its sectors, streaming, drawing and collision.
// The world's load and drawing join with the world work; until then the facade
// records the calls the level makes and answers as a world that is loaded, stable
// and visible.
class ClWorld
{
public:
    static bool isVisible();
    static bool isStable();
    static bool areSectorsLoaded();
    static void setInitialSectorIndex(int sector);
    static void tick(float dt);
    static void preDraw(int sector);
    static void draw(int sector, const ClCamera* camera, bool teleportal);
    static void getClearColor(unsigned char& red, unsigned char& green, unsigned char& blue);
    static bool isSkyBoxSet();
    static void drawSkyBox();
    static void drawClouds();
    static bool isRain();
    static bool isSnow();
    static void enableSectorLoadThrottle();
    static void resetForRespawn();
};
