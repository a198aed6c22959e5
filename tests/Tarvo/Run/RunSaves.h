// Saves laid on a run's flash before it starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/SaveFileWriter.h"

namespace tarvorun
{
inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A save whose payload changed after it was summed: listed, refused on load.
inline std::vector<uint8_t> damagedSave()
{
    std::vector<uint8_t> bytes = SaveFileWriter().level("MansionD").chapter(1).record(1, 2).write();
    bytes[64] ^= 0x40;
    return bytes;
}

// The first slot used by a game in the story level, the second damaged.
inline void writeUsedAndDamagedSaves(const std::filesystem::path& flash)
{
    std::filesystem::create_directories(flash);
    writeFile(flash / "thorn00.sav", SaveFileWriter().level("MansionD").character(2).chapter(1).write());
    writeFile(flash / "thorn01.sav", damagedSave());
}
} // namespace tarvorun
