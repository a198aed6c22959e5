#include "Tarvo/AI/Nav/ClNavManager.h"

namespace
{
bool sNavMeshLoaded = false;
int sNumIntermeshEntries = 0;
int sNumDynamicMeshHoles = 0;
int* sapDynamicMeshHoles = nullptr;
} // namespace

void ClNavManager::initialize()
{
    sNavMeshLoaded = false;
    sNumIntermeshEntries = 0;
    sNumDynamicMeshHoles = 0;
    sapDynamicMeshHoles = nullptr;
}

bool ClNavManager::isLoaded()
{
    return sNavMeshLoaded;
}

void ClNavManager::setLinkState(int link, int)
{
    // Links live in the loaded asset; none is loaded yet.
    if (link < 0 || link >= sNumIntermeshEntries)
    {
        return;
    }
}

void ClNavManager::setNavmeshHoleState(int hole, int state)
{
    if (sNavMeshLoaded && sapDynamicMeshHoles && hole >= 0 && hole < sNumDynamicMeshHoles)
    {
        sapDynamicMeshHoles[hole] = state;
    }
}

int ClNavManager::getNavMeshHoleState(int hole)
{
    if (sNavMeshLoaded && sapDynamicMeshHoles && hole >= 0 && hole < sNumDynamicMeshHoles)
    {
        return sapDynamicMeshHoles[hole];
    }
    return 0;
}
