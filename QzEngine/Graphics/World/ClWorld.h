#pragma once
#include <cstdint>

#include "QzEngine/Camera/ClCamera.h"
#include "QzMachine/Signals/Callbacks/ClBoolCallback.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/QzBE.h"

struct ClCollisionArg;
class ClWorldNode;
class ClWorldCollisionNode;
class ClStreamingDataHeader;

// The loaded world: a level's sectors, portals and teleportals, placed
// instances and dummies, weather and lighting, kept in world memory and
// streamed by sector. One module record holds all of its state.
class ClWorld
{
public:
    // Records of the world file (ClWorldRecords.h).
    struct ClHeader;
    struct ClSector;
    struct ClPortal;
    struct ClFog;
    struct ClTint;
    struct ClBloom;
    struct ClRain;
    struct ClWorldOptions;
    struct ClDummy;
    struct ClInstance;
    struct ClAnimationHeader;
    struct ClInstanceDefinition;
    struct ClInstanceBBoxFrame;
    struct ClInstanceAnimation;
    struct ClInstanceStreamedData;
    struct ClCompressedAnimationTrack;
    struct ClInstanceDefinitionSubObject;
    struct ClInstanceDefinitionStreamedData;
    struct ClStreamingInfo;
    struct ClChunkInfo;
    struct ClStreamChunkIndexList;
    struct ClStreamingEntry;
    struct ClHangingEdge;
    class ClData;

    // One view of the frame's portal walk.
    struct ClSectorDrawParameters
    {
        ClSector* mpSector = nullptr;
        ClPortal* mpPortal = nullptr; // entered through; null for the first view
        bool mbLimited = false;
        int mDepth = 0;
        int mPortalStateIndex = -1;
    };

    static constexpr int scMaxSectors = 32;
    static constexpr int scMaxPortalStates = 4;

    // Life cycle.
    static void initialize(float cloudScale);
    static bool load(const char* name);
    static void reset();
    static void unload();
    static void unregister() {}
    static void terminate();
    static void resetForRespawn();
    static void tick(float dt);
    static int getStatus();
    static bool isStable();
    static bool isVisible();
    static void addOcclusionCallback(ClBoolCallback* callback);
    static void removeOcclusionCallback(ClBoolCallback* callback);
    static void enableSectorLoadThrottle() {}
    static void disableSectorLoadThrottle();
    static ClHeader* getHeader();

    // Sectors.
    static int getSectorCount();
    static const char* getSectorName(int sector);
    static ClSector* getSector(int sector);
    static int getSectorIndex(const char* name);
    static void setInitialSectorIndex(int sector);
    static void preDraw(int sector);
    // The frame's sectors, seen from `camera` in `sector` (`drawAll`: every
    // sector without portals); then the sky boxes and the clouds of the
    // sectors it drew.
    static void draw(int sector, const ClCamera* camera, bool drawAll);
    static void drawSkyBox();
    static void drawClouds();
    static void notifySectorDrawn(int sector, int portalState);
    // Whether the last draw drew the sector, and in which teleportal view.
    static bool wasSectorDrawn(int sector, int* portalState);
    static void hideSectorByIndex(bool hide, int sector);
    static bool areSectorsLoaded();
    static bool isSectorLoaded(int sector);
    static bool userDefinedSectorVisibility();
    static bool sectorSetAsVisible(int sector);
    static bool sectorHasTeleportals(int sector);
    static ClWorldNode* getRootNode(int sector);
    static ClWorldCollisionNode* getRootCollisionNode(int sector);
    // The sector's chunk ids (big-endian words of the file) and their count.
    static const QzBE<int32_t>* getSectorStreamingChunkIndexList(int sector, int& count);
    static ClChunkInfo* getStreamingChunkInfoById(int chunkId);
    static int calcSectorDepth(int from, int to);
    // Every sector's depth from every other: entry [from x count + to].
    static void calcSectorDepthTable(uint8_t* table);
    static void outputSectorHeaderToConsole(int sector, float seconds);

    // Portals and teleportals.
    static int getPortalCount();
    static ClPortal* getPortal(int portal);
    static void setPortalActive(int portal, bool active);
    static void setPortalTexture(int, int) {}
    // The nearest active portal of the sector that the query's segment crosses:
    // the query's sector becomes the one it arrives in, `teleport` tells a
    // teleportal and `transform` carries points through it.
    static void isPortalCollision(int sector, ClCollisionArg& arg, bool& teleport, ClMatrix& transform);
    // The transform that carries a point through a teleportal crossed from
    // `departureSide` to the destination portal's `arrivalSide`.
    static ClMatrix getTeleportalTransform(const ClPortal& portal, int departureSide, const ClPortal& destination,
                                           int arrivalSide);
    static bool teleportalDrawThisFrame();
    static bool preDrawOffsetSectors() { return teleportalDrawThisFrame(); }
    static bool preDrawTeleportal();
    static const ClCamera* getPortalLookFromCamera(int state);
    static int getCurrentPortalTransformIndex();
    static void setCurrentPortalTransformIndex(int index);
    // Records a teleportal view of this frame; -1 when the four states are taken.
    static int addPortalState(ClPortal* portal, const ClCamera& lookFrom, const ClCamera& source,
                              const ClMatrix& transform);
    static int getPortalStateCount();

    // Instances and dummies.
    static int getInstanceCount();
    static ClInstance* getInstance(unsigned index);
    static int getInstanceDefinitionCount();
    static ClInstanceDefinition* getInstanceDefinition(unsigned index);
    static ClDummy* getDummy(const char* name);

    // Light, weather and options.
    static void getSunDirection(ClVector3d& out);
    static const ClVector3d& getShadowVector();
    static bool getShadowLightHeight(float& out);
    static bool getShadowTranslucency(int& out);
    static void getFoliageParameters(ClWorldOptions& out);
    static void setFrameFoliageMapMatrix(const ClMatrix& matrix);
    static const ClMatrix& getFrameFoliageMapMatrix();
    static void getClearColor(unsigned char& r, unsigned char& g, unsigned char& b);
    static bool isRain();
    static bool isSnow();
    static void setCurrentSkyBox(int index);
    static int getCurrentSkyBox();
    static bool isSkyBoxSet();
    static uint8_t* getCollisionMaterial(int sector, int index);
    // A moving point against the triangles of every loaded sector, in index
    // order; the outcome is in the query.
    static void isPointCollision(ClCollisionArg& arg);
    // The nearest ledge that the query's point can grab, over every loaded
    // sector; the caller clears the query's collision flag first.
    static void isHangableCollision(ClCollisionArg& arg);

    // Ledges about to lose their memory are announced here first.
    static void setLedgeUnloadCallback(void (*callback)(ClHangingEdge*));
    static void unregisterHangingLedgeBeforeUnload(ClHangingEdge* edge);
    static bool getShaderCallbacksRequested();
};
