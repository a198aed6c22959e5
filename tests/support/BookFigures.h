#pragma once
#include <string>
#include <vector>

#include "support/AnimWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

// The pause book's figures in one wad: the page "threeDpage", whose animation 0
// (`turnMs` long) turns a page from right to left, and the book `book`, whose
// animation 0 (`openMs`) opens it. A `turnMs` of 0 leaves the page without its
// animation 0. Each is one bone, on the standard square in white unless a
// `skin` image, a `model` and the bone's `turn` keys are given; `cover` keys
// add a second bone, a child of the first at its origin (a book's spine),
// which the model's vertices of bone 1 follow.
inline void addBookFigure(WadWriter& wad, AssetMapWriter& map, const std::string& name, uint32_t endTime,
                          std::vector<uint8_t> skin = {}, const ModelWriter& model = ModelWriter::square(),
                          AnimWriter::BoneKeys turn = {}, AnimWriter::BoneKeys cover = {})
{
    if (skin.empty())
    {
        skin = ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write();
    }
    if (turn.mRotations.empty())
    {
        turn.mRotations = {{0, ClQuaternion::scmIdentity}, {uint16_t(endTime), ClQuaternion::scmIdentity}};
    }
    const bool covered = !cover.mRotations.empty();
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0));
    if (covered)
    {
        anim.bone(0, ClVector3d(0, 0, 0)).segment({0, 1}).lod({0, 1}, 0.0f);
    }
    else
    {
        anim.segment({0}).lod({0}, 0.0f);
    }
    anim.bounds({-1, -1, -1}, {1, 1, 1});
    AnimWriter::Anim keys;
    keys.mEndTime = endTime;
    keys.mKeys[0] = turn;
    if (covered)
    {
        keys.mKeys[1] = cover;
    }
    keys.mCollection = name + "Anim";
    anim.addAnim(endTime ? &keys : nullptr);
    map.addCollection(
        name, "Character",
        {{"anim", name + "List"}, {"mesh", name + "Mesh"}, {"texture", name + "Tex"}, {"headtexture", name + "Tex"}});
    if (endTime)
    {
        map.addCollection(name + "Anim", "Animation", {{"anim", name + "Keys"}});
        wad.add(name + "Keys", "Animation", AnimWriter::keyData(keys, covered ? 2 : 1), 32);
    }
    wad.add(name + "List", "AnimationList", anim.write(false), 32)
        .add(name + "Mesh", "Mesh", model.write(), 32)
        .add(name + "Tex", "Image", skin, 32);
}

// A sheet upright in the x-z plane from (x0, z0) to (x1, z1) at depth y, its
// front facing -y. Two-sided, the back shows the skin unmirrored once the
// sheet has turned half round about z; it lies a hair behind the front, as
// figures draw both faces and two faces in one plane would fight for each
// pixel. Its skin is read from u0 to u1.
inline ModelWriter bookSheet(float x0, float x1, float z0, float z1, float y, bool twoSided, float u0 = 0.0f,
                             float u1 = 1.0f)
{
    constexpr float scThickness = 0.004f;
    ModelWriter model;
    ModelWriter::Piece piece;
    for (int side = 0; side < (twoSided ? 2 : 1); ++side)
    {
        const uint16_t first = uint16_t(piece.mVertices.size());
        for (const auto& c : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        {
            ModelWriter::Vertex v;
            v.mPosition = ClVector3d(c.first ? x1 : x0, side ? y + scThickness : y, c.second ? z1 : z0);
            v.mNormal = ClVector3d(0, side ? 1.0f : -1.0f, 0);
            const float u = side ? 1.0f - float(c.first) : float(c.first);
            v.mU = u0 + (u1 - u0) * u;
            v.mV = 1.0f - float(c.second);
            piece.mVertices.push_back(v);
        }
        const uint16_t front[] = {0, 1, 2, 2, 1, 3};
        const uint16_t back[] = {0, 2, 1, 2, 3, 1};
        for (uint16_t i : side ? back : front)
        {
            piece.mTriangles.push_back(uint16_t(first + i));
        }
    }
    ModelWriter::Mesh mesh;
    mesh.mPieces.push_back(piece);
    model.mMeshes.push_back(mesh);
    return model;
}

// A closed book seen from the front: the back board behind the pages' place
// at depth `backY` and, on bone 1, the front board over it at `coverY`, both
// from the spine (x = 0) to x = `width`, upright from z0 to z1, their skin read
// from u0 to u1. Turned half round about the spine, the front board lies
// behind the left page.
inline ModelWriter bookWithCover(float width, float z0, float z1, float backY, float coverY, float u0, float u1)
{
    ModelWriter model = bookSheet(0.0f, width, z0, z1, backY, false, u0, u1);
    const ModelWriter::Piece board = bookSheet(0.0f, width, z0, z1, coverY, true, u0, u1).mMeshes[0].mPieces[0];
    ModelWriter::Piece& piece = model.mMeshes[0].mPieces[0];
    piece.mBones = {0, 1};
    const uint16_t first = uint16_t(piece.mVertices.size());
    for (ModelWriter::Vertex v : board.mVertices)
    {
        v.maBone[0] = 1;
        piece.mVertices.push_back(v);
    }
    for (uint16_t i : board.mTriangles)
    {
        piece.mTriangles.push_back(uint16_t(first + i));
    }
    model.mBonesLOD0 = 2;
    model.mBoneRanges = {{0, 2}};
    return model;
}

// The front board's keys over an opening `openMs` long: closed for the first
// `closedMs`, then half round about the spine (z) in quarter-turn steps, so
// each step is the short way.
inline AnimWriter::BoneKeys bookCoverOpening(uint32_t closedMs, uint32_t openMs)
{
    AnimWriter::BoneKeys cover;
    if (closedMs > 0)
    {
        cover.mRotations.push_back({0, ClQuaternion::scmIdentity});
    }
    for (int k = 0; k <= 4; ++k)
    {
        ClQuaternion q;
        q.set(-0.7853982f * float(k), ClVector3d(0, 0, 1));
        cover.mRotations.push_back({uint16_t(closedMs + (openMs - closedMs) * uint32_t(k) / 4), q});
    }
    return cover;
}

inline std::vector<uint8_t> bookFiguresWad(uint32_t turnMs, uint32_t openMs, const std::string& book = "Book")
{
    WadWriter wad;
    AssetMapWriter map;
    addBookFigure(wad, map, "threeDpage", turnMs);
    addBookFigure(wad, map, book, openMs);
    wad.add("BookFigures", "AssetMap", map.write());
    return wad.writeInline();
}
