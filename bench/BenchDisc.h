#pragma once
// The sample disc for a scene: written once a process and copied into each
// scene's folder, since its writers take seconds under the sanitizers and many
// scenes stand on it.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "SampleGame/SampleDisc.h"
#include "support/TestDisc.h"

inline bool QzBenchSampleDisc(const std::string& folder)
{
    static std::unique_ptr<TestDisc> spWritten;
    static bool sbWritten = false;
    if (!spWritten)
    {
        spWritten = std::make_unique<TestDisc>(std::filesystem::temp_directory_path().string());
        sbWritten = QzWriteSampleDisc(spWritten->root());
    }
    std::error_code error;
    std::filesystem::copy(spWritten->root(), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    return sbWritten && !error;
}
