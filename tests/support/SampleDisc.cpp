#include "support/SampleDisc.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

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

// The common wad loaded at start-up: its asset map, with nothing in it yet.
std::vector<uint8_t> commonWad()
{
    const std::vector<uint8_t> map = AssetMapWriter().addName("CommonMap").addName("AssetMap").write();
    return WadWriter().add("CommonMap", "AssetMap", map).writeInline();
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
    return writeFile(disc / "ww" / "Wads" / "Common.wad", commonWad()) &&
           writeFile(disc / "ww" / "db" / "store.bin", StoreWriter().build());
}
