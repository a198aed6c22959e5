// Asset wads: the first byte picks the file kind (0 a compressed ".zwd" whose
// stream the target deflates from the rest, 1 an inline ".wad", 2 a file list
// ".lst"); the rest is the wad image.
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/CompressedFile.h"
#include "support/WadWriter.h"

namespace
{
void run(const uint8_t* data, size_t size)
{
    // An empty input has no kind byte: data[0] would be read out of bounds and data + 1 would lie
    // beyond data + size.
    if (size < 1)
    {
        return;
    }
    const std::vector<uint8_t> wad(data + 1, data + size);
    // The remainder gives every byte value a kind, so no input is turned away here: 3 is
    // compressed again, 5 is a file list.
    switch (data[0] % 3)
    {
    case 0:
        // Deflating here puts changes to the input into the wad image itself; changed bytes in a
        // finished stream would tend to fail in decompression first.
        QzFuzzLoadWad(".zwd", writeCompressedFile(scCompressedWadTag, wad, 1));
        break;
    case 1:
        QzFuzzLoadWad(".wad", wad);
        break;
    default:
        QzFuzzLoadWad(".lst", wad);
        break;
    }
}

// The inverse of run's split: the kind goes in front, where run reads it as data[0].
std::vector<uint8_t> withKind(uint8_t kind, std::vector<uint8_t> wad)
{
    wad.insert(wad.begin(), kind);
    return wad;
}

std::vector<std::vector<uint8_t>> seeds()
{
    const std::vector<uint8_t> map =
        AssetMapWriter().addCollection("Heroes", "ControlMap", {{"lead", "hero"}}).addName("map").write();
    const std::vector<uint8_t> inlineWad = WadWriter()
                                               .add("hero", "ControlMap", "Remote = { }")
                                               .add("map", "AssetMap", map)
                                               .add("other", "Unknown", "x")
                                               .writeInline();
    const std::vector<uint8_t> listWad = WadWriter()
                                             .addFile("hero", "ControlMap", scFuzzListedFile)
                                             .addText("text", "ControlMap", "Remote = { }")
                                             .writeList();
    // One inline image serves kinds 0 and 1; the last seed is a wad with no entries.
    return {withKind(0, inlineWad), withKind(1, inlineWad), withKind(2, listWad),
            withKind(1, WadWriter().writeInline())};
}
} // namespace

TARVO_FUZZ_TARGET(Wad, QzFuzzStartAssets, run, seeds)
