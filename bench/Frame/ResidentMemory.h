#pragma once
// The process's resident memory split by what holds it, from
// /proc/self/smaps: console memory (the two regions the OS stand-in
// reserved), the graphics library's code (Mesa's driver and LLVM, which
// llvmpipe needs to compile shaders), the rest of the code and read-only data
// of files, the threads' stacks, and the other anonymous memory (the host's
// heap: GL textures and buffers, compiled shaders, the host-side caches).
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "HostSdk/OS/OSMemory.h"

struct ResidentMemory
{
    double mConsoleMiB = 0.0;
    double mGLCodeMiB = 0.0;      // Mesa's driver, LLVM and their libraries
    double mOtherFileMiB = 0.0;   // the program and the other libraries
    double mStacksMiB = 0.0;      // thread stacks
    double mAnonOtherMiB = 0.0;   // the host's heap and other anonymous mappings
    double mMallocInUseMiB = 0.0; // what the host's heap has handed out
};

inline bool residentIsGLCode(const std::string& path)
{
    static const char* const scaNames[] = {"libgallium", "swrast",   "libLLVM", "libEGL",  "libGLX", "libGL",
                                           "libglapi",   "libepoxy", "libgbm",  "libdrm",  "libz3",  "libelf",
                                           "libsensors", "libxml2",  "libicu",  "libedit", "libffi", "libtinfo"};
    for (const char* name : scaNames)
    {
        if (path.find(name) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

inline ResidentMemory residentMemory()
{
    ResidentMemory m;
    const OSHostRegion regions[2] = {OSHostGetMEM1Region(), OSHostGetMEM2Region()};
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    uintptr_t begin = 0, end = 0;
    std::string path;
    bool guardBefore = false; // the mapping just below was an inaccessible page (a stack's guard)
    bool guard = false;
    uintptr_t lastEnd = 0;
    bool stack = false;
    constexpr double scKiBPerMiB = 1024.0; // smaps counts in kB
    while (std::getline(smaps, line))
    {
        char perms[8] = {};
        unsigned long lo = 0, hi = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %7s", &lo, &hi, perms) == 3 && line.find(':') > line.find(' '))
        {
            guardBefore = guard && lastEnd == lo;
            begin = lo;
            end = hi;
            lastEnd = hi;
            guard = std::strcmp(perms, "---p") == 0 && hi - lo <= 64 * 1024;
            // The path is the sixth field, if any.
            int fields = 0;
            size_t at = 0;
            path.clear();
            while (fields < 5 && at < line.size())
            {
                at = line.find_first_not_of(' ', line.find(' ', at));
                ++fields;
            }
            if (fields == 5 && at != std::string::npos)
            {
                path = line.substr(at);
            }
            stack = path == "[stack]" || (path.empty() && guardBefore && std::strcmp(perms, "rw-p") == 0 &&
                                          hi - lo >= 1024 * 1024 && hi - lo <= 16 * 1024 * 1024);
            continue;
        }
        if (line.compare(0, 4, "Rss:") != 0)
        {
            continue;
        }
        const double mib = std::strtod(line.c_str() + 4, nullptr) / scKiBPerMiB;
        bool console = false;
        for (const OSHostRegion& r : regions)
        {
            const uintptr_t base = uintptr_t(r.mpBase);
            console = console || (r.mpBase && begin < base + r.mSize && base < end);
        }
        if (console)
        {
            m.mConsoleMiB += mib;
        }
        else if (!path.empty() && path[0] == '/')
        {
            (residentIsGLCode(path) ? m.mGLCodeMiB : m.mOtherFileMiB) += mib;
        }
        else if (stack)
        {
            m.mStacksMiB += mib;
        }
        else
        {
            m.mAnonOtherMiB += mib;
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    m.mMallocInUseMiB = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    return m;
}
