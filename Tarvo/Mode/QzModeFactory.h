#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// Owns one object per mode, built in permanent memory the first time it is asked
// for, together with the modes it depends on; picks the developer viewer by name.
class QzModeFactory
{
public:
    static constexpr unsigned int scMaxSpawners = 10;
    static constexpr unsigned int scSpawnerNameSize = 16;
    static constexpr unsigned int scRequestSize = 128;

    // Builds a viewer mode when the request names it.
    class ClAbstractSpawner
    {
    public:
        explicit ClAbstractSpawner(const char* name);
        virtual ClGameMode* spawn(const char* request) = 0;

        char maName[scSpawnerNameSize];

    protected:
        ~ClAbstractSpawner() = default;
    };

    // True when a registered viewer's name occurs in the request (any case).
    static bool setViewerMode(const char* request);
    // The name of the viewer the request picks, as setViewerMode would, without
    // building it; null when it names none.
    static const char* findViewerName(const char* request);
    // The registered viewers' names, ", "-separated.
    static void getViewerNames(char* out, unsigned int size);
    // Builds the mode and its dependencies (dependencies first initialized); false
    // for NONE, ids past TEST, VIEWER without a spawned viewer, or no memory.
    static bool initializeGameMode(ClGameMode::eMode mode);
    // Null when the mode was never built.
    static ClGameMode* getGameMode(ClGameMode::eMode mode);

    // A spawner of static storage; a registration past the tenth is dropped.
    static bool registerSpawner(ClAbstractSpawner* spawner);

    // Host: forgets every mode object and the viewer (tests build the machine anew).
    static void hostReset();
};
