/*
 * Builds model binaries in memory with ModelWriter, loads them through ClModelBin::load and checks
 * either the relocated records or the log line of a refusal. The fixture copies each binary into
 * console memory, because the fix-up changes the bytes in place and turns file offsets into
 * pointers. Damage cases work on the raw bytes before that, where the offsets can still be
 * followed as plain indices. Log counts are taken from a freshly reset console, so a line from an
 * earlier case can't satisfy a later one.
 */
#include "QzMath/QzBE.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/ModelWriter.h"

namespace
{
class ClModelBinTest : public HeapTest
{
protected:
    // The bytes in console memory on a 32-byte boundary, checked and fixed up.
    ClModelBin* load(const std::vector<uint8_t>& bytes)
    {
        // A new block is taken on each call and none is released here, so pointers from an earlier
        // load keep their own bytes. mpBlock follows the latest block even when the load is
        // refused and nullptr comes back.
        uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(bytes.size()), 32));
        std::memcpy(block, bytes.data(), bytes.size());
        mpBlock = block;
        const ClImageView view(block, uint32_t(bytes.size()), "ClModelBinTest");
        return ClModelBin::load(view) ? reinterpret_cast<ClModelBin*>(block) : nullptr;
    }
    uint8_t* mpBlock = nullptr;
};

// Gives the square two morph targets, three pass phases and a box shadow, so that one binary has
// each kind of record the tests relocate or damage. The two deltas differ in axis and size, x by 1
// and z by 2, so reading the wrong target or component shows up.
ModelWriter morphing()
{
    ModelWriter model = ModelWriter::square();
    model.mMeshes[0].mPieces[0].mMorphDeltas = {{ClVector3d(1, 0, 0)}, {ClVector3d(0, 0, 2)}};
    model.mInstances[0].mPassPhases = {7, 8, 9};
    model.mbHasShadow = true;
    model.mShadow = ModelWriter::box(ClVector3d(-1, -1, 0), ClVector3d(1, 1, 2));
    return model;
}

TEST_F(ClModelBinTest, FixUpRelocatesEveryRecordAndBindsTheFirstTwoPasses)
{
    ClModelBin* model = load(morphing().write());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->mFixupState.get(), ClModelBin::scFixedUp);
    const ClShaderInstance& instance = model->instances()[0];
    EXPECT_EQ(instance.mVersion.get(), 3);
    const ClShaderPass* passes = instance.mpPasses.get();
    ASSERT_NE(passes, nullptr);
    // The phases were written as 7, 8 and 9. Binding replaces the first two, along with their
    // render functions, while the third keeps its 9 and a render function of 0.
    const struct
    {
        uint16_t mPhase;
        uint32_t mRender;
    } expected[] = {{0x2020, 0x2010}, {0x2010, 0x2080}, {9, 0}};
    for (int p = 0; p < 3; ++p)
    {
        EXPECT_EQ(passes[p].mpInst.get(), &instance) << p;
        EXPECT_EQ(passes[p].mPhaseId.get(), expected[p].mPhase) << p;
        EXPECT_EQ(passes[p].mFnRender.get(), expected[p].mRender) << p;
    }
    const ClModelPiece& piece = model->mesh(0).mpPieces.get()[0];
    EXPECT_EQ(piece.mpBoneTable.get()[0], 0);
    EXPECT_TRUE(QzIsConsoleMemory(piece.stream().mpDisplayList.get()));
    EXPECT_EQ(piece.mpStreams.get()[2].mpVertices.raw(), 0u) << "an offset of 0 stays null";
    EXPECT_EQ(piece.numVertices(), 4u);
    EXPECT_EQ(piece.vertices()[3].maPosition[2].get(), 1.0f);
    // Each vertex has two floats of texture coordinates, 8 bytes in all, so vertex 1 starts at
    // byte 8.
    EXPECT_EQ(QzReadBEFloat(piece.texCoords() + 8), 1.0f) << "u of vertex 1";
    EXPECT_EQ(QzReadBEFloat(piece.morphDeltas(0)), 1.0f);
    EXPECT_EQ(QzReadBEFloat(piece.morphDeltas(1) + 8), 2.0f);
    // Four deltas of three floats take 48 bytes, which is not a multiple of 32, so target 1 is
    // only aligned if padding follows target 0.
    EXPECT_EQ(QzToAddress(piece.morphDeltas(1)) % 32, 0u);
    ASSERT_NE(model->shadow(), nullptr);
    // A closed box of 12 triangles has 12 * 3 / 2 = 18 edges, as two triangles share each one.
    EXPECT_EQ(model->shadow()->mNumEdges.get(), 18);
    EXPECT_EQ(model->shadow()->mpVertices.get()[7].maPosition[2].get(), 2.0f);

    // A second load of the same buffer changes nothing.
    const std::vector<uint8_t> once(mpBlock, mpBlock + morphing().write().size());
    // The snapshot was taken after the first fix-up. If the second load added the base address to
    // the offsets again, the comparison below would differ.
    const ClImageView view(mpBlock, uint32_t(once.size()), "again");
    EXPECT_TRUE(ClModelBin::load(view));
    EXPECT_EQ(std::vector<uint8_t>(mpBlock, mpBlock + once.size()), once);
}

TEST_F(ClModelBinTest, OnePassInstanceAndModelWithoutShadow)
{
    ModelWriter writer = ModelWriter::square();
    writer.mInstances[0].mPassPhases = {5};
    ClModelBin* model = load(writer.write());
    ASSERT_NE(model, nullptr);
    // A lone pass gets the phase that the first of several gets, and binding must not reach for a
    // second pass.
    EXPECT_EQ(model->instances()[0].mpPasses.get()[0].mPhaseId.get(), 0x2020);
    EXPECT_EQ(model->mpShadow.raw(), 0u);
    EXPECT_EQ(model->shadow(), nullptr);
}

TEST_F(ClModelBinTest, BadBinariesAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = morphing().write();
    // The header is read from bytes that were never loaded, so raw() yields offsets from the start
    // of the file. They locate the nested records that the cases below overwrite.
    const ClModelBin* header = reinterpret_cast<const ClModelBin*>(good.data());
    const uint32_t meshes = header->mpMeshes.raw();
    const uint32_t pieces = QzImageRead32(good, meshes + ModelBin::Mesh::scPieces);
    const uint32_t bones = QzImageRead32(good, pieces + ModelBin::Piece::scBoneTable);
    const uint32_t streams = QzImageRead32(good, pieces + ModelBin::Piece::scStreams);
    const uint32_t vertices = QzImageRead32(good, streams + ModelBin::VertexStream::scVertices);
    const uint32_t shadow = header->mpShadow.raw();
    const uint32_t tris = QzImageRead32(good, shadow + ModelBin::Shadow::scTriangles);
    const uint32_t edges = QzImageRead32(good, shadow + ModelBin::Shadow::scEdges);
    const uint32_t shadowVerts = QzImageRead32(good, shadow + ModelBin::Shadow::scVertices);
    // Each row damages one value and names part of the log line expected for it. Indices are
    // mostly set just past the end, such as vertex 8 of 8 or bone 1 of 1, to pin down the exact
    // limit.
    const struct
    {
        const char* mWhy;
        std::function<void(std::vector<uint8_t>&)> mBreak;
        const char* mLog;
    } cases[] = {
        {"magic", [](auto& b) { b[0] = 'N'; }, "not a model binary"},
        {"state", [](auto& b) { QzImageWrite16(b, ModelBin::Header::scFixupState, 3); }, "fix-up state 3"},
        {"mesh table", [&](auto& b) { QzImageWrite32(b, ModelBin::Header::scMeshes, uint32_t(b.size()) - 4); },
         "1 meshes outside"},
        {"pass count",
         [](auto& b) { QzImageWrite32(b, ModelBin::Header::scSize + ShaderInstanceRecord::scNumPasses, 0x7FFFFFFF); },
         "passes outside the model"},
        {"no bones", [&](auto& b) { QzImageWrite16(b, pieces + ModelBin::Piece::scBoneCount, 0); }, "has 0 bones"},
        {"129 bones", [&](auto& b) { QzImageWrite16(b, pieces + ModelBin::Piece::scBoneCount, 129); }, "has 129 bones"},
        {"13 targets", [&](auto& b) { QzImageWrite16(b, pieces + ModelBin::Piece::scMorphTargetCount, 13); },
         "has 13 morph targets"},
        {"skeleton bone", [&](auto& b) { b[bones] = 1; }, "bone 0 is skeleton bone 1 of 1"},
        {"vertex bone",
         [&](auto& b) { b[vertices + ModelBin::Vertex::scSize * 2 + ModelBin::Vertex::scBones + 3] = 1; },
         "vertex 2: bone index 1 of 1"},
        {"vertex count",
         [&](auto& b) { QzImageWrite32(b, streams + ModelBin::VertexStream::scVertexCount, 0x10000000); },
         "vertices outside"},
        {"deltas",
         [&](auto& b)
         {
             // This is the largest count whose vertices still end inside the file. The vertex
             // range check therefore passes, and it is the morph deltas, sized by the same count,
             // that must be refused.
             QzImageWrite32(b, streams + ModelBin::VertexStream::scVertexCount,
                            uint32_t(b.size() - vertices) / ModelBin::Vertex::scSize);
         },
         "morph deltas"},
        {"display list",
         [&](auto& b) {
             // Skipping one stream record lands on stream 1, whose display list size is raised
             // beyond the file.
             QzImageWrite32(b, streams + ModelBin::VertexStream::scSize + ModelBin::VertexStream::scDisplayListSize,
                            0xFFFF);
         },
         "display list of"},
        {"shadow triangle", [&](auto& b) { QzImageWrite16(b, tris + 4, 8); }, "shadow triangle 0: vertex 8 of 8"},
        {"shadow edge", [&](auto& b) { QzImageWrite16(b, edges + 6, 12); }, "shadow edge 0"},
        {"shadow bone", [&](auto& b) { QzImageWrite32(b, shadowVerts + 12, 1); }, "shadow vertex 0: bone 1 of 1"},
    };
    for (const auto& c : cases)
    {
        // Starting from the good bytes again keeps the damage of one case out of the next.
        std::vector<uint8_t> bytes = good;
        c.mBreak(bytes);
        ClDevConsole::reset();
        EXPECT_EQ(load(bytes), nullptr) << c.mWhy;
        EXPECT_GE(logCount(c.mLog), 1) << c.mWhy << ": " << lastLogLine();
    }

    // Two meshes sharing one piece table pass the first check; the fix-up
    // relocates the table twice and the check after it refuses the model.
    ModelWriter two = morphing();
    two.mMeshes.push_back(two.mMeshes[0]);
    std::vector<uint8_t> shared = two.write();
    const uint32_t table = QzImageRead32(shared, ModelBin::Header::scMeshes);
    // The second mesh's piece offset is overwritten with the first's, so both name the same table
    // although each offset is valid by itself.
    QzImageWrite32(shared, table + ModelBin::Mesh::scSize + ModelBin::Mesh::scPieces,
                   QzImageRead32(shared, table + ModelBin::Mesh::scPieces));
    ClDevConsole::reset();
    EXPECT_EQ(load(shared), nullptr);
    EXPECT_EQ(logCount("records of the model overlap"), 1);
}
} // namespace
