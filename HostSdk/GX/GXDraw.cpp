// The draws: pixel state (blend, logic op, depth, cull, viewport, scissor)
// into GL, the uniform block from the state's values, the vertices packed into
// the streaming ring, and the draw call itself, with the capture and replay of
// a run of draws. Leans on GXShader.cpp for programs, GXTexture.cpp for the
// bound textures, GXCopy.cpp for the copies a replay repeats.
#include "HostSdk/GX/GXGL.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace GXGL
{
// ---------------------------------------------------------------- flushes

// llvmpipe rasterizes nothing of a scene until it is flushed, so the processor
// work between draws (the game's and this library's) runs beside idle
// rasterizer threads. Once the time between draws has come to 50 microseconds
// since the last flush, a flush sets them drawing what the frame has sent
// while it goes on, as the console's graphics chip draws beside its CPU. (A
// copy's wait for the rasterizers counts as such time, so the first draw after
// a copy flushes.) Draws sent back to back (a run of 2D strips) seldom come to
// it and would gain nothing by a flush; flushing more readily, each flush's own
// cost outweighs its gain. The replay, plain GL, flushes only where the copies do.
using Clock = std::chrono::steady_clock;
constexpr std::chrono::microseconds scWorkBeforeFlush{50};
Clock::time_point sLastDrawEnd; // none since the last flush when empty
// Sum of the gaps between one draw's end and the next one's start. The time spent inside a draw is
// left out.
Clock::duration sWorkSinceFlush{};

// Clearing the end time along with the sum leaves the gap before the next draw uncounted:
// noteDrawBegins skips an empty time, and counting starts again when that draw's flushWhenDue sets
// it.
void flushGL()
{
    ++sStats.mFlushes;
    glFlush();
    sLastDrawEnd = {};
    sWorkSinceFlush = {};
}

void noteDrawBegins()
{
    if (sLastDrawEnd != Clock::time_point{})
    {
        sWorkSinceFlush += Clock::now() - sLastDrawEnd;
    }
}

// Runs after the draw call, so the draw just issued goes out with the flush. With gaps of 20, 20
// and 15 microseconds before three draws, the sum reaches 40 at the second and 55 at the third,
// and the third one flushes.
void flushWhenDue()
{
    if (sWorkSinceFlush >= scWorkBeforeFlush)
    {
        flushGL();
        return;
    }
    sLastDrawEnd = Clock::now();
}

// ---------------------------------------------------------------- pixel state

GLenum compareFunction(uint8_t compare)
{
    // The order of the entries is the mapping: a GX compare value is the index, so 3 gives
    // GL_LEQUAL. The mask keeps a stray value inside the table, 11 reading entry 3.
    static const GLenum scFunctions[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return scFunctions[compare & 7];
}

// GX gives one number to two meanings: a colour factor names the other side's colour, so the
// result depends on which side is asking. The alpha factors are distinct and ignore `source`.
GLenum blendFactor(uint8_t factor, bool source)
{
    switch (factor)
    {
    case GX_BL_ZERO:
        return GL_ZERO;
    case GX_BL_ONE:
        return GL_ONE;
    case GX_BL_SRCCLR: // the destination's colour when it is the source factor
        return source ? GL_DST_COLOR : GL_SRC_COLOR;
    case GX_BL_INVSRCCLR:
        return source ? GL_ONE_MINUS_DST_COLOR : GL_ONE_MINUS_SRC_COLOR;
    case GX_BL_SRCALPHA:
        return GL_SRC_ALPHA;
    case GX_BL_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case GX_BL_DSTALPHA:
        return GL_DST_ALPHA;
    // Takes the inverse destination alpha and also any value outside the enumeration, so a factor
    // is returned for every input.
    default:
        return GL_ONE_MINUS_DST_ALPHA;
    }
}

GLenum logicOp(uint8_t op)
{
    // Indexed by the GX operation number, so the order must stay as it is; 6 gives GL_XOR, for
    // example. The mask below bounds the index as in compareFunction.
    static const GLenum scOps[16] = {
        GL_CLEAR, GL_AND,   GL_AND_REVERSE, GL_COPY,       GL_AND_INVERTED,  GL_NOOP,        GL_XOR,  GL_OR,
        GL_NOR,   GL_EQUIV, GL_INVERT,      GL_OR_REVERSE, GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};
    return scOps[op & 15];
}

void applyRectangles(const GXState& s)
{
    const float* v = s.mViewport;
    // GX measures from the top of the frame and GL from the bottom, so the lower edge becomes the
    // origin. With a frame H high, a viewport at top 100 and 200 high starts at H - 300. The
    // values stay floats, and glViewportIndexedf keeps their fractions.
    const float viewport[4] = {v[0], float(scEfbHeight) - v[1] - v[3], v[2], v[3]};
    if (changed(sState.maViewport, viewport, 4))
    {
        glViewportIndexedf(0, viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    if (changed(sState.maDepthRange, v + 4, 2))
    {
        glDepthRangef(v[4], v[5]);
    }
    const uint32_t* r = s.mScissor;
    // The same flip as for the viewport. The casts come before the subtraction so that a rectangle
    // reaching below the frame gives a negative origin and not a huge unsigned one.
    setScissor(GLint(r[0]), scEfbHeight - GLint(r[1]) - GLint(r[3]), GLsizei(r[2]), GLsizei(r[3]));
}

// Equation and factors are compared with the remembered state separately, so a change of one does
// not send the other again. Disabling blending leaves both as they were for the next use.
void setBlend(GLenum equation, GLenum source, GLenum destination)
{
    setEnabled(eCapBlend, true);
    if (changed(&sState.mBlendEquation, &equation))
    {
        glBlendEquation(equation);
    }
    const GLenum factors[2] = {source, destination};
    if (changed(sState.maBlendFactors, factors, 2))
    {
        glBlendFunc(source, destination);
    }
}

// Runs at the start of a draw and sets the depth function and mask from the state again. The
// two-pass path in drawBound and in the replay relies on this, since it leaves GL_EQUAL and a
// closed depth mask behind.
void applyPixelState(const GXState& s)
{
    applyRectangles(s);
    switch (s.mBlend[0])
    {
    case GX_BM_BLEND:
        setBlend(GL_FUNC_ADD, blendFactor(s.mBlend[1], true), blendFactor(s.mBlend[2], false));
        break;
    case GX_BM_SUBTRACT:
        // Destination minus source; the factors do not apply.
        setBlend(GL_FUNC_REVERSE_SUBTRACT, GL_ONE, GL_ONE);
        break;
    default:
        setEnabled(eCapBlend, false);
        break;
    }
    // A logic-op mode falls into the default case above, so blending is already off here and the
    // two are not enabled together.
    setEnabled(eCapLogicOp, s.mBlend[0] == GX_BM_LOGIC);
    if (s.mBlend[0] == GX_BM_LOGIC)
    {
        const GLenum op = logicOp(s.mBlend[3]);
        if (changed(&sState.mLogicOp, &op))
        {
            glLogicOp(op);
        }
    }
    setColorMask(s.mColorUpdate, s.mAlphaUpdate);
    setEnabled(eCapDepthTest, s.mZCompare);
    if (s.mZCompare)
    {
        setDepthFunc(compareFunction(s.mZFunction));
    }
    // GL writes no depth while the depth test is disabled, so the mask is opened only when both
    // compare and update are on. With compare off, the depth function keeps its last value, which
    // has no effect then.
    setDepthMask(s.mZCompare && s.mZUpdate);
    // The console's front faces are clockwise on screen.
    const uint8_t clockwise = 1;
    if (changed(&sState.mFrontFace, &clockwise))
    {
        glFrontFace(GL_CW);
    }
    // Any cull value other than these three leaves culling off, and the remembered face is then
    // left untouched.
    const bool cull = s.mCull == GX_CULL_FRONT || s.mCull == GX_CULL_BACK || s.mCull == GX_CULL_ALL;
    setEnabled(eCapCullFace, cull);
    if (cull)
    {
        // GL_FRONT_AND_BACK drops every triangle, but lines and points have no facing and are
        // still drawn.
        const GLenum face =
            s.mCull == GX_CULL_FRONT ? GL_FRONT : (s.mCull == GX_CULL_BACK ? GL_BACK : GL_FRONT_AND_BACK);
        if (changed(&sState.mCullFace, &face))
        {
            glCullFace(face);
        }
    }
}

// ---------------------------------------------------------------- uniforms

void copyRows(float (*out)[4], const float (*in)[4], int rows)
{
    std::memcpy(out, in, sizeof(float) * 4 * size_t(rows));
}

void colourVec(float* out, GXColor c)
{
    out[0] = float(c.r) / 255.0f;
    out[1] = float(c.g) / 255.0f;
    out[2] = float(c.b) / 255.0f;
    out[3] = float(c.a) / 255.0f;
}

// The block as built from the current state. It is compared with sUploaded to decide what has to
// be sent.
UniformBlock sUniforms;
// Mirror of the uniform buffer's contents, good only while sUploadedValid is true. Captured draws
// copy it as their uniforms.
UniformBlock sUploaded;
// Cleared when the buffer was written without the mirror, as the replay does; the next
// uploadUniforms then builds and sends all the parts whatever their generations say.
bool sUploadedValid = false;

// Matrices lie as rows of four floats, three rows to a matrix, so matrix m begins at row 3 * m:
// matrix 4 takes rows 12 to 14. Elements not written here count on the zeros uploadUniforms puts
// in first.
void buildMatrices(UniformBlock& u, const GXState& s)
{
    for (int m = 0; m < 10; ++m)
    {
        copyRows(u.mPosMtx + m * 3, s.mPosMtx[m], 3);
        copyRows(u.mTexMtx + m * 3, s.mTexMtx[m], 3);
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                // The normal matrix is three by three in rows of four, so it is copied by element
                // and the fourth column stays zero.
                u.mNrmMtx[m * 3 + r][c] = s.mNrmMtx[m][r][c];
            }
        }
    }
    // An identity matrix in the rows after the ten real ones. Only the diagonal is written; the
    // rest is zero from the clearing. The post matrices below get theirs at row 60, after twenty.
    u.mTexMtx[30][0] = u.mTexMtx[31][1] = u.mTexMtx[32][2] = 1.0f;
    for (int m = 0; m < 20; ++m)
    {
        copyRows(u.mPostMtx + m * 3, s.mPostMtx[m], 3);
    }
    u.mPostMtx[60][0] = u.mPostMtx[61][1] = u.mPostMtx[62][2] = 1.0f;
    // The projection is six numbers: four fill the first row and two begin the second, whose last
    // two elements stay zero.
    std::memcpy(u.mProj[0], s.mProjection, sizeof(float) * 4);
    u.mProj[1][0] = s.mProjection[4];
    u.mProj[1][1] = s.mProjection[5];
}

void buildLighting(UniformBlock& u, const GXState& s)
{
    for (int i = 0; i < 2; ++i)
    {
        colourVec(u.mAmb[i], s.mAmbient[i]);
        colourVec(u.mMat[i], s.mMaterial[i]);
    }
    for (int i = 0; i < 8; ++i)
    {
        const GXLightData& l = s.mLights[i];
        // Each copy takes the size of the source field, so a uniform row must be at least that
        // long, and what it has beyond stays zero.
        std::memcpy(u.mLightPos[i], l.mPos, sizeof(l.mPos));
        std::memcpy(u.mLightDir[i], l.mDir, sizeof(l.mDir));
        std::memcpy(u.mLightA[i], l.mAttnA, sizeof(l.mAttnA));
        std::memcpy(u.mLightK[i], l.mAttnK, sizeof(l.mAttnK));
        colourVec(u.mLightColor[i], l.mColor);
    }
}

// Register and constant colours go up as integers in their own scale, unlike the fog colour, which
// colourVec scales to between 0 and 1. The registers are signed, so values below 0 or above 255
// survive.
void buildPixel(UniformBlock& u, const GXState& s)
{
    for (int i = 0; i < 4; ++i)
    {
        const GXColorS10& r = s.mTevRegs[i];
        const int32_t reg[4] = {r.r, r.g, r.b, r.a};
        std::memcpy(u.mReg[i], reg, sizeof(reg));
        const GXColor& k = s.mKColors[i];
        const int32_t konst[4] = {k.r, k.g, k.b, k.a};
        std::memcpy(u.mKonst[i], konst, sizeof(konst));
    }
    // Only the two reference values are taken from the alpha compare settings. Element 2 of the
    // row is not written and stays zero.
    u.mAlphaRef[0] = s.mAlphaCompare[1];
    u.mAlphaRef[1] = s.mAlphaCompare[4];
    u.mAlphaRef[3] = s.mDstAlpha;
    u.mFog[0] = s.mFog[0];
    u.mFog[1] = s.mFog[1];
    colourVec(u.mFogColor, s.mFogColor);
    for (int m = 0; m < 3; ++m)
    {
        for (int r = 0; r < 2; ++r)
        {
            std::memcpy(u.mIndMtx[2 * m + r], s.mIndMtx[m][r], sizeof(s.mIndMtx[m][r]));
        }
    }
}

// The block in three parts, each rebuilt only when its values' generation
// moved, and uploaded only when its bytes differ from what GL holds.
struct UniformPart
{
    // A half-open byte range of UniformBlock. The builder must write inside its own range only:
    // clearing, comparing and uploading cover just that, so a stray write would be missed or wiped
    // by another part.
    size_t mBegin, mEnd;
    void (*mBuild)(UniformBlock&, const GXState&);
};
// The ranges join without a gap, so together they cover the whole block. This rests on the field
// order in UniformBlock: matrices first, lighting from mAmb, pixel values from mReg. A field moved
// across a boundary must move to the other builder too. The entries also follow the order of
// GXHostValueGenerations.
const UniformPart scUniformParts[eGXValueParts] = {
    {0, offsetof(UniformBlock, mAmb), buildMatrices},
    {offsetof(UniformBlock, mAmb), offsetof(UniformBlock, mReg), buildLighting},
    {offsetof(UniformBlock, mReg), sizeof(UniformBlock), buildPixel},
};
uint64_t saUniformsBuilt[eGXValueParts] = {};

void uploadUniforms(const GXState& s)
{
    UniformBlock& u = sUniforms;
    const uint64_t* generations = GXHostValueGenerations();
    for (int part = 0; part < eGXValueParts; ++part)
    {
        const UniformPart& p = scUniformParts[part];
        if (sUploadedValid && saUniformsBuilt[part] == generations[part])
        {
            continue;
        }
        uint8_t* const bytes = reinterpret_cast<uint8_t*>(&u) + p.mBegin;
        uint8_t* const uploaded = reinterpret_cast<uint8_t*>(&sUploaded) + p.mBegin;
        const size_t size = p.mEnd - p.mBegin;
        // Cleared first because the builders leave some elements out, and so that padding compares
        // equal below instead of causing uploads.
        std::memset(bytes, 0, size);
        p.mBuild(u, s);
        saUniformsBuilt[part] = generations[part];
        // A generation can move though the values end up the same, for instance when something is
        // set to another value and back. The comparison then saves the upload.
        if (!sUploadedValid || std::memcmp(bytes, uploaded, size) != 0)
        {
            glNamedBufferSubData(sGL.mUniformBuffer, GLintptr(p.mBegin), GLsizeiptr(size), bytes);
            std::memcpy(uploaded, bytes, size);
        }
    }
    // Set only after the loop, since with the flag false no part was skipped and the mirror is
    // complete by now.
    sUploadedValid = true;
}

// ---------------------------------------------------------------- vertices

// Only the attributes a draw carries are uploaded, packed; the others read
// constant values (white colours, the current matrix slot).
struct VertexLayout
{
    // All ones stands for no layout, so that the first setLayout does not return early.
    uint32_t mMask = ~0u;
    uint32_t mStride = 0;
    // Indexed by attribute location; -1 marks an attribute the vertices do not carry. Not
    // initialised here: setLayout must run before anything reads it.
    int32_t mOffsets[13];
};
VertexLayout sLayout;
std::vector<uint8_t> sPacked;
StreamRing sRing;

// Room for `bytes` (16-byte aligned) in the ring: its offset in the buffer,
// or SIZE_MAX when the draw must upload on its own.
size_t ringAllocate(size_t bytes)
{
    StreamRing& r = sRing;
    if (!r.mpMapped || bytes > StreamRing::scSegmentSize)
    {
        return SIZE_MAX;
    }
    // Rounds up so the next allocation starts aligned: 20 bytes take 32.
    bytes = (bytes + 15) & ~size_t(15);
    // An allocation does not straddle two segments; what is left of the old one is skipped. The
    // fence marks the commands issued so far, and the segment entered is waited on through the
    // fence it got when it was last left. On the first time round that fence is null and there is
    // no wait.
    if (r.mHead + bytes > StreamRing::scSegmentSize)
    {
        r.maFences[r.mSegment] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        r.mSegment = (r.mSegment + 1) % StreamRing::scSegments;
        r.mHead = 0;
        if (GLsync fence = r.maFences[r.mSegment])
        {
            // The flush bit matters: without it the fence might still sit in an unflushed command
            // queue, and a wait with no time limit would not end.
            glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, UINT64_MAX);
            glDeleteSync(fence);
            r.maFences[r.mSegment] = nullptr;
        }
    }
    const size_t offset = r.mSegment * StreamRing::scSegmentSize + r.mHead;
    r.mHead += bytes;
    return offset;
}

// Gives the attributes their places in order of location, without gaps. Position, first colour and
// first texture coordinate get offsets 0, 12 and 16 and a stride of 24. Returns at once when the
// mask is the current one, so the array's formats must not be altered elsewhere without resetting
// mMask.
void setLayout(uint32_t attributes)
{
    if (attributes == sLayout.mMask)
    {
        return;
    }
    sLayout.mMask = attributes;
    const GLuint vao = sGL.mVao;
    uint32_t offset = 0;
    // Advances `offset` only for a present attribute, so the order of the calls below is the order
    // in the packed vertex. The copy loop in uploadVertices must write the same sizes.
    auto place = [&](GLuint location, bool present, GLint size, GLenum type, GLboolean normalized, uint32_t bytes)
    {
        if (!present)
        {
            sLayout.mOffsets[location] = -1;
            glDisableVertexArrayAttrib(vao, location);
            return;
        }
        sLayout.mOffsets[location] = int32_t(offset);
        glEnableVertexArrayAttrib(vao, location);
        glVertexArrayAttribFormat(vao, location, size, type, normalized, offset);
        glVertexArrayAttribBinding(vao, location, 0);
        offset += bytes;
    };
    place(0, true, 3, GL_FLOAT, GL_FALSE, 12);
    place(1, attributes & GXHostHas(GX_VA_NRM), 3, GL_FLOAT, GL_FALSE, 12);
    place(2, attributes & GXHostHas(GX_VA_CLR0), 4, GL_UNSIGNED_BYTE, GL_TRUE, 4);
    place(3, attributes & GXHostHas(GX_VA_CLR1), 4, GL_UNSIGNED_BYTE, GL_TRUE, 4);
    for (GLuint i = 0; i < 8; ++i)
    {
        place(4 + i, attributes & GXHostHas(GXAttr(GX_VA_TEX0 + i)), 2, GL_FLOAT, GL_FALSE, 8);
    }
    place(12, attributes & GXHostHas(GX_VA_PNMTXIDX), 1, GL_FLOAT, GL_FALSE, 4);
    sLayout.mStride = offset;
    // Constant values of the attributes the vertices leave out.
    glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    for (GLuint t = 0; t < 8; ++t)
    {
        glVertexAttrib2f(4 + t, 0.0f, 0.0f);
    }
}

// The matrix slot of vertices that carry no index of their own.
void setCurrentMtx(uint32_t slot)
{
    const float value = float(slot);
    // Reads the offsets, so it must follow setLayout. When the vertices carry their own index, the
    // constant is not read and is left alone.
    if (sLayout.mOffsets[12] < 0 && changed(&sState.mCurrentMtx, &value))
    {
        glVertexAttrib1f(12, value);
    }
}

// Packs the vertices and the indices into the ring (or buffers of their own)
// and binds them for the draw.
void uploadVertices(const GXHostVertex* vertices, uint32_t count, uint32_t attributes, uint32_t currentMtx,
                    const uint32_t* indices, uint32_t indexCount, uintptr_t& indexOffset, const uint8_t*& packed)
{
    // Comes first because the stride it sets sizes the allocation and the copies.
    setLayout(attributes);
    const VertexLayout& l = sLayout;
    const size_t vertexBytes = size_t(count) * l.mStride;
    const size_t indexBytes = sizeof(uint32_t) * indexCount;
    const size_t vertexAt = ringAllocate(vertexBytes);
    // The draw uses the ring for both blocks or for neither. If only the indices find no room, the
    // vertex space already taken simply goes unused.
    const size_t indexAt = vertexAt == SIZE_MAX ? SIZE_MAX : ringAllocate(indexBytes);
    uint8_t* out;
    const bool ringed = vertexAt != SIZE_MAX && indexAt != SIZE_MAX;
    packed = ringed ? sRing.mpMapped + vertexAt : nullptr;
    if (ringed)
    {
        out = sRing.mpMapped + vertexAt;
        std::memcpy(sRing.mpMapped + indexAt, indices, indexBytes);
        // The vertex offset goes into the binding, so a draw's indices count from 0 wherever its
        // vertices landed in the ring.
        glVertexArrayVertexBuffer(sGL.mVao, 0, sRing.mBuffer, GLintptr(vertexAt), GLsizei(l.mStride));
        glVertexArrayElementBuffer(sGL.mVao, sRing.mBuffer);
        indexOffset = indexAt;
    }
    else
    {
        // Without ring space the vertices are gathered here and sent after the loop, as
        // glNamedBufferData copies the bytes when called. `packed` points into this vector or into
        // the ring, and holds only until that space is used again.
        sPacked.resize(vertexBytes);
        out = sPacked.data();
        packed = out;
        glNamedBufferData(sGL.mIndexBuffer, GLsizeiptr(indexBytes), indices, GL_STREAM_DRAW);
        glVertexArrayVertexBuffer(sGL.mVao, 0, sGL.mVertexBuffer, 0, GLsizei(l.mStride));
        glVertexArrayElementBuffer(sGL.mVao, sGL.mIndexBuffer);
        indexOffset = 0;
    }
    for (uint32_t i = 0; i < count; ++i, out += l.mStride)
    {
        const GXHostVertex& v = vertices[i];
        std::memcpy(out, v.mPos, 12);
        if (l.mOffsets[1] >= 0)
        {
            std::memcpy(out + l.mOffsets[1], v.mNrm, 12);
        }
        if (l.mOffsets[2] >= 0)
        {
            std::memcpy(out + l.mOffsets[2], v.mColor[0], 4);
        }
        if (l.mOffsets[3] >= 0)
        {
            std::memcpy(out + l.mOffsets[3], v.mColor[1], 4);
        }
        for (int t = 0; t < 8; ++t)
        {
            if (l.mOffsets[4 + t] >= 0)
            {
                std::memcpy(out + l.mOffsets[4 + t], v.mTex[t], 8);
            }
        }
        if (l.mOffsets[12] >= 0)
        {
            std::memcpy(out + l.mOffsets[12], &v.mPosMtx, 4);
        }
    }
    if (!ringed)
    {
        glNamedBufferData(sGL.mVertexBuffer, GLsizeiptr(vertexBytes), sPacked.data(), GL_STREAM_DRAW);
    }
    setCurrentMtx(currentMtx);
}
bool sbCapturing = false;
std::vector<CapturedEvent> sCaptured;
std::vector<GXState> sCapturedStates;

// Called by the copies as they happen, so that they take their place among the captured draws. The
// clear values are taken now because the state may have changed by the time of the replay.
void captureRect(CapturedEvent::Kind kind, int left, int top, int width, int height, GLuint target)
{
    if (!sbCapturing)
    {
        return;
    }
    CapturedEvent e;
    e.mKind = kind;
    e.maRect[0] = left;
    e.maRect[1] = top;
    e.maRect[2] = width;
    e.maRect[3] = height;
    e.mTarget = target;
    e.mClearColor = GXHostGetState().mClearColor;
    e.mClearDepth = GXHostGetState().mClearDepth;
    sCaptured.push_back(std::move(e));
}

void captureConvert(GLuint target, uint32_t format, bool halve, int left, int top, int width, int height,
                    uint32_t outWidth, uint32_t outHeight)
{
    captureRect(CapturedEvent::eConvert, left, top, width, height, target);
    if (sbCapturing)
    {
        // The event just pushed by captureRect, which tests the same flag, so the list cannot be
        // empty here.
        CapturedEvent& e = sCaptured.back();
        e.mCopyFormat = format;
        e.mbCopyHalved = halve;
        e.maCopySize[0] = outWidth;
        e.maCopySize[1] = outHeight;
    }
}
} // namespace GXGL

using namespace GXGL;

namespace
{
// The GL work of a draw whose vertices and indices are bound: uniforms, pixel
// state, program, textures and the draw call, kept for the replay when capturing.
void drawBound(const GXState& s, GLenum mode, uint32_t attributes, uint32_t vertexCount, const uint8_t* packed,
               const uint32_t* indices, uint32_t indexCount, uintptr_t indexOffset)
{
    // Must come before any of the draw's GL work, or that work would count as time between draws.
    noteDrawBegins();
    const void* indexPointer = reinterpret_cast<const void*>(indexOffset);
    uploadUniforms(s);
    applyPixelState(s);

    // With depth before texturing, a fragment that the alpha test drops still
    // writes depth: lay the depth down first, then draw colour where it matched.
    const bool early = s.mZBeforeTexturing && s.mZCompare && s.mZUpdate && alphaTestCanFail(s);
    // The first pass writes depth under the state's own compare function with colour masked off;
    // the second draws the same indices with the full program.
    if (early)
    {
        useProgram(programFor(makeDepthKey(s))->mProgram);
        setColorMask(false, false);
        glDrawElements(mode, GLsizei(indexCount), GL_UNSIGNED_INT, indexPointer);
        setColorMask(s.mColorUpdate, s.mAlphaUpdate);
        // Only fragments at exactly the depth just laid down pass, so both programs must compute
        // the same position for a vertex. Depth is not written a second time.
        setDepthFunc(GL_EQUAL);
        setDepthMask(false);
    }
    const Program* program = programFor(makeKey(s, true));
    bindTextures(program->mKey.mTexturedMaps);
    useProgram(program->mProgram);
    glDrawElements(mode, GLsizei(indexCount), GL_UNSIGNED_INT, indexPointer);
    flushWhenDue();
    // Taken after the draw, when sUploaded matches what GL holds. The bytes are copied, as the
    // ring space behind `packed` will be reused.
    if (sbCapturing)
    {
        CapturedEvent e;
        e.mProgram = program->mProgram;
        e.mDepthProgram = early ? programFor(makeDepthKey(s))->mProgram : 0;
        e.mMaps = program->mKey.mTexturedMaps;
        e.mMode = mode;
        e.mAttributes = attributes;
        e.mCurrentMtx = s.mCurrentMtx;
        e.mVertices.assign(packed, packed + size_t(vertexCount) * sLayout.mStride);
        e.mIndices.assign(indices, indices + indexCount);
        e.mUniforms = sUploaded;
        // An index and not a pointer, because the vector of states moves as it grows.
        e.mState = sCapturedStates.size();
        sCapturedStates.push_back(s);
        for (int i = 0; i < GX_MAX_TEXMAP; ++i)
        {
            if (e.mMaps & (1 << i))
            {
                e.maTextures[i] = textureFor(s.mTexMaps[i]);
            }
        }
        sCaptured.push_back(std::move(e));
    }
}

// Draws kept on the GPU: one buffer per set, each draw's packed vertices and
// then its indices, 16-byte aligned.
struct KeptDraw
{
    GLenum mMode;
    uint32_t mAttributes;
    uint32_t mVertexCount;
    uint32_t mIndexCount;
    size_t mVertexAt;
    size_t mIndexAt;
};
struct KeptSet
{
    // Owned by the set and deleted in GXHostForgetKept. Stays 0 for a set that gathered no bytes.
    GLuint mBuffer = 0;
    size_t mBytes = 0;
    std::vector<KeptDraw> mDraws;
};
struct Keeping
{
    bool mbOn = false;
    std::vector<uint8_t> mBytes; // the set being gathered
    std::vector<KeptDraw> mDraws;
    std::unordered_map<uint32_t, KeptSet> mSets;
    // Starts at 1, since GXHostEndKeep returns 0 when nothing was kept.
    uint32_t mNext = 1;
    // Total over the sets in mSets: raised in GXHostEndKeep, lowered in GXHostForgetKept, and held
    // to scKeptBudget.
    size_t mBytesKept = 0;
    std::vector<uint8_t> mReadBack; // a kept draw's bytes, for the capture
};
Keeping sKeeping;

// What all kept sets may hold: a level's static geometry fits well within it.
constexpr size_t scKeptBudget = size_t(32) << 20;

// Returns the offset where the bytes begin, which is also their offset in the finished buffer, as
// the vector is uploaded whole. After 20 bytes the next block starts at 32, the gap filled with
// zeros.
size_t keepBytes(const void* bytes, size_t size)
{
    std::vector<uint8_t>& out = sKeeping.mBytes;
    const size_t at = (out.size() + 15) & ~size_t(15);
    out.resize(at + size);
    std::memcpy(out.data() + at, bytes, size);
    return at;
}
} // namespace

void GXHostDrawVertices(GXPrimitive primitive, const GXHostVertex* vertices, uint32_t vertexCount,
                        const uint32_t* indices, uint32_t indexCount, uint32_t attributes)
{
    // Counted before the context check, so skipped draws are in the statistics too.
    ++sStats.mDraws;
    sStats.mVertices += vertexCount;
    if (!GXHostContextReady())
    {
        GXHostLogOnce("no context", "GX: drawing without the context on this thread is skipped\n");
        return;
    }
    const GXState& s = GXHostStateData();
    bindOwnObjects();
    uintptr_t indexOffset = 0;
    const uint8_t* packed = nullptr;
    uploadVertices(vertices, vertexCount, attributes, s.mCurrentMtx, indices, indexCount, indexOffset, packed);
    // Anything but triangles and lines is drawn as points, so strips, fans and quads must arrive
    // already indexed as triangles.
    const GLenum mode = primitive == GX_TRIANGLES ? GL_TRIANGLES : (primitive == GX_LINES ? GL_LINES : GL_POINTS);
    // Gathering does not replace drawing: the draw is recorded for the set and then still issued
    // below.
    if (sKeeping.mbOn)
    {
        const size_t vertexAt = keepBytes(packed, size_t(vertexCount) * sLayout.mStride);
        const size_t indexAt = keepBytes(indices, sizeof(uint32_t) * indexCount);
        sKeeping.mDraws.push_back({mode, attributes, vertexCount, indexCount, vertexAt, indexAt});
    }
    drawBound(s, mode, attributes, vertexCount, packed, indices, indexCount, indexOffset);
}

void GXHostBeginKeep()
{
    // Drops whatever an earlier gathering left, including one that GXHostEndKeep refused.
    sKeeping.mbOn = true;
    sKeeping.mBytes.clear();
    sKeeping.mDraws.clear();
}

uint32_t GXHostEndKeep()
{
    Keeping& k = sKeeping;
    k.mbOn = false;
    const size_t bytes = k.mBytes.size();
    // A set that would pass the budget is refused whole: with 30 MiB kept, another 3 MiB returns
    // 0, and the caller has to go on drawing without a handle.
    if (!GXHostContextReady() || k.mBytesKept + bytes > scKeptBudget)
    {
        return 0;
    }
    KeptSet set;
    if (bytes)
    {
        glCreateBuffers(1, &set.mBuffer);
        // Flags of 0 fix the contents from here on; reading them back for a capture is still
        // allowed.
        glNamedBufferStorage(set.mBuffer, GLsizeiptr(bytes), k.mBytes.data(), 0);
    }
    set.mBytes = bytes;
    set.mDraws = k.mDraws;
    k.mBytesKept += bytes;
    const uint32_t handle = k.mNext++;
    k.mSets.emplace(handle, std::move(set));
    // Swapping with an empty vector releases the memory, where clear would hold on to its
    // capacity.
    std::vector<uint8_t>().swap(k.mBytes);
    return handle;
}

// Only vertices, indices, mode and attributes were kept. Matrices, textures and pixel state are
// those current now, so the caller sets them up before this call. An unknown handle, 0 included,
// draws nothing.
void GXHostDrawKept(uint32_t handle)
{
    const auto it = sKeeping.mSets.find(handle);
    if (it == sKeeping.mSets.end() || !GXHostContextReady())
    {
        return;
    }
    const KeptSet& set = it->second;
    const GXState& s = GXHostStateData();
    for (const KeptDraw& d : set.mDraws)
    {
        ++sStats.mDraws;
        sStats.mVertices += d.mVertexCount;
        bindOwnObjects();
        setLayout(d.mAttributes);
        glVertexArrayVertexBuffer(sGL.mVao, 0, set.mBuffer, GLintptr(d.mVertexAt), GLsizei(sLayout.mStride));
        glVertexArrayElementBuffer(sGL.mVao, set.mBuffer);
        setCurrentMtx(s.mCurrentMtx);
        const uint8_t* packed = nullptr;
        const uint32_t* indices = nullptr;
        // Without a capture both pointers stay null, which drawBound allows because it reads them
        // only under this same flag.
        if (sbCapturing)
        {
            // The capture keeps the bytes: read back what the buffer holds.
            const size_t vertexBytes = size_t(d.mVertexCount) * sLayout.mStride;
            const size_t indexBytes = sizeof(uint32_t) * d.mIndexCount;
            std::vector<uint8_t>& back = sKeeping.mReadBack;
            // The spare four bytes cover the rounding of indexAt, which lets the indices be read
            // in place as uint32_t.
            back.resize(vertexBytes + indexBytes + sizeof(uint32_t));
            const size_t indexAt = (vertexBytes + 3) & ~size_t(3);
            glGetNamedBufferSubData(set.mBuffer, GLintptr(d.mVertexAt), GLsizeiptr(vertexBytes), back.data());
            glGetNamedBufferSubData(set.mBuffer, GLintptr(d.mIndexAt), GLsizeiptr(indexBytes), back.data() + indexAt);
            packed = back.data();
            indices = reinterpret_cast<const uint32_t*>(back.data() + indexAt);
        }
        drawBound(s, d.mMode, d.mAttributes, d.mVertexCount, packed, indices, d.mIndexCount, d.mIndexAt);
    }
}

void GXHostForgetKept(uint32_t handle)
{
    const auto it = sKeeping.mSets.find(handle);
    if (it == sKeeping.mSets.end())
    {
        return;
    }
    if (it->second.mBuffer && GXHostContextReady())
    {
        glDeleteBuffers(1, &it->second.mBuffer);
    }
    sKeeping.mBytesKept -= it->second.mBytes;
    sKeeping.mSets.erase(it);
}

void GXHostCaptureDraws(bool on)
{
    // Switching off keeps what was captured, for counting and replaying; the next switching on
    // discards it.
    if (on)
    {
        sCaptured.clear();
        sCapturedStates.clear();
    }
    sbCapturing = on;
}

uint32_t GXHostCapturedDraws()
{
    return uint32_t(std::count_if(sCaptured.begin(), sCaptured.end(),
                                  [](const CapturedEvent& e) { return e.mKind == CapturedEvent::eDraw; }));
}

// Repeats the events in the order they happened, since a draw may sample what an earlier copy
// wrote. The programs and textures are held by GL name only, so those objects must still exist.
void GXHostReplayDraws()
{
    if (!GXHostContextReady())
    {
        return;
    }
    const CapturedEvent* last = nullptr;
    for (const CapturedEvent& e : sCaptured)
    {
        bindOwnObjects();
        const int left = e.maRect[0], top = e.maRect[1], width = e.maRect[2], height = e.maRect[3];
        // In the copy cases `continue` goes on to the next event of the outer loop; only a draw
        // breaks out of the switch to the code below it.
        switch (e.mKind)
        {
        case CapturedEvent::eBlit:
            blitFrame(e.mTarget, left, top, width, height);
            continue;
        case CapturedEvent::eConvert:
            convertCopy(e.mTarget, e.mCopyFormat, e.mbCopyHalved, left, top, width, height, e.maCopySize[0],
                        e.maCopySize[1]);
            continue;
        case CapturedEvent::eRead:
            sCopyPixels.resize(size_t(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(left, scEfbHeight - top - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                         sCopyPixels.data());
            continue;
        case CapturedEvent::eClear:
            // glClear obeys the scissor and the write masks, so these are set first; a mask left
            // closed by the draw before would hold the clear back.
            setScissor(left, scEfbHeight - top - height, width, height);
            setColorMask(true, true);
            setDepthMask(true);
            glClearColor(float(e.mClearColor.r) / 255.0f, float(e.mClearColor.g) / 255.0f,
                         float(e.mClearColor.b) / 255.0f, float(e.mClearColor.a) / 255.0f);
            // Maps the integer depth to GL's range: 16777215 clears to 1.0 and 0 to 0.0.
            glClearDepth(double(e.mClearDepth) / 16777215.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            continue;
        case CapturedEvent::eDraw:
            break;
        }
        const GXState& s = sCapturedStates[e.mState];
        setLayout(e.mAttributes);
        const size_t vertexBytes = e.mVertices.size();
        const size_t indexBytes = e.mIndices.size() * sizeof(uint32_t);
        // The captured bytes are already packed, so a plain copy does, with the same fallback to
        // separate buffers as in uploadVertices. setLayout has to come first for the stride.
        size_t vertexAt = ringAllocate(vertexBytes);
        size_t indexAt = vertexAt == SIZE_MAX ? SIZE_MAX : ringAllocate(indexBytes);
        GLuint vertexBuffer = sRing.mBuffer, indexBuffer = sRing.mBuffer;
        if (vertexAt != SIZE_MAX && indexAt != SIZE_MAX)
        {
            std::memcpy(sRing.mpMapped + vertexAt, e.mVertices.data(), vertexBytes);
            std::memcpy(sRing.mpMapped + indexAt, e.mIndices.data(), indexBytes);
        }
        else
        {
            glNamedBufferData(sGL.mVertexBuffer, GLsizeiptr(vertexBytes), e.mVertices.data(), GL_STREAM_DRAW);
            glNamedBufferData(sGL.mIndexBuffer, GLsizeiptr(indexBytes), e.mIndices.data(), GL_STREAM_DRAW);
            vertexBuffer = sGL.mVertexBuffer;
            indexBuffer = sGL.mIndexBuffer;
            vertexAt = 0;
            indexAt = 0;
        }
        glVertexArrayVertexBuffer(sGL.mVao, 0, vertexBuffer, GLintptr(vertexAt), GLsizei(sLayout.mStride));
        glVertexArrayElementBuffer(sGL.mVao, indexBuffer);
        setCurrentMtx(e.mCurrentMtx);
        // As the library does, the values go up only when they changed.
        if (!last || std::memcmp(&last->mUniforms, &e.mUniforms, sizeof(e.mUniforms)) != 0)
        {
            glNamedBufferSubData(sGL.mUniformBuffer, 0, sizeof(e.mUniforms), &e.mUniforms);
        }
        // Points into sCaptured, which must not grow during the loop. It is moved on by draws
        // only, so copies in between do not force an upload.
        last = &e;
        applyPixelState(s);
        const void* indexPointer = reinterpret_cast<const void*>(uintptr_t(indexAt));
        const GLsizei count = GLsizei(e.mIndices.size());
        // Nonzero only when the captured draw needed the separate depth pass; the steps mirror
        // those in drawBound.
        if (e.mDepthProgram)
        {
            useProgram(e.mDepthProgram);
            setColorMask(false, false);
            glDrawElements(e.mMode, count, GL_UNSIGNED_INT, indexPointer);
            setColorMask(s.mColorUpdate, s.mAlphaUpdate);
            setDepthFunc(GL_EQUAL);
            setDepthMask(false);
        }
        for (int i = 0; i < GX_MAX_TEXMAP; ++i)
        {
            if (e.mMaps & (1 << i))
            {
                bindUnit(i, e.maTextures[i], s.mTexMaps[i]);
            }
        }
        useProgram(e.mProgram);
        glDrawElements(e.mMode, count, GL_UNSIGNED_INT, indexPointer);
    }
    // The uniform buffer was written here without updating sUploaded, so the next draw must send
    // the whole block.
    sUploadedValid = false;
}

void GXHostForgetGLState()
{
    forgetGLState();
    // The next setLayout then cannot return early and sends formats, bindings and constants again.
    sLayout.mMask = ~0u; // the constant attribute values are the context's
}
