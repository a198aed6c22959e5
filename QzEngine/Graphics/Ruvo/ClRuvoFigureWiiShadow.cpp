// The figure's shadow volume: the shadow mesh posed by the level-0 bones, its
// silhouette extruded along the light to a plane below the figure, sides and
// caps counted into the destination alpha.
#include <algorithm>
#include <cmath>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureDraw.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

// Used while ClWorld::getStatus() is 0. Its length matters: the camera test in QzDisplayShadow
// multiplies by the unnormalised y, while the extrusion uses a normalised copy.
ClVector3d ClRuvoFigureWii::sShadowVector = ClVector3d(50.0f, 0.0f, -50.0f);
// Number of silhouette edges found for the shadow being drawn; each takes six indices in spShExtr.
int16_t ClRuvoFigureWii::sShCount = 0;

namespace
{
float* spShVrts = nullptr;    // posed point 2k, extruded point 2k + 1, three floats each
uint32_t* spShTris = nullptr; // facing word per triangle
uint16_t* spShExtr = nullptr; // side strip, then cap indices
const ClRuvoShadow* spLastRefused = nullptr;
unsigned int sShGeneration = 0;

// 18432 bytes of 16-bit indices make 9216 entries. The byte size must match the spShExtr
// allocation in initialize.
constexpr uint32_t scExtrCount = 18432 / 2;

// The buffers are permanent allocations: a heap started again since they were
// taken has them no more.
bool haveBuffers()
{
    return spShVrts && sShGeneration == ClMemory::hostGetGeneration();
}

// Sends the positions directly, so the index and vertex buffers may be overwritten as soon as it
// returns.
void drawIndexed(GXPrimitive primitive, const uint16_t* indices, uint32_t count)
{
    GXBegin(primitive, GX_VTXFMT0, static_cast<uint16_t>(count));
    for (uint32_t i = 0; i < count; ++i)
    {
        const float* p = spShVrts + 3 * indices[i];
        GXPosition3f32(p[0], p[1], p[2]);
    }
    GXEnd();
}

// Back faces culled with one blend, then front faces with the other.
void drawTwice(GXPrimitive primitive, const uint16_t* indices, uint32_t count, GXBlendMode first, GXBlendMode second)
{
    GXSetCullMode(GX_CULL_BACK);
    GXSetBlendMode(first, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    drawIndexed(primitive, indices, count);
    GXSetCullMode(GX_CULL_FRONT);
    GXSetBlendMode(second, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    drawIndexed(primitive, indices, count);
}
} // namespace

// May be called again: the buffers are taken anew only when the heap generation has changed. At 24
// bytes a vertex, 4 a triangle and 12 an edge they hold 1000 vertices, 1024 triangles and 1536
// silhouette edges, and the limits tested in QzDisplayShadow must stay within that.
void ClRuvoFigureWii::initialize()
{
    ClDevConsole::printf("ClRuvoFigureWii: Initialize\n");
    spLastRefused = nullptr;
    if (!haveBuffers())
    {
        spShVrts = static_cast<float*>(ClMemory::permanentAllocate(24000, 16));
        spShTris = static_cast<uint32_t*>(ClMemory::permanentAllocate(4096, 16));
        spShExtr = static_cast<uint16_t*>(ClMemory::permanentAllocate(18432, 16));
        sShGeneration = ClMemory::hostGetGeneration();
    }
}

// Stores the direction reversed and 50 times as long; (-1, 0, 1) gives the initial value (50, 0,
// -50).
void ClRuvoFigureWii::setShadowLightDir(const ClVector3d& direction)
{
    sShadowVector = direction * -50.0f;
}

// Returns 1 whether or not a shadow is drawn. beginPass has to come first, because the visibility
// test and the drawing work from the shared sRUVO statics.
int ClRuvoFigureWii::renderShadowShaderCB(ClShaderPassItem* item)
{
    ClRuvoFigureWii* figure = beginPass(item);
    if (!figure)
    {
        return 1;
    }
    if (!figure->isRuvoCharacterVisible() || !QzFigureDrawState(figure).mbShadow || figure->mbIsUIFigure ||
        sbInsideRenderDeferredPasses || !figure->mpModelData || !figure->mpModelData->shadow() ||
        figure->mpModelData->hasFlag(ClModelBin::scFlagAdditive))
    {
        return 1;
    }
    ClMatrix* bones = figure->boneMatrices();
    if (!bones)
    {
        return 1;
    }
    QzLoadFigureMatrices(sRUVOToWorld, *sRUVOCamera);
    QzDisplayShadow(figure->mpModelData->shadow(), bones, 0.0f, figure->mpRuvoActor);
    return 1;
}

// Works in the figure's model space, where h is the height of the ground plane. The volume is
// rebuilt from the posed mesh at each call in buffers shared by all figures.
void ClRuvoFigureWii::QzDisplayShadow(const ClRuvoShadow* shadow, const ClMatrix* bones, float h, ClRuvoActor*)
{
    const ClRuvoFigureWii* figure = sRUVOFigure;
    if (!figure || !sRUVOCamera || !haveBuffers() || figure->mDistanceToCam > scShadowMaxDistance)
    {
        return;
    }
    const uint32_t nv = shadow->mNumVertices;
    const uint32_t nt = shadow->mNumTriangles;
    const uint32_t ne = shadow->mNumEdges;
    // These limits are what keeps the writes below inside the buffers. The warning is printed once
    // for a mesh until a different one is refused or initialize runs.
    if (nv > scMaxShadowVertices || nt > scMaxShadowTriangles || ne > scMaxShadowEdges)
    {
        if (spLastRefused != shadow)
        {
            ClDevConsole::printf("ClRuvoFigureWii: {yWARNING}: shadow mesh of %u vertices, %u triangles, %u edges "
                                 "exceeds %u, %u, %u: no shadow\n",
                                 nv, nt, ne, scMaxShadowVertices, scMaxShadowTriangles, scMaxShadowEdges);
            spLastRefused = shadow;
        }
        return;
    }
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(true);
    // GX_LESS passes exactly where the figure passes' GX_GEQUAL would fail, and the volume writes
    // no depth of its own. Counting this way needs a closed volume, hence the caps.
    GXSetZMode(true, GX_LESS, false);

    ClMatrix inverse = sRUVOToWorld;
    inverse.fastInverse();
    const ClVector3d direction =
        ClWorld::getStatus() == 0 ? sShadowVector : ClVector3d(0.0f, 0.0f, 0.0f) - ClWorld::getShadowVector();
    const float p = sRUVOCamera->mWorldToViewMatrix.get(1, 1) * direction.y;
    const float distance = figure->mDistanceToCam;
    // The closer the camera, the larger p must be. At distance 8 a p of 0.3 still draws, at
    // distance 5 it does not, and from 10 on p is not considered.
    if ((p < 0.2f && distance < 10.0f) || (p < 0.5f && distance < 6.0f))
    {
        return;
    }
    // A direction takes the rotation part alone; the translation of the inverse would bend it.
    ClVector3d l = inverse.transform3x3(direction);
    normalize3d(l);
    // A light that runs level with the ground casts no shadow onto it.
    if (!(std::fabs(l.z) > 1.0e-4f))
    {
        return;
    }
    // Scaled so that one step changes z by exactly 1, which lets the height to drop serve directly
    // as the step count.
    const ClVector3d slope(l.x / l.z, l.y / l.z, 1.0f);

    const ClRuvoShadowVertex* vertices = shadow->mpVertices.get();
    for (uint32_t k = 0; k < nv; ++k)
    {
        const ClRuvoShadowVertex& v = vertices[k];
        const ClVector3d point = bones[v.mBone.get()].transform4x3(
            ClVector3d(v.maPosition[0].get(), v.maPosition[1].get(), v.maPosition[2].get()));
        // The extruded point lands at z = h - sShZOffset. With l along (1, 0, -1) the slope is
        // (-1, 0, 1); for a point at z = 2, with h and the offset 0, t is 2 and the point moves by
        // (2, 0, -2).
        const float t = (point.z - h) + sShZOffset;
        const ClVector3d extruded = point - slope * t;
        float* out = spShVrts + 6 * k;
        out[0] = point.x;
        out[1] = point.y;
        out[2] = point.z;
        out[3] = extruded.x;
        out[4] = extruded.y;
        out[5] = extruded.z;
    }
    const ClRuvoShadowTriangle* triangles = shadow->mpTriangles.get();
    auto posed = [](int index)
    { return ClVector3d(spShVrts[6 * index], spShVrts[6 * index + 1], spShVrts[6 * index + 2]); };
    for (uint32_t t = 0; t < nt; ++t)
    {
        const ClVector3d a = posed(triangles[t].maVertex[0]);
        const ClVector3d b = posed(triangles[t].maVertex[1]);
        const ClVector3d c = posed(triangles[t].maVertex[2]);
        const ClVector3d n = crossProduct3d(a - b, a - c);
        // Only the sign matters, so the normal is left at its raw length. A triangle exactly
        // edge-on to the light gets 0.
        spShTris[t] = dotProduct3d(n, l) < 0.0f ? 0x80000000u : 0u;
    }
    sShCount = 0;
    const ClRuvoShadowEdge* edges = shadow->mpEdges.get();
    uint16_t* out = spShExtr;
    for (uint32_t e = 0; e < ne; ++e)
    {
        const ClRuvoShadowEdge& edge = edges[e];
        const uint32_t f0 = spShTris[edge.maTriangle[0].get()];
        // An edge belongs to the silhouette only if its two triangles face differently.
        if (f0 == spShTris[edge.maTriangle[1].get()])
        {
            continue;
        }
        // The edge stores a flag for each case of which neighbour is marked. It decides whether
        // the end points are exchanged, so that the side quads wind consistently for the culling
        // in drawTwice.
        const uint16_t flag = f0 ? ClRuvoShadowEdge::scFlagB : ClRuvoShadowEdge::scFlagA;
        const uint16_t first = static_cast<uint16_t>(edge.mVertex0.get());
        const uint16_t second = edge.mVertex1AndFlags.get() & ClRuvoShadowEdge::scVertexMask;
        const bool swap = (edge.mVertex1AndFlags.get() & flag) != 0;
        const uint16_t x = swap ? second : first;
        const uint16_t y = swap ? first : second;
        // One quad between the posed and the extruded edge. The doubled first and last indices
        // join the quads into a single strip through triangles without area, and the even count of
        // six keeps the winding: x = 3, y = 5 gives 6, 6, 10, 7, 11, 11.
        const uint16_t strip[6] = {uint16_t(2 * x),     uint16_t(2 * x),     uint16_t(2 * y),
                                   uint16_t(2 * x + 1), uint16_t(2 * y + 1), uint16_t(2 * y + 1)};
        std::copy(strip, strip + 6, out);
        out += 6;
        ++sShCount;
    }
    if (sShCount == 0)
    {
        return;
    }
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
    // The register's alpha is the only term reaching the output, so each layer of the volume
    // changes the destination alpha by 4.
    GXSetTevColor(GX_TEVREG0, {255, 255, 255, 4});
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_A0);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);

    drawTwice(GX_TRIANGLESTRIP, spShExtr, uint32_t(sShCount) * 6, GX_BM_BLEND, GX_BM_SUBTRACT);
    // The caps reuse the index buffer, so the sides must have been drawn before this point.
    uint16_t* cap = spShExtr;
    for (uint32_t t = 0; t < nt && 3 * (t + 1) <= scExtrCount; ++t)
    {
        // Marked triangles are moved to their extruded points and the others stay on the mesh,
        // which closes the volume at both ends. A marked triangle 4, 7, 9 becomes 9, 15, 19.
        const uint16_t lift = spShTris[t] ? 1 : 0;
        for (int i = 0; i < 3; ++i)
        {
            *cap++ = static_cast<uint16_t>(2 * triangles[t].maVertex[i].get() + lift);
        }
    }
    // The blend modes are exchanged compared with the sides.
    drawTwice(GX_TRIANGLES, spShExtr, nt * 3, GX_BM_SUBTRACT, GX_BM_BLEND);
}
