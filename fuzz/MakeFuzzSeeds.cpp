// Writes every target's seed inputs into <folder>/<target>/, made by the test writers.
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/FuzzTarget.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (unsigned int t = 0; t < QzFuzz::getCount(); ++t)
    {
        const ClFuzzTarget& target = QzFuzz::get(t);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / target.mpName;
        // Clears the whole target folder, so seeds of an earlier, longer list do not linger, and
        // any other file put there goes too.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        unsigned int index = 0;
        // The seeds are made without the target's set-up, so a seed function cannot count on
        // console memory or the file layer.
        for (const std::vector<uint8_t>& seed : target.mpSeeds())
        {
            char name[32];
            std::snprintf(name, sizeof(name), "seed-%03u", index++);
            FILE* file = std::fopen((folder / name).c_str(), "wb");
            // An empty seed skips fwrite and leaves an empty file.
            if (!file || (!seed.empty() && std::fwrite(seed.data(), 1, seed.size(), file) != seed.size()))
            {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (folder / name).c_str());
                return 1;
            }
            std::fclose(file);
        }
    }
    return 0;
}
