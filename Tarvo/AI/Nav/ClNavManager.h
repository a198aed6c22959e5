#pragma once

// The level's navigation meshes. Until their set-up from the level's "nav"
// asset joins with the navigation work, no mesh, link or hole is loaded and
// the switches below find nothing to change.
class ClNavManager
{
public:
    static void initialize();
    static bool isLoaded();
    // Indices from 0; any index outside the loaded links or holes is ignored.
    static void setLinkState(int link, int state);
    static void setNavmeshHoleState(int hole, int state);
    static int getNavMeshHoleState(int hole);
};
