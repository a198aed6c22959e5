// A text widget drawing 200 characters in 4 lines in a bound font (line
// breaking, the style stack and the glyph quads), against writing the same
// glyph quads from positions worked out beforehand. Goal: at most 4 times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/FontWriter.h"
#include "support/GXScreen.h"
#include "support/TestDisc.h"
#include "support/TextFixtures.h"
#include "support/WadWriter.h"

namespace
{
// Four lines of 50 characters.
const std::string scText = "The leaves fall where the light is, and the paths "
                           "bend round the old stones of the valley floor below"
                           "where the river runs past the mill and the bridge "
                           "and on to the sea that nobody here has ever seen..";

// start() must have returned true before the other members are used, and stop() has to run while
// the Scene still exists, because the global retriever points at mRetriever in between.
struct Scene
{
    bool start()
    {
        QzBenchOSInit();
        // The tests run from left to right and stop at the first failure, so ClMemory is set up
        // only after ClWii has come up.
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
        QzAssetRepository::setLocales("ww");
        WadWriter writer;
        AssetMapWriter map;
        writer.add("BenchFont", "Font", FontWriter::rasterise({20, false, true}).write());
        // The names tie the steps together: BenchFont is the entry added just above, and "bench"
        // is what setFontName() and getFont() ask for below.
        map.addCollection("bench", "Font", {{"font", "BenchFont"}});
        writer.add("BenchAssets", "AssetMap", map.write());
        // The wad is written out only once the font and its asset map are both in it. Its folder
        // matches the locale set above and its file name the one loaded next.
        mDisc.addFile("ww/Wads/Bench.wad", writer.writeInline());
        if (!QzBenchLoadWad("Bench"))
        {
            return false;
        }
        // Saved before it is overwritten, so that stop() can put it back.
        mpGameRetriever = InAssetRetriever::smpRetriever;
        InAssetRetriever::smpRetriever = &mRetriever;
        mStyle.setFontName("bench");
        mStyle.setPropertyMask(ClTextStyle::PROPERTY_FONT | ClTextStyle::PROPERTY_COLOR);
        mWidget.setStyle(&mStyle);
        mWidget.setString(scText.c_str());
        mWidget.setWidth(0.9f);
        mWidget.setHeight(0.5f);
        // Null when the retriever has no asset of that name, which makes start() fail.
        mpFont = mRetriever.getFont("bench") ? mRetriever.getFont("bench")->getFont() : nullptr;
        return mpFont != nullptr;
    }
    // The wad is unloaded while the file layer is still up, and the next Scene can then load
    // "Bench" afresh.
    void stop()
    {
        // The game's retriever is installed for the whole run: later scenes use it.
        InAssetRetriever::smpRetriever = mpGameRetriever;
        QzAssetRepository::unloadWad("Bench");
        TestDisc::stopFileLayer();
    }

    TestDisc mDisc{std::filesystem::temp_directory_path().string() + "/"};
    WadFontRetriever mRetriever;
    InAssetRetriever* mpGameRetriever = nullptr;
    // Declared before the widget, which is given its address: members are destroyed in reverse
    // order, so the style outlives the widget.
    ClTextStyle mStyle;
    ClTextWidget mWidget;
    const ClFont* mpFont = nullptr;
};

// The widget's own quads, placed as its lines place them.
std::vector<ClSpriteVertex> precompute(const ClFont& font, float left, float top)
{
    // Two entries a character, the top left corner and then the bottom right, so entry 2n starts
    // the quad of character n.
    std::vector<ClSpriteVertex> corners;
    const ClColor white{{255, 255, 255, 255}};
    for (size_t line = 0; line < 4; ++line)
    {
        float x = left;
        // The descent is subtracted, so a negative one widens the line step. With top 120, ascent
        // 16 and descent -4, the baselines are 136, 156, 176 and 196.
        const float baseline =
            top + float(line) * float(font.getAscent() - font.getDescent()) + float(font.getAscent());
        for (size_t i = line * 50; i < line * 50 + 50; ++i)
        {
            // The cast keeps a character above 127 from becoming a negative code where char is
            // signed.
            const ClFont::ClGlyph* g = font.getCharacter(uint8_t(scText[i]));
            // Y grows downwards, so the offset lifts the glyph above the baseline: baseline 136
            // and offset 14 put its top at 122. The X offset shifts this quad only, not the pen.
            const float l = x + float(g->mXOffset), t = baseline - float(g->mYOffset);
            corners.push_back({l, t, float(g->mLeft.get()), float(g->mTop.get()), white});
            corners.push_back({l + float(g->mWidth), t + float(g->mHeight.get()), float(g->mRight.get()),
                               float(g->mBottom.get()), white});
            // The pen moves by the advance, not the quad's width, so the spacing comes from the
            // font. A space adds a quad as well.
            x += float(g->mAdvance);
        }
    }
    return corners;
}

void BM_TextWidgetDraw(benchmark::State& state)
{
    Scene scene;
    if (!scene.start())
    {
        state.SkipWithError("no console memory, GL context or font");
        return;
    }
    for (auto _ : state)
    {
        scene.mWidget.draw();
        // Waits for the drawing to finish, so an iteration covers the finished quads and not just
        // their submission. The other benchmark ends its iterations the same way.
        GXDrawDone();
    }
    state.counters["characters"] = double(scText.size());
    scene.stop();
}
BENCHMARK(BM_TextWidgetDraw)->Unit(benchmark::kMicrosecond);

void BM_PrecomputedGlyphQuads(benchmark::State& state)
{
    Scene scene;
    if (!scene.start())
    {
        state.SkipWithError("no console memory, GL context or font");
        return;
    }
    // Worked out before the loop, so font lookups and placement stay out of the timing.
    const std::vector<ClSpriteVertex> corners = precompute(*scene.mpFont, 32.0f, 120.0f);
    // One chain draws from one sheet, so this relies on the text's glyphs all being on sheet 0.
    ClImageWii* sheet = scene.mpFont->getSheet(0)->getImage();
    for (auto _ : state)
    {
        ClDraw2D::beginTexturedSpriteChain(sheet);
        for (size_t i = 0; i < corners.size(); i += 2)
        {
            ClDraw2D::texturedSpriteChain(corners[i], corners[i + 1]);
        }
        ClDraw2D::endTexturedSpriteChain(sheet);
        GXDrawDone();
    }
    state.counters["characters"] = double(corners.size() / 2);
    scene.stop();
}
BENCHMARK(BM_PrecomputedGlyphQuads)->Unit(benchmark::kMicrosecond);
} // namespace
