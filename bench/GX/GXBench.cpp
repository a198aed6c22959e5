/*
 * Times indexed display lists and small immediate draws through GX against plain-GL twins on one
 * shared context. Two function statics built on first use, the mesh and the plain-GL program with
 * its buffer, carry the geometry and objects from one benchmark to the next. Each benchmark first
 * calls setUp, then sets its vertex format and draws in the state loop, ending every timed stretch
 * with glFinish so that queued work is paid for inside it. Benchmarks that mix in raw GL finish
 * with GXHostForgetGLState, because the plain draws leave their own program, vertex array and
 * blend state bound.
 */
#include <benchmark/benchmark.h>

#include "../BenchMemory.h"
#include "../BenchQuick.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSCache.h"
#include "HostSdk/OS/OSMemory.h"
#include "support/DisplayListWriter.h"
#include "support/GXScreen.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

// The stand-in against plain GL drawing the same geometry on the same context.
// Triangles are a pixel or two, so the time is the CPU's (decoding, state,
// submission), not filling. Compare BM_GX* with the matching BM_PlainGL*.

namespace
{
constexpr int scTriangles = 100000;
constexpr int scSmallDraws = 2000;

// Puts each benchmark on the same starting state; GXInit runs once per process, while the screen,
// cull and depth state is set again at every call. The FIFO is static because GX goes on using it
// after this returns.
void setUp()
{
    static bool sDone = false;
    static uint8_t sFifo[4096];
    if (!sDone)
    {
        GXInit(sFifo, sizeof(sFifo));
        sDone = true;
    }
    GXTestScreenState();
    // With culling off the winding of the mesh's triangles and of the strips does not matter. All
    // GX geometry here lies at z = 100, and GX_GEQUAL lets equal depths pass, so later triangles
    // and later iterations are not rejected against earlier ones.
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(true, GX_GEQUAL, true);
}

// Positions of a grid of tiny triangles, big-endian floats, and their colours.
struct Mesh
{
    // Three big-endian floats per grid point, hence the 12-byte stride given to
    // GXHostSetArraySized.
    std::vector<uint8_t> mPositions;
    // Two RGBA8 entries of 4 bytes, picked by the parity of the triangle number.
    std::vector<uint8_t> mColours;
    std::vector<float> mHostVertices; // x, y, z, r, g, b, a per vertex, for plain GL
    std::vector<uint8_t> mList;
};

// Copies the bits out with memcpy and pushes the highest byte first, whatever the host's byte
// order. 2.5f is 0x40200000 and is stored as 40 20 00 00.
void putFloat(std::vector<uint8_t>& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int k = 3; k >= 0; --k)
    {
        out.push_back(uint8_t(bits >> (8 * k)));
    }
}

// Builds the mesh once and hands out the same object afterwards. The list is assigned last, so a
// non-empty mList marks a finished mesh. The vectors are not touched again, which keeps the data
// pointers given to GX valid between benchmarks.
const Mesh& mesh()
{
    static Mesh sMesh;
    if (!sMesh.mList.empty())
    {
        return sMesh;
    }
    // 49,152 points, so every position index fits the 16 bits that index16 writes.
    const int points = 256 * 192;
    for (int i = 0; i < points; ++i)
    {
        // 256 columns and 192 rows, 2.5 apart, reach 637.5 by 477.5, inside the 640 by 480 area
        // that the plain vertex shader maps to clip space.
        const float x = float(i % 256) * 2.5f, y = float(i / 256) * 2.5f;
        putFloat(sMesh.mPositions, x);
        putFloat(sMesh.mPositions, y);
        putFloat(sMesh.mPositions, 100.0f);
    }
    sMesh.mColours = {0xFF, 0x80, 0x00, 0xFF, 0x00, 0x80, 0xFF, 0xFF};
    static const float scColours[2][4] = {{1.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 1.0f}};
    // Primitive counts are 16 bits: primitives of at most 21845 triangles.
    DisplayListWriter list;
    const int trianglesPerPrimitive = 65535 / 3;
    for (int t = 0; t < scTriangles; ++t)
    {
        // A new primitive opens at each multiple of 21,845 and must announce its exact vertex
        // count. 100,000 triangles give four primitives of 65,535 vertices and a last one of 3 *
        // 12,620 = 37,860.
        if (t % trianglesPerPrimitive == 0)
        {
            list.begin(GX_TRIANGLES, GX_VTXFMT0, uint16_t(3 * std::min(trianglesPerPrimitive, scTriangles - t)));
        }
        // The highest base is 48,893, so base + 256 is at most 49,149 and stays inside the 49,152
        // points. The step of 7 spreads consecutive triangles over the grid instead of reusing
        // neighbouring vertices.
        const int base = (t * 7) % (points - 258);
        for (int c : {base, base + 1, base + 256})
        {
            // Position index before colour index, the order in which the vertex descriptor reads
            // them. The same corner goes into mHostVertices unindexed, so both sides draw the same
            // triangles in the same order.
            list.index16(uint16_t(c)).index8(uint8_t(t & 1));
            const float x = float(c % 256) * 2.5f, y = float(c / 256) * 2.5f;
            sMesh.mHostVertices.insert(sMesh.mHostVertices.end(), {x, y, 100.0f});
            sMesh.mHostVertices.insert(sMesh.mHostVertices.end(), scColours[t & 1], scColours[t & 1] + 4);
        }
    }
    sMesh.mList = list.finish();
    return sMesh;
}

// Descriptor and attribute format for the mesh's list: a 16-bit position index and an 8-bit colour
// index. It points the arrays at host memory; consoleMesh must run after it to move them to
// console memory.
void indexedFormat(const Mesh& m)
{
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxDesc(GX_VA_CLR0, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXHostSetArraySized(GX_VA_POS, m.mPositions.data(), uint32_t(m.mPositions.size()), 12);
    GXHostSetArraySized(GX_VA_CLR0, m.mColours.data(), uint32_t(m.mColours.size()), 4);
}

// The plain-GL baseline: one program, one buffer of host floats.
struct PlainGL
{
    GLuint mProgram = 0;
    GLuint mVao = 0;
    GLuint mBuffer = 0;
};
// Creates the program, vertex array and buffer on the first call, which needs a current GL
// context. A non-zero mProgram marks them as made.
PlainGL& plain()
{
    static PlainGL sPlain;
    if (sPlain.mProgram)
    {
        return sPlain;
    }
    // The tint uniform multiplies the vertex colour, as the combiner set in BM_GXSmallDraws
    // multiplies it by a register.
    const char* vs =
        "#version 450 core\nlayout(location=0) in vec3 p; layout(location=1) in vec4 c; out vec4 vc;\n"
        "uniform vec4 tint;\n"
        "void main() { gl_Position = vec4(p.x / 320.0 - 1.0, 1.0 - p.y / 240.0, 0.5, 1.0); vc = c * tint; }\n";
    const char* fs = "#version 450 core\nin vec4 vc; out vec4 o; void main() { o = vc; }\n";
    sPlain.mProgram = glCreateProgram();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}})
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(sPlain.mProgram, shader);
        // A shader that is still attached is only flagged here, and GL keeps it alive for the link
        // below.
        glDeleteShader(shader);
    }
    glLinkProgram(sPlain.mProgram);
    glCreateVertexArrays(1, &sPlain.mVao);
    glCreateBuffers(1, &sPlain.mBuffer);
    // Binding point 0 steps 28 bytes per vertex: position at offset 0, colour at offset 12. The
    // vertex array refers to the buffer object, so later glNamedBufferData calls can replace its
    // storage without binding it again.
    glVertexArrayVertexBuffer(sPlain.mVao, 0, sPlain.mBuffer, 0, 7 * sizeof(float));
    glEnableVertexArrayAttrib(sPlain.mVao, 0);
    glVertexArrayAttribFormat(sPlain.mVao, 0, 3, GL_FLOAT, GL_FALSE, 0);
    glVertexArrayAttribBinding(sPlain.mVao, 0, 0);
    glEnableVertexArrayAttrib(sPlain.mVao, 1);
    glVertexArrayAttribFormat(sPlain.mVao, 1, 4, GL_FLOAT, GL_FALSE, 3 * sizeof(float));
    glVertexArrayAttribBinding(sPlain.mVao, 1, 0);
    return sPlain;
}

// One plain-GL draw of the mesh: its host floats uploaded and drawn.
void plainDraw(const Mesh& m)
{
    PlainGL& gl = plain();
    glUseProgram(gl.mProgram);
    glBindVertexArray(gl.mVao);
    // All 300,000 vertices of 28 bytes, 8.4 MB, are uploaded at each draw, so the baseline pays
    // for moving its vertex data too.
    glNamedBufferData(gl.mBuffer, GLsizeiptr(m.mHostVertices.size() * sizeof(float)), m.mHostVertices.data(),
                      GL_STREAM_DRAW);
    // glUniform4f writes to the program in use, so it must follow glUseProgram. A tint of ones
    // leaves the vertex colours as they are.
    glUniform4f(glGetUniformLocation(gl.mProgram, "tint"), 1, 1, 1, 1);
    glDrawArrays(GL_TRIANGLES, 0, scTriangles * 3);
    glFinish();
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper
// middle one, index 20 of 40; no samples give 0.
double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The mesh's list and arrays in console memory, written as a load writes
// them (the write noted), so that the list is kept after its first calls as
// the game's lists are. OSInit clears console memory: made again per run.
struct ConsoleMesh
{
    const uint8_t* mpList = nullptr;
    uint32_t mListSize = 0;
};
// Copies the list and both arrays into MEM2 and points GX at the copies. Returns a null list if
// one of the three allocations fails, before GX has been given a new array.
ConsoleMesh consoleMesh(const Mesh& m)
{
    QzBenchOSInit();
    const auto place = [](const std::vector<uint8_t>& bytes)
    {
        // 32 bytes is the console's cache line, the unit DCFlushRange works in.
        auto* at = static_cast<uint8_t*>(OSAllocFromMEM2ArenaLo(uint32_t(bytes.size()), 32));
        if (at)
        {
            std::memcpy(at, bytes.data(), bytes.size());
            DCFlushRange(at, uint32_t(bytes.size()));
        }
        return at;
    };
    const uint8_t* positions = place(m.mPositions);
    const uint8_t* colours = place(m.mColours);
    const uint8_t* list = place(m.mList);
    if (!positions || !colours || !list)
    {
        return {};
    }
    GXHostSetArraySized(GX_VA_POS, positions, uint32_t(m.mPositions.size()), 12);
    GXHostSetArraySized(GX_VA_CLR0, colours, uint32_t(m.mColours.size()), 4);
    return {list, uint32_t(m.mList.size())};
}

// The list drawn again from console memory, each call followed by the plain-GL
// draw of the same triangles, side by side: `over_plain_gl` is their medians' ratio.
void BM_GXDisplayList100kTriangles(benchmark::State& state)
{
    setUp();
    const Mesh& m = mesh();
    // Must come before consoleMesh, whose array pointers would otherwise be replaced by the host
    // ones.
    indexedFormat(m);
    const ConsoleMesh c = consoleMesh(m);
    if (!c.mpList)
    {
        state.SkipWithError("console memory cannot hold the mesh");
        return;
    }
    const auto timed = [](auto&& draw)
    {
        const auto begin = std::chrono::steady_clock::now();
        draw();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };
    // The first call decodes, the second decodes and keeps: the rest are measured.
    for (int i = 0; i < 2; ++i)
    {
        GXCallDisplayList(c.mpList, c.mListSize);
    }
    std::vector<double> stand, floor;
    for (auto _ : state)
    {
        stand.push_back(timed(
            [&c]
            {
                GXCallDisplayList(c.mpList, c.mListSize);
                glFinish();
            }));
        // Only the GX draw counts as the iteration's time, so vertices/s leaves out the plain draw
        // that shares the loop.
        state.SetIterationTime(stand.back());
        floor.push_back(timed([&m] { plainDraw(m); }));
        // The next list call must not build on GL bindings that plainDraw has just replaced.
        GXHostForgetGLState();
    }
    // Medians of 6 ms and 4 ms give 1.5; a zero plain-GL median reports 0 instead of dividing.
    state.counters["over_plain_gl"] = medianOf(floor) > 0.0 ? medianOf(stand) / medianOf(floor) : 0.0;
    state.counters["vertices/s"] =
        benchmark::Counter(double(state.iterations()) * scTriangles * 3, benchmark::Counter::kIsRate);
    // Ends the life of the console copies. GX still holds pointers to them, so a later indexed
    // draw has to set its arrays again, as indexedFormat does.
    QzBenchOSInit();
}
BENCHMARK(BM_GXDisplayList100kTriangles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(QzBenchCount(40));

// The same list from host memory, which has no write generation: decoded at every call.
void BM_GXDisplayList100kTrianglesDecoded(benchmark::State& state)
{
    setUp();
    const Mesh& m = mesh();
    indexedFormat(m);
    for (auto _ : state)
    {
        GXCallDisplayList(m.mList.data(), uint32_t(m.mList.size()));
        glFinish();
    }
    state.counters["vertices/s"] =
        benchmark::Counter(double(state.iterations()) * scTriangles * 3, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GXDisplayList100kTrianglesDecoded)->Unit(benchmark::kMillisecond);

void BM_PlainGL100kTriangles(benchmark::State& state)
{
    setUp();
    const Mesh& m = mesh();
    for (auto _ : state)
    {
        plainDraw(m);
    }
    GXHostForgetGLState();
    state.counters["vertices/s"] =
        benchmark::Counter(double(state.iterations()) * scTriangles * 3, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainGL100kTriangles)->Unit(benchmark::kMillisecond);

// 2,000 quads of two triangles, with the blend mode and a combiner colour
// changed between draws, as a frame of small props does.
void BM_GXSmallDraws(benchmark::State& state)
{
    setUp();
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    // The combiner computes d + (1 - c) * a + c * b, which with these inputs leaves rasterised
    // colour times register C0, the plain shader's c * tint.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_RASC, GX_CC_C0, GX_CC_ZERO);
    for (auto _ : state)
    {
        for (int i = 0; i < scSmallDraws; ++i)
        {
            GXSetBlendMode(i & 1 ? GX_BM_BLEND : GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
            // The red value wraps every 256 draws, so draw 300 uses 44; the plain version gets the
            // same from i & 255.
            GXSetTevColor(GX_TEVREG0, GXColor{uint8_t(i), 255, 255, 255});
            const float x = float(i % 64) * 10.0f, y = float(i / 64) * 10.0f;
            GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
            // Strip order: top left, top right, bottom left, bottom right. These four must match
            // the count given to GXBegin, with the position sent before the colour.
            const float corners[4][2] = {{x, y}, {x + 2, y}, {x, y + 2}, {x + 2, y + 2}};
            for (const auto& c : corners)
            {
                GXPosition3f32(c[0], c[1], 100.0f);
                GXColor1u32(0xFF8000FF);
            }
            GXEnd();
        }
        glFinish();
    }
    state.counters["draws/s"] =
        benchmark::Counter(double(state.iterations()) * scSmallDraws, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GXSmallDraws)->Unit(benchmark::kMillisecond);

void BM_PlainGLSmallDraws(benchmark::State& state)
{
    setUp();
    PlainGL& gl = plain();
    // The location holds for as long as the program is not linked again, so it is looked up once,
    // outside the timed loop.
    const GLint tint = glGetUniformLocation(gl.mProgram, "tint");
    for (auto _ : state)
    {
        glUseProgram(gl.mProgram);
        glBindVertexArray(gl.mVao);
        for (int i = 0; i < scSmallDraws; ++i)
        {
            // Alpha is 1 throughout, so blended and opaque draws give the same pixels; what
            // differs is the state change.
            if (i & 1)
            {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            else
            {
                glDisable(GL_BLEND);
            }
            glUniform4f(tint, float(i & 255) / 255.0f, 1, 1, 1);
            const float x = float(i % 64) * 10.0f, y = float(i / 64) * 10.0f;
            const float vertices[4][7] = {{x, y, 100, 1, 0.5f, 0, 1},
                                          {x + 2, y, 100, 1, 0.5f, 0, 1},
                                          {x, y + 2, 100, 1, 0.5f, 0, 1},
                                          {x + 2, y + 2, 100, 1, 0.5f, 0, 1}};
            // Replaces the buffer's whole contents with 112 bytes. plainDraw shares the buffer but
            // uploads the mesh again each time, so the order of the benchmarks does not matter.
            glNamedBufferData(gl.mBuffer, sizeof(vertices), vertices, GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glFinish();
    }
    // The last draw, number 1999, is odd and leaves blending enabled in the shared context.
    GXHostForgetGLState();
    state.counters["draws/s"] =
        benchmark::Counter(double(state.iterations()) * scSmallDraws, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainGLSmallDraws)->Unit(benchmark::kMillisecond);
} // namespace
