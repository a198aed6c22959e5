// A frame of a full shell dialog built by the shell theme (title, six-row
// scroll list, two labelled sliders, two checkboxes, four buttons): layout,
// tick and draw through the HUD walk, against drawing the same boxes and
// texts, placed beforehand, straight through QzHudDisplay. Goal: at most 2x.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClDrawVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClTickVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"
#include "support/FontWriter.h"
#include "support/GXScreen.h"
#include "support/ImageWriter.h"
#include "support/StringsWriter.h"
#include "support/TestDisc.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
// A slider's value kept in the object itself, with no game setting behind it. It starts at 0.5,
// the middle of the 0 to 1 range that build() gives the sliders.
class FloatValue final : public InControlledValue<float>
{
public:
    float get() const override { return mValue; }
    void set(const float& value) override { mValue = value; }
    float mValue = 0.5f;
};

// The checkbox counterpart of FloatValue; it starts true, so both checkboxes are built over a set
// value.
class BoolValue final : public InControlledValue<bool>
{
public:
    bool get() const override { return mValue; }
    void set(const bool& value) override { mValue = value; }
    bool mValue = true;
};

// Each name becomes an image collection in the wad, so that the theme finds a texture under it.
// All six are the same plain white 16 x 16 picture.
const char* const scTextures[] = {"ShellMenuBackground", "ListPointer", "ScrollMoreArrow", "SliderEnd",
                                  "SliderTrack", "SliderKnob"};
// Registered in start() by index: scStyles[i] names mStyles[i], so the two must keep the same
// order and length.
const char* const scStyles[] = {"ShellText", "ShellTextLight", "ShellTextDisabled", "ShellTitle",
                                "shellnavigation"};

// Owns the dialog and all it stands on: the disc folder, the text styles, the slider and checkbox
// values and the two visitors. start() must return true before frame() or collect() may use
// mpRoot, and stop() must run while the scene is still alive.
struct Scene
{
    // Brings up memory, display and file layer, writes a wad with the font, textures and texts,
    // loads it, registers the styles and then builds the dialog. The assets come before build()
    // because the theme's widgets refer to them by name.
    bool start()
    {
        QzBenchOSInit();
        if (!ClWii::initialize() || !ClMemory::initialize() || !GXHostHasContext())
        {
            return false;
        }
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        GXTestScreenState();
        if (!ClMemoryArena1::initialize() || !mDisc.startFileLayer())
        {
            return false;
        }
        // The locale set here is also the first folder of the wad's path below,
        // ww/Wads/ShellBench.wad.
        QzAssetRepository::setLocales("ww");
        QzStringRegistry::initialize(4);
        WadWriter writer;
        AssetMapWriter map;
        writer.add("BenchFont", "Font", FontWriter::rasterise({20, false, true}).write());
        map.addCollection("bench", "Font", {{"font", "BenchFont"}});
        // Two entries for each texture: the picture, named with "Image" appended, and a collection
        // under the plain name that points to it. ListPointer, for one, leads to ListPointerImage.
        for (const char* name : scTextures)
        {
            writer.add(std::string(name) + "Image", "Image",
                       ImageWriter(16, 16, GX_TF_RGBA8).addFrame(TextureWriter::solid(16, 16, 0xFFFFFFFF)).write(),
                       32);
            map.addCollection(name, "Image", {{"texture", std::string(name) + "Image"}});
        }
        // Written only after the font and all textures have been added to the map, since
        // map.write() takes what it holds at that moment.
        writer.add("BenchAssets", "AssetMap", map.write());
        StringCollectionWriter lines(4);
        for (const auto& [id, text] : scStrings)
        {
            lines.add(id, text);
        }
        writer.add("BenchLines", "Strings", lines.write(), 32);
        mDisc.addFile("ww/Wads/ShellBench.wad", writer.writeInline());
        if (!QzBenchLoadWad("ShellBench"))
        {
            return false;
        }
        // All styles are made before any is registered. emplace_back can move the vector's
        // elements as it grows, which would leave an address taken in this loop pointing at freed
        // memory.
        for (const char* name : scStyles)
        {
            ClTextStyle& style = mStyles.emplace_back();
            style.setFontName("bench");
            style.setColor(ClColor{{250, 230, 190, 255}});
            // The mask names just the two properties set above, font and colour.
            style.setPropertyMask(ClTextStyle::PROPERTY_FONT | ClTextStyle::PROPERTY_COLOR);
        }
        // The vector has its final size now, so these addresses hold for as long as the scene
        // does. Nothing may be added to mStyles after this.
        for (size_t i = 0; i < mStyles.size(); ++i)
        {
            QzTextStyleManagement::registerStyle(ClHashedString(scStyles[i]), &mStyles[i]);
        }
        return build();
    }

    // Assembles the tree from the top down: the dialog, its scroll list with six rows, two slider
    // and checkbox pairs, then the buttons. Returns false as soon as the theme gives back no
    // element.
    bool build()
    {
        const ClShellTheme& theme = ClShellTheme::instance();
        mpRoot = theme.assembleDialog("TITLE", 0.8f, 0.9f, true);
        ClScrollListWidget* list = nullptr;
        // Two results: the returned element is what gets placed in the dialog, while list receives
        // the inner list that the rows are added to.
        InHudElement* scroll = theme.assembleScrollList(0.7f, 0.35f, 6, nullptr, nullptr, &list);
        if (!mpRoot || !scroll || !list)
        {
            return false;
        }
        ClWidget* dialog = mpRoot->getWidget();
        dialog->addChild(scroll->getTopLayer(), anchorAt(0.12f));
        for (int i = 0; i < 6; ++i)
        {
            // The ids run from ROW_0 to ROW_5 and need matching entries in scStrings. The joined
            // string is a temporary that lives only until this call ends.
            theme.assembleAndAddListItem(list, ("ROW_" + std::to_string(i)).c_str(), nullptr, -1);
        }
        const char* const sliders[] = {"MUSIC", "EFFECTS"};
        const char* const checks[] = {"SUBTITLES", "VIBRATION"};
        for (int i = 0; i < 2; ++i)
        {
            // The controls work on the scene's own maVolumes and maChecks, so these must outlive
            // every tick of the tree.
            ClWidget* slider = theme.assembleLabeledSlider(sliders[i], maVolumes[i], 0.0f, 1.0f, 10);
            ClWidget* check = theme.assembleLabeledCheckbox(checks[i], maChecks[i]);
            if (!slider || !check)
            {
                return false;
            }
            slider->setHeight(0.07f);
            check->setHeight(0.07f);
            // Rows are 0.08 apart and 0.07 high. The sliders land at 0.50 and 0.58 and the
            // checkboxes at 0.66 and 0.74, so each kind fills its own pair of rows although the
            // loop makes them in turn.
            dialog->addChild(slider->getTopLayer(), anchorAt(0.5f + 0.08f * float(i)));
            dialog->addChild(check->getTopLayer(), anchorAt(0.66f + 0.08f * float(i)));
        }
        theme.addDialogButtons(mpRoot, ClDialogButton::BUTTON_OK | ClDialogButton::BUTTON_BACK |
                                           ClDialogButton::BUTTON_PREVIOUS | ClDialogButton::BUTTON_NEXT);
        // Activated last, when all children and buttons are in the tree.
        mpRoot->activate();
        return true;
    }

    // The x arguments are fixed at 0.5, so everything placed through here shares one centre line
    // and differs only in y.
    static InAnchor* anchorAt(float y)
    {
        return ClGameHudAnchorFactory::instance().createParentAnchor(0.5f, 0.0f, 0.5f, y);
    }

    // The style list holds pointers into mStyles, so it is emptied before the scene goes. The wad
    // is unloaded while the file layer is still running.
    void stop()
    {
        QzTextStyleManagement::clearList();
        QzAssetRepository::unloadWad("ShellBench");
        TestDisc::stopFileLayer();
    }

    // One frame of the tree: its layout reset, a tick and a draw.
    void frame()
    {
        // Without the reset, later frames could reuse the positions already resolved, and the cost
        // of layout would drop out of the measurement.
        mpRoot->getTopLayer()->resetLayout();
        QzHudManagement::visitSubtree(&mTick, mpRoot->getTopLayer());
        QzHudManagement::visitSubtree(&mDraw, mpRoot->getTopLayer());
    }

    // Text for the ids that build() passes, and for the XU_ ids, which it does not pass itself.
    static inline const std::pair<const char*, const char*> scStrings[] = {
        {"TITLE", "Options"},     {"ROW_0", "Brightness"}, {"ROW_1", "Controls"},  {"ROW_2", "Camera"},
        {"ROW_3", "Language"},    {"ROW_4", "Credits"},    {"ROW_5", "Profiles"},  {"MUSIC", "Music"},
        {"EFFECTS", "Effects"},   {"SUBTITLES", "Subtitles"}, {"VIBRATION", "Vibration"},
        {"XU_16_049", "OK"},      {"XU_16_057", "Back"},   {"XU_16_063", "Previous"}, {"XU_16_064", "Next"},
        {"XU_09_003", "On"},      {"XU_09_004", "Off"}};

    TestDisc mDisc{std::filesystem::temp_directory_path().string() + "/"};
    std::vector<ClTextStyle> mStyles = std::vector<ClTextStyle>();
    FloatValue maVolumes[2];
    BoolValue maChecks[2];
    // Null until build() has assembled the dialog.
    InHudElement* mpRoot = nullptr;
    ClTickVisitor mTick;
    ClDrawVisitor mDraw;
};

// What the tree draws, written down once from its laid-out tree.
struct Flat
{
    // Edges in resolved coordinates. The texture is borrowed from the loaded wad, so a box may be
    // drawn only before Scene::stop().
    struct Box
    {
        float mLeft, mTop, mRight, mBottom;
        ClColor mColour;
        const ClTextureAsset* mpTexture;
        QzHudDisplay::eDrawMode mMode;
    };
    // The string and the style are borrowed too, from the string registry and from the widget.
    struct Text
    {
        float mX, mY;
        const char* mpText;
        const ClTextStyle* mpStyle;
    };

    // Walks the tree depth first, parent before children, so boxes keep their back-to-front order.
    // It reads resolved positions, so a frame must have run first.
    void collect(InHudElement* element)
    {
        ClWidget* widget = element->getWidget();
        // Returning here drops the whole subtree: the children of a hidden widget are not
        // collected, whatever their own visibility.
        if (!widget || !widget->isVisible())
        {
            return;
        }
        if (ClImageWidget* image = ClImageWidget::findInstance(widget))
        {
            // Position and size become edges: x 100 with width 40 gives left 100 and right 140.
            maBoxes.push_back({image->getResolvedXPos(), image->getResolvedYPos(),
                               image->getResolvedXPos() + image->getResolvedWidth(),
                               image->getResolvedYPos() + image->getResolvedHeight(), image->getColor(),
                               image->getTextureAsset(), QzHudDisplay::DRAW_MODE_TEXTURE});
        }
        if (ClTextWidget* text = ClTextWidget::findInstance(widget))
        {
            // A text widget without a string id has nothing to look up and is left out.
            if (text->getStringId())
            {
                maTexts.push_back({text->getResolvedXPos(), text->getResolvedYPos() + 16.0f,
                                   QzStringRegistry::get(text->getStringId()), text->getStyle()});
            }
        }
        for (unsigned int i = 0; i < widget->getChildCount(); ++i)
        {
            collect(widget->getChildByIndex(i));
        }
    }

    // Draws all boxes first and then all texts, so the texts end up on top whatever their place in
    // the tree.
    void draw() const
    {
        for (const Box& box : maBoxes)
        {
            QzHudDisplay::drawBox(box.mLeft, box.mTop, box.mRight, box.mBottom, box.mColour, box.mpTexture,
                                  box.mMode);
        }
        for (const Text& text : maTexts)
        {
            // drawString takes no style argument; the style comes from the stack, which is
            // therefore reset for each text.
            QzTextStyleManagement::resetStack(text.mpStyle);
            QzHudDisplay::drawString(text.mX, text.mY, ClStringExpander(ClUtf8Ptr(text.mpText)), ClStringExpander(),
                                     nullptr);
        }
    }

    std::vector<Box> maBoxes;
    std::vector<Text> maTexts;
};

// The measured side: every iteration lays out, ticks and draws the whole tree.
void BM_ShellDialogFrame(benchmark::State& state)
{
    Scene scene;
    if (!scene.start())
    {
        state.SkipWithError("no console memory, GL context or dialog");
        return;
    }
    for (auto _ : state)
    {
        scene.frame();
        // Waits for the GPU, so that each iteration pays for its own drawing and leaves none to
        // the next.
        GXDrawDone();
    }
    // Collected after the timed loop, just for the counts. They should equal those of
    // BM_ShellDialogFlatDraw, or the two times do not compare the same work.
    Flat flat;
    flat.collect(scene.mpRoot->getTopLayer());
    state.counters["boxes"] = double(flat.maBoxes.size());
    state.counters["texts"] = double(flat.maTexts.size());
    scene.stop();
}
BENCHMARK(BM_ShellDialogFrame)->Unit(benchmark::kMicrosecond);

void BM_ShellDialogFlatDraw(benchmark::State& state)
{
    Scene scene;
    if (!scene.start())
    {
        state.SkipWithError("no console memory, GL context or dialog");
        return;
    }
    // One untimed frame resolves the layout that collect() reads.
    scene.frame();
    Flat flat;
    flat.collect(scene.mpRoot->getTopLayer());
    for (auto _ : state)
    {
        flat.draw();
        GXDrawDone();
    }
    state.counters["boxes"] = double(flat.maBoxes.size());
    state.counters["texts"] = double(flat.maTexts.size());
    scene.stop();
}
// Same unit as BM_ShellDialogFrame, so dividing the two times gives the ratio directly.
BENCHMARK(BM_ShellDialogFlatDraw)->Unit(benchmark::kMicrosecond);
} // namespace
