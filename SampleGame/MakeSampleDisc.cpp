// Writes the sample disc: the least data that lets the game start.
#include <cstdio>

#include "SampleGame/SampleDisc.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_sample_disc FOLDER\n");
        return 2;
    }
    return QzWriteSampleDisc(argv[1]) ? 0 : 1;
}
