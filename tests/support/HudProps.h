#pragma once
// A wad of small box props, each collection holding its "drawdata" prop, as
// the HUD's 3D widgets find an item's model by its collection's name.
#include <string>
#include <vector>

#include "support/ImageWriter.h"
#include "support/PropWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

inline std::vector<uint8_t> QzHudPropWad(const std::vector<std::string>& collections, float half = 0.3f)
{
    const std::vector<uint8_t> white =
        ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write();
    WadWriter writer;
    AssetMapWriter map;
    for (const std::string& name : collections)
    {
        writer.add(name + "Model", "Prop", PropWriter::box({-half, -half, -half}, {half, half, half}, white).write(), 32);
        map.addCollection(name, "Prop", {{"drawdata", name + "Model"}});
    }
    writer.add("HudPropMap", "AssetMap", map.write());
    return writer.writeInline();
}
