/*
 * Builds a model binary in a growing blob whose parts refer to each other by byte offset. write()
 * reserves the header, appends the tables, then the bulky vertex, display list and shadow data,
 * and fills in each offset once its target has a place. writeMeshes() hands back the first stream
 * record of each piece, and writeVertexBlock() later completes those records in the same order.
 * square() and box() make ready input; a shadow's edges must be in place before write(), which
 * does not derive them.
 */
#include "support/ModelWriter.h"

#include <algorithm>
#include <map>

#include "support/DisplayListWriter.h"
#include "support/ImageBytes.h"

namespace
{
using namespace ModelBin;
using PieceDesc = ModelWriter::Piece;

// The primitive's count is in vertices, so the two triangles of square() give 6. It is 16 bits
// wide, which limits a piece to 21845 triangles. Without triangles no primitive is begun.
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

// The instance table, each instance's passes behind it; the table's offset.
uint32_t writeShaderInstances(FileBlob& blob, const std::vector<ModelWriter::Instance>& instances)
{
    // The whole table is reserved before any pass is appended, so its records stay contiguous and
    // can be reached by index.
    const uint32_t table = blob.take(ShaderInstanceRecord::scSize * uint32_t(instances.size()), 1);
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const ModelWriter::Instance& instance = instances[i];
        const uint32_t at = table + ShaderInstanceRecord::scSize * uint32_t(i);
        blob.u8(at + ShaderInstanceRecord::scInstType, uint8_t(instance.mType));
        blob.u32(at + ShaderInstanceRecord::scExtraData, uint32_t(instance.mExtraData));
        blob.u32(at + ShaderInstanceRecord::scNumPasses, uint32_t(instance.mPassPhases.size()));
        // The passes start at the blob's current end, so this offset has to be read before the
        // loop takes the first one. Alignment 1 keeps them there, back to back.
        blob.u32(at + ShaderInstanceRecord::scPasses, instance.mPassPhases.empty() ? 0 : blob.size());
        for (uint16_t phase : instance.mPassPhases)
        {
            const uint32_t pass = blob.take(ShaderPassRecord::scSize, 1);
            blob.u32(pass + ShaderPassRecord::scTextureIndex, 0xFFFFFFFFu);
            blob.u16(pass + ShaderPassRecord::scPhaseId, phase);
        }
    }
    // An empty table's offset would point at whatever is appended next, so 0 is returned instead.
    return instances.empty() ? 0 : table;
}

// Packs each range into four bytes, first bone then bone count: the default {0, 1} covers bone 0
// alone. No ranges gives offset 0.
uint32_t writeBoneRanges(FileBlob& blob, const std::vector<std::pair<uint16_t, uint16_t>>& ranges)
{
    const uint32_t at = blob.take(4 * uint32_t(ranges.size()), 1);
    for (size_t r = 0; r < ranges.size(); ++r)
    {
        blob.u16(at + 4 * uint32_t(r), ranges[r].first);
        blob.u16(at + 4 * uint32_t(r) + 2, ranges[r].second);
    }
    return ranges.empty() ? 0 : at;
}

// A piece record: its bone table, then its vertex-stream records (filled in
// by writeVertexBlock); the offset of the first stream record.
uint32_t writePiece(FileBlob& blob, uint32_t at, const PieceDesc& piece)
{
    blob.u16(at + Piece::scBoneCount, uint16_t(piece.mBones.size()));
    blob.u16(at + Piece::scMorphTargetCount, uint16_t(piece.mMorphDeltas.size()));
    blob.u32(at + Piece::scBoneTable, blob.append(piece.mBones));
    // The bone table takes one byte a bone and can end at an odd offset; this brings the stream
    // records, with their 32-bit fields, back to a 4-byte boundary.
    blob.padTo(4);
    // Two morph targets make three records, 72 bytes. writeVertexBlock() later fills in only the
    // first.
    const uint32_t streams = blob.take(VertexStream::scSize * uint32_t(piece.mMorphDeltas.size() + 1), 1);
    blob.u32(at + Piece::scStreams, streams);
    return streams;
}

// The mesh table, each mesh's piece table behind its own record; the first
// stream record of every piece, in order.
std::vector<uint32_t> writeMeshes(FileBlob& blob, uint32_t table, const std::vector<ModelWriter::Mesh>& meshes)
{
    std::vector<uint32_t> streams;
    for (size_t m = 0; m < meshes.size(); ++m)
    {
        const ModelWriter::Mesh& mesh = meshes[m];
        const uint32_t at = table + Mesh::scSize * uint32_t(m);
        blob.u16(at + Mesh::scFlags, mesh.mFlags);
        blob.u16(at + Mesh::scPieceCount, uint16_t(mesh.mPieces.size()));
        // All piece records of the mesh are reserved together, because writePiece() appends each
        // piece's bone table and streams behind them and would otherwise split the table.
        const uint32_t pieces = blob.take(Piece::scSize * uint32_t(mesh.mPieces.size()), 1);
        blob.u32(at + Mesh::scPieces, mesh.mPieces.empty() ? 0 : pieces);
        for (size_t p = 0; p < mesh.mPieces.size(); ++p)
        {
            streams.push_back(writePiece(blob, pieces + Piece::scSize * uint32_t(p), mesh.mPieces[p]));
        }
    }
    return streams;
}

// A piece's vertex block (skinned vertices, texture coordinates, morph deltas,
// each array on a 32-byte boundary) and display list, named by its first
// stream record.
void writeVertexBlock(FileBlob& blob, uint32_t stream, const PieceDesc& piece)
{
    const uint32_t count = uint32_t(piece.mVertices.size());
    // Only this offset is stored; where the other arrays start follows from the vertex count. Four
    // vertices take 176 bytes, so the texture coordinates begin 192 bytes after the vertices, the
    // first target's deltas at 224 and the second's at 288.
    const uint32_t vertices = blob.take(Vertex::scSize * count, 32);
    blob.u32(stream + VertexStream::scVertexCount, count);
    blob.u32(stream + VertexStream::scVertices, vertices);
    for (uint32_t i = 0; i < count; ++i)
    {
        const ModelWriter::Vertex& v = piece.mVertices[i];
        const uint32_t at = vertices + Vertex::scSize * i;
        blob.vector(at + Vertex::scPosition, {v.mPosition.x, v.mPosition.y, v.mPosition.z});
        blob.vector(at + Vertex::scNormal, {v.mNormal.x, v.mNormal.y, v.mNormal.z});
        blob.bytes(at + Vertex::scBones, {v.maBone, v.maBone + 4});
        blob.floats(at + Vertex::scWeights, v.maWeight, 4);
    }
    const uint32_t uvs = blob.take(8 * count, 32);
    for (uint32_t i = 0; i < count; ++i)
    {
        blob.f32(uvs + 8 * i, piece.mVertices[i].mU);
        blob.f32(uvs + 8 * i + 4, piece.mVertices[i].mV);
    }
    for (const auto& deltas : piece.mMorphDeltas)
    {
        const uint32_t at = blob.take(12 * count, 32);
        for (uint32_t i = 0; i < count; ++i)
        {
            // A target with fewer deltas than vertices leaves the remaining vertices unmoved;
            // surplus deltas are dropped.
            const ClVector3d d = i < deltas.size() ? deltas[i] : ClVector3d(0, 0, 0);
            blob.vector(at + 12 * i, {d.x, d.y, d.z});
        }
    }
    // GX needs a display list to start on a 32-byte boundary.
    blob.padTo(32);
    const std::vector<uint8_t> list = triangleList(piece.mTriangles);
    blob.u32(stream + VertexStream::scDisplayListSize, uint32_t(list.size()));
    blob.u32(stream + VertexStream::scDisplayList, blob.append(list));
}

// Appends the record, then its triangles, edges and vertices, storing each offset as it is taken.
// The index list is flat, so the 36 indices of a box() are counted as 12 triangles.
uint32_t writeShadow(FileBlob& blob, const ModelWriter::Shadow& shadow)
{
    const uint32_t at = blob.take(Shadow::scSize, 4);
    blob.u16(at + Shadow::scTriangleCount, uint16_t(shadow.mTriangles.size() / 3));
    blob.u16(at + Shadow::scEdgeCount, uint16_t(shadow.mEdges.size()));
    blob.u16(at + Shadow::scVertexCount, uint16_t(shadow.mVertices.size()));
    const uint32_t triangles = blob.take(2 * uint32_t(shadow.mTriangles.size()), 1);
    blob.u32(at + Shadow::scTriangles, triangles);
    for (size_t i = 0; i < shadow.mTriangles.size(); ++i)
    {
        blob.u16(triangles + 2 * uint32_t(i), uint16_t(shadow.mTriangles[i]));
    }
    const uint32_t edges = blob.take(Shadow::scEdgeSize * uint32_t(shadow.mEdges.size()), 4);
    blob.u32(at + Shadow::scEdges, edges);
    for (size_t i = 0; i < shadow.mEdges.size(); ++i)
    {
        const ModelWriter::ShadowEdge& e = shadow.mEdges[i];
        const uint32_t edge = edges + Shadow::scEdgeSize * uint32_t(i);
        blob.u16(edge, uint16_t(e.mVertex0));
        blob.u16(edge + 2, e.mVertex1AndFlags);
        blob.u16(edge + 4, uint16_t(e.mTriangle0));
        blob.u16(edge + 6, uint16_t(e.mTriangle1));
    }
    // Needs no alignment of its own: the edges start on a 4-byte boundary and are 8 bytes each.
    const uint32_t vertices = blob.take(Shadow::scVertexSize * uint32_t(shadow.mVertices.size()), 1);
    blob.u32(at + Shadow::scVertices, vertices);
    for (size_t i = 0; i < shadow.mVertices.size(); ++i)
    {
        const ModelWriter::ShadowVertex& v = shadow.mVertices[i];
        const uint32_t vertex = vertices + Shadow::scVertexSize * uint32_t(i);
        blob.vector(vertex, {v.mPosition.x, v.mPosition.y, v.mPosition.z});
        blob.u32(vertex + 12, v.mBone);
    }
    return at;
}
} // namespace

// Pairs up triangle sides. A side waits in `open` under its two vertices in ascending order, so
// both directions meet at one key, until a second triangle brings the same side and the edge is
// written. A side found in one triangle only yields no edge, so a closed mesh is needed for a full
// list.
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
            // In box(), triangle 0 (0, 1, 3) opens the side 3 to 0 and triangle 1 (0, 3, 2) closes
            // it, giving the edge 3, 0 | 0x1000, 0, 1. The flag shares the word with the second
            // vertex, so vertex indices have to stay below 0x1000.
            const auto& first = found->second;
            mEdges.push_back(
                {first.second.first, uint16_t(uint16_t(first.second.second) | 0x1000), first.first, int16_t(t / 3)});
            // Comes after the push, since `first` refers into this entry. A further triangle on
            // the same side would open a new entry.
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
        // V runs against z: the corners at z = 1 get 0, those at z = -1 get 1.
        v.mV = (1 - c[1]) / 2;
        piece.mVertices.push_back(v);
    }
    // Both triangles are wound so that (B - A) x (C - A) points to -y, in agreement with the
    // normals.
    piece.mTriangles = {0, 1, 2, 2, 1, 3};
    Mesh mesh;
    mesh.mPieces.push_back(piece);
    model.mMeshes.push_back(mesh);
    return model;
}

ModelWriter::Shadow ModelWriter::box(const ClVector3d& lo, const ClVector3d& hi)
{
    Shadow shadow;
    // The bits of the corner number choose hi over lo: bit 0 for x, bit 1 for y, bit 2 for z.
    // Corner 5 is (hi.x, lo.y, hi.z). The faces below rely on this numbering, and swapping lo and
    // hi on one axis would turn their winding inside out.
    for (int i = 0; i < 8; ++i)
    {
        shadow.mVertices.push_back({ClVector3d(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z), 0});
    }
    // Six faces as quads (a, b, c, d) wound clockwise seen from outside: the
    // volume takes (A - B) x (A - C) as a triangle's inward side.
    const int16_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces)
    {
        // Splits the quad along its a-c diagonal, keeping the winding: 0, 1, 3, 2 becomes 0, 1, 3
        // and 0, 3, 2. The six faces give 12 triangles and, once paired, 18 edges.
        shadow.mTriangles.insert(shadow.mTriangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    }
    shadow.buildEdges();
    return shadow;
}

std::vector<uint8_t> ModelWriter::write() const
{
    FileBlob blob;
    // Taken first so that the header lies at offset 0, where the field offsets used below apply
    // directly.
    blob.take(ModelBin::Header::scSize, 1);
    blob.bytes(ModelBin::Header::scMagic, {'R', 'M', '4', '0'});
    blob.u16(ModelBin::Header::scBonesLOD0, mBonesLOD0);
    blob.u16(ModelBin::Header::scBonesLOD1, mBonesLOD1);
    blob.floats(ModelBin::Header::scSpecularColor, maSpecularColor, 3);
    blob.f32(ModelBin::Header::scSpecularBrightness, mSpecularBrightness);
    blob.f32(ModelBin::Header::scSpecularPower, mSpecularPower);
    blob.u16(ModelBin::Header::scFlags, mFlags);
    blob.u16(ModelBin::Header::scInstanceCount, uint16_t(mInstances.size()));
    blob.u16(ModelBin::Header::scMeshCount, uint16_t(mMeshes.size()));
    blob.u16(ModelBin::Header::scBoneRangeCount, uint16_t(mBoneRanges.size()));
    // The argument appends the table before the header field is written, so these calls also fix
    // the order of the parts in the binary.
    blob.u32(ModelBin::Header::scInstances, writeShaderInstances(blob, mInstances));
    blob.u32(ModelBin::Header::scBoneRanges, writeBoneRanges(blob, mBoneRanges));
    const uint32_t meshes = blob.take(ModelBin::Mesh::scSize * uint32_t(mMeshes.size()), 1);
    blob.u32(ModelBin::Header::scMeshes, mMeshes.empty() ? 0 : meshes);
    const std::vector<uint32_t> streams = writeMeshes(blob, meshes, mMeshes);
    // Walks the pieces in the order writeMeshes() did; a different order would attach vertex
    // blocks to the wrong pieces.
    size_t next = 0;
    for (const Mesh& mesh : mMeshes)
    {
        for (const Piece& piece : mesh.mPieces)
        {
            writeVertexBlock(blob, streams[next++], piece);
        }
    }
    if (mbHasShadow)
    {
        blob.u32(ModelBin::Header::scShadow, writeShadow(blob, mShadow));
    }
    blob.padTo(32);
    return blob.mBytes;
}
