/*
 * Takes prop binaries from fix-up to drawing. Each test has place() copy the writer's bytes into
 * memory and fix() resolve them there, so the two calls go in pairs, linked by the size that
 * place() stores. The tests then follow the resolved pointers, spoil single fields and expect a
 * refusal, build shadow volumes, or queue translucent passes and count the draw calls. Shadow
 * buffers and the deferred passes are reached through static functions of ClProp and do not belong
 * to one prop.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/QzBE.h"
#include "support/ImageWriter.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/PropWriter.h"
#include "support/TextureWriter.h"

namespace
{
std::vector<uint8_t> crateImage()
{
    return ImageWriter(8, 8, GX_TF_RGB565).setName("Crate").addFrame(TextureWriter::solid(8, 8, 0xC08040FFu)).write();
}

// Prop binaries copied into console memory and fixed up there, as the asset does.
class ClPropTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The machine first (it gives the graphics context), then the heaps.
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        ASSERT_TRUE(ClMemory::initialize());
        ASSERT_TRUE(ClMemoryArena1::initialize());
        // Log lines start over for each test, since the tests count them.
        ClDevConsole::reset();
        // The shader system and its configuration come before any fix-up: the first test expects a
        // fixed-up pass to hold a real phase id.
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
        mpScratch = ClMemory::allocate(scScratch, 16);
    }
    // Copies the image to a block aligned to 32 bytes and notes its size for fix(). Only the prop
    // placed last may be passed to fix(), because a further call replaces mSize.
    ClProp* place(const std::vector<uint8_t>& bytes)
    {
        mSize = uint32_t(bytes.size());
        uint8_t* at = static_cast<uint8_t*>(ClMemory::allocate(mSize, 32));
        std::memcpy(at, bytes.data(), bytes.size());
        return reinterpret_cast<ClProp*>(at);
    }
    // Resolves the prop within exactly mSize bytes. Each call makes its own spans over the same
    // scratch block, so a second fix-up of one prop does not meet the spans object of the first.
    bool fix(ClProp* prop)
    {
        ClImageSpans spans(mpScratch, scScratch);
        return prop->initialize(ClImageView(prop, mSize, "ClProp"), spans);
    }
    static constexpr uint32_t scScratch = 16384;
    void* mpScratch = nullptr;
    uint32_t mSize = 0;
};

// Follows each resolved pointer of a crate with one object, a lit pass in slot 0 and a shadow pass
// in slot 1.
TEST_F(ClPropTest, ACrateIsFixedUpOnceAndItsPassesRegistered)
{
    PropLayout layout;
    ClProp* prop = place(PropWriter::crate(0.5f, crateImage()).write(&layout));
    ASSERT_TRUE(fix(prop));
    EXPECT_EQ(prop->mFixed, 1);
    const ClProp::ClObject* box = prop->getSubObject(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(prop->getSubObject(1), nullptr);
    // The object is used where it lies in the image: its address is the image's start plus the
    // offset the writer reported.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(box), reinterpret_cast<const uint8_t*>(prop) + layout.maObject[0]);
    const ClWorldCollisionData* collision = box->mpCollisionData.get();
    ASSERT_NE(collision, nullptr);
    ClVector3d lo;
    ClVector3d hi;
    collision->getMinMax(lo, hi);
    EXPECT_EQ(lo.z, 0.0f);
    EXPECT_EQ(hi.z, 1.0f);
    ClVector3d centre;
    ClVector3d half;
    float radius = 0.0f;
    box->getExtentInfo(centre, half, radius);
    // Half extents of 0.5 on three axes give sqrt(3 x 0.25) = sqrt(0.75). The box stands on z = 0,
    // so its z range is 0 to 1 and not -0.5 to 0.5.
    EXPECT_FLOAT_EQ(radius, std::sqrt(0.75f));
    const ClPassInstance* lit = box->mppShaderInstances.get()[0].get();
    // The pass must point at the instance stored beside it in the same record.
    EXPECT_EQ(lit->mPass.mpInst.get(), &lit->mInstance);
    const ClImageWii* image = lit->mPass.mTexture.tex0.get();
    ASSERT_NE(image, nullptr);
    // The pass and the prop's texture table must lead to one and the same image, not to two
    // copies.
    EXPECT_EQ(image, prop->mppTextures.get()[0].get());
    EXPECT_NE(image->mInitialized.get(), 0u);
    EXPECT_NE(lit->mPass.mPhaseId, ClShaderSystem::scNoPhase);
    const ClPassInstance* cast = box->mppShaderInstances.get()[1].get();
    const auto* shadow = reinterpret_cast<const ClProp::ClShadow*>(cast->mPass.mpRenderData.get());
    ASSERT_NE(shadow, nullptr);
    // Six sides of two triangles each.
    EXPECT_EQ(shadow->mNumFaces, 12);
    EXPECT_EQ(cast->mPass.mFnPrePass, 0u);

    // A second fix-up changes nothing.
    const std::vector<uint8_t> once(reinterpret_cast<uint8_t*>(prop), reinterpret_cast<uint8_t*>(prop) + mSize);
    EXPECT_TRUE(fix(prop));
    // Fix-up overwrites offsets with pointers in place, so relocating twice would spoil them.
    // Comparing the whole image shows even one changed field.
    EXPECT_EQ(std::memcmp(once.data(), prop, mSize), 0);
}

// Each case spoils one good image and expects a refusal, a matching log line and memory left as it
// was placed. A set fixed-up flag does not spare an image the checks: the case that writes 1 at
// offset 6 is refused too.
TEST_F(ClPropTest, BadBinariesAreRefusedUntouched)
{
    PropLayout layout;
    const PropWriter crate = PropWriter::crate(0.5f, crateImage());
    const std::vector<uint8_t> good = crate.write(&layout);
    const uint32_t object = layout.maObject[0];
    const uint32_t lit = layout.maPass[0][0];
    const uint32_t cast = layout.maPass[0][1];
    // The pass starts 16 bytes into its instance record, and its word at 44 holds the file offset
    // of the shadow record. The cases below reach pass fields through the same + 16.
    const uint32_t shadow = QzReadBE32(&good[cast + 16 + 44]);
    // A case has a label for failure messages, the edit to make, and a piece of the log line that
    // the refusal must leave.
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* line;
    } cases[] = {
        {"version 2", [](auto& f) { QzWriteBE16(&f[4], 2); }, "Invalid prop file version (got 2, expected 3)"},
        {"cut short", [](auto& f) { f.resize(40); }, "too short"},
        {"object table outside", [](auto& f) { QzWriteBE32(&f[48], 0xFFFFFF00u); }, "object table"},
        {"object outside", [](auto& f) { QzWriteBE32(&f[QzReadBE32(&f[48])], uint32_t(f.size()) - 8); }, "object"},
        {"instance count negative", [=](auto& f) { QzWriteBE32(&f[object + 64], 0xFFFFFFFFu); }, "instance table"},
        {"instance shared by two slots", [=](auto& f) { QzWriteBE32(&f[QzReadBE32(&f[object + 108]) + 4], lit); },
         "overlap"},
        {"two passes", [=](auto& f) { QzWriteBE32(&f[lit + 8], 2); }, "one pass"},
        {"display list past the end", [=](auto& f) { QzWriteBE16(&f[lit + 16 + 40], 0xFFFF); }, "display list"},
        {"texture not an image", [=](auto& f) { QzWriteBE32(&f[lit + 16 + 4], object); }, "not an image"},
        {"1,025 shadow faces", [=](auto& f) { QzWriteBE32(&f[shadow + 4], 1025); }, "at most"},
        {"3,073 shadow vertices", [=](auto& f) { QzWriteBE32(&f[shadow], 3073); }, "at most"},
        {"face past the vertices", [=](auto& f) { QzWriteBE16(&f[QzReadBE32(&f[shadow + 20])], 8); }, "names vertex"},
        {"edge past the faces", [=](auto& f) { QzWriteBE16(&f[QzReadBE32(&f[shadow + 24]) + 6], 12); },
         "names a vertex or face"},
        {"triangles outside", [=](auto& f) { QzWriteBE32(&f[QzReadBE32(&f[object + 104])], 100000); }, "triangle"},
        {"texture objects over the object",
         [=](auto& f)
         {
             // This offset counts from the texture, not from the start of the file. If the object
             // lies before the texture, the unsigned difference wraps, and adding it to the
             // texture's offset still lands on the object.
             const uint32_t texture = layout.maTexture[0];
             QzWriteBE32(&f[texture + offsetof(ClImageWii, mpTexObj)], object - texture);
         },
         "overlap"},
        {"image flagged as prepared",
         [=](auto& f) { QzWriteBE32(&f[layout.maTexture[0] + offsetof(ClImageWii, mInitialized)], 4); },
         "not an image"},
        {"object table at the header", [](auto& f) { QzWriteBE32(&f[48], 0); }, "no offset"},
        {"claims to be fixed up", [](auto& f) { QzWriteBE16(&f[6], 1); }, "object table"},
        {"shadow function on a lit pass", [=](auto& f) { QzWriteBE32(&f[lit + 16 + 32], 0x3080); }, "pairs phase"},
        {"lit function on the shadow pass", [=](auto& f) { QzWriteBE32(&f[cast + 16 + 32], 0x3010); }, "pairs phase"},
    };
    for (const Case& k : cases)
    {
        // A fresh copy, so that spoilt fields do not add up from case to case.
        std::vector<uint8_t> file = good;
        k.spoil(file);
        // Without this, a line logged by an earlier case could satisfy the count below.
        ClDevConsole::reset();
        // Placing also renews mSize, which the case cut to 40 bytes depends on.
        ClProp* prop = place(file);
        EXPECT_FALSE(fix(prop)) << k.what;
        EXPECT_TRUE((logCount(k.line) > 0)) << k.what;
        EXPECT_EQ(std::memcmp(prop, file.data(), file.size()), 0) << k.what << ": nothing relocated";
    }
}

TEST_F(ClPropTest, ShadowVolumesExtrudeTheSilhouette)
{
    ClProp* prop = place(PropWriter::crate(0.5f, crateImage()).write());
    ASSERT_TRUE(fix(prop));
    const auto* shadow = reinterpret_cast<const ClProp::ClShadow*>(
        prop->getSubObject(0)->mppShaderInstances.get()[1].get()->mPass.mpRenderData.get());
    // One set of buffers serves every call. extrude() fills in the face flags and projected
    // vertices first; buildSides() and buildCaps() then both write maIndices from its start, so
    // the side indices are checked before the caps are built.
    ClProp::ClShadowBuffers& buffers = ClProp::getShadowBuffers();
    // Light from straight above: the top's two triangles face it, the rim of
    // the top is the silhouette.
    shadow->extrude(ClVector3d(0, 0, -1), buffers);
    int lit = 0;
    for (int f = 0; f < 12; ++f)
    {
        // A flag is 1 for a face toward the light, so the sum counts those faces.
        lit += buffers.maFaceFlags[f];
    }
    EXPECT_EQ(lit, 2);
    // Vertices lie in pairs: 2v is vertex v and 2v + 1 its twin pushed 10 units along the light.
    // Vertex 7 is at the top, so its twin lies at 1 - 10 = -9.
    EXPECT_FLOAT_EQ(buffers.maProjVerts[2 * 7 + 1].z, 1.0f - 10.0f);
    // Four rim edges with six indices each, 24 in all.
    EXPECT_EQ(shadow->buildSides(buffers), 4 * 6);
    // A strip quad: repeated first and last index join it to its neighbours.
    EXPECT_EQ(buffers.maIndices[0], buffers.maIndices[1]);
    EXPECT_EQ(buffers.maIndices[4], buffers.maIndices[5]);
    // Index 3 is the pushed twin of index 0, one place after it in the pair.
    EXPECT_EQ(buffers.maIndices[3], buffers.maIndices[0] + 1);
    // Twelve faces of three corners. The loop below reads 36 entries, so a wrong count ends the
    // test here.
    ASSERT_EQ(shadow->buildCaps(buffers), 36);
    int far = 0;
    for (int i = 0; i < 36; ++i)
    {
        // Odd indices name pushed twins, so the low bit counts them. The other 30 indices stay on
        // the unmoved vertices.
        far += buffers.maIndices[i] & 1;
    }
    EXPECT_EQ(far, 6); // the top's two triangles at their pushed-away twins

    // One lone triangle has no silhouette edge: caps only.
    PropWriter single;
    PropObjectDesc object;
    PropPassDesc pass;
    // Phase and render function are set together, since fix-up refuses a pass whose two do not
    // pair.
    pass.mPhase = 8320;
    pass.mRenderFn = 0x3080;
    pass.mShadow.maVertex = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    pass.mShadow.maFace = {{0, 1, 2}};
    object.maPass = {pass};
    single.maObject = {object};
    ClProp* lone = place(single.write());
    ASSERT_TRUE(fix(lone));
    const auto* triangle = reinterpret_cast<const ClProp::ClShadow*>(
        lone->getSubObject(0)->mppShaderInstances.get()[0].get()->mPass.mpRenderData.get());
    triangle->extrude(ClVector3d(0.6f, 0, -0.8f), buffers);
    EXPECT_EQ(triangle->buildSides(buffers), 0);
    // One face gives three cap indices.
    EXPECT_EQ(triangle->buildCaps(buffers), 3);
}

TEST_F(ClPropTest, TranslucentInstancesWaitForTheAlphaPhaseAndAtMostSixtyFourAreKept)
{
    ClProp* prop = place(PropWriter::crate(0.5f, crateImage()).write());
    ASSERT_TRUE(fix(prop));
    ClPropInstance glass;
    glass.initialize(prop);
    glass.mAlpha = 0.5f;
    ClCamera camera;
    // The item joins the crate's lit pass to the half-transparent instance.
    ClShaderPassItem item{nullptr, &prop->getSubObject(0)->mppShaderInstances.get()[0].get()->mPass, 0, 4, 0, &camera,
                          &glass};
    GXHostRecord(true);
    const uint32_t before = GXHostRecordedCount();
    for (int i = 0; i < 70; ++i)
    {
        // The callback returns 1 for each of the 70 calls, also for the six that find the queue
        // full.
        EXPECT_EQ(ClProp::RenderPropCB(&item), 1);
    }
    EXPECT_EQ(GXHostRecordedCount(), before); // nothing drawn yet
    EXPECT_EQ(ClProp::getNumDeferredPasses(), ClProp::scMaxDeferredPasses);
    EXPECT_TRUE((logCount("more than 64 translucent prop passes") > 0));
    ClProp::renderDeferredPasses();
    EXPECT_EQ(ClProp::getNumDeferredPasses(), 0);
    int lists = 0;
    // Starts at the earlier count, so that only calls made by the deferred rendering are looked
    // at.
    for (uint32_t i = before; i < GXHostRecordedCount(); ++i)
    {
        lists += std::strcmp(GXHostRecordedCall(i), "GXCallDisplayList") == 0 ? 1 : 0;
    }
    GXHostRecord(false);
    // Display lists are counted only with a graphics context. 64 kept passes drawn twice make 128.
    if (GXHostHasContext())
    {
        EXPECT_EQ(lists, 2 * ClProp::scMaxDeferredPasses); // depth first, then blended
    }
    // A fresh instance is opaque and white, with its shadow drawn.
    const ClPropInstance fresh;
    EXPECT_EQ(fresh.mAlpha, 1.0f);
    EXPECT_EQ(fresh.mModulationColor.x, 1.0f);
    EXPECT_EQ(fresh.mDrawShadow, 1);
    EXPECT_EQ(fresh.mpDrawData, nullptr);
}
} // namespace
