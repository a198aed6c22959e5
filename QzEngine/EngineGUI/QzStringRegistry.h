#pragma once
#include "QzMath/ClSymbol.h"

struct ClStringCollection;

// The registry of string collections that texts are looked up in.
class QzStringRegistry
{
public:
    static constexpr unsigned int scMaxCollections = 16;

    // Room for `collectionCount` collections (at most scMaxCollections).
    static void initialize(unsigned int collectionCount);
    static unsigned int getCapacity();

    // False when the registry is full.
    static bool addCollection(const ClStringCollection* collection);
    static void removeCollection(const ClStringCollection* collection);
    // The text of `id` from the first collection that holds it, or null.
    static const char* get(SYMBOL id);
};
