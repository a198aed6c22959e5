#include "support/SampleDisc.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "support/DbWriter.h"
#include "support/StoreWriter.h"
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

// A wad of database assets, each resolved under its table's name by the wad's map.
std::vector<uint8_t> tableWad(const std::string& mapName,
                              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& tables)
{
    AssetMapWriter map;
    map.addName(mapName).addName("AssetMap");
    WadWriter wad;
    for (const auto& [name, image] : tables)
    {
        map.addCollection(name, "Database", {{"db", name}});
        wad.add(name, "Database", image);
    }
    return wad.add(mapName, "AssetMap", map.write()).writeInline();
}

// The common wad loaded at start-up: the configuration, level, camera and text tables.
std::vector<uint8_t> commonWad()
{
    return tableWad("CommonMap", {{"ConfigDB", configTable()},
                                  {"LevelDB", levelTable()},
                                  {"CameraDB", cameraTable()},
                                  {"TextStyleDB", textStyleTable()}});
}

// A wad holding only its (empty) asset map.
std::vector<uint8_t> emptyWad(const std::string& mapName)
{
    const std::vector<uint8_t> map = AssetMapWriter().addName(mapName).addName("AssetMap").write();
    return WadWriter().add(mapName, "AssetMap", map).writeInline();
}
} // namespace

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
