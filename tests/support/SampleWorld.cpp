#include "support/SampleWorld.h"

#include <array>
#include <cstring>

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
// A box's six faces as quads in the world's vertex layout (position, one
// texture coordinate pair), each face showing the texture once.
std::vector<uint8_t> boxList(const std::array<float, 3>& lo, const std::array<float, 3>& hi)
{
    const float x[2] = {lo[0], hi[0]};
    const float y[2] = {lo[1], hi[1]};
    const float z[2] = {lo[2], hi[2]};
    // Corner indices (bit 0 x, bit 1 y, bit 2 z) of each face, wound outward.
    static const int scaFace[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                      {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    DisplayListWriter list;
    list.begin(GX_QUADS, GX_VTXFMT0, 24);
    for (const auto& face : scaFace)
    {
        for (int v = 0; v < 4; ++v)
        {
            const int c = face[v];
            list.position(x[c & 1], y[(c >> 1) & 1], z[(c >> 2) & 1]).f32(uv[v][0]).f32(uv[v][1]);
        }
    }
    return list.finish();
}

// The door of the first doorway (x = 5), standing open: two leaves (texture
// 7) hinged on the jambs and folded back flat against the first room's wall,
// so that the way and the view through stay clear. Each leaf is a sub-object
// with its own draw data and its face as collision; the left leaf's top is a
// hanging edge. Its one animation, "Swing", turns each leaf a quarter about
// its hinge in 1 s. The level load makes its world prop, drawn but without
// collision.
void addSampleDoor(WorldWriter& writer, WorldChunkDesc& chunk)
{
    WorldInstanceDesc door{"Door", 0, 0, 0, 1};
    door.mMatrix = worldTranslation(5.0f, 0.0f, 0.0f);
    door.maMin = {-0.15f, -2.0f, 0.0f};
    door.maMax = {0.0f, 2.0f, 2.0f};
    door.mSubObjects = 2;
    writer.mInstances.push_back(door);
    WorldDefinitionDesc definition{0, {"Swing"}, 1, {1000.0f}};
    definition.mSubObjects = 2;
    writer.mDefinitions.push_back(definition);

    WorldTrackDesc swing;
    swing.maRotation = {{0, {0, 0, 0, 32767}}, {1000, {0, 0, 23170, 23170}}};
    swing.maTranslation = {{0, {0, 0, 0}}};
    WorldDefinitionDataDesc data{0, 2, 0, 0, 0, {swing}, {}};
    WorldInstanceDataDesc instance{0, 2, {}, {{{0, {-1.2f, -2.0f, 0.0f}, {1.2f, 2.0f, 2.0f}}}}};
    for (int leaf = 0; leaf < 2; ++leaf)
    {
        // The left leaf (+y) from its hinge at y = 1 to 2, the right one from
        // y = -1 to -2; each just off the wall.
        const float y0 = leaf == 0 ? 0.0f : -1.0f;
        const float y1 = y0 + 1.0f;
        WorldSubObjectDesc sub;
        sub.mMatrix = worldTranslation(0.0f, leaf == 0 ? 1.0f : -1.0f, 0.0f);
        sub.maMin = {-0.12f, y0, 0.0f};
        sub.maMax = {-0.02f, y1, 2.0f};
        const std::array<float, 3> a = {-0.12f, y0, 0.0f}, b = {-0.12f, y1, 0.0f}, c = {-0.12f, y1, 2.0f},
                                   d = {-0.12f, y0, 2.0f};
        sub.maTriangles = {{{a, b, c}, 1, -1}, {{a, c, d}, 1, -1}};
        if (leaf == 0)
        {
            sub.maEdges = {{{-0.07f, y0, 2.0f}, {-0.07f, y1, 2.0f}, 0}};
        }
        data.maSubObject.push_back(sub);
        WorldPassDesc pass;
        pass.maTexture = {7, -1, -1};
        pass.mDisplayList = boxList(sub.maMin, sub.maMax);
        WorldDrawDataDesc draw(0xFFFF0000u);
        draw.maInstances = {{pass}};
        instance.maDrawData.push_back(draw);
    }
    chunk.mInstanceData.push_back(instance);
    chunk.mDefinitionData.push_back(data);
}

// A word holding a float's bits, as the world's records store them.
uint32_t floatWord(float value)
{
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// The test level's world: four rooms in a row, each joined to the next by a
// doorway portal (an opening in the walls between them), each with a
// textured floor and four walls, an open door in the first doorway, two steps in the second; each room's triangles and geometry stream in
// as a chunk of its own. The far rooms fade into a bluish fog, and a bright
// panel high on the first room's far wall glows.
WorldWriter sampleWorld()
{
    constexpr int scRooms = 4;
    constexpr float scHalf = 5.0f;
    // Walls and doorways above the follow camera, which looks down on the
    // child from up to 7.5 above its feet at a point 4 above them: it stays
    // in the room it sees and crosses into the next through the doorway.
    constexpr float scHeight = 9.0f;
    constexpr float scDoorwayHeight = 8.0f;
    WorldWriter writer = WorldWriter::chain(scRooms);
    for (WorldPortalDesc& portal : writer.mPortals)
    {
        for (auto& corner : portal.maCorner)
        {
            corner[2] = corner[2] > 0.0f ? scDoorwayHeight : 0.0f;
        }
    }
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
            // Walls face into the room; the walls between rooms leave the
            // doorway open where the portal is (y -1 to 1, up to
            // `scDoorwayHeight`).
            auto piece = [&](float t0, float t1, float z0, float z1)
            {
                auto at = [&](float t, float z)
                { return Corner{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), z}; };
                quads.push_back({at(t1, z0), at(t0, z0), at(t0, z1), at(t1, z1)});
            };
            const bool doorway = (side == 1 && room + 1 < scRooms) || (side == 3 && room > 0);
            if (doorway)
            {
                piece(0.0f, 0.4f, 0.0f, scHeight);
                piece(0.6f, 1.0f, 0.0f, scHeight);
                piece(0.4f, 0.6f, scDoorwayHeight, scHeight);
            }
            else
            {
                piece(0.0f, 1.0f, 0.0f, scHeight);
            }
        }
        // Two steps in the second room, north of the way between its
        // doorways (out of sight through the first doorway from the first
        // room): one of 0.9 that a character walks up and drops from, one of
        // 1.1 by the north wall that stops it.
        const struct
        {
            int mRoom;
            float mX0, mY0, mX1, mY1, mHeight;
        } steps[] = {{1, 7.8f, 1.1f, 9.2f, 2.6f, 0.9f}, {1, 8.0f, 3.0f, 10.0f, 5.0f, 1.1f}};
        for (const auto& step : steps)
        {
            if (step.mRoom != room)
            {
                continue;
            }
            const float h = step.mHeight;
            const Corner base[4] = {
                {step.mX0, step.mY0, 0}, {step.mX1, step.mY0, 0}, {step.mX1, step.mY1, 0}, {step.mX0, step.mY1, 0}};
            quads.push_back({Corner{base[0][0], base[0][1], h}, Corner{base[1][0], base[1][1], h},
                             Corner{base[2][0], base[2][1], h}, Corner{base[3][0], base[3][1], h}});
            for (int side = 0; side < 4; ++side)
            {
                const Corner& a = base[side];
                const Corner& b = base[(side + 1) % 4];
                quads.push_back({a, b, Corner{b[0], b[1], h}, Corner{a[0], a[1], h}});
            }
        }
        WorldChunkDesc chunk;
        WorldCollisionDesc collision{worldNodeId(room, 0), {}};
        // The floor (texture 0) and the walls (texture 1), each a base pass;
        // the first room's panel (texture 6) just off its far wall.
        const size_t wallQuads = quads.size() - 1;
        if (room == 0)
        {
            const float y = scHalf - 0.05f;
            quads.push_back({Corner{-1.5f, y, 2.5f}, Corner{0.5f, y, 2.5f}, Corner{0.5f, y, 3.5f},
                             Corner{-1.5f, y, 3.5f}});
        }
        const int passes = room == 0 ? 3 : 2;
        DisplayListWriter lists[3];
        lists[0].begin(GX_QUADS, GX_VTXFMT0, 4);
        lists[1].begin(GX_QUADS, GX_VTXFMT0, uint16_t(4 * wallQuads));
        lists[2].begin(GX_QUADS, GX_VTXFMT0, 4);
        for (size_t q = 0; q < quads.size(); ++q)
        {
            const auto& quad = quads[q];
            if (q <= wallQuads)
            {
                collision.mTriangles.push_back({{quad[0], quad[1], quad[2]}, 1, -1});
                collision.mTriangles.push_back({{quad[0], quad[2], quad[3]}, 1, -1});
            }
            // The floor's checker repeats every 2.5 units; a wall shows its texture once.
            const float repeat = q == 0 ? 4.0f : 1.0f;
            const float uv[4][2] = {{0, 0}, {repeat, 0}, {repeat, repeat}, {0, repeat}};
            for (int v = 0; v < 4; ++v)
            {
                lists[q == 0 ? 0 : (q <= wallQuads ? 1 : 2)]
                    .position(quad[size_t(v)][0], quad[size_t(v)][1], quad[size_t(v)][2])
                    .f32(uv[v][0])
                    .f32(uv[v][1]);
            }
        }
        chunk.mCollision = {collision};
        WorldDrawDataDesc data(worldNodeId(room, 0));
        for (int list = 0; list < passes; ++list)
        {
            const int texture = list < 2 ? list : 6;
            WorldPassDesc pass;
            pass.maTexture = {texture, -1, -1};
            pass.mDisplayList = lists[list].finish();
            data.maInstances.push_back({pass});
        }
        chunk.mDrawData = {data};
        if (room == 0)
        {
            addSampleDoor(writer, chunk);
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
    // The door's planks: dark red boards with darker seams, up the leaf.
    std::vector<uint8_t> doorPlanks;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const bool seam = x % 5 == 0;
            doorPlanks.insert(doorPlanks.end(), {uint8_t(seam ? 0x70 : 0xA8), uint8_t(seam ? 0x18 : 0x30), 0x20, 0xFF});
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
        {6,
         ImageWriter(8, 8, GX_TF_RGB565).setName("Panel").addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write()},
        {7, ImageWriter(16, 16, GX_TF_RGB565).setName("Door").addFrame(doorPlanks).write()},
    };
    writer.maSkyBox = {WorldSkyBoxDesc::cube(400.0f, {2, 2, 2, 2, 3, 4})};
    for (WorldSectorDesc& room : writer.mSectors)
    {
        room.mSkyBox = 0;
    }
    // Linear fog from 6 units on (at most 60 %), pale near, blue far; the
    // first room's full-screen bloom lets only what is nearly white glow, in
    // orange (a glow with little green and blue keeps the lit blue of the
    // character from passing for sky).
    writer.maFogRecords = {{1u << 16, floatWord(0.6f), floatWord(6.0f), 170u | 180u << 8 | 200u << 16,
                            80u | 110u << 8 | 210u << 16, floatWord(0.0f), 0, 0}};
    writer.maBloomRecords = {{0, 0, 1, 255u | 110u << 8 | 40u << 16, 225, 0, 0, 0}};
    for (WorldSectorDesc& room : writer.mSectors)
    {
        room.mFog = 0;
    }
    writer.mSectors[0].mBloom = 0;
    // The world viewer's eye: at head height by the first room's near wall.
    writer.mDummies = {"Start", "CameraStart"};
    writer.mDummyBoxes["CameraStart"] = {{{-0.25f, -4.25f, 1.45f}, {0.25f, -3.75f, 1.95f}}};
    writer.mHasOptions = true;
    writer.mOptions.maClearColor = {0x20, 0x28, 0x40};
    // The grass sways slowly and bends from a character running through it.
    writer.mOptions.maGrass = {4.0f, 100.0f, 60.0f, 12.0f, 240.0f, 30.0f};
    return writer;
}
} // namespace

std::vector<uint8_t> QzWriteSampleWorld()
{
    return sampleWorld().write();
}

std::vector<uint8_t> QzWriteSampleDuskWorld()
{
    WorldWriter writer = sampleWorld();
    // The frame times twice the tint: a little over a third of its
    // brightness, its browns kept.
    writer.maTintColors = {0x302C2800u};
    writer.mSectors[0].mTint = 0;
    return writer.write();
}
