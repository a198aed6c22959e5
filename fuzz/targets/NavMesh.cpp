// Navigation meshes: the input is a NAVM file, loaded as the one asset
// "asset" of an inline wad and set up; then 64 heading queries within the
// bounds of its meshes, with link and hole toggles between them, drawn by a
// generator seeded from the input.
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/NavMeshWriter.h"

namespace
{
// A linear congruential generator whose whole state is one word, so equal seeds give equal
// streams.
struct Generator
{
    uint32_t mState;
    // The product wraps at 32 bits, which unsigned arithmetic defines. The low bits of such a
    // generator repeat after short periods, so the lowest eight are dropped and 24 bits are
    // returned.
    uint32_t next()
    {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }
    // Both ends can occur: 0xFFFF divided by 65535 is exactly 1, so a point may lie on the maximum
    // bound.
    float unit() { return float(next() & 0xFFFF) / 65535.0f; }
};

// Runs one query between two random points of a random mesh. It needs at least one mesh, because
// the pick takes a remainder by their number, so run calls it only once the manager reports itself
// loaded.
void query(Generator& random)
{
    const int meshes = ClNavManager::getNumNavMeshes();
    ClNavMesh* mesh = ClNavManager::getNavMesh(int(random.next() % uint32_t(meshes)));
    const ClVector3d& min = mesh->mBoundingMin;
    const ClVector3d& max = mesh->mBoundingMax;
    // With bounds -2 and 6 a draw of 0.25 gives 0. The height stays at the minimum for both
    // points.
    const ClVector3d from(min.x + (max.x - min.x) * random.unit(), min.y + (max.y - min.y) * random.unit(), min.z);
    const ClVector3d to(min.x + (max.x - min.x) * random.unit(), min.y + (max.y - min.y) * random.unit(), min.z);
    const ClTriTable* tris = mesh->getTriTable();
    const ClNavTable* nav = mesh->getNavTable();
    int at = tris->findNearestTri(from, nullptr);
    const int goal = tris->findNearestTri(to, nullptr);
    volatile float sum = 0.0f;
    // The table comes from the input and may lead in circles, so the walk stops after 64 steps as
    // well as at the goal or at a negative triangle.
    for (int step = 0; step < 64 && at >= 0 && at != goal; ++step)
    {
        sum = sum + mesh->getTriCenter(at).x + tris->getTri(at)->getNormal().z;
        at = nav->getNextTri(at, goal);
    }
    ClNavManager::getNextMeshID(mesh->mNavMeshID, int(random.next() % 8));
    float heading = 0.0f, wall = 0.0f;
    ClVector3d next;
    ClNavManager::getNavHeading(from, to, 0.5f, heading, next, wall);
    ClNavManager::isOnSameMesh(from, to);
}

void run(const uint8_t* data, size_t size)
{
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", QzFuzzWadAround("NavMesh", std::vector<uint8_t>(data, data + size)));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        // This may be null; isLoaded below decides whether any query is made.
        const auto* asset = dynamic_cast<ClNavMeshAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("asset")));
        ClNavManager::initialize();
        ClNavManager::setup(asset);
        if (ClNavManager::isLoaded())
        {
            // Only the length enters the seed, so two inputs of equal size start from the same
            // state.
            Generator random{2166136261u ^ uint32_t(size)};
            for (int i = 0; i < 64; ++i)
            {
                query(random);
                // The toggles follow the query, so the first query sees the meshes as set up and
                // later ones see the changes pile up. Links 0 to 7 take state 0 or 1, and holes 0
                // to 3 take state 0 to 2.
                ClNavManager::setLinkState(int(random.next() % 8), int(random.next() & 1));
                ClNavManager::setNavmeshHoleState(int(random.next() % 4), int(random.next() % 3));
            }
        }
        // The manager is started afresh before the wad goes, because it was set up from an asset
        // of that wad.
        ClNavManager::initialize();
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {NavMeshWriter::single().write(), NavMeshWriter::twoHoles().write(), NavMeshWriter::oddTriangles().write(),
            NavMeshWriter::sampleLevel().write()};
}
} // namespace

TARVO_FUZZ_TARGET(NavMesh, QzFuzzStartAssets, run, seeds)
