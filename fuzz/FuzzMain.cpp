// The libFuzzer entry of one target binary: the binary links exactly one target file.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTarget.h"

namespace
{
const ClFuzzTarget& onlyTarget()
{
    if (QzFuzz::getCount() != 1)
    {
        std::fprintf(stderr, "fuzz: a binary holds one target, this one %u\n", QzFuzz::getCount());
        std::abort();
    }
    return QzFuzz::get(0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QzFuzz::setUp(onlyTarget());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QzFuzz::runOne(onlyTarget(), data, size);
    return 0;
}
