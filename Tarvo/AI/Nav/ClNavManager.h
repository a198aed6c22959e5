#pragma once
#include <cstdint>

#include "Tarvo/AI/Nav/ClNavData.h"
#include "Tarvo/AI/Nav/ClNavMesh.h"
#include "Tarvo/AI/Nav/ClNavResult.h"

class ClNavMeshAsset;

// The level's navigation meshes, read in place from its "NAVM" asset, with the
// intermesh links, the next-mesh table and the states of the dynamic holes.
// Main thread only.
class ClNavManager
{
public:
    static constexpr char scNavHeaderMagic[5] = "NAVM";
    static constexpr uint32_t scNavVersion = 0x00020003u;

    static void initialize();
    // Checks the whole asset first: a bad one leaves the manager not loaded.
    static void setup(const ClNavMeshAsset* asset);
    static bool isLoaded() { return sNavMeshLoaded; }
    // Meshes, links and the triangles of every mesh's active variant.
    static bool getMetrics(int& meshes, int& links, int& triangles);
    static ClNavMesh* getNavMeshFromID(int id);

    static void setLinkState(int link, int state);
    static void setNavmeshHoleState(int hole, int state);
    static int getNavMeshHoleState(int hole);

    static int getNumNavMeshes() { return sNumNavMeshes; }
    static ClNavMesh* getNavMesh(int index);
    static int getNumIntermeshEntries() { return sNumIntermeshEntries; }
    static ClIntermeshEntry* getIntermeshEntry(int link);
    // The next mesh from `from` towards `to`; -1 when either id is outside the table.
    static int getNextMeshID(int from, int to);

    // Which heading to take from curPos towards desiredPos; the outputs keep
    // their starting values on failure.
    static NavResult getNavHeading(const ClVector3d& curPos, ClVector3d desiredPos, float currentHeading,
                                   float& navHeading, ClVector3d& nextPos, float& wallHeight);
    // The mesh pos belongs to, its nearest triangle and the distance; null
    // without meshes or when no candidate has a triangle.
    static ClNavMesh* findNearestMesh(const ClVector3d& pos, int& triIndex, float& dist);
    static ClIntermeshEntry* findIntermeshEntry(const ClVector3d& curPos, int srcMeshID, int dstMeshID);
    static bool isOnSameMesh(const ClVector3d& a, const ClVector3d& b);

private:
    static int sNumNavMeshes;
    static ClNavMesh* sapNavMeshes;
    static QzBE<uint32_t>* sapNavMeshDataOffsets;
    static ClNavMeshBounds* sapNavMeshBounds;
    static int sNumIntermeshEntries;
    static ClIntermeshEntry* sapIntermeshEntries;
    static int sNextMeshTableDimension;
    static QzBE<int32_t>* sapNextMeshTable;
    static int sNumDynamicMeshHoles;
    static int* sapDynamicMeshHoles;
    static const ClNavMeshAsset* spNavAsset;
    static bool sNavMeshLoaded;
};
