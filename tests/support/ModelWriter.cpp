#include "support/ModelWriter.h"

#include <algorithm>
#include <map>

#include "support/DisplayListWriter.h"
#include "support/ImageBytes.h"

namespace
{
void append16(std::vector<uint8_t>& image, uint16_t value)
{
    image.push_back(uint8_t(value >> 8));
    image.push_back(uint8_t(value));
}

void appendFloat(std::vector<uint8_t>& image, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    QzImageAppend32(image, bits);
}

void pad(std::vector<uint8_t>& image, size_t alignment)
{
    image.resize((image.size() + alignment - 1) / alignment * alignment);
}

std::vector<uint8_t> triangleList(const std::vector<uint16_t>& triangles)
{
    DisplayListWriter list;
    if (!triangles.empty())
    {
        list.begin(GX_TRIANGLES, GX_VTXFMT0, uint16_t(triangles.size()));
        for (uint16_t index : triangles)
        {
            list.index16(index).index16(index).index16(index);
        }
    }
    return list.finish();
}
} // namespace

void ModelWriter::Shadow::buildEdges()
{
    mEdges.clear();
    std::map<std::pair<int16_t, int16_t>, std::pair<int16_t, std::pair<int16_t, int16_t>>> open;
    for (size_t t = 0; t + 2 < mTriangles.size(); t += 3)
    {
        for (int k = 0; k < 3; ++k)
        {
            const int16_t a = mTriangles[t + k];
            const int16_t b = mTriangles[t + (k + 1) % 3];
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            const auto found = open.find(key);
            if (found == open.end())
            {
                open[key] = {int16_t(t / 3), {a, b}};
                continue;
            }
            const auto& first = found->second;
            mEdges.push_back(
                {first.second.first, uint16_t(uint16_t(first.second.second) | 0x1000), first.first, int16_t(t / 3)});
            open.erase(found);
        }
    }
}

ModelWriter ModelWriter::square()
{
    ModelWriter model;
    Piece piece;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& c : corners)
    {
        Vertex v;
        v.mPosition = ClVector3d(c[0], 0, c[1]);
        v.mNormal = ClVector3d(0, -1, 0);
        v.mU = (c[0] + 1) / 2;
        v.mV = (1 - c[1]) / 2;
        piece.mVertices.push_back(v);
    }
    piece.mTriangles = {0, 1, 2, 2, 1, 3};
    Mesh mesh;
    mesh.mPieces.push_back(piece);
    model.mMeshes.push_back(mesh);
    return model;
}

ModelWriter::Shadow ModelWriter::box(const ClVector3d& lo, const ClVector3d& hi)
{
    Shadow shadow;
    for (int i = 0; i < 8; ++i)
    {
        shadow.mVertices.push_back({ClVector3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z), 0});
    }
    // Six faces as quads (a, b, c, d) wound clockwise seen from outside: the
    // volume takes (A - B) x (A - C) as a triangle's inward side.
    const int16_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces)
    {
        shadow.mTriangles.insert(shadow.mTriangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    }
    shadow.buildEdges();
    return shadow;
}

std::vector<uint8_t> ModelWriter::write() const
{
    std::vector<uint8_t> image;
    image.insert(image.end(), {'R', 'M', '4', '0'});
    image.resize(64);
    QzImageWrite16(image, 0x08, mBonesLOD0);
    QzImageWrite16(image, 0x0A, mBonesLOD1);
    for (int i = 0; i < 3; ++i)
    {
        std::memcpy(image.data() + 0x0C + 4 * i, &maSpecularColor[i], 4);
    }
    std::memcpy(image.data() + 0x18, &mSpecularBrightness, 4);
    std::memcpy(image.data() + 0x1C, &mSpecularPower, 4);
    for (uint32_t offset : {0x0Cu, 0x10u, 0x14u, 0x18u, 0x1Cu})
    {
        uint32_t bits = 0;
        std::memcpy(&bits, image.data() + offset, 4);
        QzImageWrite32(image, offset, bits);
    }
    QzImageWrite16(image, 0x20, mFlags);
    QzImageWrite16(image, 0x22, uint16_t(mInstances.size()));
    QzImageWrite16(image, 0x24, uint16_t(mMeshes.size()));
    QzImageWrite16(image, 0x26, uint16_t(mBoneRanges.size()));

    // Shader instances, then their passes.
    QzImageWrite32(image, 0x30, mInstances.empty() ? 0 : uint32_t(image.size()));
    const size_t instances = image.size();
    image.resize(image.size() + 16 * mInstances.size());
    for (size_t i = 0; i < mInstances.size(); ++i)
    {
        const Instance& instance = mInstances[i];
        const uint32_t at = uint32_t(instances + 16 * i);
        image[at + 2] = uint8_t(instance.mType);
        QzImageWrite32(image, at + 4, uint32_t(instance.mExtraData));
        QzImageWrite32(image, at + 8, uint32_t(instance.mPassPhases.size()));
        QzImageWrite32(image, at + 12, instance.mPassPhases.empty() ? 0 : uint32_t(image.size()));
        for (uint16_t phase : instance.mPassPhases)
        {
            const uint32_t pass = uint32_t(image.size());
            image.resize(image.size() + 52);
            QzImageWrite32(image, pass + 4, 0xFFFFFFFFu);
            QzImageWrite16(image, pass + 26, phase);
        }
    }

    QzImageWrite32(image, 0x3C, mBoneRanges.empty() ? 0 : uint32_t(image.size()));
    for (const auto& range : mBoneRanges)
    {
        append16(image, range.first);
        append16(image, range.second);
    }

    // Meshes, their piece tables, then per piece its bone table and streams.
    QzImageWrite32(image, 0x34, mMeshes.empty() ? 0 : uint32_t(image.size()));
    const size_t meshes = image.size();
    image.resize(image.size() + 8 * mMeshes.size());
    struct PieceAt
    {
        const Piece* mpPiece;
        uint32_t mStreams;
    };
    std::vector<PieceAt> pieces;
    for (size_t m = 0; m < mMeshes.size(); ++m)
    {
        const Mesh& mesh = mMeshes[m];
        const uint32_t at = uint32_t(meshes + 8 * m);
        QzImageWrite16(image, at, mesh.mFlags);
        QzImageWrite16(image, at + 2, uint16_t(mesh.mPieces.size()));
        QzImageWrite32(image, at + 4, mesh.mPieces.empty() ? 0 : uint32_t(image.size()));
        const size_t table = image.size();
        image.resize(image.size() + 16 * mesh.mPieces.size());
        for (size_t p = 0; p < mesh.mPieces.size(); ++p)
        {
            const Piece& piece = mesh.mPieces[p];
            const uint32_t record = uint32_t(table + 16 * p);
            QzImageWrite16(image, record + 4, uint16_t(piece.mBones.size()));
            QzImageWrite16(image, record + 6, uint16_t(piece.mMorphDeltas.size()));
            QzImageWrite32(image, record + 8, uint32_t(image.size()));
            image.insert(image.end(), piece.mBones.begin(), piece.mBones.end());
            pad(image, 4);
            QzImageWrite32(image, record + 12, uint32_t(image.size()));
            pieces.push_back({&piece, uint32_t(image.size())});
            image.resize(image.size() + 24 * (piece.mMorphDeltas.size() + 1));
        }
    }

    // Vertex blocks and display lists.
    for (const PieceAt& at : pieces)
    {
        const Piece& piece = *at.mpPiece;
        pad(image, 32);
        QzImageWrite32(image, at.mStreams + 8, uint32_t(piece.mVertices.size()));
        QzImageWrite32(image, at.mStreams + 16, uint32_t(image.size()));
        for (const Vertex& v : piece.mVertices)
        {
            for (float f : {v.mPosition.x, v.mPosition.y, v.mPosition.z, v.mNormal.x, v.mNormal.y, v.mNormal.z})
            {
                appendFloat(image, f);
            }
            image.insert(image.end(), v.maBone, v.maBone + 4);
            for (float w : v.maWeight)
            {
                appendFloat(image, w);
            }
        }
        pad(image, 32);
        for (const Vertex& v : piece.mVertices)
        {
            appendFloat(image, v.mU);
            appendFloat(image, v.mV);
        }
        for (const auto& deltas : piece.mMorphDeltas)
        {
            pad(image, 32);
            for (size_t v = 0; v < piece.mVertices.size(); ++v)
            {
                const ClVector3d d = v < deltas.size() ? deltas[v] : ClVector3d(0, 0, 0);
                appendFloat(image, d.x);
                appendFloat(image, d.y);
                appendFloat(image, d.z);
            }
        }
        pad(image, 32);
        const std::vector<uint8_t> list = triangleList(piece.mTriangles);
        QzImageWrite32(image, at.mStreams + 12, uint32_t(list.size()));
        QzImageWrite32(image, at.mStreams + 20, uint32_t(image.size()));
        image.insert(image.end(), list.begin(), list.end());
    }

    if (mbHasShadow)
    {
        pad(image, 4);
        const uint32_t shadow = uint32_t(image.size());
        QzImageWrite32(image, 0x38, shadow);
        image.resize(image.size() + 20);
        QzImageWrite16(image, shadow + 2, uint16_t(mShadow.mTriangles.size() / 3));
        QzImageWrite16(image, shadow + 4, uint16_t(mShadow.mEdges.size()));
        QzImageWrite16(image, shadow + 6, uint16_t(mShadow.mVertices.size()));
        QzImageWrite32(image, shadow + 8, uint32_t(image.size()));
        for (int16_t index : mShadow.mTriangles)
        {
            append16(image, uint16_t(index));
        }
        pad(image, 4);
        QzImageWrite32(image, shadow + 12, uint32_t(image.size()));
        for (const ShadowEdge& e : mShadow.mEdges)
        {
            append16(image, uint16_t(e.mVertex0));
            append16(image, e.mVertex1AndFlags);
            append16(image, uint16_t(e.mTriangle0));
            append16(image, uint16_t(e.mTriangle1));
        }
        QzImageWrite32(image, shadow + 16, uint32_t(image.size()));
        for (const ShadowVertex& v : mShadow.mVertices)
        {
            appendFloat(image, v.mPosition.x);
            appendFloat(image, v.mPosition.y);
            appendFloat(image, v.mPosition.z);
            QzImageAppend32(image, v.mBone);
        }
    }
    pad(image, 32);
    return image;
}
