#include "HostSdk/GX/GXInternal.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace
{
GXHostStats sStats;
}

GXHostStats& GXHostStatsData()
{
    return sStats;
}
const GXHostStats& GXHostGetStats()
{
    return sStats;
}

void GXHostLogOnce(const char* key, const char* message)
{
    static std::mutex sMutex;
    static std::set<std::string> sSeen;
    std::lock_guard<std::mutex> lock(sMutex);
    if (sSeen.insert(key).second)
    {
        std::fputs(message, stderr);
    }
}

bool GXHostContextReady()
{
    return false;
}
bool GXHostHasContext()
{
    return false;
}

void GXHostDrawVertices(GXPrimitive, const GXHostVertex*, uint32_t vertexCount, const uint32_t*, uint32_t, uint32_t)
{
    ++sStats.mDraws;
    sStats.mVertices += vertexCount;
}
void GXHostCopyToTexture(void*, bool)
{
}
void GXHostCopyToDisplay(void*, bool)
{
}
void GXHostFinish()
{
}
void GXHostInvalidateTextures()
{
}
bool GXHostReadPixels(uint16_t, uint16_t, uint16_t, uint16_t, uint8_t*)
{
    return false;
}
uint32_t GXHostReadDepth(uint16_t, uint16_t)
{
    return 0;
}
OSThread* GXSetCurrentGXThread()
{
    return nullptr;
}
OSThread* GXGetCurrentGXThread()
{
    return nullptr;
}
void GXHostReleaseContext()
{
}
