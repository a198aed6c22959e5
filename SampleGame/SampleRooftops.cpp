// The sample disc's "Rooftops" level: jumps, ledges, ladders, wires and roofs.
#include "SampleGame/SampleLevels.h"

#include <array>
#include <cmath>

#include "support/DisplayListWriter.h"
#include "support/ImageWriter.h"
#include "support/ScriptImageBuilder.h"
#include "support/Symbol.h"
#include "support/TextureWriter.h"
#include "support/WorldWriter.h"

namespace
{
using Corner = std::array<float, 3>;
using Quad = std::array<Corner, 4>;

// The house: an L of the roof's height, its wing standing out toward the yard
// on the right, the inside corner between the front and the wing bevelled;
// its eaves stand out all round, and their edge is the ledge.
constexpr float scHouseX0 = -6.0f, scHouseY0 = 4.0f, scHouseY1 = 10.0f;
constexpr float scWingX0 = 4.0f, scWingX1 = 9.0f, scWingY0 = -1.0f;
constexpr float scBevel = 2.5f;
constexpr float scRoof = 9.0f;
constexpr float scEaves = 0.25f;
// The gap across the yard in front of it, and its floor below.
constexpr float scGapY0 = -4.0f, scGapY1 = -2.0f, scGapDepth = -3.0f;
// The yard's walls.
constexpr float scYardX = 12.0f, scYardY0 = -18.0f, scYardY1 = 14.0f, scWall = 18.0f;
// The tower on the roof, and its ladder up the east face from the roof.
constexpr float scTowerX0 = -5.0f, scTowerX1 = -1.0f, scTowerY0 = 6.0f, scTowerY1 = 10.0f, scTower = 15.0f;

// A box's faces, each wound outward (the bottom left out).
void addBox(std::vector<Quad>& quads, const Corner& lo, const Corner& hi)
{
    const float x[2] = {lo[0], hi[0]};
    const float y[2] = {lo[1], hi[1]};
    const float z[2] = {lo[2], hi[2]};
    static const int scaFace[5][4] = {{4, 6, 2, 0}, {3, 7, 5, 1}, {1, 5, 4, 0}, {6, 7, 3, 2}, {5, 7, 6, 4}};
    for (const auto& face : scaFace)
    {
        Quad q;
        for (int v = 0; v < 4; ++v)
        {
            const int c = face[v];
            q[size_t(v)] = {x[c & 1], y[(c >> 1) & 1], z[(c >> 2) & 1]};
        }
        quads.push_back(q);
    }
}

// A level floor piece, facing up.
Quad floorQuad(float x0, float y0, float x1, float y1, float z)
{
    return {Corner{x0, y0, z}, Corner{x1, y0, z}, Corner{x1, y1, z}, Corner{x0, y1, z}};
}

// A wall between two floor corners, facing left of the way from a to b.
Quad wallQuad(const Corner& a, const Corner& b, float z0, float z1)
{
    return {Corner{b[0], b[1], z0}, Corner{a[0], a[1], z0}, Corner{a[0], a[1], z1}, Corner{b[0], b[1], z1}};
}

using Point = std::array<float, 2>;

// The unit normal of an outline's edge from a to b, out of a counter-clockwise
// outline.
Point outward(const Point& a, const Point& b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    const float l = std::sqrt(dx * dx + dy * dy);
    return {dy / l, -dx / l};
}

// The house's outline, counter-clockwise from above, its edges moved `out`
// outward: the front, the bevel, the wing's side and front, its east side,
// the back and the west side.
std::array<Point, 7> houseOutline(float out)
{
    const Point v[7] = {
        {scHouseX0, scHouseY0}, {scWingX0 - scBevel, scHouseY0}, {scWingX0, scHouseY0 - scBevel}, {scWingX0, scWingY0},
        {scWingX1, scWingY0},   {scWingX1, scHouseY1},           {scHouseX0, scHouseY1}};
    std::array<Point, 7> moved;
    for (size_t i = 0; i < 7; ++i)
    {
        const Point& a = v[(i + 6) % 7];
        const Point& b = v[i];
        const Point& c = v[(i + 1) % 7];
        const Point n1 = outward(a, b), n2 = outward(b, c);
        const float k = out / (1.0f + n1[0] * n2[0] + n1[1] * n2[1]);
        moved[i] = {b[0] + k * (n1[0] + n2[0]), b[1] + k * (n1[1] + n2[1])};
    }
    return moved;
}

// An outline's walls from z0 to z1, facing out, and its top at z1 in three
// pieces: the block behind the front, the strip along the bevel, the wing
// before it.
void addOutlineSlab(std::vector<Quad>& quads, const std::array<Point, 7>& o, float z0, float z1)
{
    for (size_t i = 0; i < 7; ++i)
    {
        const Point& a = o[i];
        const Point& b = o[(i + 1) % 7];
        quads.push_back(wallQuad({b[0], b[1], 0}, {a[0], a[1], 0}, z0, z1));
    }
    quads.push_back(floorQuad(o[0][0], o[0][1], o[5][0], o[5][1], z1));
    quads.push_back({Corner{o[2][0], o[2][1], z1}, Corner{o[4][0], o[2][1], z1}, Corner{o[4][0], o[1][1], z1},
                     Corner{o[1][0], o[1][1], z1}});
    quads.push_back(floorQuad(o[3][0], o[3][1], o[4][0], o[2][1], z1));
}

std::vector<uint8_t> quadList(const std::vector<Quad>& quads, float repeat)
{
    DisplayListWriter list;
    list.begin(GX_QUADS, GX_VTXFMT0, uint16_t(4 * quads.size()));
    const float uv[4][2] = {{0, 0}, {repeat, 0}, {repeat, repeat}, {0, repeat}};
    for (const Quad& q : quads)
    {
        for (int v = 0; v < 4; ++v)
        {
            list.position(q[size_t(v)][0], q[size_t(v)][1], q[size_t(v)][2]).f32(uv[v][0]).f32(uv[v][1]);
        }
    }
    return list.finish();
}
} // namespace

std::vector<uint8_t> QzSampleRooftopsWad()
{
    ScriptImageBuilder b;
    // In the yard before the gap, facing the house across it.
    const int child = QzAddSampleChildScript(b, 0, -4.0f, -12.0f, 3.1415927f);
    QzAddSampleLevelSound(b, "Rooftops");
    // The child's class is the script's first: its actions as it enters
    // each, and where along x it starts to climb (in hundredths).
    b.addNative("sauPrint");
    b.addNative("sauPrintInt");
    b.addNative("sauGetObjPosition");
    b.addString("climb x");
    for (const char* state :
         {"Loco", "Windup", "Jump", "Land", "Hang", "Climb", "GetOnLadder", "Ladder", "GetOffLadder"})
    {
        const std::string line = std::string("child ") + state;
        b.addString(line);
        ScriptCode code;
        code.pushInt(int32_t(symbol(line.c_str()))).native("sauPrint", 1);
        if (std::string(state) == "Climb")
        {
            // Up from the ledge: the way on waits on the tower.
            QzSampleOpenWayOn(code);
            // The position comes back as x, y, z: x kept.
            code.pushInt(int32_t(symbol("climb x")))
                .pushInt(child)
                .native("sauGetObjPosition", 1)
                .drop(2)
                .pushFloat(100.0f)
                .fmul()
                .ftoi()
                .native("sauPrintInt", 2);
        }
        b.addHandler(0, 0, std::string("OnEnterAction") + state, code.ret(1, 0));
    }
    // The ladder up the tower's east face, from the roof to its top.
    const std::string ladderClass = "RooftopsLadder";
    const int ladderCls = b.addClass(ladderClass, "ClLadderObj");
    for (const char* m : {"sauSetPosition", "sauSetRotation", "sauInitLadder"})
    {
        b.addMethod(ladderCls, m);
    }
    b.addNative("sauActivateObj");
    b.addString("Ladder");
    const int ladder = b.addObject(ladderCls, "Ladder1", "ClLadderObj");
    b.addHandler(ladderCls, 0, "PostInit",
                 ScriptCode()
                     .pushInt(ladder)
                     .pushFloat(scTowerX1)
                     .pushFloat(0.5f * (scTowerY0 + scTowerY1))
                     .pushFloat(scRoof)
                     .method(ladderClass, "sauSetPosition", 4)
                     .pushInt(ladder)
                     .pushFloat(0.0f)
                     .pushFloat(0.0f)
                     .pushFloat(-1.5707964f)
                     .method(ladderClass, "sauSetRotation", 4)
                     .pushInt(ladder)
                     .pushFloat(scTowerY1 - scTowerY0)
                     .pushFloat(scTower - scRoof)
                     .pushInt(int32_t(symbol("Ladder")))
                     .method(ladderClass, "sauInitLadder", 4)
                     .pushInt(ladder)
                     .native("sauActivateObj", 1)
                     .ret(1, 0));
    // On the tower's top, beyond the ladder's head.
    QzAddSampleWayOnTo(b, "Rooftops", QzSampleRooftopsWayOnAt[0], QzSampleRooftopsWayOnAt[1], 0.8f, scTower);
    return QzSampleLevelWad("Rooftops", b.build());
}

// One sector: a walled yard with a gap across it, and beyond the gap the
// house, whose eaves make a ledge along its front (two pieces joined straight
// on) and into the inside corner by its wing, along the wing's side,
// climbable onto the roof.
std::vector<uint8_t> QzSampleRooftopsWorld()
{
    WorldWriter writer = WorldWriter::chain(1);
    for (WorldNodeDesc* node : {&writer.mSectors[0].mDrawNodes[0], &writer.mSectors[0].mCollisionNodes[0]})
    {
        node->maMin = {-scYardX - 1.0f, scYardY0 - 1.0f, scGapDepth - 1.0f};
        node->maMax = {scYardX + 1.0f, scYardY1 + 1.0f, scWall + 1.0f};
    }
    std::vector<Quad> ground = {floorQuad(-scYardX, scYardY0, scYardX, scGapY0, 0.0f),
                                floorQuad(-scYardX, scGapY1, scYardX, scYardY1, 0.0f),
                                floorQuad(-scYardX, scGapY0, scYardX, scGapY1, scGapDepth)};
    std::vector<Quad> walls;
    const Corner yard[4] = {
        {-scYardX, scYardY0, 0}, {scYardX, scYardY0, 0}, {scYardX, scYardY1, 0}, {-scYardX, scYardY1, 0}};
    for (int side = 0; side < 4; ++side)
    {
        walls.push_back(wallQuad(yard[side], yard[(side + 1) % 4], scGapDepth, scWall));
    }
    // The gap's two sides.
    walls.push_back(wallQuad({-scYardX, scGapY0, 0}, {scYardX, scGapY0, 0}, scGapDepth, 0.0f));
    walls.push_back(wallQuad({scYardX, scGapY1, 0}, {-scYardX, scGapY1, 0}, scGapDepth, 0.0f));
    std::vector<Quad> house;
    addOutlineSlab(house, houseOutline(0.0f), 0.0f, scRoof);
    addBox(house, {scTowerX0, scTowerY0, scRoof}, {scTowerX1, scTowerY1, scTower});
    // The eaves: a thin slab standing out round the roof, its top just above
    // the roof's, so that the two never fight over a pixel.
    const std::array<Point, 7> eavesEdge = houseOutline(scEaves);
    std::vector<Quad> eaves;
    addOutlineSlab(eaves, eavesEdge, scRoof - 0.3f, scRoof + 0.02f);

    WorldChunkDesc chunk;
    WorldCollisionDesc collision{worldNodeId(0, 0), {}};
    for (const auto* set : {&ground, &walls, &house})
    {
        for (const Quad& q : *set)
        {
            collision.mTriangles.push_back({{q[0], q[1], q[2]}, 1, -1});
            collision.mTriangles.push_back({{q[0], q[2], q[3]}, 1, -1});
        }
    }
    chunk.mCollision = {collision};
    WorldDrawDataDesc data(worldNodeId(0, 0));
    const struct
    {
        const std::vector<Quad>* mpQuads;
        int mTexture;
        float mRepeat;
    } passes[] = {{&ground, 0, 6.0f}, {&walls, 1, 1.0f}, {&house, 2, 1.0f}, {&eaves, 3, 1.0f}};
    for (const auto& p : passes)
    {
        WorldPassDesc pass;
        pass.maTexture = {p.mTexture, -1, -1};
        pass.mDisplayList = quadList(*p.mpQuads, p.mRepeat);
        data.maInstances.push_back({pass});
    }
    chunk.mDrawData = {data};

    // The eaves' edge: along the front in two pieces joined straight on, then
    // into the inside corner in two turns of 45 degrees (the joins a hanger
    // finds at a ledge's end bend at most so far) across the bevel, and along
    // the wing's side toward the yard.
    const Point& frontLeft = eavesEdge[0];
    const Point& bevelFrom = eavesEdge[1];
    const Point& bevelTo = eavesEdge[2];
    const Point& wingFront = eavesEdge[3];
    WorldLedgeNetwork ledges;
    const int left = ledges.add({frontLeft[0], frontLeft[1], scRoof}, {-2.0f, frontLeft[1], scRoof});
    const int right = ledges.continueFrom(left, bevelFrom[0] + 2.0f);
    const int cut =
        ledges.continueFrom(right, std::hypot(bevelTo[0] - bevelFrom[0], bevelTo[1] - bevelFrom[1]), -45.0f);
    ledges.continueFrom(cut, bevelTo[1] - wingFront[1], -45.0f);
    chunk.mHangingEdges = {ledges.at(worldNodeId(0, 0))};
    writer.mSectors[0].mChunks = {0};
    writer.mChunks.push_back(chunk);

    std::vector<uint8_t> checker;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t level = ((x / 4) + (y / 4)) % 2 == 0 ? 0xB0 : 0x60;
            checker.insert(checker.end(), {level, level, level, 0xFF});
        }
    }
    writer.mTextures = {
        {0, ImageWriter(16, 16, GX_TF_RGB565).setName("Yard").setWrap(GX_REPEAT, GX_REPEAT).addFrame(checker).write()},
        {1,
         ImageWriter(8, 8, GX_TF_RGB565).setName("YardWall").addFrame(TextureWriter::solid(8, 8, 0x707880FFu)).write()},
        {2, ImageWriter(8, 8, GX_TF_RGB565).setName("House").addFrame(TextureWriter::solid(8, 8, 0xC8B078FFu)).write()},
        {3, ImageWriter(8, 8, GX_TF_RGB565).setName("Eaves").addFrame(TextureWriter::solid(8, 8, 0xA03020FFu)).write()},
    };
    writer.mDummies = {"Start"};
    writer.mHasOptions = true;
    writer.mOptions.maClearColor = {0x50, 0x78, 0xB0};
    return writer.write();
}
