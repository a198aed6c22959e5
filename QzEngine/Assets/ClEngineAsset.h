#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

// The base of the engine's asset types: the steps a type does not name answer
// true without doing anything.
class ClEngineAsset : public InAsset
{
public:
    bool initialize(InMemoryAllocator*) override { return true; }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

protected:
    ~ClEngineAsset() = default;
};
