/*
 * Covers the HUD widgets that show pictures: sizing from texels, texture ownership, copying, frame
 * animation, the widget that draws a 3D figure, and the pixels that images and cursors leave on
 * the frame. The first group works on layout values and recorded calls and needs no drawing. The
 * second draws headless and reads pixels back, so it runs on its own fixture with a display. An
 * image drawn there has to be ticked after its colour or modulation changes, because the tick
 * prepares the colour that draw uses. The asset retriever, aspect mode, HUD managers and cursor
 * table are global and are put back after use.
 */
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/Cl3dWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClAnimationWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/DisplayTest.h"
#include "support/HudZoo.h"

namespace
{
using Hud = QzHudManagement;

// A texture of a given size in texels, without texels.
struct SizedTexture
{
    // The asset takes the address of mImage before the size is filled in, so it sees the size
    // through that pointer. A copy of this struct would still point into the first one, so it is
    // used in place.
    SizedTexture(uint16_t width, uint16_t height) : mTexture(&mImage)
    {
        mImage.mWidth = width;
        mImage.mHeight = height;
    }
    ClImageWii mImage{};
    ClTextureAssetWii mTexture;
};

// Textures by name, each handed out as a copy of its own; records what comes back.
class CopyingRetriever final : public InAssetRetriever
{
public:
    using InAssetRetriever::getTexture;
    // An unknown name answers null, which an image shows as having no texture.
    ClTextureAsset* getTexture(SYMBOL name) override
    {
        const auto found = mByName.find(name);
        return found == mByName.end() ? nullptr : found->second;
    }
    ClFontAsset* getFont(SYMBOL) override { return nullptr; }
    ClModelAsset* getModel(SYMBOL) override { return nullptr; }
    ClAnimationAsset* getAnimation(SYMBOL) override { return nullptr; }
    ClControlMapAsset* getControlMap(SYMBOL) override { return nullptr; }
    ClTextureAsset* createTextureAsset(int, unsigned short, unsigned short, eTextureFormat) override
    {
        return nullptr;
    }
    // Hands out the prepared copy of a texture. The widget keeps this copy, not the original, and
    // has to give it back through freeTexture.
    ClTextureAsset* uncompressTexture(ClTextureAsset* texture, InMemoryAllocator*) override
    {
        const auto found = mCopies.find(texture);
        return found == mCopies.end() ? nullptr : found->second;
    }
    // Frees nothing and just notes the pointer, so the tests can check what came back and in which
    // order.
    void freeTexture(ClTextureAsset* texture, InMemoryAllocator*) override { mFreed.push_back(texture); }

    std::map<SYMBOL, ClTextureAsset*> mByName;
    std::map<ClTextureAsset*, ClTextureAsset*> mCopies;
    std::vector<ClTextureAsset*> mFreed;
};

// A 640 x 480 layout on 4:3, fresh HUD managers.
class ClImageWidgetTest : public testing::Test
{
protected:
    void SetUp() override { Hud::hostResetElements(); }
    void TearDown() override
    {
        // The retriever lives in a test body and is gone by now. The pointer is cleared before the
        // reset, because the managers take the retriever when they are reset.
        InAssetRetriever::smpRetriever = nullptr;
        ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_4X3);
        Hud::hostResetElements();
    }

    DisplaySize mDisplay{640.0f, 480.0f};
};

TEST_F(ClImageWidgetTest, AnImageTakesItsSizeFromTheTexelsItShowsWhenAskedTo)
{
    // The layout asks for 0.5 * 640 = 320 by 50 pixels. Unscaled, the size is the texels shown:
    // 128 * 0.5 = 64 wide. With the aspect kept, the height of 50 stays and the width follows the
    // texels: 50 * 200 / 100 = 100.
    struct Case
    {
        const char* mWhat;
        // A height of 0 texels gives no ratio to divide by. The image then comes out square, 50 by
        // 50.
        uint16_t mTexelsWide, mTexelsHigh;
        float mRightU;
        bool mScaling, mKeepAspect;
        // On both wide modes the 640 pixels are stretched across a wider screen, so the width
        // shrinks by (4 / 3) / (16 / 9) = 0.75, from 100 to 75, to look the same.
        ClDisplay::EnAspectRatioMode mAspect;
        float mWidth, mHeight;
    } cases[] = {
        {"half the texture, unscaled", 128, 64, 0.5f, false, false, ClDisplay::ASPECT_RATIO_4X3, 64.0f, 64.0f},
        {"aspect kept", 200, 100, 1.0f, true, true, ClDisplay::ASPECT_RATIO_4X3, 100.0f, 50.0f},
        {"aspect kept on 16:9", 200, 100, 1.0f, true, true, ClDisplay::ASPECT_RATIO_16X9, 75.0f, 50.0f},
        {"aspect kept letterboxed", 200, 100, 1.0f, true, true, ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9, 75.0f,
         50.0f},
        {"free scaling keeps the layout", 200, 100, 1.0f, true, false, ClDisplay::ASPECT_RATIO_4X3, 320.0f, 50.0f},
        {"no texels high", 200, 0, 1.0f, true, true, ClDisplay::ASPECT_RATIO_4X3, 50.0f, 50.0f},
    };
    for (const Case& c : cases)
    {
        // The mode is global and enters the size when it is resolved, so it is set before the
        // image is measured.
        ClDisplay::setAspectRatioMode(c.mAspect);
        SizedTexture texture(c.mTexelsWide, c.mTexelsHigh);
        ClImageWidget image;
        image.setWidth(0.5f);
        image.setHeight(50.0f / 480.0f);
        image.setTextureAsset(&texture.mTexture);
        image.setLowerRightUV(c.mRightU, 1.0f);
        image.setAllowScaling(c.mScaling);
        image.setKeepAspectRatio(c.mKeepAspect);
        EXPECT_FLOAT_EQ(image.getResolvedWidth(), c.mWidth) << c.mWhat;
        EXPECT_FLOAT_EQ(image.getResolvedHeight(), c.mHeight) << c.mWhat;
        image.resolvePosition();
        // Corner 0 is on the left and corner 1 on the right, so their distance shows that the
        // resolved width really reaches the vertices.
        EXPECT_FLOAT_EQ(image.getVertex(1).mX - image.getVertex(0).mX, c.mWidth) << c.mWhat << ": the corners";
    }
}

TEST_F(ClImageWidgetTest, TexturesAreTheRetrieversCopiesAndAReplacedCopyGoesBack)
{
    SizedTexture leaf(8, 8), leafCopy(8, 8), bark(8, 8), barkCopy(8, 8);
    CopyingRetriever retriever;
    retriever.mByName[QzMakeSymbol("Leaf")] = &leaf.mTexture;
    // There is no copy without an entry here, so each original the widget is given needs one.
    retriever.mCopies[&leaf.mTexture] = &leafCopy.mTexture;
    retriever.mCopies[&bark.mTexture] = &barkCopy.mTexture;
    InAssetRetriever::smpRetriever = &retriever;
    Hud::hostResetElements(); // the managers take the retriever

    ClImageWidget image;
    image.setTextureByName("Leaf");
    EXPECT_EQ(image.getTextureAsset(), &leafCopy.mTexture);
    EXPECT_TRUE(retriever.mFreed.empty());
    image.setTextureAsset(&bark.mTexture);
    EXPECT_EQ(image.getTextureAsset(), &barkCopy.mTexture);
    image.setTextureByName("Unknown");
    EXPECT_EQ(image.getTextureAsset(), nullptr) << "a plain coloured box";
    // The copies go back, in the order they were replaced; the originals leaf and bark never
    // appear. Giving the texture up for an unknown name returns the copy just like a replacement
    // does.
    EXPECT_EQ(retriever.mFreed, (std::vector<ClTextureAsset*>{&leafCopy.mTexture, &barkCopy.mTexture}));
    image.setTextureAsset(nullptr);
    EXPECT_EQ(retriever.mFreed.size(), 2u) << "nothing held, nothing given back";
}

TEST_F(ClImageWidgetTest, AShallowCopyTakesTheLookButNotTheTexture)
{
    SizedTexture texture(4, 4);
    ClRotatedImageWidget from;
    from.setTextureAsset(&texture.mTexture);
    from.setColor(ClColor{{10, 20, 30, 40}});
    from.setUpperLeftUV(0.25f, 0.5f);
    from.setDrawMode(QzHudDisplay::DRAW_MODE_ALPHA_TEST);
    from.setReferenceAlpha(77);
    from.setAllowScaling(false);
    from.setRotation(1.0f);
    from.setCenterOfRotation(ClVector2d(0.0f, 1.0f));
    ClRotatedImageWidget to;
    // The texture is left out because the source holds it and will give it back itself; two
    // holders would return the same one twice.
    to.shallowCopy(from);
    EXPECT_EQ(to.getTextureAsset(), nullptr);
    EXPECT_EQ(to.getColor().maRgba[3], 40);
    EXPECT_EQ(to.getVertex(0).mV, 0.5f);
    EXPECT_EQ(to.getRotation().maQuaternion[2], from.getRotation().maQuaternion[2]);
    EXPECT_EQ(to.getCenterOfRotation().y, 1.0f);
    // Unscaled with the texture: the copy keeps that flag, so it sizes from texels once given one.
    to.setTextureAsset(&texture.mTexture);
    // The copied left edge is u = 0.25, so 0.75 of the 4 texels are shown, which makes 3 pixels.
    EXPECT_FLOAT_EQ(to.getResolvedWidth(), 3.0f);
}

TEST_F(ClImageWidgetTest, AnAnimationShowsOneChildAtATimeAndWraps)
{
    ClAnimationWidget animation;
    std::deque<ZooWidget> frames(3);
    for (ZooWidget& frame : frames)
    {
        animation.addChild(&frame, nullptr);
        // The test sets up the starting state itself: the first frame is visible and the others
        // are hidden, matching a current child of 0.
        frame.setVisible(&frame == &frames[0]);
    }
    const auto shown = [&] {
        std::vector<bool> visible;
        for (const ZooWidget& frame : frames)
        {
            visible.push_back(frame.getVisibleFlag());
        }
        return visible;
    };
    // Starting at frame 0, three steps show frame 1, then frame 2, then frame 0 again.
    const std::vector<std::vector<bool>> steps = {{false, true, false}, {false, false, true}, {true, false, false}};
    for (const std::vector<bool>& expected : steps)
    {
        animation.step();
        EXPECT_EQ(shown(), expected);
    }

    ClAnimationWidget single;
    ZooWidget only;
    only.setVisible(true);
    single.addChild(&only, nullptr);
    // Here the next child is also the current one. Showing it first and hiding the old one
    // afterwards would leave it hidden.
    single.step();
    EXPECT_TRUE(only.getVisibleFlag());
    EXPECT_EQ(single.mCurrentChild, 0);
}

// Notes each draw, and whether its actor was shown at the time.
class RecordingFigure final : public ClRuvoFigure
{
public:
    void setDistanceToCam(float) override {}
    void enableSkinningLOD(bool) override {}
    void activateHighResHead(bool) override {}
    void renderDirect(const ClCamera* camera, ClMatrix& toWorld, ClTextureAsset*, int) override
    {
        // Keeps the x translation of the matrix and the actor's state during the call, since the
        // widget may change that state back right after it.
        maDraws.push_back({camera, toWorld._41, mpRuvoActor && !mpRuvoActor->mbForceInvisible});
    }
    struct Draw
    {
        const ClCamera* mpCamera;
        float mX;
        bool mActorShown;
    };
    std::vector<Draw> maDraws;
};

TEST_F(ClImageWidgetTest, AThreeDWidgetDrawsItsFigureOnlyWithAllItsObjects)
{
    ClCamera camera;
    ClRuvoActor actor;
    ClAttributeObj object;
    ClDrawAttrib drawAttribute;
    RecordingFigure figure;
    // The links are needed both ways: the actor leads to the figure of this frame, and the figure
    // looks back at the actor to note whether it was shown.
    figure.mpRuvoActor = &actor;
    actor.mpThisFramesRuvoFigure = &figure;
    ClMatrix placed;
    placed.loadIdentity();
    placed._41 = 12.0f;

    Cl3dWidget widget;
    widget.setVisible(true);
    widget.setMatrix(placed);
    // One thing is missing at a time: first the draw attribute, then the camera, then visibility.
    // Each empty record can thus be put down to a single cause.
    widget.setRuvoActor(&actor, &object, nullptr);
    widget.setCamera(&camera);
    widget.draw();
    EXPECT_TRUE(figure.maDraws.empty()) << "no draw attribute";
    widget.setRuvoActor(&actor, &object, &drawAttribute);
    widget.setCamera(nullptr);
    widget.draw();
    EXPECT_TRUE(figure.maDraws.empty()) << "no camera";
    widget.setCamera(&camera);
    widget.setVisible(false);
    widget.draw();
    EXPECT_TRUE(figure.maDraws.empty()) << "hidden";

    widget.setVisible(true);
    widget.draw();
    ASSERT_EQ(figure.maDraws.size(), 1u);
    EXPECT_EQ(figure.maDraws[0].mpCamera, &camera);
    EXPECT_EQ(figure.maDraws[0].mX, 12.0f) << "the widget's matrix";
    // An actor hidden in the world shows for the widget's draw only.
    actor.setInvisible(true);
    widget.draw();
    ASSERT_EQ(figure.maDraws.size(), 2u);
    // The flag is lifted during the draw and set again afterwards, so the world's own rendering
    // still finds the actor hidden.
    EXPECT_TRUE(figure.maDraws[1].mActorShown);
    EXPECT_TRUE(actor.mbForceInvisible);
}

// Images drawn headless on the display's frame.
class ClImageDrawTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        // The display has to be up before the HUD state that draws on it is reset.
        DisplayTest::SetUp();
        QzHudDisplay::hostReset();
        Hud::hostResetElements();
        ClCursorWidget::hostReset();
    }
    void TearDown() override
    {
        ClCursorWidget::hostReset();
        Hud::hostResetElements();
        QzHudDisplay::hostReset();
    }
    // Sets the resolved size and position directly in pixels, bypassing the layout. The tick comes
    // last because it turns the colour just set into the one drawn, so a later setColor needs
    // another tick.
    static void place(ClImageWidget& image, float x, float y, float width, float height)
    {
        image.setVisible(true);
        image.setResolvedSize(width, height);
        image.setResolvedPosition(x, y);
        image.setColor(ClColor{{255, 40, 0, 255}});
        image.tick(0.0f, 0.0f);
    }
    // Reads a rectangle of the frame as four bytes per pixel, row after row, so two areas of equal
    // size can be compared whole.
    static std::vector<uint8_t> area(int x, int y, int width, int height)
    {
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
        EXPECT_TRUE(GXHostReadPixels(uint16_t(x), uint16_t(y), uint16_t(width), uint16_t(height), rgba.data()));
        return rgba;
    }
};

TEST_F(ClImageDrawTest, ARotatedImageAtNoTurnCoversThePlainImagesPixels)
{
    ClImageWidget plain;
    place(plain, 100.0f, 100.0f, 40.0f, 30.0f);
    plain.draw();
    ClRotatedImageWidget turned;
    place(turned, 300.0f, 100.0f, 40.0f, 30.0f);
    turned.setRotation(0.0f);
    turned.draw();
    EXPECT_EQ(probe(120, 115), (Pixel{255, 40, 0, 255}));
    // The areas reach 4 pixels past the 40 x 30 images on all sides, 100 - 4 = 96 and 40 + 8 = 48,
    // so an edge that is off by a pixel shows as well.
    EXPECT_EQ(area(96, 96, 48, 38), area(296, 96, 48, 38));
    // A quarter turn about the centre stands the rectangle up.
    ClRotatedImageWidget upright;
    place(upright, 500.0f, 300.0f, 40.0f, 30.0f);
    // The rectangle spans 500 to 540 by 300 to 330 with its centre at 520, 315. After the quarter
    // turn it spans 505 to 535 by 295 to 335, so 520, 297 is newly covered and 502, 315 is newly
    // free.
    upright.setRotation(1.5707963f);
    upright.draw();
    EXPECT_EQ(probe(520, 297), (Pixel{255, 40, 0, 255})) << "above the unturned top";
    EXPECT_EQ(probe(502, 315), scClear) << "beside the turned side";
}

// The tick takes the top layer's modulation into the colour drawn: alpha 200
// at half strength draws with alpha 100.
TEST_F(ClImageDrawTest, AnImageDrawsItsColourModulatedByItsTopLayer)
{
    ClImageWidget image;
    ClColorModulationDecorator fade(&image);
    fade.setAlphaModulation(0.5f, 0.0f);
    place(image, 100.0f, 100.0f, 40.0f, 30.0f);
    image.setColor(ClColor{{255, 255, 255, 200}});
    // getColor answers the colour as it was set; the modulation goes into the drawn colour alone.
    // Otherwise repeated ticks would fade the image further each time.
    EXPECT_EQ(image.getColor().maRgba[3], 200);
    image.tick(0.0f, 0.0f);
    image.draw();
    // White at alpha 100 over the grey 100 of the cleared frame (200 would give 222).
    EXPECT_NEAR(probe(120, 115)[0], 100 + 100 * 155 / 255, 2);
}

TEST_F(ClImageDrawTest, ACursorPastTheLeftOrTopEdgeIsNotDrawnUntilItIsBack)
{
    Hud::initialize(Hud::eManager0);
    ClCursorWidget cursor;
    FakeScreenPointer pointer;
    ASSERT_TRUE(Hud::registerNamedElement("cursor1", &cursor, Hud::eManager0));
    ASSERT_TRUE(ClCursorWidget::registerCursorWidget("cursor1", 0, &pointer, 0));
    cursor.show(true);
    cursor.setColor(ClColor{{0, 255, 0, 255}});
    // The cursor is 9.6 pixels square, its left edge 0.2 of that right of the pointer.
    struct Case
    {
        // At x = -0.005 the pointer is at -3.2 pixels and the cursor's left edge at -3.2 + 1.92 =
        // -1.28, past the edge, so it is not drawn. At x = 0 that edge is at 1.92 and the cursor
        // is back.
        float mX, mY;
        bool mDrawn;
    } cases[] = {
        {0.5f, 0.5f, true}, {-0.005f, 0.5f, false}, {0.0f, 0.5f, true}, {0.0f, -0.005f, false}, {0.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        // Copying with true also clears the frame, so a cursor drawn by the case before cannot be
        // taken for this one's.
        GXCopyDisp(ClWii::smpFrameBuffer0, true);
        pointer.mX = c.mX;
        pointer.mY = c.mY;
        // The tick takes the new pointer position into the cursor, so it has to come between
        // moving the pointer and drawing.
        cursor.tick(0.0f, 0.0f);
        cursor.draw();
        // Probes a point the cursor covers if it is drawn. For x = 0.5 that is 320 + 4 = 324,
        // inside 321.92 to 331.52; for x = -0.005 it is -3 + 4 = 1, still on the frame, where a
        // cursor drawn by mistake would show.
        const int left = int(std::lround(c.mX * 640.0f)) + 4;
        const int top = std::max(0, int(std::lround(c.mY * 480.0f))) + 3;
        EXPECT_EQ(probe(std::max(left, 1), top), c.mDrawn ? (Pixel{0, 255, 0, 255}) : scClear)
            << c.mX << ", " << c.mY;
    }
}
} // namespace
