/*
 * Plays timed subtitle entries into two text widgets, slot 0 at the bottom and slot 1 at the top,
 * and checks what each shows as game time advances. The strings, the subtitles and an asset map
 * are written into a wad on the test disc and loaded through the asset repository, so the widget
 * works on loaded data. The order of calls is to set the asset, reset the widget and then tick it.
 */
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"

#include <gtest/gtest.h>

#include <string>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClSubtitlesAsset.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "support/MachineFixtures.h"
#include "support/StringsWriter.h"
#include "support/SubtitleWriter.h"
#include "support/WadWriter.h"

namespace
{
// A subtitle file and its strings loaded from a wad, played by a widget.
class ClSubtitleWidgetTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        // The locale has to match the folder on the disc: load() stores its wad under ww/Wads.
        QzAssetRepository::setLocales("ww");
        QzStringRegistry::initialize(4);
        mWidget.setSlotText(0, &mBottom);
        mWidget.setSlotText(1, &mTop);
    }
    void TearDown() override
    {
        QzAssetRepository::unloadWad("Subtitles");
        DiscTest::TearDown();
    }
    const ClSubtitlesAsset* load(const SubtitleWriter& subtitles)
    {
        // Three entries form a chain: the collection movie names MovieSubtitles as its subtitle,
        // and the entries in there name strings kept in Lines. A missing collection gives null, so
        // the tests assert the result before they use it.
        WadWriter writer;
        AssetMapWriter map;
        writer.add("Lines", "Strings",
                   StringCollectionWriter()
                       .add("TWENTY", "twenty code points..")
                       .add("FIRST", "first")
                       .add("SECOND", "second")
                       .write());
        writer.add("MovieSubtitles", "Subtitle", subtitles.write());
        map.addCollection("movie", "Subtitle", {{"subtitle", "MovieSubtitles"}});
        writer.add("SubtitlesAssets", "AssetMap", map.write());
        mDisc.addFile("ww/Wads/Subtitles.wad", writer.writeInline());
        EXPECT_TRUE(QzAssetRepository::loadWad("Subtitles"));
        const ClAssetCollection* collection = QzAssetRepository::getAssetCollection("movie");
        return collection ? collection->getAsset<ClSubtitlesAsset>("subtitle") : nullptr;
    }
    std::string shown(int slot) const
    {
        // A slot that is not in use reads as empty, whatever its text widget may still hold.
        const ClSubtitleWidget::Slot& s = mWidget.getSlot(slot);
        return s.isInUse() ? s.mpText->getText() : "";
    }

    ClTextWidget mBottom;
    ClTextWidget mTop;
    ClSubtitleWidget mWidget;
};

TEST_F(ClSubtitleWidgetTest, EntriesShowFromTheirStartUntilTheirStop)
{
    // An entry gives its string's name, its start, its stop and, second from last, its slot.
    // TWENTY has its stop at 0, before its start, so its time on screen comes from its 20 code
    // points: 0.25 + 0.1 x 20 = 2.25 s, which is from 1.0 to 3.25.
    const ClSubtitlesAsset* subtitles = load(SubtitleWriter()
                                                 .add({"FIRST", 0.0f, 0.5f, false, 0, true})
                                                 .add({"TWENTY", 1.0f, 0.0f, false, 0, false})
                                                 .add({"SECOND", 1.0f, 2.0f, true, 1, false})
                                                 .add({"FIRST", 1.5f, 9.0f, false, 2, false}));
    ASSERT_NE(subtitles, nullptr);
    mWidget.setSubtitleAsset(subtitles);
    mWidget.reset();
    struct Step
    {
        float mGameDt;
        const char* mBottom;
        const char* mTop;
    } const steps[] = {
        {0.25f, "first", ""},                 // start 0.0, on the first tick
        {0.0f, "first", ""},                  // no game time: nothing changes
        {0.5f, "", ""},                       // 0.75: past the stop at 0.5
        {0.5f, "twenty code points..", "second"}, // 1.25
        {1.0f, "twenty code points..", ""},   // 2.25: the top line stopped at 2.0; slot 2 is ignored
        {0.99f, "twenty code points..", ""},  // 3.24
        {0.02f, "", ""},                      // 3.26: 1.0 + 0.25 + 0.1 x 20
    };
    for (const Step& step : steps)
    {
        // The first argument is 1.0 in every row, yet the clock follows the second alone: after
        // the first row it stands at 0.25. At 1.0 the first line would already be past its stop.
        mWidget.tick(1.0f, step.mGameDt);
        EXPECT_EQ(shown(0), step.mBottom) << mWidget.getTime();
        EXPECT_EQ(shown(1), step.mTop) << mWidget.getTime();
    }
    EXPECT_EQ(mWidget.getSlot(0).mBackgroundColor.maRgba[3], 0) << "a later entry brings its own background";
}

TEST_F(ClSubtitleWidgetTest, TheLaterEntryOfASlotWinsAndTheFilterKeepsAlwaysShownOnes)
{
    const ClSubtitlesAsset* subtitles = load(SubtitleWriter()
                                                 .add({"FIRST", 0.1f, 5.0f, true, 0, true})
                                                 .add({"SECOND", 0.2f, 5.0f, false, 0, false})
                                                 .add({"TWENTY", 0.1f, 5.0f, false, 1, false}));
    ASSERT_NE(subtitles, nullptr);
    mWidget.setSubtitleAsset(subtitles);
    mWidget.reset();
    // One tick to 0.5 passes the starts at 0.1 and 0.2 together, and slot 0 keeps the entry that
    // starts later.
    mWidget.tick(0.0f, 0.5f);
    EXPECT_EQ(shown(0), "second");
    EXPECT_EQ(shown(1), "twenty code points..");

    // The reset lets the entries play again from time 0. With SECOND and TWENTY filtered out,
    // FIRST has slot 0 to itself and keeps its background with an alpha of 200.
    mWidget.reset();
    mWidget.setShowAlwaysShownOnly(true);
    mWidget.tick(0.0f, 0.5f);
    EXPECT_EQ(shown(0), "first");
    EXPECT_EQ(shown(1), "");
    EXPECT_EQ(mWidget.getSlot(0).mBackgroundColor.maRgba[3], 200);

    // Added directly: a start below 0 is now, a slot above 1 is refused.
    EXPECT_FALSE(mWidget.addSubtitle(QzMakeSymbol("FIRST"), 2, -1.0f, -2.0f, ClColor{{0, 0, 0, 0}}));
    // The clock stands at 0.5. A stop of -2 lies before the start, so the end is worked out from
    // the six letters of the text: 0.5 + 0.25 + 0.1 x 6 = 1.35. The filter is still on and does
    // not hold back an entry added this way.
    ASSERT_TRUE(mWidget.addSubtitle(QzMakeSymbol("SECOND"), 1, -1.0f, -2.0f, ClColor{{0, 0, 0, 0}}));
    EXPECT_FLOAT_EQ(mWidget.getSlot(1).mStartTime, 0.5f);
    EXPECT_FLOAT_EQ(mWidget.getSlot(1).mStopTime, 0.5f + 0.25f + 0.6f);
}
} // namespace
