/*
 * Serialises a prop description into one blob and offers ready-made box props to feed it. Writing
 * goes from the header to the object and texture tables, then the images, then each object with
 * its collision data and passes. A parent is reserved before its children, and their offsets are
 * filled in as they become known. Images come before objects because a pass stores the offset of
 * its image. The box builders derive the display list, collision triangles and shadow mesh from
 * the same corner numbering and face table, so the three agree in shape and winding.
 */
#include "support/PropWriter.h"

#include <cmath>

#include "support/DisplayListWriter.h"
#include "support/ImageBytes.h"

namespace
{
using namespace PropBin;
using Corner = std::array<float, 3>;

// The eight corners of a box, bit 0 x, bit 1 y, bit 2 z.
Corner corner(const Corner& lo, const Corner& hi, int i)
{
    // Corner 5 has bits 0 and 2 set, which gives high x, low y and high z.
    return {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
}

// The six faces of a box, counter-clockwise from outside, with their normals.
const int scaFace[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
// Rows match scaFace: face 0 uses corners 0, 2, 3 and 1, all at low z, so its normal is -z.
// Reordering one table means reordering the other.
const float scaNormal[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};

// Fills the shadow record the caller reserved at `at`. The four arrays are placed after it, and
// the record's counts and offsets are written last.
void writeShadow(FileBlob& blob, uint32_t at, const PropShadowDesc& shadow)
{
    const uint32_t vertices = blob.take(12 * uint32_t(shadow.maVertex.size()));
    const uint32_t normals = blob.take(12 * uint32_t(shadow.maFace.size()));
    const uint32_t faces = blob.take(6 * uint32_t(shadow.maFace.size()));
    const uint32_t edges = blob.take(8 * uint32_t(shadow.maEdge.size()));
    for (size_t v = 0; v < shadow.maVertex.size(); ++v)
    {
        blob.vector(vertices + 12 * uint32_t(v), shadow.maVertex[v]);
    }
    for (size_t f = 0; f < shadow.maFace.size(); ++f)
    {
        const auto& face = shadow.maFace[f];
        // An index past the last vertex is clamped for working out the normal; the face itself
        // keeps the index it was given.
        const auto at3 = [&](int k)
        { return shadow.maVertex[std::min<size_t>(face[size_t(k)], shadow.maVertex.size() - 1)]; };
        const Corner a = at3(0), b = at3(1), c = at3(2);
        const float e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float g[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product of two sides, which points out of a counter-clockwise face: (0,0,0),
        // (1,0,0), (0,1,0) gives (0,0,1).
        Corner n = {e[1] * g[2] - e[2] * g[1], e[2] * g[0] - e[0] * g[2], e[0] * g[1] - e[1] * g[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& x : n)
        {
            // A face without area has length 0 and gets a zero normal instead of a division by
            // zero.
            x = length > 0.0f ? x / length : 0.0f;
        }
        blob.vector(normals + 12 * uint32_t(f), n);
        for (int k = 0; k < 3; ++k)
        {
            blob.u16(faces + 6 * uint32_t(f) + 2 * uint32_t(k), face[size_t(k)]);
        }
    }
    for (size_t e = 0; e < shadow.maEdge.size(); ++e)
    {
        for (int k = 0; k < 4; ++k)
        {
            blob.u16(edges + 8 * uint32_t(e) + 2 * uint32_t(k), shadow.maEdge[e][size_t(k)]);
        }
    }
    blob.u32(at + Shadow::scVertexCount, uint32_t(shadow.maVertex.size()));
    blob.u32(at + Shadow::scFaceCount, uint32_t(shadow.maFace.size()));
    blob.u32(at + Shadow::scEdgeCount, uint32_t(shadow.maEdge.size()));
    blob.u32(at + Shadow::scVertices, vertices);
    blob.u32(at + Shadow::scNormals, normals);
    blob.u32(at + Shadow::scFaces, faces);
    blob.u32(at + Shadow::scEdges, edges);
}
// A pass instance: one shader instance placed by an object matrix and its
// pass, whose render data is a display list or, for "PROP SHADOW", a shadow.
uint32_t writePassInstance(FileBlob& blob, const PropPassDesc& pass, const std::vector<uint32_t>& textures)
{
    namespace Inst = ShaderInstanceRecord;
    namespace Pass = ShaderPassRecord;
    // One block holds both records, with the pass 16 bytes in, so the instance's pass offset
    // points into its own block.
    const uint32_t instance = blob.take(PassInstance::scSize);
    const uint32_t at = instance + PassInstance::scPass;
    blob.u16(instance + Inst::scVersion, 3);
    blob.u8(instance + Inst::scInstType, 4);
    blob.u32(instance + Inst::scNumPasses, 1);
    blob.u32(instance + Inst::scPasses, at);
    // An index of -1 or past the table leaves the texture field unwritten. What is stored is the
    // image's offset in the binary, not the index.
    if (pass.mTexture >= 0 && size_t(pass.mTexture) < textures.size())
    {
        blob.u32(at + Pass::scTextureIndex, textures[size_t(pass.mTexture)]);
    }
    blob.u16(at + Pass::scPhaseId, pass.mPhase);
    blob.u32(at + Pass::scFnRender, pass.mRenderFn);
    // The phase decides the render data: at 8320 the shadow is written and a display list in the
    // same description is ignored.
    if (pass.mPhase == 8320)
    {
        const uint32_t shadow = blob.take(Shadow::scSize);
        writeShadow(blob, shadow, pass.mShadow);
        blob.u32(at + Pass::scRenderData, shadow);
    }
    else if (!pass.mDisplayList.empty())
    {
        // GX takes display lists from 32-byte boundaries.
        const uint32_t list = blob.take(uint32_t(pass.mDisplayList.size()), 32);
        blob.bytes(list, pass.mDisplayList);
        // The size field has 16 bits, so a list has to stay below 65536 bytes.
        blob.u16(at + Pass::scRenderDataSize, uint16_t(pass.mDisplayList.size()));
        blob.u32(at + Pass::scRenderData, list);
    }
    return instance;
}

// An object record, its collision data and pass instances; the record's offset.
uint32_t writeObject(FileBlob& blob, const PropObjectDesc& desc, PropLayout& out)
{
    const uint32_t object = blob.take(Object::scSize);
    out.maObject.push_back(object);
    // Opens this object's row of pass offsets, which the loop below fills through back(). Rows
    // therefore line up with out.maObject.
    out.maPass.emplace_back();
    blob.matrix(object + Object::scMatrix, desc.maMatrix);
    blob.u32(object + Object::scInstanceCount, uint32_t(desc.maPass.size()));
    blob.u32(object + Object::scBoneIndex, uint32_t(desc.mBoneIndex));
    blob.vector(object + Object::scMinimum, desc.maMin);
    blob.vector(object + Object::scMaximum, desc.maMax);
    // With no triangles, no collision record is made and the object's offset field is not written.
    if (!desc.maTriangle.empty())
    {
        blob.u32(object + Object::scCollisionData, writeWorldCollisionData(blob, 0, desc.maTriangle));
    }
    // The table is reserved whole before any instance, which keeps its entries next to each other.
    // An object without passes gets offset 0.
    const uint32_t table = desc.maPass.empty() ? 0 : blob.take(4 * uint32_t(desc.maPass.size()));
    blob.u32(object + Object::scInstances, table);
    for (size_t p = 0; p < desc.maPass.size(); ++p)
    {
        const uint32_t instance = writePassInstance(blob, desc.maPass[p], out.maTexture);
        blob.u32(table + 4 * uint32_t(p), instance);
        out.maPass.back().push_back(instance);
    }
    return object;
}
} // namespace

std::vector<uint8_t> PropWriter::write(PropLayout* layout) const
{
    FileBlob blob;
    PropLayout out;
    // The header must be the first block taken, since its fields are addressed from offset 0.
    blob.take(Header::scSize);
    blob.u16(Header::scVersion, mVersion);
    blob.u16(Header::scObjectCount, uint16_t(maObject.size()));
    blob.u16(Header::scTextureCount, uint16_t(maTexture.size()));
    blob.vector(Header::scMinimum, maMin);
    blob.vector(Header::scMaximum, maMax);
    blob.f32(Header::scRadius, mRadius);
    const uint32_t objects = maObject.empty() ? 0 : blob.take(4 * uint32_t(maObject.size()));
    const uint32_t textures = maTexture.empty() ? 0 : blob.take(4 * uint32_t(maTexture.size()));
    blob.u32(Header::scObjects, objects);
    blob.u32(Header::scTextures, textures);
    // Images are written before the objects: writePassInstance looks their offsets up in
    // out.maTexture.
    for (size_t t = 0; t < maTexture.size(); ++t)
    {
        const uint32_t image = blob.take(uint32_t(maTexture[t].size()), 32);
        blob.bytes(image, maTexture[t]);
        blob.u32(textures + 4 * uint32_t(t), image);
        out.maTexture.push_back(image);
    }
    for (size_t o = 0; o < maObject.size(); ++o)
    {
        blob.u32(objects + 4 * uint32_t(o), writeObject(blob, maObject[o], out));
    }
    blob.padTo(32);
    if (layout)
    {
        *layout = out;
    }
    return blob.mBytes;
}

// Six faces of four corners make the 24 vertices announced to begin, so the two must change
// together. Corners are repeated for each face because each face needs its own normal, and the
// texture covers every face once.
std::vector<uint8_t> PropWriter::boxList(const std::array<float, 3>& lo, const std::array<float, 3>& hi)
{
    DisplayListWriter list;
    list.begin(GX_QUADS, GX_VTXFMT1, 24);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int f = 0; f < 6; ++f)
    {
        for (int k = 0; k < 4; ++k)
        {
            const Corner c = corner(lo, hi, scaFace[f][k]);
            list.position(c[0], c[1], c[2]).f32(scaNormal[f][0]).f32(scaNormal[f][1]).f32(scaNormal[f][2]);
            list.f32(uv[k][0]).f32(uv[k][1]);
        }
    }
    return list.finish();
}

// A half size of 0.5 gives x and y from -0.5 to 0.5 and z from 0 to 1.
PropWriter PropWriter::crate(float half, const std::vector<uint8_t>& image)
{
    return box({-half, -half, 0.0f}, {half, half, 2.0f * half}, image);
}

// Bounds, radius and texture stay those of the whole crate; the object list is replaced. Both
// halves' passes use texture 0, which still exists because all three boxes were given the same
// image. With half 0.5 the parts meet at z = 0.5.
PropWriter PropWriter::twoPartCrate(float half, const std::vector<uint8_t>& image)
{
    PropWriter writer = crate(half, image);
    const PropWriter lower = box({-half, -half, 0.0f}, {half, half, half}, image);
    const PropWriter upper = box({-half, -half, half}, {half, half, 2.0f * half}, image);
    writer.maObject = {lower.maObject[0], upper.maObject[0]};
    return writer;
}

// The blade is 0.12 wide in x and 0.04 thick in y, centred on the z axis.
PropWriter PropWriter::sword(float length, const std::vector<uint8_t>& image)
{
    return box({-0.06f, -0.02f, 0.0f}, {0.06f, 0.02f, length}, image);
}

PropWriter PropWriter::box(const Corner& lo, const Corner& hi, const std::vector<uint8_t>& image)
{
    PropWriter writer;
    writer.maMin = lo;
    writer.maMax = hi;
    const float dx = hi[0] - lo[0];
    const float dy = hi[1] - lo[1];
    const float dz = hi[2] - lo[2];
    // Half the box's diagonal, which is the distance from its centre to a corner: a cube of side 1
    // gives about 0.866.
    writer.mRadius = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
    writer.maTexture = {image};
    PropObjectDesc object;
    object.maMin = lo;
    object.maMax = hi;
    PropShadowDesc shadow;
    for (int i = 0; i < 8; ++i)
    {
        shadow.maVertex.push_back(corner(lo, hi, i));
    }
    // Each quad is split along the diagonal from its first to its third corner, keeping the
    // winding. Face f becomes triangles 2f and 2f + 1, in the same order for collision and shadow.
    for (int f = 0; f < 6; ++f)
    {
        const int* q = scaFace[f];
        const std::array<Corner, 3> first = {corner(lo, hi, q[0]), corner(lo, hi, q[1]), corner(lo, hi, q[2])};
        const std::array<Corner, 3> second = {corner(lo, hi, q[0]), corner(lo, hi, q[2]), corner(lo, hi, q[3])};
        object.maTriangle.push_back({first, 1, -1});
        object.maTriangle.push_back({second, 1, -1});
        shadow.maFace.push_back({uint16_t(q[0]), uint16_t(q[1]), uint16_t(q[2])});
        shadow.maFace.push_back({uint16_t(q[0]), uint16_t(q[2]), uint16_t(q[3])});
    }
    // Each edge of a triangle once, with the two triangles it joins.
    for (size_t f = 0; f < shadow.maFace.size(); ++f)
    {
        // Triangles wound the same way run along a shared edge in opposite directions, so the
        // partner of a to b is b to a. Looking only at later triangles stores the edge once.
        // Triangle 0 (0, 2, 3) and triangle 1 (0, 3, 1) give {3, 0, 0, 1}; a box's 12 triangles
        // give 18 edges.
        for (int k = 0; k < 3; ++k)
        {
            const uint16_t a = shadow.maFace[f][size_t(k)];
            const uint16_t b = shadow.maFace[f][size_t((k + 1) % 3)];
            for (size_t g = f + 1; g < shadow.maFace.size(); ++g)
            {
                for (int j = 0; j < 3; ++j)
                {
                    if (shadow.maFace[g][size_t(j)] == b && shadow.maFace[g][size_t((j + 1) % 3)] == a)
                    {
                        shadow.maEdge.push_back({a, b, uint16_t(f), uint16_t(g)});
                    }
                }
            }
        }
    }
    PropPassDesc lit;
    // Index 0 is the one image put in maTexture above.
    lit.mTexture = 0;
    lit.mDisplayList = boxList(lo, hi);
    PropPassDesc cast;
    // This phase makes writePassInstance write mShadow as the render data.
    cast.mPhase = 8320;
    cast.mRenderFn = 0x3080;
    cast.mShadow = shadow;
    object.maPass = {lit, cast};
    writer.maObject = {object};
    return writer;
}
