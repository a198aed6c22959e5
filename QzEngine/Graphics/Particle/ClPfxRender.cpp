// The pattern queues of the four render passes and the billboard renderers.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Effects/ClTrailParticleRenderer.h"
#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureDraw.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternQueueMgr.h"
#include "QzEngine/Graphics/Particle/ClPfxRender.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzMathFunc.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
// What outlives a single draw call. resetPatternQueues clears the queues and the sort count but
// leaves the bloom flags to clearBloom.
struct ClPfxRenderState
{
    ClPfxPatternQueueMgr maQueues[ClPfxMachine::scNumRenderPasses];
    bool mabRenderBloom[2] = {};
    unsigned int mSortCount = 0;
};
ClPfxRenderState sRender;

// Strips are drawn from the buffer whenever it fills, so a batch of any size
// is drawn in full.
class ClStripWriter
{
public:
    // The buffer is borrowed and must have room for scMaxVertices vertices. Every writer gets the
    // same mpBillboardVerts, so only one may be filling at a time.
    explicit ClStripWriter(uint8_t* buffer) : mpVerts(reinterpret_cast<ClPfxVertex*>(buffer)) {}
    // What is left is drawn when the writer goes out of scope, under the GX state of that moment,
    // so the blend mode must stay set until then.
    ~ClStripWriter() { flush(); }

    // One particle's four corners as six vertices, joined to its neighbours
    // by degenerate triangles.
    void quad(const ClPfxVertex corners[4])
    {
        if (mCount + 6 > ClPfxRender::scMaxVertices)
        {
            flush();
        }
        // Corners 0 and 3 are doubled, so two quads in a row send 3, 3, 0, 0 between them and the
        // triangles there have no area. Six vertices per quad, an even number, also keep the
        // winding the same from quad to quad.
        const int order[6] = {0, 0, 1, 2, 3, 3};
        for (int i : order)
        {
            mpVerts[mCount++] = corners[i];
        }
    }

    void flush()
    {
        if (mCount == 0 || !mpVerts)
        {
            mCount = 0;
            return;
        }
        // The count goes out as 16 bits, which scMaxVertices fits. Position, colour and texture
        // coordinate must follow in the order of the attributes that setPassState describes.
        GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, static_cast<uint16_t>(mCount));
        for (unsigned int i = 0; i < mCount; ++i)
        {
            const ClPfxVertex& v = mpVerts[i];
            GXPosition3f32(v.x, v.y, v.z);
            GXColor1u32(v.mColor);
            GXTexCoord2f32(v.u, v.v);
        }
        GXEnd();
        mCount = 0;
    }

private:
    ClPfxVertex* mpVerts;
    unsigned int mCount = 0;
};

void setBlend(unsigned int renderMode)
{
    // Mode 1 adds the source scaled by its alpha, mode 2 subtracts it from the frame, and anything
    // else is ordinary alpha blending. Only the last depends on drawing order, so
    // renderQueuedParticles sorts the mode 0 billboards and leaves those of modes 1 and 2 in queue
    // order.
    switch (renderMode)
    {
    case 1:
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, GX_LO_CLEAR);
        break;
    case 2:
        GXSetBlendMode(GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
        break;
    default:
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
        break;
    }
}

// Particles are placed in the world: the camera's matrices alone.
void loadCamera(const ClCamera& camera)
{
    ClMatrix identity;
    identity.loadIdentity();
    QzLoadFigureMatrices(identity, camera);
}

void setPassState(const ClPfxRenderData& data)
{
    // Depth is tested but not written: particles are hidden by nearer surfaces already in the
    // depth buffer without hiding one another. GX_GEQUAL means that larger depth values count as
    // nearer.
    GXSetZMode(true, GX_GEQUAL, false);
    GXSetCullMode(GX_CULL_NONE);
    // The frame's alpha is forced to 255 whatever the particles blend; renderQueuedParticles
    // switches this off again when it is done.
    GXSetDstAlpha(true, 255);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    if (data.mpImage)
    {
        data.mpImage->set(0, 0);
    }
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

// The rectangle of a texture id, or the whole image for an id past the table.
void rectOf(unsigned int id, float& ua, float& va, float& ub, float& vb)
{
    const ClPfxRenderData& data = ClPfxMachine::getRenderData();
    if (!data.mpRects || id >= data.mNumRects)
    {
        ua = va = 0.0f;
        ub = vb = 1.0f;
        return;
    }
    const ClPfxTextureRect& rect = data.mpRects[id];
    ua = rect.maCorner[0].get();
    va = rect.maCorner[1].get();
    ub = rect.maCorner[2].get();
    vb = rect.maCorner[3].get();
}

// The corners' texture coordinates; `vFirst` chooses which v the top corners take.
void cornerCoords(ClPfxVertex corners[4], unsigned int texture, bool mirror, bool vFirst)
{
    float ua, va, ub, vb;
    rectOf(texture, ua, va, ub, vb);
    // Corners run top left, top right, bottom left, bottom right, the same order as the local
    // corner arrays. For u from 0 to 0.25, a mirrored face gets 0.25 on the left and 0 on the
    // right.
    const float left = mirror ? ub : ua;
    const float right = mirror ? ua : ub;
    const float top = vFirst ? va : vb;
    const float bottom = vFirst ? vb : va;
    corners[0].u = left;
    corners[0].v = top;
    corners[1].u = right;
    corners[1].v = top;
    corners[2].u = left;
    corners[2].v = bottom;
    corners[3].u = right;
    corners[3].v = bottom;
}

// Pi / 180: the angles of geometry and quads are kept in degrees, while a billboard's mRotation
// goes to rotateY unconverted.
constexpr float scDegrees = 0.017453292f;

// Takes pattern space to the world. Without `useRotation` the axes stay the world's, but the spawn
// position is set either way, replacing any translation mRotMatrix holds.
ClMatrix placementOf(const ClPfxPattern& pattern, bool useRotation)
{
    ClMatrix m;
    m.loadIdentity();
    if (useRotation)
    {
        m = pattern.mRotMatrix;
    }
    m._41 = pattern.mSpawnPosition.x;
    m._42 = pattern.mSpawnPosition.y;
    m._43 = pattern.mSpawnPosition.z;
    return m;
}

// Every particle of a geometry pattern as the prop of its first particle:
// scaled by its size, turned by its angles, at its place, then placed with
// the pattern when relative.
void drawGeometry(const ClPfxPattern& pattern, const ClCamera& camera, int context)
{
    // Only the geometry pool's elements have the geometry fields.
    if (!pattern.mpPfxElement || pattern.mElementKind != ClPfxParams::PARTICLE_TYPE_GEOMETRY)
    {
        return;
    }
    ClProp* prop = ClPfxMachine::findProp(reinterpret_cast<const ClPfxGeometry*>(pattern.mpPfxElement)->mPropId);
    if (!prop)
    {
        return;
    }
    const ClPfxPatternParams& params = *pattern.mpPatternParams;
    const bool relative = params.getRelativePos();
    const ClMatrix placement = placementOf(pattern, !params.getWorldOrientation());
    for (ClPfxBasicParticle* p = pattern.mpPfxElement; p; p = p->mpNext)
    {
        auto* geometry = reinterpret_cast<ClPfxGeometry*>(p);
        ClMatrix m;
        m.loadIdentity();
        // Scale, then turn, then move: in another order the size would stretch the position or the
        // angles would swing the particle round the origin.
        m.scale(p->mSize, p->mSize, p->mSize);
        m.rotate(geometry->mGeomRotation.x * scDegrees, geometry->mGeomRotation.y * scDegrees,
                 geometry->mGeomRotation.z * scDegrees);
        m.translate(p->mPosition.x, p->mPosition.y, p->mPosition.z);
        if (relative)
        {
            m.multMatrix(placement);
        }
        geometry->mPropInstance.initialize(prop);
        geometry->mPropInstance.draw(camera, m, 0, context, m.getTranslation(), nullptr);
    }
}

// Relative particles are stored in the pattern's space and follow its spawn position; the others
// already hold world positions and pass through unchanged.
ClVector3d placed(const ClPfxPattern& pattern, const ClPfxBasicParticle& particle)
{
    const ClVector3d p(particle.mPosition.x, particle.mPosition.y, particle.mPosition.z);
    const ClPfxPatternParams& params = *pattern.mpPatternParams;
    if (!params.getRelativePos())
    {
        return p;
    }
    return placementOf(pattern, !params.getWorldOrientation()).transform4x3(p);
}

// Sort records, 44 bytes each as the pools size them.
struct ClSortRecord
{
    float maColor[4];
    float maPosition[3];
    float mRotation;
    float mSize;
    uint32_t mTexture;
    uint8_t mMirror;
    uint8_t mFlip;
    // 16 bits, which is why radixSort manages with two passes of a byte each.
    uint16_t mKey;
};
static_assert(sizeof(ClSortRecord) == ClPfxMachine::scSortEntryBytes);

void addRecord(const ClSortRecord& record)
{
    const ClPfxRenderData& data = ClPfxMachine::getRenderData();
    // Records past the array's capacity are dropped without notice, so a crowded view loses the
    // particles queued last.
    if (sRender.mSortCount < data.mMaxSortRecords)
    {
        reinterpret_cast<ClSortRecord*>(data.mpSortArrayA)[sRender.mSortCount++] = record;
    }
}

void addToParticleList(const ClPfxPattern& pattern, const ClCamera& camera, float scale)
{
    const ClPfxPatternParams& params = *pattern.mpPatternParams;
    const ClPfxRenderData& data = ClPfxMachine::getRenderData();
    for (const ClPfxBasicParticle* p = pattern.mpPfxElement; p && sRender.mSortCount < data.mMaxSortRecords;
         p = p->mpNext)
    {
        const ClVector3d at = placed(pattern, *p);
        ClSortRecord record;
        record.maColor[0] = p->mColor.x;
        record.maColor[1] = p->mColor.y;
        record.maColor[2] = p->mColor.z;
        record.maColor[3] = p->mAlpha;
        record.maPosition[0] = at.x;
        record.maPosition[1] = at.y;
        record.maPosition[2] = at.z;
        record.mRotation = p->mBillboard.mRotation;
        record.mSize = p->mSize * scale;
        record.mTexture = p->mBillboard.mTexture;
        record.mMirror = (p->mBillboard.mFlipFlags & ClPfxBasicParticle::scMirrored) ? 1 : 0;
        record.mFlip = (p->mBillboard.mFlipFlags & ClPfxBasicParticle::scUpright) ? 0 : 1;
        // The depth ahead of the camera: view space looks along +y (the
        // library's eye space has it as -z).
        record.mKey = ClPfxRender::depthKey(camera.mWorldToViewMatrix.transform4x3(at).y);
        // A cross-fade takes two records that share place and key. With alpha 0.8 and mTexBlend
        // 0.25 the current texture gets 0.6 and the next one 0.2. If a single slot is left, the
        // second record is dropped.
        if (params.getBlendFrames())
        {
            record.maColor[3] = p->mAlpha * (1.0f - p->mBillboard.mTexBlend);
            addRecord(record);
            record.maColor[3] = p->mAlpha * p->mBillboard.mTexBlend;
            record.mTexture = p->mBillboard.mNextTexture;
        }
        addRecord(record);
    }
}

void drawSorted(const ClCamera& camera)
{
    const ClPfxRenderData& data = ClPfxMachine::getRenderData();
    const ClSortRecord* records = reinterpret_cast<const ClSortRecord*>(
        ClPfxRender::radixSort(data.mpSortArrayA, data.mpSortArrayB, sRender.mSortCount));
    setBlend(0);
    ClStripWriter strip(data.mpBillboardVerts);
    // Keys grow with depth, so walking from the end draws the farthest first, as alpha blending
    // needs.
    for (unsigned int i = sRender.mSortCount; i-- > 0;)
    {
        const ClSortRecord& r = records[i];
        ClMatrix m;
        m.loadIdentity();
        // The square lies in the x-z plane and view space looks along y, so turning about y spins
        // it in the plane of the screen. The view-to-world matrix then faces it to the camera, and
        // the translation that brings along is overwritten by the particle's position.
        m.rotateY(r.mRotation);
        m.multMatrix(camera.mViewToWorldMatrix);
        m._41 = r.maPosition[0];
        m._42 = r.maPosition[1];
        m._43 = r.maPosition[2];
        const float s = r.mSize;
        // The size is a half width: size 2 gives a square 4 units across.
        const ClVector3d local[4] = {{-s, 0, s}, {s, 0, s}, {-s, 0, -s}, {s, 0, -s}};
        ClPfxVertex corners[4];
        const uint32_t colour = ClPfxRender::packColour(r.maColor[0], r.maColor[1], r.maColor[2], r.maColor[3]);
        for (int c = 0; c < 4; ++c)
        {
            const ClVector3d w = m.transform4x3(local[c]);
            corners[c].x = w.x;
            corners[c].y = w.y;
            corners[c].z = w.z;
            corners[c].mColor = colour;
        }
        // The sorted path's v runs opposite to the unsorted one's.
        cornerCoords(corners, r.mTexture, r.mMirror != 0, r.mFlip != 0);
        strip.quad(corners);
    }
}

// A billboard's or quad's four corners through `m`, with its colour and
// texture; a blended frame adds the next texture's quad over it.
void writeFace(ClStripWriter& strip, const ClPfxBasicParticle& p, const ClMatrix& m, const ClVector3d local[4],
               bool blend)
{
    ClPfxVertex corners[4];
    for (int c = 0; c < 4; ++c)
    {
        const ClVector3d at = m.transform4x3(local[c]);
        corners[c].x = at.x;
        corners[c].y = at.y;
        corners[c].z = at.z;
    }
    const bool mirror = (p.mBillboard.mFlipFlags & ClPfxBasicParticle::scMirrored) != 0;
    const bool upright = (p.mBillboard.mFlipFlags & ClPfxBasicParticle::scUpright) != 0;
    const float alpha = blend ? p.mAlpha * (1.0f - p.mBillboard.mTexBlend) : p.mAlpha;
    for (ClPfxVertex& c : corners)
    {
        c.mColor = ClPfxRender::packColour(p.mColor.x, p.mColor.y, p.mColor.z, alpha);
    }
    cornerCoords(corners, p.mBillboard.mTexture, mirror, upright);
    strip.quad(corners);
    if (blend)
    {
        for (ClPfxVertex& c : corners)
        {
            c.mColor = ClPfxRender::packColour(p.mColor.x, p.mColor.y, p.mColor.z, p.mAlpha * p.mBillboard.mTexBlend);
        }
        cornerCoords(corners, p.mBillboard.mNextTexture, mirror, upright);
        strip.quad(corners);
    }
}

void writeUnsorted(ClStripWriter& strip, const ClPfxPattern& pattern, const ClCamera& camera, float scale)
{
    const ClPfxPatternParams& params = *pattern.mpPatternParams;
    ClMatrix view = camera.mViewToWorldMatrix;
    // The camera's position must go before the scale below is applied, or it would be scaled along
    // and then added to the particle's position.
    view._41 = view._42 = view._43 = 0.0f;
    for (const ClPfxBasicParticle* p = pattern.mpPfxElement; p; p = p->mpNext)
    {
        ClMatrix m;
        m.loadIdentity();
        m.rotateY(p->mBillboard.mRotation);
        m.multMatrix(view);
        const float size = p->mSize * scale;
        m.scale(size, size, size);
        m.translate(placed(pattern, *p));
        const ClVector3d local[4] = {{-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
        writeFace(strip, *p, m, local, params.getBlendFrames());
    }
}

// ---- quads ----

constexpr unsigned int scQuadParamsEnd = 120;

void writeQuads(ClStripWriter& strip, const ClPfxPattern& pattern, float scale)
{
    const ClPfxFuncContainer* emit = pattern.mpEmitParams;
    // The size and pivot come from the quad emitters' containers.
    if (emit->mSize.get() < scQuadParamsEnd)
    {
        // The last parameter read is the four bytes at 116, so a container shorter than 120 bytes
        // would be read past its end.
        return;
    }
    const ClPfxPatternParams& params = *pattern.mpPatternParams;
    const float h = QzPfxParam(emit, 104);
    const float w = QzPfxParam(emit, 108);
    const float pivotX = QzPfxParam(emit, 112);
    const float pivotY = QzPfxParam(emit, 116);
    // These corners lie in the x-y plane, unlike a billboard's: a quad is turned by its own angles
    // and is not made to face the camera.
    const ClVector3d local[4] = {{-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}};
    const bool relative = params.getRelativePos();
    const ClMatrix placement = placementOf(pattern, !params.getWorldOrientation());
    for (const ClPfxBasicParticle* p = pattern.mpPfxElement; p; p = p->mpNext)
    {
        // Written as a negation so that a NaN size is skipped as well as zero and negative ones.
        if (!(p->mSize > 0.0f))
        {
            continue;
        }
        ClMatrix m;
        m.loadIdentity();
        // The pivot moves to the origin first, so scaling and turning happen about it. With w = 4
        // and pivotX = 2 the quad turns about its right edge, which lands on x = 0.
        m.translate(-pivotX, -pivotY, 0.0f);
        const float size = p->mSize * scale;
        m.scale(size, size, size);
        m.rotate(p->mQuad.mQuadRotation.x * scDegrees, p->mQuad.mQuadRotation.y * scDegrees,
                 p->mQuad.mQuadRotation.z * scDegrees);
        m.translate(p->mPosition.x, p->mPosition.y, p->mPosition.z);
        if (relative)
        {
            m.multMatrix(placement);
        }
        writeFace(strip, *p, m, local, params.getBlendFrames());
    }
}

// ---- trails and bolts: one strip each from the trail array ----

constexpr int scMaxChainSamples = 31;
// A head and 31 samples make 32 pairs, 64 vertices, so a full chain fits with one pair to spare.
constexpr int scTrailVertices = 66;

struct ClTrailStrip
{
    ClPfxVertex maVerts[scTrailVertices];
    int mCount = 0;

    // Adds one cross-section of the strip: the two edges take opposite v, while u runs along the
    // length. A pair that does not fit is dropped whole, which keeps the count even.
    void pair(const ClVector3d& point, const ClVector3d& side, float u, float va, float vb, uint32_t colour)
    {
        if (mCount + 2 > scTrailVertices)
        {
            return;
        }
        const ClVector3d plus = point + side;
        const ClVector3d minus = point - side;
        maVerts[mCount++] = {plus.x, plus.y, plus.z, colour, u, vb};
        maVerts[mCount++] = {minus.x, minus.y, minus.z, colour, u, va};
    }

    void draw() const
    {
        GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, static_cast<uint16_t>(mCount));
        for (int i = 0; i < mCount; ++i)
        {
            GXPosition3f32(maVerts[i].x, maVerts[i].y, maVerts[i].z);
            GXColor1u32(maVerts[i].mColor);
            GXTexCoord2f32(maVerts[i].u, maVerts[i].v);
        }
        GXEnd();
    }
};

// The strip's half width at a point, across the view and the way along it.
ClVector3d sideOf(const ClVector3d& viewAxis, const ClVector3d& along, float size)
{
    // The cross product is normalised and scaled to `size`. When two points coincide or the strip
    // runs straight along the view, its length is 0 and a zero vector is returned, which closes
    // the strip to a point there instead of dividing by zero.
    ClVector3d side = crossProduct3d(viewAxis, along);
    const float length = side.magnitude3d();
    return length > 0.0f ? side * (size / length) : side * size;
}

// Unlike placed, this applies the pattern's rotation to relative points whatever the world
// orientation setting says.
ClVector3d chainPlaced(const ClPfxPattern& pattern, const ClPfxBasicParticle& particle)
{
    const ClVector3d p(particle.mPosition.x, particle.mPosition.y, particle.mPosition.z);
    return pattern.mpPatternParams->getRelativePos() ? placementOf(pattern, true).transform4x3(p) : p;
}

// The view's depth axis, +y in view space, as a direction in the world. sideOf crosses it with the
// way along the strip, so the strip's width faces the camera.
ClVector3d viewAxisOf(const ClCamera& camera)
{
    const ClMatrix& m = camera.mWorldToViewMatrix;
    return ClVector3d(m.get(0, 1), m.get(1, 1), m.get(2, 1));
}

void renderBillboardTrails(const ClPfxPattern& pattern, const ClCamera& camera)
{
    setBlend(pattern.mpPatternParams->getRenderMode());
    const ClVector3d view = viewAxisOf(camera);
    // Each element here is a chain head; its samples hang off mpFirstSample and are linked by
    // mpNextSample, not by mpNext.
    for (const ClPfxBasicParticle* head = pattern.mpPfxElement; head; head = head->mpNext)
    {
        const ClPfxChainPart& chain = head->mChain;
        // A longer chain would not fit the strip, and at least one sample is needed for a
        // direction and for the division below.
        if (chain.mNumSamples > scMaxChainSamples || chain.mNumSamples < 1 || !chain.mpFirstSample)
        {
            continue;
        }
        float ua, va, ub, vb;
        rectOf(static_cast<unsigned int>(chain.mTrailTexture), ua, va, ub, vb);
        const float du = (ub - ua) / static_cast<float>(chain.mNumSamples);
        const uint32_t colour = ClPfxRender::packColour(head->mColor.x, head->mColor.y, head->mColor.z, head->mAlpha);
        ClTrailStrip strip;
        ClVector3d previous = chainPlaced(pattern, *head);
        const ClVector3d first = chainPlaced(pattern, *chain.mpFirstSample);
        // The head has no earlier point, so it borrows the direction of the first segment; each
        // later pair uses the segment that leads to it. Both are taken as earlier minus later,
        // since a reversed sign would swap the edges and twist the strip.
        strip.pair(previous, sideOf(view, previous - first, head->mSize), ua, va, vb, colour);
        int i = 1;
        for (const ClPfxBasicParticle* s = chain.mpFirstSample; s && i <= chain.mNumSamples;
             s = s->mSample.mpNextSample, ++i)
        {
            const ClVector3d point = chainPlaced(pattern, *s);
            // Width and colour come from the head for the whole trail. With 4 samples over u 0 to
            // 1, du is 0.25 and the pairs sit at 0, 0.25, 0.5, 0.75 and 1.
            strip.pair(point, sideOf(view, previous - point, head->mSize), ua + static_cast<float>(i) * du, va, vb,
                       colour);
            previous = point;
        }
        if (strip.mCount > 2)
        {
            strip.draw();
        }
    }
}

// Draws each chain as a Bezier curve with the head and samples as control points, cut into
// mRenderDetail segments and jittered. The colour runs from the head's colour times the start
// factors to the head's colour times the end factors.
void renderLightning(const ClPfxPattern& pattern, const ClCamera& camera)
{
    setBlend(pattern.mpPatternParams->getRenderMode());
    const ClVector3d view = viewAxisOf(camera);
    const float dt = ClClock::getDeltaSec();
    const ClPfxFuncContainer* emit = pattern.mpEmitParams;
    const ClVector3d startFactor(QzPfxParam(emit, 108), QzPfxParam(emit, 112), QzPfxParam(emit, 116));
    const ClVector3d endFactor(QzPfxParam(emit, 120), QzPfxParam(emit, 124), QzPfxParam(emit, 128));
    for (const ClPfxBasicParticle* head = pattern.mpPfxElement; head; head = head->mpNext)
    {
        const ClPfxChainPart& chain = head->mChain;
        // Detail n takes 2n + 2 vertices of the trail array's 66; n = 0 draws nothing.
        const uint32_t n = chain.mRenderDetail;
        // The limit is 66 / 2 - 2 = 31 segments, 64 vertices. The detail is independent of the
        // sample count, which is bounded separately by the size of `control`.
        if (chain.mNumSamples > scMaxChainSamples || !chain.mpFirstSample || n == 0 ||
            n > static_cast<uint32_t>(scTrailVertices / 2 - 2))
        {
            continue;
        }
        float ua, va, ub, vb;
        rectOf(static_cast<unsigned int>(chain.mTrailTexture), ua, va, ub, vb);
        const float du = (ub - ua) / static_cast<float>(n);
        const ClVector3d colour(head->mColor.x, head->mColor.y, head->mColor.z);
        const ClVector3d start(colour.x * startFactor.x, colour.y * startFactor.y, colour.z * startFactor.z);
        const ClVector3d end(colour.x * endFactor.x, colour.y * endFactor.y, colour.z * endFactor.z);
        const ClVector3d step = (end - start) * (1.0f / static_cast<float>(n));
        ClVector3d control[scMaxChainSamples + 1];
        int count = 0;
        control[count++] = chainPlaced(pattern, *head);
        for (const ClPfxBasicParticle* s = chain.mpFirstSample; s && count <= chain.mNumSamples;
             s = s->mSample.mpNextSample)
        {
            control[count++] = chainPlaced(pattern, *s);
        }
        ClVector3d points[scTrailVertices / 2];
        // The first point is left without jitter, so the bolt stays attached to its head.
        points[0] = control[0];
        const ClVector3d jitter(chain.mRenderJitterMax.x - chain.mRenderJitterMin.x,
                                chain.mRenderJitterMax.y - chain.mRenderJitterMin.y,
                                chain.mRenderJitterMax.z - chain.mRenderJitterMin.z);
        for (uint32_t j = 1; j <= n; ++j)
        {
            // De Casteljau: repeated interpolation of the control points.
            const float t = static_cast<float>(j) / static_cast<float>(n);
            // A fresh copy for each j, because the interpolation overwrites its input. For
            // controls 0, 10, 0 at t = 0.5 the first level leaves 5, 5 and the second leaves 5,
            // the point on the curve.
            ClVector3d work[scMaxChainSamples + 1];
            for (int k = 0; k < count; ++k)
            {
                work[k] = control[k];
            }
            for (int level = count - 1; level > 0; --level)
            {
                for (int k = 0; k < level; ++k)
                {
                    work[k] = work[k] + (work[k + 1] - work[k]) * t;
                }
            }
            ClVector3d p = work[0];
            // With the clock stopped no random part is added, only the minimum offset below, so
            // repeated draws of an unmoved chain give the same shape.
            if (dt > 0.0f)
            {
                p.z += QzRandf() * jitter.z;
                p.y += QzRandf() * jitter.y;
                p.x += QzRandf() * jitter.x;
            }
            points[j] = p + ClVector3d(chain.mRenderJitterMin.x, chain.mRenderJitterMin.y, chain.mRenderJitterMin.z);
        }
        const float alpha = 255.0f * head->mAlpha;
        ClTrailStrip strip;
        for (uint32_t j = 0; j <= n; ++j)
        {
            const ClVector3d along = j == 0 ? points[0] - points[1] : points[j - 1] - points[j];
            const ClVector3d c = start + step * static_cast<float>(j);
            strip.pair(points[j], sideOf(view, along, head->mSize), ua + static_cast<float>(j) * du, va, vb,
                       ClPfxRender::packColour(c.x, c.y, c.z, alpha / 255.0f));
        }
        strip.draw();
    }
}

// A negative render mode matches every mode; the chains are tested that way because their
// renderers set the blend mode for each pattern themselves. A pattern without parameters is not
// drawn.
bool isDrawn(const ClPfxPattern* pattern, int drawType, int renderMode)
{
    const ClPfxPatternParams* params = pattern->mpPatternParams;
    return params && static_cast<int>(params->getDrawType()) == drawType &&
           (renderMode < 0 || static_cast<int>(params->getRenderMode()) == renderMode);
}
} // namespace

uint16_t ClPfxRender::depthKey(float depth)
{
    // Depth 2.5 gives key 30. Depths less than a twelfth of a unit apart can share a key, and
    // everything from 5461.25 on gets 65535.
    const float key = 12.0f * depth;
    // Behind the camera, or NaN, sorts nearest; far beyond clamps to the last key.
    if (!(key > 0.0f))
    {
        return 0;
    }
    return key >= 65535.0f ? 65535 : static_cast<uint16_t>(key);
}

uint32_t ClPfxRender::packColour(float r, float g, float b, float a)
{
    // The fraction is cut off, not rounded, so 0.5 gives 127. Values are clamped to 0..255, and
    // NaN fails the first comparison and becomes 0. The channels (1, 0.5, 0, 1) pack to
    // 0xFF7F00FF.
    auto byte = [](float v)
    {
        const float scaled = 255.0f * v;
        return static_cast<uint32_t>(scaled > 0.0f ? (scaled < 255.0f ? scaled : 255.0f) : 0.0f);
    };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

const uint8_t* ClPfxRender::radixSort(uint8_t* a, uint8_t* b, unsigned int count)
{
    auto* from = reinterpret_cast<ClSortRecord*>(a);
    auto* to = reinterpret_cast<ClSortRecord*>(b);
    // Low byte first, then high byte. For keys 0x0102 and 0x0201 the first pass compares 02 with
    // 01 and puts 0x0201 first; the second compares 01 with 02 and puts 0x0102 first.
    for (int shift = 0; shift < 16; shift += 8)
    {
        unsigned int offsets[256] = {};
        for (unsigned int i = 0; i < count; ++i)
        {
            ++offsets[from[i].mKey >> shift & 0xFF];
        }
        // Turns the counts into the position where each byte value's run begins: counts 2, 0, 3
        // become 0, 2, 2.
        unsigned int sum = 0;
        for (unsigned int& offset : offsets)
        {
            const unsigned int n = offset;
            offset = sum;
            sum += n;
        }
        for (unsigned int i = 0; i < count; ++i)
        {
            // Records are taken in order and each run fills upwards, so equal bytes keep their
            // order. The second pass relies on this to preserve the first one's work.
            to[offsets[from[i].mKey >> shift & 0xFF]++] = from[i];
        }
        // Two passes mean two swaps, so the result ends up back in `a`, with `b` as scratch.
        ClSortRecord* swap = from;
        from = to;
        to = swap;
    }
    return reinterpret_cast<const uint8_t*>(from);
}

// Drawing empties a queue but keeps its camera registered; the camera slots are freed here, and
// the old camera pointers with them.
void ClPfxMachine::resetPatternQueues()
{
    QzCallLog::record("ClPfxMachine::resetPatternQueues");
    for (ClPfxPatternQueueMgr& manager : sRender.maQueues)
    {
        manager.reset();
    }
    sRender.mSortCount = 0;
}

void ClPfxMachine::clearBloom()
{
    sRender.mabRenderBloom[0] = false;
    sRender.mabRenderBloom[1] = false;
}

// Answers whether a pass 3 pattern was queued for this context since clearBloom; it draws nothing
// itself.
bool ClPfxMachine::renderBloom(unsigned int context)
{
    return context < 2 && sRender.mabRenderBloom[context];
}

// Only the addresses of the pattern and the camera are kept, so both must live until their pass
// has been rendered or the queues are reset.
void ClPfxMachine::queuePattern(ClPfxPattern* pattern, const ClCamera& camera, int context, float scale)
{
    if (!pattern || !pattern->mpPatternParams || pattern->mRenderPass >= scNumRenderPasses)
    {
        return;
    }
    ClPfxPatternQueueMgr::Queue* queue = sRender.maQueues[pattern->mRenderPass].findQueue(&camera);
    if (!queue || queue->mCount >= ClPfxPatternQueueMgr::scMaxPatterns)
    {
        return;
    }
    // Geometry particles are drawn now, as props, instead of queued.
    if (pattern->mpPatternParams->getDrawType() == ClPfxParams::PARTICLE_TYPE_GEOMETRY)
    {
        drawGeometry(*pattern, camera, context);
        return;
    }
    queue->mapPattern[queue->mCount] = pattern;
    queue->maScale[queue->mCount] = scale;
    ++queue->mCount;
    if (pattern->mRenderPass == 3 && camera.mDrawContext >= 0 && camera.mDrawContext < 2)
    {
        sRender.mabRenderBloom[camera.mDrawContext] = true;
    }
}

// Looks for a registered camera of the context, not for patterns, so it can be true while the
// queue is empty.
bool ClPfxMachine::checkQueuedParticles(int context, int pass)
{
    if (!getHeader() || pass < 0 || pass >= scNumRenderPasses)
    {
        return false;
    }
    ClPfxPatternQueueMgr& manager = sRender.maQueues[pass];
    for (int i = 0; i < manager.getCameraCount(); ++i)
    {
        if (manager.getCamera(i)->mDrawContext == context)
        {
            return true;
        }
    }
    return false;
}

// Draws in a fixed order for each camera of the context: quads mode by mode, sorted alpha-blended
// billboards, additive and then subtractive billboards, bolts, and trails. Sorting covers only the
// second group; between groups this order decides what is blended over what.
void ClPfxMachine::renderQueuedParticles(int context, int pass)
{
    QzCallLog::record("ClPfxMachine::renderQueuedParticles");
    if (!checkQueuedParticles(context, pass))
    {
        return;
    }
    const ClPfxRenderData& data = getRenderData();
    setPassState(data);
    ClPfxPatternQueueMgr& manager = sRender.maQueues[pass];
    for (int i = 0; i < manager.getCameraCount(); ++i)
    {
        if (manager.getCamera(i)->mDrawContext != context)
        {
            continue;
        }
        // A copy: the queue's camera may change while it draws.
        const ClCamera camera = *manager.getCamera(i);
        ClPfxPatternQueueMgr::Queue& queue = *manager.getPfxPatternQueue(i);
        // The sort array is shared by all cameras, so each starts it afresh; keys are depths from
        // one camera and mean nothing to another.
        sRender.mSortCount = 0;
        camera.mViewport.setState(false);
        loadCamera(camera);
        for (int mode : {0, 1, 2})
        {
            setBlend(static_cast<unsigned int>(mode));
            // One writer per mode: its destructor draws the rest at the end of the loop body,
            // before setBlend changes the mode for the next.
            ClStripWriter strip(data.mpBillboardVerts);
            for (int q = 0; q < queue.mCount; ++q)
            {
                if (isDrawn(queue.mapPattern[q], ClPfxParams::PARTICLE_TYPE_QUAD, mode))
                {
                    writeQuads(strip, *queue.mapPattern[q], queue.maScale[q]);
                }
            }
        }
        // All mode 0 billboards are gathered before any is drawn, so patterns that overlap are
        // sorted particle by particle.
        for (int q = 0; q < queue.mCount; ++q)
        {
            if (isDrawn(queue.mapPattern[q], ClPfxParams::PARTICLE_TYPE_BILLBOARD, 0))
            {
                addToParticleList(*queue.mapPattern[q], camera, queue.maScale[q]);
            }
        }
        if (sRender.mSortCount > 0)
        {
            drawSorted(camera);
        }
        for (int mode : {1, 2})
        {
            setBlend(static_cast<unsigned int>(mode));
            ClStripWriter strip(data.mpBillboardVerts);
            for (int q = 0; q < queue.mCount; ++q)
            {
                if (isDrawn(queue.mapPattern[q], ClPfxParams::PARTICLE_TYPE_BILLBOARD, mode))
                {
                    writeUnsorted(strip, *queue.mapPattern[q], camera, queue.maScale[q]);
                }
            }
        }
        // Chains only where the emitter made chain heads, bracketed by the
        // trail renderer's operations.
        const ClMatrix drawMatrix = camera.getWorldToViewFlipped();
        const ClVector3d viewAxis(camera.mWorldToViewMatrix.get(0, 1), camera.mWorldToViewMatrix.get(1, 1),
                                  camera.mWorldToViewMatrix.get(2, 1));
        ClTrailParticleRenderer::setConstants(&drawMatrix, &viewAxis, camera.mNearPlane);
        ClTrailParticleRenderer::beginRendering();
        for (int q = 0; q < queue.mCount; ++q)
        {
            const ClPfxPattern* p = queue.mapPattern[q];
            if (p->mpPfxElement && isDrawn(p, ClPfxParams::PARTICLE_TYPE_LIGHTNING, -1) &&
                p->mElementKind == ClPfxParams::PARTICLE_TYPE_LIGHTNING)
            {
                renderLightning(*p, camera);
            }
        }
        ClTrailParticleRenderer::endRendering();
        ClTrailParticleRenderer::beginRendering();
        for (int q = 0; q < queue.mCount; ++q)
        {
            const ClPfxPattern* p = queue.mapPattern[q];
            if (p->mpPfxElement && isDrawn(p, ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL, -1) &&
                p->mElementKind == ClPfxParams::PARTICLE_TYPE_BILLBOARD_TRAIL)
            {
                renderBillboardTrails(*p, camera);
            }
        }
        ClTrailParticleRenderer::endRendering();
        // Emptied once drawn, so a second call for the same pass does not draw the patterns again.
        queue.mCount = 0;
    }
    GXSetDstAlpha(false, 255);
}
