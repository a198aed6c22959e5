/*
 * Builds a small world whose sky box has six plainly coloured faces, then checks it in two ways:
 * the loaded data, where each face must point at its own texture and have a phase, and the
 * picture, read back as one pixel. SetUp brings up the platform and the shader system before it
 * loads the world, and both tests rely on that order, since the faces are registered with the
 * shader system by the time loading is done.
 */
#include <array>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/Sky/ClSkyBox.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Wii/ClWii.h"
#include "WorldFixture.h"
#include "support/GXScreen.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"

namespace
{
// A world with one sky box whose faces have six plain colours, drawn through
// the render queue headless.
class SkyBoxTest : public WorldTest
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        WorldTest::SetUp();
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
        WorldWriter writer = WorldWriter::chain(1);
        for (int t = 0; t < 6; ++t)
        {
            writer.mTextures.push_back(
                {t, ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, scaColour[t])).write()});
        }
        writer.maSkyBox = {WorldSkyBoxDesc::cube(100.0f, {0, 1, 2, 3, 4, 5})};
        writer.mSectors[0].mSkyBox = 0;
        ASSERT_TRUE(load(writer));
    }
    // RGBA with red in the top byte, so entry 0 is opaque red. Texture t gets entry t and the cube
    // lists textures 0 to 5 in order, so face, texture and colour share one index.
    static constexpr uint32_t scaColour[6] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu,
                                              0xFFFF00FFu, 0xFFFFFFFFu, 0x000000FFu};
};

TEST_F(SkyBoxTest, FacesAreFixedUpToTheirImagesAndRegistered)
{
    const ClSkyBox* box = QzFromAddressAs<ClSkyBox>(header().mpSkyBoxTable.get()[0].get());
    ASSERT_NE(box, nullptr);
    for (int f = 0; f < ClSkyBox::scFaces; ++f)
    {
        const ClShaderInstance* face = box->maFace[f].get();
        ASSERT_NE(face, nullptr);
        const ClShaderPass& pass = face->mpPasses.get()[0];
        EXPECT_EQ(pass.mpInst.get(), face);
        EXPECT_EQ(pass.mTexture.tex0.get(), ClShaderTextureManager::GetTexture(f)->tex0.get()) << f;
        EXPECT_NE(pass.mPhaseId, ClShaderSystem::scNoPhase);
    }
}

TEST_F(SkyBoxTest, TheBoxIsDrawnAroundTheCameraWherevereItStands)
{
    if (!GXHostHasContext())
    {
        GTEST_SKIP() << "no GL context";
    }
    GXTestScreenState();
    // The far plane is at 500, so a box left at the origin would be out of sight from x 5,000 and
    // the pixel could not be red.
    for (const float x : {0.0f, 5000.0f})
    {
        ClCamera camera;
        camera.projection(0.7853982f, 4.0f, 3.0f, 1.0f, 500.0f);
        camera.moveTo(x, 0.0f, 0.0f); // far outside the box: it follows
        camera.setDrawContext(ClCamera::eDrawContextMain);
        camera.tick();
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(camera, true);
        ClWorld::drawSkyBox();
        ClShaderSystem::EndFrame();
        std::array<uint8_t, 4> pixel{};
        ASSERT_TRUE(GXHostReadPixels(320, 240, 1, 1, pixel.data()));
        // Red and green are enough to tell the face: of the six colours only entry 0 has FF in red
        // and 00 in green.
        EXPECT_EQ(pixel[0], 0xFF) << "the face ahead is red, camera at " << x;
        EXPECT_EQ(pixel[1], 0x00);
    }
}
} // namespace
