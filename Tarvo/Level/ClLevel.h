#pragma once
#include <cstdint>

// The one loaded level: its chapter and level wads, the set-up of every game
// manager with the level's pool sizes, the fixed per-frame schedule, drawing,
// respawn and unload. Memory frames: 0 below the chapter wad, 1 below the level
// wad, 2 below what the level's objects allocate after loading.
class ClLevel
{
public:
    static constexpr int scStabilizeFrameLimit = 600;

    static void initialize();
    static void preLoad();
    static bool load(const char* name, bool skipChapter);
    static bool isLoaded(const char* name);
    static void postLoad();
    static void start();
    static void tick(float dt, float missionDt);
    static void draw3d(float dt);
    static void draw2d(float dt);
    static void respawn();
    static void unload(bool unloadChapter);
    // Waits, for at most scStabilizeFrameLimit display frames, until the world
    // and the sound banks have settled; false (logged) when they never did.
    static bool stabilize();
    static void setAudioListener();

    static void setRespawnRequest();
    static void clearRespawnRequest();
    static bool needToRespawn();
    static void autosaveAtStart(bool autosave);
    static uint32_t getAllowedSpritePowers() { return smAllowedSpritePowers; }

    // The loaded wads' names ("" for none) and the current chapter.
    static const char* getLevelWad();
    static const char* getChapterWad();
    static int getChapter();

    static bool smbIndoor;
    static uint32_t smAllowedSpritePowers;
};

// The wad resolver of level loads: after the level wad (index 0), its chapter
// variant, the name with its last character replaced by the chapter digit.
bool QzResolveWadName(char* out, unsigned int size, const char* name, unsigned int index);
