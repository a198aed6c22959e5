#pragma once

// Creates the per-object services that level scripts ask for by name.
// Its natives join with the script library's own work; until then binding
// them records its call.
class ClServiceFactory
{
public:
    static void registerScriptMethods();
};
