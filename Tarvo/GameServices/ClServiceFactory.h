#pragma once

// Creates the per-object services that level scripts ask for by name.
class ClServiceFactory
{
public:
    static void registerScriptMethods();
};
