/*
 * Builds the parts of a shadow volume for a ClShadow mesh in a buffer set, of which one shared
 * copy is kept here. extrude has to run first, since buildSides and buildCaps read its face flags;
 * both then write maIndices from the start, so one result must be used before the other is built.
 */
#include "QzEngine/Graphics/Prop/ClProp.h"

namespace
{
ClProp::ClShadowBuffers sBuffers;
} // namespace

ClProp::ClShadowBuffers& ClProp::getShadowBuffers()
{
    return sBuffers;
}

void ClProp::ClShadow::extrude(const ClVector3d& light, ClShadowBuffers& out) const
{
    const QzBE<float>* normal = mpFaceNormals.get();
    for (int f = 0; f < mNumFaces; ++f)
    {
        const ClVector3d n(normal[3 * f], normal[3 * f + 1], normal[3 * f + 2]);
        out.maFaceFlags[f] = dotProduct3d(light, n) < 0.0f ? 1 : 0;
    }
    const QzBE<float>* vertex = mpVertices.get();
    for (int v = 0; v < mNumVertices; ++v)
    {
        const ClVector3d p(vertex[3 * v], vertex[3 * v + 1], vertex[3 * v + 2]);
        // Vertex v becomes entry 2v and its pushed-out copy 2v + 1, ten times the light vector
        // away.
        out.maProjVerts[2 * v] = p;
        out.maProjVerts[2 * v + 1] = p + light * 10.0f;
    }
}

int ClProp::ClShadow::buildSides(ClShadowBuffers& out) const
{
    const QzBE<uint16_t>* edge = mpEdges.get();
    int count = 0;
    for (int e = 0; e < mNumEdges; ++e)
    {
        const int a = edge[4 * e];
        const int b = edge[4 * e + 1];
        const uint8_t first = out.maFaceFlags[edge[4 * e + 2]];
        // Equal flags mean the edge is not on the outline.
        if (first == out.maFaceFlags[edge[4 * e + 3]])
        {
            continue;
        }
        // Two triangles of a strip, joined to the next edge's by repeats.
        const int from = first ? b : a;
        const int to = first ? a : b;
        // From 3 to 7 gives 6, 6, 14, 7, 15, 15.
        const uint16_t strip[6] = {uint16_t(2 * from),     uint16_t(2 * from),   uint16_t(2 * to),
                                   uint16_t(2 * from + 1), uint16_t(2 * to + 1), uint16_t(2 * to + 1)};
        for (uint16_t index : strip)
        {
            out.maIndices[count++] = index;
        }
    }
    return count;
}

int ClProp::ClShadow::buildCaps(ClShadowBuffers& out) const
{
    const QzBE<uint16_t>* face = mpFaces.get();
    int count = 0;
    for (int f = 0; f < mNumFaces; ++f)
    {
        const int away = out.maFaceFlags[f];
        for (int k = 0; k < 3; ++k)
        {
            // Vertex 5 gives 10, or 11 when its face is flagged.
            out.maIndices[count++] = uint16_t(2 * face[3 * f + k] + away);
        }
    }
    return count;
}
