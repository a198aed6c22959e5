#pragma once

#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/QzBE.h"

class ClCamera;
class ClTextureAsset;
struct ClControlPoint;
struct ClSDFDrawString;
class ClSimulationBase;

// The strings drawn through the control points of every simulation: each an
// ordered run of points with a texture coordinate along it. Cuts split them;
// a simulation's strings go with it.
class ClSimulationRenderer
{
public:
    static constexpr int scHeaderCount = 32;
    static constexpr int scStringCount = 64;
    static constexpr int scPointEntryCount = 256;
    static constexpr int scTubeSides = 6;
    static constexpr int scCameraCount = 4;
    // Each header at most once per texture and camera: the lists cannot run
    // out unless a simulation is queued twice for one camera.
    static constexpr int scTextureCount = 16;
    static constexpr int scDrawListEntryCount = scCameraCount * scTextureCount;
    static constexpr int scByTextureEntryCount = scCameraCount * scHeaderCount;
    static constexpr int scMaxLights = 2;

    struct ClStringPointEntry
    {
        ClControlPoint* mpPoint = nullptr;
        float mTextureCoordinate = 0.0f;
        ClStringPointEntry* mpNext = nullptr;
    };
    struct ClString
    {
        int mSubObjectId = 0;
        float mOne = 1.0f;
        float mWidth = 0.0f;
        int mPointCount = 0;
        ClStringPointEntry* mpFirst = nullptr;
        ClString* mpNext = nullptr;
    };
    struct ClDrawStringHeader
    {
        int mSimulationId = -1;
        uint32_t mTextureIndex = 0;
        float mTextureRepeat = 0.0f;
        float mWidth = 0.0f;
        ClString* mpFirstString = nullptr;
        ClDrawStringHeader* mpNext = nullptr;
    };
    struct ClTubeVertex
    {
        float x, y, z, u, v;
    };
    struct ClDrawListByTextureEntry
    {
        const ClDrawStringHeader* mpHeader = nullptr;
        int mLightMask = 0;
        ClDrawListByTextureEntry* mpNext = nullptr;
    };
    struct ClDrawListEntry
    {
        uint32_t mTextureIndex = 0;
        ClDrawListByTextureEntry* mpFirst = nullptr;
        ClDrawListEntry* mpNext = nullptr;
    };
    struct ClCameraDrawList
    {
        const ClCamera* mpCamera = nullptr;
        ClDrawListEntry* mpFirst = nullptr;
    };
    // One light of the strand lighting, in world space.
    struct ClStrandLight
    {
        ClVector3d mPosition;
        ClVector3d mColour;
        float mAttenuation = 0.0f; // 1 / r^2
    };

    static void initialize();
    // Registers one drawn string of a simulation through the listed points in
    // order. Ids naming no point of the simulation are left out; a full pool
    // drops the string (or the points past the last entry given) with a log line.
    static bool addDrawString(const ClSDFDrawString* record, const QzBE<int32_t>* pointIds,
                              const ClSimulationBase* simulation);
    // Splits the string through the segment a to b at ratio t; false when no
    // string holds that segment. New points n1, n2 (either may be null) start
    // the two new ends.
    static bool splitDrawString(int simulationId, int subObjectId, const ClControlPoint* a, bool aDropped,
                                const ClControlPoint* b, bool bDropped, ClControlPoint* n1, ClControlPoint* n2,
                                float t);
    static void freeSimulation(int simulationId);
    static void freeSimulationSubObject(int simulationId, int subObjectId);
    // Null when none is left.
    static ClStringPointEntry* getStringPointEntry();
    static void freeStringPointEntry(ClStringPointEntry* entry);
    // Per-frame draw lists start empty (the shader system, at each frame's start).
    static void reset();
    // Queues the simulation's strings for the camera, grouped by texture, lit
    // by the lights of the mask. False (logged once a frame) when the camera or
    // entry lists are full; a simulation without strings queues nothing.
    static bool queueSimulation(int simulationId, const ClCamera& camera, int lightMask);
    // The texture drawn for a texture index of the records; false past the table.
    static bool setTextureAsset(uint32_t index, ClTextureAsset* texture);
    // Takes at most two pool lights of the mask; lights without a radius give none.
    static void setDynamicLightState(int lightMask);
    // The post-operation of the strand phase: each segment of the queued
    // strings as a six-sided tube, for the cameras of the current draw context.
    static void render();

    static const ClDrawStringHeader* findHeader(int simulationId);
    static int getHeadersInUse() { return smSimulationHeadersInUseCount; }
    static int getStringsInUse() { return smStringsInUseCount; }
    static int getPointsInUse() { return smPointsInUseCount; }
    static int getLightCount() { return smLightCount; }
    static const ClStrandLight& getLight(int i) { return smaLights[i]; }
    // The tube's placement for the segment p to q (scale, turn, move); false
    // for coincident points.
    static bool segmentMatrix(const ClVector3d& p, const ClVector3d& q, float width, ClMatrix& out);

    static ClTubeVertex sSimVertexArray[2 * scTubeSides];
    static uint8_t sBottomCapIndexArray[scTubeSides];
    static uint8_t sTopCapIndexArray[scTubeSides];
    static uint8_t sSidesIndexArray[2 * scTubeSides + 2];

private:
    static ClDrawStringHeader* header(int simulationId);
    static ClString* takeString(float width);
    static void freeString(ClString* string);
    // Unlinks and frees the string from its header's list.
    static void removeString(ClDrawStringHeader* header, ClString* string);
    static void freeEntries(ClStringPointEntry* first);
    static ClDrawListEntry* textureEntry(ClCameraDrawList& list, uint32_t textureIndex);
    static void drawHeader(const ClDrawStringHeader& header, const ClCamera& camera);

    static ClDrawStringHeader smaDrawStringHeaderPool[scHeaderCount];
    static ClString smaStringPool[scStringCount];
    static ClStringPointEntry smaStringPointEntryPool[scPointEntryCount];
    static ClDrawStringHeader* smpActiveDrawStringHeaderRoot;
    static ClDrawStringHeader* smpFreeDrawStringHeaderRoot;
    static int smSimulationHeadersInUseCount;
    static ClString* smpFreeStringRoot;
    static int smStringsInUseCount;
    static ClStringPointEntry* smpFreeStringPointEntryRoot;
    static int smPointsInUseCount;
    static int smDrawCamerasUsedCount;
    static int smDrawListEntriesUsedCount;
    static int smDrawListByTextureUsedCount;
    static bool smbTeleportalItemsQueued;
    static bool smbFullLogged;
    static ClCameraDrawList smaCameraDrawLists[scCameraCount];
    static ClDrawListEntry smaDrawListEntryPool[scDrawListEntryCount];
    static ClDrawListByTextureEntry smaDrawListByTextureEntryPool[scByTextureEntryCount];
    static ClTextureAsset* smapTextureAssetsByIndex[scTextureCount];
    static ClStrandLight smaLights[scMaxLights];
    static int smLightCount;
};
