#pragma once
#include <new>

#include "QzEngine/AssetRepository/InAsset.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMath/ClSymbol.h"

// An asset object carved from the wad's allocator over its data: the host size
// of the class, aligned to 16 (or more when the class needs it).
template <typename T> InAsset* QzSpawnAsset(InMemoryAllocator* allocator, void* data)
{
    constexpr unsigned int alignment = alignof(T) > 16 ? alignof(T) : 16;
    void* block = allocator ? allocator->allocate(sizeof(T), alignment) : nullptr;
    return block ? new (block) T(data) : nullptr;
}

// Registers an asset type from a file's static initializer.
struct QzAssetTypeRegistration
{
    QzAssetTypeRegistration(const char* type, QzAssetSpawnFunc spawn);
};
