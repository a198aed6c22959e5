// World files: the input is a whole world file, plain or (first byte odd) in
// the "ZLIB" form the target wraps around the rest. It is loaded and fixed up,
// then every sector is asked for at once (blocking) so every chunk is read,
// checked, fixed up and registered, then given back again.
#include <algorithm>

#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "fuzz/FuzzTarget.h"
#include "support/CompressedFile.h"
#include "support/WorldWriter.h"

namespace
{
void setUp()
{
    QzFuzz::startFileLayer();
    QzAssetRepository::setLocales("ww");
}

void run(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return;
    }
    const std::vector<uint8_t> file(data + 1, data + size);
    QzFuzz::writeDiscFile("ww/Fuzz.wiiw", (data[0] & 1) ? writeCompressedFile(scWorldZLibTag, file) : file);
    ClWorld::terminate();
    ClWorld::initialize(1024.0f);
    if (ClWorld::load("Fuzz.wiiw"))
    {
        ClNodeObjectList::initialize();
        ClWorld::setInitialSectorIndex(0);
        for (int i = 0; i < 4; ++i)
        {
            ClWorld::tick(0.5f);
        }
        ClWorldStreamingManager::setSectorActivityMask(0, 1, true);
        ClWorld::tick(0.5f);
    }
    ClWorld::terminate();
}

std::vector<uint8_t> tagged(uint8_t kind, const std::vector<uint8_t>& file)
{
    std::vector<uint8_t> input(file.size() + 1, kind);
    std::copy(file.begin(), file.end(), input.begin() + 1);
    return input;
}

std::vector<std::vector<uint8_t>> seeds()
{
    WorldWriter streamed = WorldWriter::chain(3);
    for (int s = 1; s < 3; ++s)
    {
        streamed.mSectors[size_t(s)].mChunks = {s - 1};
        WorldChunkDesc chunk;
        // A sticky floor triangle and a water one.
        WorldTriangleDesc water{{{{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}}}, 1, -1};
        water.mSurfaceType = 15;
        chunk.mCollision = {{worldNodeId(s, 0), {{{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, 1, -1}, water}}};
        // Draw data with a base pass and a vertex-animated custom pass.
        WorldDrawDataDesc data(worldNodeId(s, 0));
        WorldPassDesc base;
        base.maTexture = {0, -1, -1};
        base.mDisplayList = std::vector<uint8_t>(32, 0);
        WorldPassDesc custom;
        custom.mRenderId = 0x11A0;
        custom.mExtraData = std::vector<uint8_t>(80, 0);
        custom.mExtraData[17 * 4 + 3] = 1;
        custom.mDisplayList = std::vector<uint8_t>(64, 0);
        custom.mVertexCount = 2;
        data.maInstances = {{base, custom}};
        chunk.mDrawData = {data};
        chunk.mGeometryInstances = {{worldNodeId(s, 0), 0}};
        // A grass patch with a pass of its own.
        WorldNodeInstanceDesc grass(worldNodeId(s, 0), 0, worldTranslation(0.5f, 0.5f, 0.0f));
        WorldPassDesc blade;
        blade.maTexture = {1, -1, -1};
        blade.mDisplayList = {0x98, 0x00, 0x00}; // an empty strip
        grass.maInstances = {{blade}};
        chunk.mGrassInstances = {grass};
        // The instance's sub-object drawn by draw data of its own.
        WorldInstanceDataDesc instance{1, 1, {2}};
        WorldDrawDataDesc subObject(0xFFFF0000u);
        subObject.maInstances = {{base}};
        instance.maDrawData = {subObject};
        chunk.mInstanceData = {instance};
        chunk.mDefinitionData = {{1, 1, 1, 1, 1}};
        chunk.mHangingEdges = {{worldNodeId(s, 0), 1, {}}};
        chunk.mTextures = {{1, {}}};
        streamed.mChunks.push_back(chunk);
    }
    for (int s = 1; s < 3; ++s)
    {
        streamed.mSectors[size_t(s)].mDrawNodes[0].mGeometrySlots = 1;
        streamed.mSectors[size_t(s)].mDrawNodes[0].mGrassSlots = 1;
    }
    streamed.mInstances = {{"Crate", 1, 1, 1}};
    streamed.mDefinitions = {{1, {"Open"}}};
    streamed.mStreamedTextureIds = 2;
    streamed.mDummies = {"Start"};
    streamed.mSkyBoxes = 1;
    streamed.mHasOptions = true;
    streamed.mRainKind = 0;
    streamed.mAlignment = 256;
    WorldWriter teleportal = WorldWriter::chain(2);
    teleportal.mPortals[0].mFlags = 1;
    teleportal.mPortals[0].maDestination = {0, 0};
    teleportal.mStaticInstanceData = {{1, 1, {1}}};
    teleportal.mInstances = {{"Lamp", 1, 0, 0}};
    teleportal.mAlignment = 512;
    return {tagged(0, streamed.write()), tagged(1, streamed.write()), tagged(0, teleportal.write())};
}
} // namespace

TARVO_FUZZ_TARGET(World, setUp, run, seeds)
