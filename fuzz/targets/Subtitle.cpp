// Subtitle files: the input is the file, loaded as the one "Subtitle" asset of
// an inline wad (its entry count checked against the data); a loaded file is
// played through a subtitle widget for a few seconds, with and without the
// always-shown filter, every entry's string looked up.
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClSubtitlesAsset.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/SubtitleWriter.h"

namespace
{
void play(const ClSubtitlesAsset& subtitles, bool alwaysOnly)
{
    ClTextWidget bottom;
    ClTextWidget top;
    ClSubtitleWidget widget;
    widget.setSlotText(0, &bottom);
    widget.setSlotText(1, &top);
    widget.setSubtitleAsset(&subtitles);
    widget.setShowAlwaysShownOnly(alwaysOnly);
    widget.reset();
    for (int frame = 0; frame < 40; ++frame)
    {
        widget.tick(0.1f, 0.1f);
    }
}

void run(const uint8_t* data, size_t size)
{
    const ClAssetCollection* collection = QzFuzzLoadCollection("Subtitle", "subtitle", data, size);
    if (const ClSubtitlesAsset* subtitles = collection ? collection->getAsset<ClSubtitlesAsset>("subtitle") : nullptr)
    {
        play(*subtitles, false);
        play(*subtitles, true);
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {SubtitleWriter()
                .add({"LINE_1", 0.0f, 1.0f, true, 0, true})
                .add({"LINE_2", 0.5f, 0.0f, false, 1, false})
                .add({"LINE_3", 2.0f, 2.5f, true, 2, false})
                .write(),
            SubtitleWriter().write()};
}
} // namespace

TARVO_FUZZ_TARGET(Subtitle, QzFuzzStartAssets, run, seeds)
