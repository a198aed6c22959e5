#pragma once

#include <cstdint>

#include "QzMath/QzBE.h"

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
    // The post-operation of the strand phase: the strands queued for the
    // frame's cameras. Nothing queues them yet.
    static void render();

    static const ClDrawStringHeader* findHeader(int simulationId);
    static int getHeadersInUse() { return smSimulationHeadersInUseCount; }
    static int getStringsInUse() { return smStringsInUseCount; }
    static int getPointsInUse() { return smPointsInUseCount; }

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
};
