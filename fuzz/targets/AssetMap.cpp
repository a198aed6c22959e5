// Asset maps: the input is the map image, loaded as the "AssetMap" asset "map"
// of an inline wad beside a control map "hero" its items can name.
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/WadWriter.h"

namespace
{
std::vector<uint8_t> wadAround(const std::vector<uint8_t>& map)
{
    return WadWriter().add("hero", "ControlMap", "Remote = { }").add("map", "AssetMap", map).writeInline();
}

void run(const uint8_t* data, size_t size)
{
    QzFuzzLoadWad(".wad", wadAround(std::vector<uint8_t>(data, data + size)));
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {
        AssetMapWriter().addCollection("Heroes", "ControlMap", {{"lead", "hero"}}).write(),
        AssetMapWriter()
            .addCollection("Heroes", "ControlMap", {{"lead", "hero"}, {"buddy", "missing"}})
            .addCollection("Others", "AssetMap", {{"self", "map"}})
            .addName("spare")
            .write(),
        AssetMapWriter().write(),
    };
}
} // namespace

TARVO_FUZZ_TARGET(AssetMap, QzFuzzStartAssets, run, seeds)
