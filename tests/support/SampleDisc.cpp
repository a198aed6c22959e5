#include "support/SampleDisc.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/StoreWriter.h"
#include "support/StringsWriter.h"
#include "support/WadWriter.h"

namespace
{
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "sample disc: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The game's tables that stay loaded for the whole run.
std::vector<uint8_t> configTable()
{
    return DbWriter()
        .row()
        .setString("NAME", "default")
        .setInt("TICK_ATTRIBS", 250)
        .setInt("PARTICLE_TICK_ATTRIBS", 120)
        .setInt("DRAW_ATTRIBS", 250)
        .setInt("COLLISION_ATTRIBS", 120)
        .setInt("PHYSICS_ATTRIBS", 80)
        .setInt("WEAPON_MEMORY_SIZE", 131072)
        .write();
}

std::vector<uint8_t> levelTable()
{
    return DbWriter()
        .row()
        .setString("LEVEL", "default")
        .setBool("IS_PLAYABLE", true)
        .setBool("IS_VISIBLE", false)
        .row()
        .setString("LEVEL", "shell")
        .setBool("IS_VISIBLE", true)
        .write();
}

std::vector<uint8_t> cameraTable()
{
    return DbWriter()
        .row()
        .setString("NAME", "default")
        .setString("COMPONENT0", "CameraSettings")
        .setFloat("CAMSUBJECTALPHA_SMALLEST_ALLOWED_ALPHA", 0.2f)
        .write();
}

std::vector<uint8_t> textStyleTable()
{
    return DbWriter().row().setString("NAME", "default").setString("FONT", "default").write();
}

// The loading screen's picture: a leaf on a clear ground, its edge soft.
std::vector<uint8_t> loadingScreenImage()
{
    constexpr uint32_t scSize = 64;
    std::vector<uint8_t> picture;
    for (uint32_t y = 0; y < scSize; ++y)
    {
        for (uint32_t x = 0; x < scSize; ++x)
        {
            // Inside the lens between two circles, brighter along the middle vein.
            const float u = (float(x) + 0.5f) / scSize - 0.5f, v = (float(y) + 0.5f) / scSize - 0.5f;
            const float lens = 0.32f - (u * u + v * v) - 2.2f * (u - v) * (u - v) * 0.25f;
            const float inside = lens <= 0.0f ? 0.0f : lens >= 0.04f ? 1.0f : lens / 0.04f;
            const bool vein = (u - v) * (u - v) < 0.0004f;
            picture.insert(picture.end(),
                           {uint8_t(vein ? 190 : 70), uint8_t(vein ? 230 : 150), 40, uint8_t(255.0f * inside)});
        }
    }
    return ImageWriter(scSize, scSize, GX_TF_RGB5A3).setName("LoadingLeaf").addFrame(picture).write();
}

// The texts the program needs before any level: the save data's title and subtitle.
std::vector<uint8_t> commonStrings()
{
    return StringCollectionWriter(4)
        .add("XU_19_003", "Tarvo")
        .add("XU_19_004", "Saved game")
        .add("LOADING", "Loading...")
        .write();
}

struct ClNamedAsset
{
    std::string mName;
    std::string mType;
    std::vector<uint8_t> mData;
};

// A wad of database assets, each resolved under its table's name by the wad's
// map, and any further assets.
std::vector<uint8_t> tableWad(const std::string& mapName,
                              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& tables,
                              const std::vector<ClNamedAsset>& others = {})
{
    AssetMapWriter map;
    map.addName(mapName).addName("AssetMap");
    WadWriter wad;
    for (const auto& [name, image] : tables)
    {
        map.addCollection(name, "Database", {{"db", name}});
        wad.add(name, "Database", image);
    }
    for (const ClNamedAsset& asset : others)
    {
        wad.add(asset.mName, asset.mType, asset.mData, 32);
    }
    return wad.add(mapName, "AssetMap", map.write()).writeInline();
}

// The common wad loaded at start-up: the configuration, level, camera and text
// tables, the loading screen's picture and the common texts.
std::vector<uint8_t> commonWad()
{
    return tableWad("CommonMap",
                    {{"ConfigDB", configTable()},
                     {"LevelDB", levelTable()},
                     {"CameraDB", cameraTable()},
                     {"TextStyleDB", textStyleTable()}},
                    {{"LoadingScreen", "Image", loadingScreenImage()}, {"CommonStrings", "Strings", commonStrings()}});
}

// A wad holding only its (empty) asset map.
std::vector<uint8_t> emptyWad(const std::string& mapName)
{
    const std::vector<uint8_t> map = AssetMapWriter().addName(mapName).addName("AssetMap").write();
    return WadWriter().add(mapName, "AssetMap", map).writeInline();
}
} // namespace

std::vector<uint8_t> QzTableWad(const std::string& mapName,
                                const std::vector<std::pair<std::string, std::vector<uint8_t>>>& tables)
{
    return tableWad(mapName, tables);
}

bool QzWriteSampleDisc(const std::string& folder)
{
    const std::filesystem::path disc(folder);
    std::error_code error;
    std::filesystem::create_directories(disc / "ww", error);
    if (error)
    {
        std::fprintf(stderr, "sample disc: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    // The persistent store's definition, with no entries yet.
    // The front-end level "shell" of chapter 0, with nothing in it yet.
    return writeFile(disc / "ww" / "Wads" / "Common.wad", commonWad()) &&
           writeFile(disc / "ww" / "Wads" / "Chapter0.wad", emptyWad("Chapter0Map")) &&
           writeFile(disc / "ww" / "Wads" / "shell.wad", emptyWad("ShellMap")) &&
           writeFile(disc / "ww" / "db" / "store.bin", StoreWriter().build());
}
