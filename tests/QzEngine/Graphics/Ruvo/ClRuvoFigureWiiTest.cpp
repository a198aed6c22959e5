/*
 * Draws small figures through the host's GX implementation and checks skinning, lighting, morph
 * selection, deferred passes, disintegration and shadow volumes, by reading back pixels or the
 * figure class's static state. The fixture builds one scene of skeleton, camera, owner, draw
 * attribute and actor, and figure() then attaches a freshly loaded model to it. Several tests call
 * a single stage directly and must first fill the sRUVO statics that the stage reads. Since the
 * deferred queue and the current figure are static, they outlast a single figure and have to be
 * set or cleared explicitly.
 */
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Morpher/ClMorpher.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureDraw.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/AnimWriter.h"
#include "support/GXScreen.h"
#include "support/ImageWriter.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/SceneLights.h"
#include "support/ModelWriter.h"

namespace
{
using Figure = ClRuvoFigureWii;

// Returns a copy of the bytes on a 32-byte boundary in console memory. The copy is needed because
// models, animations and images are prepared in place and go on being used after the source vector
// is gone.
void* place(const std::vector<uint8_t>& bytes)
{
    void* block = ClMemory::allocate(uint32_t(bytes.size()), 32);
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// Owns the objects of the scene by value and links them by pointer: the actor points at the owner,
// the owner holds the draw attribute, and the figure points at the actor, the model and the
// skeleton.
class ClRuvoFigureWiiTest : public HeapTest
{
protected:
    // The order matters: the heap comes first because later steps allocate from it, and the
    // display's size must be known before the camera's viewport is built from it.
    void SetUp() override
    {
        HeapTest::SetUp();
        // The display's size comes from the render mode.
        ASSERT_TRUE(ClWii::initialize());
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        GXHostReset();
        // The buffer is static because GX keeps using it after this function returns.
        static uint8_t sFifo[4096];
        GXInit(sFifo, sizeof(sFifo));
        ASSERT_TRUE(GXHostHasContext());
        GXTestScreenState();
        GXSetCullMode(GX_CULL_NONE);
        GXHostClearFrame();
        ClDynamicLightManager::initialize();
        Figure::initialize();
        // The queue is static and could still hold entries pointing at figures of an earlier test.
        Figure::resetDeferredPassQueue();

        AnimWriter anim;
        // Bone 0 is the root, with parent -1, and bone 1 hangs below it.
        anim.bone(-1, ClVector3d(0, 0, 0)).bone(0, ClVector3d(0, 0, 0)).segment({0, 1}).lod({0, 1}, 0);
        const std::vector<uint8_t> bytes = anim.write();
        ClAnimBin* bin = static_cast<ClAnimBin*>(place(bytes));
        ASSERT_TRUE(bin->prepare(uint32_t(bytes.size()), true));
        mpSkeleton = new (ClMemory::allocate(sizeof(ClRuvoSkeleton), 16)) ClRuvoSkeleton(bin, 2, 0);
        ASSERT_NE(mpSkeleton->mpSkeletalHierarchyLOD0, nullptr);
        // With identity matrices skinning leaves the vertices where the model has them, so
        // expected positions can be read straight from the square.
        mpSkeleton->mpSkeletalHierarchyLOD0[0].loadIdentity();
        mpSkeleton->mpSkeletalHierarchyLOD0[1].loadIdentity();
        mpSkeleton->mBBoxMin = ClVector3d(-1, -1, -1);
        mpSkeleton->mBBoxMax = ClVector3d(1, 1, 1);

        mCamera.initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::eCamera);
        mCamera.init();
        // 0.7853982 is a quarter of pi, an angle of 45 degrees.
        mCamera.projection(0.7853982f, 4.0f, 3.0f, 1.0f, 500.0f);
        mCamera.tick();
        mOwner.mLocation.mMatrix.loadIdentity();
        mDraw.mState.init(&mDraw);
        mOwner.addAttribute(&mDraw);
        mActor.mpOwner = &mOwner;
    }

    // The standard square, 5 units ahead of the camera, facing it.
    Figure* figure(const ModelWriter& writer = ModelWriter::square())
    {
        mpModel = static_cast<ClModelBin*>(place(writer.write()));
        // The model is written a second time only to learn its size, which relies on write()
        // giving the same bytes for the same model.
        const ClImageView view(reinterpret_cast<uint8_t*>(mpModel), uint32_t(writer.write().size()), "test");
        EXPECT_TRUE(ClModelBin::load(view));
        mFigure.mpRuvoActor = &mActor;
        mFigure.mpModelData = mpModel;
        mFigure.mpSkeleton = mpSkeleton;
        mOwner.mLocation.mMatrix.loadIdentity();
        mOwner.mLocation.mMatrix.translate(0, 5, 0);
        return &mFigure;
    }

    // The square with a box for its shadow, the figure that draws next.
    Figure* shadowedFigure()
    {
        ModelWriter writer = ModelWriter::square();
        writer.mbHasShadow = true;
        writer.mShadow = ModelWriter::box(ClVector3d(-1, -1, 0), ClVector3d(1, 1, 2));
        Figure* f = figure(writer);
        // QzDisplayShadow is static and is given no figure, camera or world matrix, so these are
        // supplied through the statics before it is called.
        Figure::sRUVOFigure = f;
        Figure::sRUVOCamera = &mCamera;
        Figure::sRUVOToWorld = mOwner.mLocation.mMatrix;
        return f;
    }

    static void lights(const ClVector3d& sun, const ClVector3d& ambient) { setSunAndAmbient(sun, ambient); }

    void draw(Figure* f, int lightMask = 0)
    {
        // Works on a copy, so the owner's matrix stays as the test placed it whatever the draw
        // does to its argument.
        ClMatrix toWorld = mOwner.mLocation.mMatrix;
        f->renderDirect(&mCamera, toWorld, nullptr, lightMask);
    }

    // Converts in place on a local copy. The result is in pixels and can go straight to pixel().
    ClVector3d screen(const ClVector3d& world) const
    {
        ClVector3d p = world;
        mCamera.xformGlobalToScreen(p);
        return p;
    }

    // Reads one pixel as red, green, blue and alpha. Coordinates are cut to whole numbers, so the
    // point must lie on the screen.
    static std::vector<uint8_t> pixel(const ClVector3d& at)
    {
        std::vector<uint8_t> rgba(4);
        EXPECT_TRUE(GXHostReadPixels(uint16_t(at.x), uint16_t(at.y), 1, 1, rgba.data()));
        return rgba;
    }

    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClModelBin* mpModel = nullptr;
    ClCamera mCamera;
    ClAttributeObj mOwner;
    ClDrawAttrib mDraw;
    ClRuvoActor mActor;
    Figure mFigure;
};

TEST_F(ClRuvoFigureWiiTest, SkinningBlendsFourInfluencesAfterTheMorphDeltas)
{
    ModelWriter writer = ModelWriter::square();
    ModelWriter::Piece& piece = writer.mMeshes[0].mPieces[0];
    piece.mBones = {0, 1};
    writer.mBonesLOD0 = 2;
    piece.mVertices[1].maBone[1] = 1;
    piece.mVertices[1].maWeight[0] = 0.25f;
    piece.mVertices[1].maWeight[1] = 0.75f;
    piece.mMorphDeltas = {{ClVector3d(0, 0, 0), ClVector3d(0, 0.5f, 0)}, {ClVector3d(0, 0, 0), ClVector3d(0, 0, 4)}};
    figure(writer);
    ClMatrix bones[2];
    bones[0].loadIdentity();
    bones[0].translate(1, 0, 0);
    bones[1].loadIdentity();
    bones[1].rotateZ(1.5707964f);
    bones[1].translate(0, 0, 2);

    // Only target 1 is selected, at weight 0.5. Target 0 would move vertex 1 by 0.5 in y and must
    // have no effect.
    Figure::ClMorphSelection morph = {};
    morph.maId[0] = 1;
    morph.maWeight[0] = 0.5f;
    morph.mCount = 1;
    std::vector<uint8_t> positions(4 * 12);
    std::vector<uint8_t> normals(4 * 12);
    const ClModelPiece& p = mpModel->mesh(0).mpPieces.get()[0];
    Figure::skinPiece(p, bones, &morph, positions.data(), normals.data());

    // Worked through for vertex 1: the delta turns (1, 0, -1) into (1, 0, 1). Bone 0 moves that to
    // x 2, z 1; bone 1 turns x into y and lifts z to 3. Weighted by 0.25 and 0.75 this gives x 0.5
    // and z 2.5. Applying the delta after the bones would give another result.
    const ClMatrix blend = bones[0] * 0.25f + bones[1] * 0.75f;
    const ClVector3d morphed = ClVector3d(1, 0, -1) + ClVector3d(0, 0, 4) * 0.5f;
    const ClVector3d expected = blend.transform4x3(morphed);
    // The 3x3 transform leaves out the bones' translation. The blended normal is compared as it
    // is, shorter than unit length, so skinning is expected not to renormalise it.
    const ClVector3d normal = blend.transform3x3(ClVector3d(0, -1, 0));
    for (int i = 0; i < 3; ++i)
    {
        // Positions and normals are packed as three big-endian floats, so vertex 1 begins at byte
        // 12.
        EXPECT_NEAR(QzReadBEFloat(positions.data() + 12 + 4 * i), (&expected.x)[i], 1e-5f) << i;
        EXPECT_NEAR(QzReadBEFloat(normals.data() + 12 + 4 * i), (&normal.x)[i], 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(QzReadBEFloat(positions.data()), 0.0f) << "vertex 0: (-1, 0, -1) moved by bone 0";
}

TEST_F(ClRuvoFigureWiiTest, LightsFadeBetweenTwentyAndThirtyUnits)
{
    Figure* f = figure();
    lights(ClVector3d(0.4f, 0.4f, 0.4f), ClVector3d(0.2f, 0.1f, 0.0f));
    // Sunlight is full at 10 units, half at 25 and gone from 30 on. At 25 units red is 51 + 0.4 *
    // 0.5 * 255 = 102. The ambient light does not fade.
    const struct
    {
        float mDistance;
        int mRed; // ambient 51 + sun 0.4 * intensity
    } cases[] = {{10.0f, 51 + 102}, {25.0f, 51 + 51}, {30.0f, 51}, {31.0f, 51}};
    const ClVector3d centre = screen(ClVector3d(0, 5, 0));
    for (const auto& c : cases)
    {
        GXHostClearFrame();
        f->setDistanceToCam(c.mDistance);
        draw(f);
        const std::vector<uint8_t> p = pixel(centre);
        EXPECT_NEAR(p[0], c.mRed, 2) << c.mDistance;
        // The ambient light has no blue, so this channel shows the sun alone: 102, 51, 0 and 0.
        EXPECT_NEAR(p[2], c.mRed - 51, 2) << c.mDistance;
        EXPECT_EQ(p[3], 255) << c.mDistance;
    }
    // Outside the square nothing is drawn.
    EXPECT_EQ(pixel(screen(ClVector3d(1.5f, 5, 0)))[0], 0);
}

TEST_F(ClRuvoFigureWiiTest, DynamicLightsFillSlotsByMaskWithDistanceAttenuation)
{
    Figure* f = figure();
    lights(ClVector3d(0, 0, 0), ClVector3d(0, 0, 0));
    ClEngineLightProperties p;
    p.mPosition = ClVector3d(0, 3, 0); // in front of the square, 2 units away
    p.mMinColor = ClVector3d(1, 0, 0);
    p.mMinRadius = 4.0f; // attenuation 1 - 4/16 = 0.75
    const int red = ClDynamicLightManager::createLightObject(&p);
    p.mMinColor = ClVector3d(0, 1, 0);
    p.mMinRadius = 1.0f; // out of reach: skipped
    const int far = ClDynamicLightManager::createLightObject(&p);
    // setLights is called here without a draw and receives only the mask, so the matrix that
    // brings lights into model space has to be in place first.
    Figure::sRUVOToWorld = mOwner.mLocation.mMatrix;
    f->setLights((1 << red) | (1 << far));
    // The dynamic light lands in slot 2. The second light is 2 units away with a radius of 1, so
    // slot 3 must stay black even though its bit is in the mask.
    EXPECT_FLOAT_EQ(Figure::sRUVOLightData.maColor[2][0], 0.75f);
    EXPECT_EQ(Figure::sRUVOLightData.maColor[3][1], 0.0f);
    EXPECT_FLOAT_EQ(Figure::sRUVOLightData.maDirection[2][1], -1.0f) << "towards the light in model space";

    draw(f, 1 << red);
    // With sun and ambient black only the red light remains: 0.75 * 255 is about 191.
    EXPECT_NEAR(pixel(screen(ClVector3d(0, 5, 0)))[0], 191, 2);
    EXPECT_NEAR(pixel(screen(ClVector3d(0, 5, 0)))[1], 0, 1);
}

TEST_F(ClRuvoFigureWiiTest, FullScratchRingSkipsTheFigureWithOneLine)
{
    Figure* f = figure();
    lights(ClVector3d(1, 1, 1), ClVector3d(1, 1, 1));
    // What the last frame took is kept: a ring that frame filled has no room now.
    ASSERT_NE(ClMemoryArena1::scratchAllocate(ClMemoryArena1::scScratchSize - 64, 32), nullptr);
    // At most 64 bytes remain, while the square's four skinned vertices need 48 for positions and
    // another 48 for normals. The tick must not hand back what was just taken.
    ClMemoryArena1::scratchTick();
    ClDevConsole::reset();
    draw(f);
    EXPECT_EQ(logCount("figure skipped this frame"), 1);
    EXPECT_EQ(pixel(screen(ClVector3d(0, 5, 0)))[0], 0);
}

TEST_F(ClRuvoFigureWiiTest, MorphSelectionKeepsElevenAndConsumesSkippedHeads)
{
    ModelWriter writer = ModelWriter::square();
    writer.mMeshes[0].mFlags = ClModelMesh::scHeadPart; // low-resolution head
    writer.mMeshes[0].mPieces[0].mMorphDeltas.resize(12);
    writer.mMeshes.push_back(ModelWriter::square().mMeshes[0]);
    writer.mMeshes[1].mPieces[0].mMorphDeltas.resize(2);
    Figure* f = figure(writer);
    ClMorpher morpher(static_cast<const ClAnimBin*>(nullptr), mpModel);
    // The morpher numbers the targets of all meshes in one row: 0 to 11 belong to the head mesh,
    // 12 and 13 to the body.
    ASSERT_EQ(morpher.mNumRawTargets, 14);
    f->mpMorpher = &morpher;
    for (int i = 0; i < 12; ++i)
    {
        // Weights run from 0.1 to 1.2, so all twelve head targets are active, one more than a
        // selection can hold.
        morpher.mpRawTargets[i].mWeights[0] = 0.1f * float(i + 1);
    }
    morpher.mpRawTargets[13].mWeights[0] = 0.5f;

    // The cursor carries the position in that row from one mesh to the next, so the meshes must be
    // visited in order. Ids in a selection count from the mesh's own first target: raw target 13
    // becomes id 1 of mesh 1.
    int cursor = 0;
    Figure::ClMorphSelection selection;
    ClDevConsole::reset();
    f->selectMorphTargets(0, cursor, selection);
    EXPECT_EQ(logCount("Too Many Morph Targets!!! 12 -- Least Weight: 0.1"), 1);
    EXPECT_EQ(selection.mCount, 11);
    EXPECT_EQ(selection.maId[10], 10);
    // The list ends with -1 after its eleven ids.
    EXPECT_EQ(selection.maId[11], -1);
    f->selectMorphTargets(1, cursor, selection);
    ASSERT_EQ(selection.mCount, 1) << "the weight-0 target is never selected";
    EXPECT_EQ(selection.maId[0], 1);

    // With the high-resolution head on, the low one is not drawn but its targets
    // are consumed, so the body mesh still finds its own.
    f->activateHighResHead(true);
    GXHostClearFrame();
    lights(ClVector3d(0, 0, 0), ClVector3d(1, 1, 1));
    ClDevConsole::reset();
    draw(f);
    // The one warning comes from the head, which shows that its selection still ran although the
    // mesh was left out of the drawing.
    EXPECT_EQ(logCount("Too Many Morph Targets"), 1);
    EXPECT_EQ(pixel(screen(ClVector3d(0, 5, 0)))[0], 255);
    f->activateHighResHead(false);
    EXPECT_FALSE(morpher.mabMorphActive[0]);
}

TEST_F(ClRuvoFigureWiiTest, DeferredPassesRunFarToNearAndKeepQueueOrderForEqualKeys)
{
    Figure figures[4];
    ClAttributeObj owners[4];
    ClRuvoActor actors[4];
    // Figures 2 and 3 share a distance on purpose. From far to near the order is 30, 20, 20, 10,
    // and the equal pair must stay as queued, which gives 1, 2, 3, 0.
    const float distances[4] = {10, 30, 20, 20};
    for (int i = 0; i < 4; ++i)
    {
        owners[i].mLocation.mMatrix.loadIdentity();
        owners[i].mLocation.mMatrix.translate(0, distances[i], 0);
        actors[i].mpOwner = &owners[i];
        figures[i].mpRuvoActor = &actors[i];
        Figure::queueDeferredPass(&mCamera, nullptr, 0x7F, &figures[i], i);
    }
    ASSERT_EQ(Figure::sNumDeferredPasses, 4);
    const int order[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Figure::saDeferredPasses[i].mpFigure, &figures[order[i]]) << i;
    }
    // Of the flags passed as 0x7F the top bit is dropped. The instance type is 3 whatever index
    // the call passed.
    EXPECT_EQ(Figure::saDeferredPasses[0].mItem.mClipFlags, 0x3F);
    EXPECT_EQ(Figure::saDeferredPasses[0].mItem.mInstType, 3);
    // These 36 calls bring the total to 40, more than the queue takes. The surplus is dropped and
    // the count stops at the limit.
    for (int i = 4; i < 40; ++i)
    {
        Figure::queueDeferredPass(&mCamera, nullptr, 0, &figures[0], 0);
    }
    EXPECT_EQ(Figure::sNumDeferredPasses, Figure::scMaxDeferredPasses);
    // The queue holds pointers to the local figures of this test, so it has to be emptied before
    // they go out of scope.
    Figure::tick(0.5f);
    EXPECT_EQ(Figure::sNumDeferredPasses, 0);
}

TEST_F(ClRuvoFigureWiiTest, TranslucentFigureDrawsOnlyInsideTheDeferredPasses)
{
    Figure* f = figure();
    lights(ClVector3d(0, 0, 0), ClVector3d(1, 1, 1));
    mDraw.mState.mAlphaModulation = 0.5f;
    f->setDistanceToCam(5.0f);
    ClShaderPass* pass = mpModel->instances()[0].mpPasses.get();
    ClShaderPassItem item = {nullptr, pass, 0, 3, 0, &mCamera, f};
    GXSetZMode(true, GX_GEQUAL, true);
    // Called outside the deferred passes, the callback must leave a half-transparent figure
    // undrawn, hence the black pixel below.
    Figure::renderDiffuseShaderCB(&item);
    const ClVector3d centre = screen(ClVector3d(0, 5, 0));
    EXPECT_EQ(pixel(centre)[0], 0);
    Figure::queueDeferredPass(&mCamera, pass, 0, f, 0);
    Figure::renderDeferredPasses();
    EXPECT_NEAR(pixel(centre)[0], 128, 2) << "white at half alpha over black";
    EXPECT_EQ(Figure::sNumDeferredPasses, 0);
    EXPECT_FALSE(Figure::sbInsideRenderDeferredPasses);
}

TEST_F(ClRuvoFigureWiiTest, DisintegrationShowsBurnThenFireByAlphaThresholds)
{
    Figure* f = figure();
    lights(ClVector3d(0, 0, 0), ClVector3d(1, 1, 1));
    // Builds a 4x4 texture of one colour, given as red, green, blue and alpha from the top byte
    // down. A uniform texture makes the result independent of where the square is sampled.
    auto texture = [](uint32_t rgba) -> ClTextureAssetWii*
    {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 16; ++i)
        {
            pixels.insert(pixels.end(), {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)});
        }
        const std::vector<uint8_t> bytes = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(pixels).write();
        ClImageWii* image = static_cast<ClImageWii*>(place(bytes));
        EXPECT_TRUE(image->initialize(uint32_t(bytes.size())));
        return new (ClMemory::allocate(sizeof(ClTextureAssetWii), 16)) ClTextureAssetWii(image);
    };
    // At 0.5 a burn alpha of 65 shows burn even against full fire, while 64 lets fire through,
    // provided its alpha is at least 50. At 0.1 the limits are lower: burn shows at 13 but not at
    // 12, and a fire alpha of 1 is enough.
    const struct
    {
        float mDisintegration;
        uint8_t mBurnAlpha;
        uint8_t mFireAlpha;
        uint32_t mShown; // red burn, green fire, 0 nothing
    } cases[] = {
        {0.5f, 65, 255, 0xFF0000}, {0.5f, 64, 50, 0x00FF00}, {0.5f, 64, 49, 0},
        {0.1f, 12, 1, 0x00FF00},   {0.1f, 13, 0, 0xFF0000},
    };
    const ClVector3d centre = screen(ClVector3d(0, 5, 0));
    for (const auto& c : cases)
    {
        f->maTextures[Figure::eTextureBurn] = texture(0xFF000000u | c.mBurnAlpha);
        f->maTextures[Figure::eTextureFire] = texture(0x00FF0000u | c.mFireAlpha);
        mDraw.mState.mDisintegration = c.mDisintegration;
        GXHostClearFrame();
        // renderDisintegrating is called directly, so the statics that describe the current figure
        // are filled by hand.
        Figure::sRUVOToWorld = mOwner.mLocation.mMatrix;
        Figure::sRUVOCamera = &mCamera;
        Figure::sRUVOFigure = f;
        f->renderDisintegrating(0, 0);
        const std::vector<uint8_t> p = pixel(centre);
        EXPECT_EQ(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2], c.mShown)
            << c.mDisintegration << " " << int(c.mBurnAlpha) << " " << int(c.mFireAlpha);
    }
}
TEST_F(ClRuvoFigureWiiTest, ShadowIsCutByDistanceAngleAndLevelLight)
{
    Figure* f = shadowedFigure();
    // Rows come in pairs on either side of a limit: 50 units is still drawn and 50.1 is not. A
    // direction with y 0.3 is cut below 6 units, one with y 0.1 below 10. In the last row z is 0,
    // and that makes the light level; the volume test below draws with y 0 and z -50.
    const struct
    {
        float mDistance;
        ClVector3d mDirection;
        bool mDrawn;
    } cases[] = {
        {50.0f, ClVector3d(50, 1, -50), true},    {50.1f, ClVector3d(50, 1, -50), false},
        {5.9f, ClVector3d(50, 0.3f, -50), false}, {6.0f, ClVector3d(50, 0.3f, -50), true},
        {9.9f, ClVector3d(50, 0.1f, -50), false}, {10.0f, ClVector3d(50, 0.1f, -50), true},
        {20.0f, ClVector3d(50, 0, 0), false}, // level with the ground: no shadow, no division by 0
    };
    ClMatrix* bones = mpSkeleton->GetSkeletalHierarchyLOD0();
    for (const auto& c : cases)
    {
        f->setDistanceToCam(c.mDistance);
        Figure::sShadowVector = c.mDirection;
        // Minus one marks a count that was never written, so a positive value can only come from
        // this call.
        Figure::sShCount = -1;
        Figure::QzDisplayShadow(mpModel->shadow(), bones, 0.0f, nullptr);
        EXPECT_EQ(Figure::sShCount > 0, c.mDrawn) << c.mDistance << " " << c.mDirection.y;
    }
}

// The shadow's buffers are permanent allocations: when console memory starts
// again (the next game in the same process) the next start takes them anew.
TEST_F(ClRuvoFigureWiiTest, ShadowAfterConsoleMemoryStartsAgainIsBuiltInNewBuffers)
{
    // Only the base set-up runs again, which restarts console memory. Figure::initialize() must
    // follow before any shadow is built, or the buffers would still be those of the earlier
    // memory.
    HeapTest::SetUp();
    Figure::initialize();
    Figure* f = shadowedFigure();
    f->setDistanceToCam(20.0f);
    Figure::sShadowVector = ClVector3d(50, 1, -50);
    // mpSkeleton was built in the memory that has just started again, so the bone matrices come
    // from the stack instead.
    ClMatrix bones[2];
    bones[0].loadIdentity();
    bones[1].loadIdentity();
    Figure::sShCount = -1;
    Figure::QzDisplayShadow(mpModel->shadow(), bones, 0.0f, nullptr);
    EXPECT_GT(Figure::sShCount, 0);
}

TEST_F(ClRuvoFigureWiiTest, ShadowMeshBeyondTheBuffersIsSkippedWithALine)
{
    ModelWriter writer = ModelWriter::square();
    writer.mbHasShadow = true;
    writer.mShadow = ModelWriter::box(ClVector3d(-1, -1, 0), ClVector3d(1, 1, 2));
    // Pads the box with copies of its first vertex to one more than the buffers hold, 1001. The
    // model itself stays valid and loads; only the shadow stage turns it down.
    writer.mShadow.mVertices.resize(Figure::scMaxShadowVertices + 1, writer.mShadow.mVertices[0]);
    Figure* f = figure(writer);
    Figure::sRUVOFigure = f;
    Figure::sRUVOCamera = &mCamera;
    f->setDistanceToCam(20.0f);
    Figure::sShadowVector = ClVector3d(50, 0, -50);
    Figure::sShCount = -1;
    ClDevConsole::reset();
    Figure::QzDisplayShadow(mpModel->shadow(), mpSkeleton->GetSkeletalHierarchyLOD0(), 0.0f, nullptr);
    // The second call is skipped as well but must not log again, so the count below stays at 1.
    Figure::QzDisplayShadow(mpModel->shadow(), mpSkeleton->GetSkeletalHierarchyLOD0(), 0.0f, nullptr);
    EXPECT_EQ(logCount("shadow mesh of 1001 vertices"), 1);
    // The count still has its marker value, so the mesh was turned down before any of the volume
    // was counted.
    EXPECT_EQ(Figure::sShCount, -1);
}

// The shadow stage starts with destination alpha 127; each volume face behind
// the floor adds or takes 4, so shadowed floor pixels end above 127.
TEST_F(ClRuvoFigureWiiTest, ShadowVolumeCountsIntoDestinationAlphaOnTheFloor)
{
    ModelWriter writer = ModelWriter::square();
    writer.mbHasShadow = true;
    writer.mShadow = ModelWriter::box(ClVector3d(-1, -1, 0), ClVector3d(1, 1, 2));
    Figure* f = figure(writer);
    mOwner.mLocation.mMatrix.loadIdentity();
    mCamera.lookAt(ClVector3d(0, -12, 8), ClVector3d(1, 0, 0));
    mCamera.tick();
    f->setDistanceToCam(20.0f);
    Figure::sShadowVector = ClVector3d(50, 0, -50);

    // Destination alpha 127 over the screen, then a grey floor at z = 0 that keeps it.
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    // The quad is given in pixels and covers the whole screen. It neither tests nor writes depth,
    // so it cannot hide the floor drawn next.
    GXSetZMode(false, GX_ALWAYS, false);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    const float screenCorners[4][2] = {{0, 0}, {640, 0}, {0, 480}, {640, 480}};
    for (const auto& c : screenCorners)
    {
        GXPosition3f32(c[0], c[1], 1.0f);
        // The last byte, 0x7F, is the starting alpha of 127.
        GXColor1u32(0x4040407F);
    }
    GXEnd();
    // Switches from pixel coordinates to the camera's view; the floor corners below are in world
    // units.
    QzLoadFigureMatrices(mOwner.mLocation.mMatrix, mCamera);
    // With alpha writes off, the floor's own alpha of 0xFF cannot replace the 127. Its depth is
    // written, and the volume faces are later compared with it.
    GXSetAlphaUpdate(false);
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetCullMode(GX_CULL_NONE);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    const float floorCorners[4][2] = {{-10, -10}, {10, -10}, {-10, 10}, {10, 10}};
    for (const auto& c : floorCorners)
    {
        GXPosition3f32(c[0], c[1], 0.0f);
        GXColor1u32(0x808080FF);
    }
    GXEnd();

    ClShaderPassItem item = {nullptr, nullptr, 0, 3, 0, &mCamera, f};
    Figure::renderShadowShaderCB(&item);
    EXPECT_GT(Figure::sShCount, 0);
    // Light along (50, 0, -50) falls at 45 degrees, so the box's top at z 2 lands 2 units further
    // along x and the shadow reaches from the box to x = 3, with y between -1 and 1. The first two
    // probes lie inside and end one step up, 127 + 4 = 131. The others lie on the lit side, beyond
    // the tip and beside the shadow.
    const struct
    {
        ClVector3d mFloor;
        int mAlpha;
    } probes[] = {{ClVector3d(2, 0, 0), 131},
                  {ClVector3d(2.5f, 0.5f, 0), 131},
                  {ClVector3d(-3, 0, 0), 127},
                  {ClVector3d(5, 0, 0), 127},
                  {ClVector3d(2, 3, 0), 127}};
    for (const auto& p : probes)
    {
        const std::vector<uint8_t> rgba = pixel(screen(p.mFloor));
        EXPECT_EQ(rgba[3], p.mAlpha) << p.mFloor.x << ", " << p.mFloor.y;
        EXPECT_EQ(rgba[0], 0x80) << "colour writes stay off";
    }
}

} // namespace
