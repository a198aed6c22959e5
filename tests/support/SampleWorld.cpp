#include "support/SampleWorld.h"

#include <array>

#include "support/DisplayListWriter.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"
#include "support/WorldWriter.h"

namespace
{
// A clump of grass blades by the first room's left wall, crossed pairs of
// thin quads that narrow to their tips, in the node's grass slot.
WorldNodeInstanceDesc grassPatch(uint32_t node, int texture)
{
    DisplayListWriter list;
    constexpr int scBlades = 14;
    list.begin(GX_QUADS, GX_VTXFMT0, uint16_t(4 * 2 * scBlades));
    for (int b = 0; b < scBlades; ++b)
    {
        // Spread over a 2 by 1.2 patch, heights 0.7 to 1.1.
        const float x = -1.0f + 2.0f * float((b * 5) % scBlades) / float(scBlades - 1);
        const float y = -0.6f + 1.2f * float((b * 3) % 7) / 6.0f;
        const float h = 0.7f + 0.4f * float((b * 7) % 5) / 4.0f;
        for (int cross = 0; cross < 2; ++cross)
        {
            const float dx = cross == 0 ? 0.12f : 0.0f;
            const float dy = cross == 0 ? 0.0f : 0.12f;
            list.position(x - dx, y - dy, 0.0f).f32(0.0f).f32(1.0f);
            list.position(x + dx, y + dy, 0.0f).f32(1.0f).f32(1.0f);
            list.position(x + 0.2f * dx, y + 0.2f * dy, h).f32(0.6f).f32(0.0f);
            list.position(x - 0.2f * dx, y - 0.2f * dy, h).f32(0.4f).f32(0.0f);
        }
    }
    WorldPassDesc pass;
    pass.maTexture = {texture, -1, -1};
    pass.mDisplayList = list.finish();
    WorldNodeInstanceDesc grass(node, 0, worldTranslation(1.5f, 3.2f, 0.0f));
    grass.maInstances = {{pass}};
    return grass;
}
} // namespace

// The test level's world: four rooms in a row, each joined to the next by a
// doorway portal, each with a textured floor and four walls; each room's
// triangles and geometry stream in as a chunk of its own.
std::vector<uint8_t> QzWriteSampleWorld()
{
    constexpr int scRooms = 4;
    constexpr float scHalf = 5.0f;
    constexpr float scHeight = 4.0f;
    WorldWriter writer = WorldWriter::chain(scRooms);
    writer.mAlignment = 2048;
    for (int room = 0; room < scRooms; ++room)
    {
        const float x0 = 10.0f * float(room) - scHalf;
        const float x1 = x0 + 2.0f * scHalf;
        const float y0 = -scHalf;
        const float y1 = scHalf;
        using Corner = std::array<float, 3>;
        const Corner floor[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        std::vector<std::array<Corner, 4>> quads = {{floor[0], floor[1], floor[2], floor[3]}};
        for (int side = 0; side < 4; ++side)
        {
            const Corner& a = floor[side];
            const Corner& b = floor[(side + 1) % 4];
            // Walls face into the room.
            quads.push_back({b, a, Corner{a[0], a[1], scHeight}, Corner{b[0], b[1], scHeight}});
        }
        WorldChunkDesc chunk;
        WorldCollisionDesc collision{worldNodeId(room, 0), {}};
        // The floor (texture 0) and the walls (texture 1), each a base pass.
        DisplayListWriter lists[2];
        lists[0].begin(GX_QUADS, GX_VTXFMT0, 4);
        lists[1].begin(GX_QUADS, GX_VTXFMT0, uint16_t(4 * (quads.size() - 1)));
        for (size_t q = 0; q < quads.size(); ++q)
        {
            const auto& quad = quads[q];
            collision.mTriangles.push_back({{quad[0], quad[1], quad[2]}, 1, -1});
            collision.mTriangles.push_back({{quad[0], quad[2], quad[3]}, 1, -1});
            // The floor's checker repeats every 2.5 units; a wall shows its texture once.
            const float repeat = q == 0 ? 4.0f : 1.0f;
            const float uv[4][2] = {{0, 0}, {repeat, 0}, {repeat, repeat}, {0, repeat}};
            for (int v = 0; v < 4; ++v)
            {
                lists[q == 0 ? 0 : 1]
                    .position(quad[size_t(v)][0], quad[size_t(v)][1], quad[size_t(v)][2])
                    .f32(uv[v][0])
                    .f32(uv[v][1]);
            }
        }
        chunk.mCollision = {collision};
        WorldDrawDataDesc data(worldNodeId(room, 0));
        for (int texture = 0; texture < 2; ++texture)
        {
            WorldPassDesc pass;
            pass.maTexture = {texture, -1, -1};
            pass.mDisplayList = lists[texture].finish();
            data.maInstances.push_back({pass});
        }
        chunk.mDrawData = {data};
        if (room == 0)
        {
            chunk.mGrassInstances = {grassPatch(worldNodeId(room, 0), 5)};
            writer.mSectors[0].mDrawNodes[0].mGrassSlots = 1;
        }
        writer.mSectors[size_t(room)].mChunks = {room};
        writer.mChunks.push_back(chunk);
    }
    // The floor's checker and the walls' plain colour.
    std::vector<uint8_t> checker;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const bool light = ((x / 4) + (y / 4)) % 2 == 0;
            const uint8_t level = light ? 0xC0 : 0x50;
            checker.insert(checker.end(), {level, level, uint8_t(level / 2), 0xFF});
        }
    }
    // The sky: a horizon that pales towards the bottom, a plain top and ground.
    std::vector<uint8_t> horizon;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t lift = uint8_t(8 * y);
            horizon.insert(horizon.end(), {uint8_t(0x40 + lift), uint8_t(0x70 + lift), uint8_t(0xB0 + lift / 2), 0xFF});
        }
    }
    // Grass: dark at the root, light at the tip.
    std::vector<uint8_t> grassBlade;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t lift = uint8_t(12 * (7 - y));
            grassBlade.insert(grassBlade.end(), {uint8_t(0x30 + lift / 2), uint8_t(0x60 + lift), 0x20, 0xFF});
        }
    }
    writer.mTextures = {
        {0, ImageWriter(16, 16, GX_TF_RGB565).setName("Floor").setWrap(GX_REPEAT, GX_REPEAT).addFrame(checker).write()},
        {1, ImageWriter(8, 8, GX_TF_RGB565).setName("Wall").addFrame(TextureWriter::solid(8, 8, 0x8C6E50FFu)).write()},
        {2, ImageWriter(16, 16, GX_TF_RGB565).setName("SkySide").addFrame(horizon).write()},
        {3,
         ImageWriter(8, 8, GX_TF_RGB565).setName("SkyTop").addFrame(TextureWriter::solid(8, 8, 0x3868A8FFu)).write()},
        {4, ImageWriter(8, 8, GX_TF_RGB565)
                .setName("SkyGround")
                .addFrame(TextureWriter::solid(8, 8, 0x606850FFu))
                .write()},
        {5, ImageWriter(8, 8, GX_TF_RGB565).setName("Grass").addFrame(grassBlade).write()},
    };
    writer.maSkyBox = {WorldSkyBoxDesc::cube(400.0f, {2, 2, 2, 2, 3, 4})};
    for (WorldSectorDesc& room : writer.mSectors)
    {
        room.mSkyBox = 0;
    }
    writer.mDummies = {"Start"};
    writer.mHasOptions = true;
    writer.mOptions.maClearColor = {0x20, 0x28, 0x40};
    // The grass sways slowly and bends from a character running through it.
    writer.mOptions.maGrass = {4.0f, 100.0f, 60.0f, 12.0f, 240.0f, 30.0f};
    return writer.write();
}
