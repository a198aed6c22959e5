// Writes the sample disc: the least data that lets the game start.
#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_sample_disc FOLDER\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(argv[1]) / "ww", error);
    if (error)
    {
        std::fprintf(stderr, "make_sample_disc: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    return 0;
}
