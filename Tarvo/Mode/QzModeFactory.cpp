/*
 * Keeps a table with one slot per mode and a list of viewer spawners. The spawners are static
 * objects that register themselves as they are constructed, before any request is made.
 * setViewerMode fills the viewer slot from a text request, while initializeGameMode builds the
 * other modes on demand and initializes each after its dependencies. A viewer must therefore be
 * picked before its mode is initialized; getGameMode merely looks a slot up.
 */
#include "Tarvo/Mode/QzModeFactory.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/Mode/ClGameModeAudioViewer.h"
#include "Tarvo/Mode/ClGameModeBoot.h"
#include "Tarvo/Mode/ClGameModeFmvViewer.h"
#include "Tarvo/Mode/ClGameModeFontViewer.h"
#include "Tarvo/Mode/ClGameModeImageViewer.h"
#include "Tarvo/Mode/ClGameModeInitialize.h"
#include "Tarvo/Mode/ClGameModeInputViewer.h"
#include "Tarvo/Mode/ClGameModePlatformInit.h"
#include "Tarvo/Mode/ClGameModePlay.h"
#include "Tarvo/Mode/ClGameModeProfileCheck.h"
#include "Tarvo/Mode/ClGameModeRudiViewer.h"
#include "Tarvo/Mode/ClGameModeRuvoViewer.h"
#include "Tarvo/Mode/ClGameModeTest.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "Tarvo/Mode/ClGameModeWorldViewer.h"

namespace
{
constexpr unsigned int scModeAlignment = 16;

// Constructs in place in permanent memory. Nothing here runs a mode's destructor or gives the
// memory back, and a failed allocation yields null instead of a constructor call.
template <typename T> ClGameMode* constructMode()
{
    void* memory = ClMemory::permanentAllocate(sizeof(T), scModeAlignment);
    return memory ? new (memory) T() : nullptr;
}

// Builds its viewer when the request contains its name.
template <typename T> class ClTemplateSpawner : public QzModeFactory::ClAbstractSpawner
{
public:
    explicit ClTemplateSpawner(const char* name) : ClAbstractSpawner(name) {}

    // The comparison is case-sensitive, so the caller passes the request already lowered. Null
    // means either no match or no memory, and setViewerMode tries the next spawner in both cases.
    ClGameMode* spawn(const char* request) override
    {
        if (!std::strstr(request, maName))
        {
            return nullptr;
        }
        return constructMode<T>();
    }
};

struct ClModeFactoryData
{
    ClGameMode* mapModes[ClGameMode::MODE_COUNT] = {};
    unsigned int mSpawnerCount = 0;
    QzModeFactory::ClAbstractSpawner* mapSpawners[QzModeFactory::scMaxSpawners] = {};
};

// A local static, so the table exists by the time the first spawner registers during static
// construction, whatever the order of the files.
ClModeFactoryData& data()
{
    static ClModeFactoryData sData;
    return sData;
}

ClGameMode* construct(ClGameMode::eMode mode)
{
    switch (mode)
    {
    case ClGameMode::INITIALIZE:
        return constructMode<ClGameModeInitialize>();
    case ClGameMode::PLATFORM_INIT:
        return constructMode<ClGameModePlatformInit>();
    case ClGameMode::BOOT:
        return constructMode<ClGameModeBoot>();
    case ClGameMode::PROFILE_CHECK:
        return constructMode<ClGameModeProfileCheck>();
    case ClGameMode::PLAY:
        return constructMode<ClGameModePlay>();
    case ClGameMode::TRANSITION:
        return constructMode<ClGameModeTransition>();
    case ClGameMode::TEST:
        return constructMode<ClGameModeTest>();
    // VIEWER also ends here, since its object comes from a spawner.
    default:
        return nullptr;
    }
}

// The viewers in the order their names are tried.
ClTemplateSpawner<ClGameModeAudioViewer> sAudioSpawner("audio");
ClTemplateSpawner<ClGameModeRudiViewer> sRudiSpawner("rudi");
ClTemplateSpawner<ClGameModeFmvViewer> sFmvSpawner("fmv");
ClTemplateSpawner<ClGameModeFontViewer> sFontSpawner("font");
ClTemplateSpawner<ClGameModeImageViewer> sImageSpawner("image");
ClTemplateSpawner<ClGameModeInputViewer> sInputSpawner("input");
ClTemplateSpawner<ClGameModeRuvoViewer> sRuvoSpawner("ruvo");
ClTemplateSpawner<ClGameModeWorldViewer> sWorldSpawner("world");
} // namespace

QzModeFactory::ClAbstractSpawner::ClAbstractSpawner(const char* name) : maName()
{
    // At most 15 characters are copied into the zeroed name, so it stays terminated.
    std::strncpy(maName, name, scSpawnerNameSize - 1);
    // Runs before the derived spawner is complete, which is fine as long as registering only
    // stores the pointer and does not call spawn.
    registerSpawner(this);
}

bool QzModeFactory::registerSpawner(ClAbstractSpawner* spawner)
{
    ClModeFactoryData& factory = data();
    if (factory.mSpawnerCount >= scMaxSpawners)
    {
        return false;
    }
    factory.mapSpawners[factory.mSpawnerCount++] = spawner;
    return true;
}

namespace
{
// The request as the spawners read it: at most 127 characters, lower case.
void lowerRequest(const char* request, char (&buffer)[QzModeFactory::scRequestSize])
{
    // The zero fill supplies the terminator for a long request and turns a null one into an empty
    // string, which matches no viewer.
    std::memset(buffer, 0, sizeof(buffer));
    if (request)
    {
        std::strncpy(buffer, request, sizeof(buffer) - 1);
    }
    for (char* p = buffer; *p; ++p)
    {
        if (*p >= 'A' && *p <= 'Z')
        {
            *p = char(*p - 'A' + 'a');
        }
    }
}
} // namespace

// Must search in the same order as setViewerMode to name the same viewer. The result points into
// the spawner, so it outlives the local buffer.
const char* QzModeFactory::findViewerName(const char* request)
{
    char buffer[scRequestSize];
    lowerRequest(request, buffer);
    ClModeFactoryData& factory = data();
    for (unsigned int i = 0; i < factory.mSpawnerCount; ++i)
    {
        if (std::strstr(buffer, factory.mapSpawners[i]->maName))
        {
            return factory.mapSpawners[i]->maName;
        }
    }
    return nullptr;
}

void QzModeFactory::getViewerNames(char* out, unsigned int size)
{
    if (!out || size == 0)
    {
        return;
    }
    out[0] = '\0';
    ClModeFactoryData& factory = data();
    for (unsigned int i = 0; i < factory.mSpawnerCount; ++i)
    {
        const size_t used = std::strlen(out);
        // The list is cut when space runs out. With a size of 8 it ends as "audio, ", and each
        // later pass has one byte left, enough for the terminator.
        std::snprintf(out + used, size - used, "%s%s", i ? ", " : "", factory.mapSpawners[i]->maName);
    }
}

bool QzModeFactory::setViewerMode(const char* request)
{
    char buffer[scRequestSize];
    lowerRequest(request, buffer);
    ClModeFactoryData& factory = data();
    for (unsigned int i = 0; i < factory.mSpawnerCount; ++i)
    {
        // Registration order decides, not the order of words: "world audio" picks audio. Each
        // attempt overwrites the slot, so a request without a match leaves it empty even if a
        // viewer was there.
        factory.mapModes[ClGameMode::VIEWER] = factory.mapSpawners[i]->spawn(buffer);
        if (factory.mapModes[ClGameMode::VIEWER])
        {
            return true;
        }
    }
    return false;
}

bool QzModeFactory::initializeGameMode(ClGameMode::eMode mode)
{
    if (mode <= ClGameMode::NONE || mode > ClGameMode::TEST)
    {
        return false;
    }
    ClModeFactoryData& factory = data();
    ClGameMode* object = factory.mapModes[mode];
    if (mode == ClGameMode::VIEWER)
    {
        if (!object)
        {
            return false;
        }
    }
    else
    {
        // An existing mode is not initialized twice. A viewer takes the other branch and is
        // initialized on every call.
        if (object)
        {
            return true;
        }
        object = construct(mode);
        if (!object)
        {
            return false;
        }
        // Stored before the dependencies are visited, so two modes that depend on each other stop
        // at the check above instead of recursing forever.
        factory.mapModes[mode] = object;
    }
    const ClGameMode::eMode* dependencies = nullptr;
    unsigned int count = 0;
    object->getDependencies(dependencies, count);
    for (unsigned int i = 0; i < count; ++i)
    {
        initializeGameMode(dependencies[i]);
    }
    object->initialize();
    return true;
}

ClGameMode* QzModeFactory::getGameMode(ClGameMode::eMode mode)
{
    return mode >= ClGameMode::NONE && mode <= ClGameMode::TEST ? data().mapModes[mode] : nullptr;
}

void QzModeFactory::hostReset()
{
    // Clears the mode slots but keeps the spawners, which register once at construction and could
    // not come back.
    for (ClGameMode*& mode : data().mapModes)
    {
        mode = nullptr;
    }
}
