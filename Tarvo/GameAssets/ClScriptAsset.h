#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

struct ClScriptHeader;

// A "Script" asset: the level's compiled script image. Loading it creates the
// level's objects through the object factory; once the wad is in, the natives
// are bound and the machine's state is saved for a respawn to restore.
class ClScriptAsset final : public ClEngineAsset
{
public:
    explicit ClScriptAsset(void* data) : mpHeader(static_cast<ClScriptHeader*>(data)) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool postInitialize() override;
    bool terminate() override;

    static void registerScriptWrappers();

    ClScriptHeader* mpHeader;
};
