#pragma once
#include "QzMath/ClSymbol.h"

struct ClStringCollection;

// May replace a string id before it is looked up (controller variants).
class InStringMap
{
public:
    virtual ~InStringMap() = default;
    virtual void mapString(SYMBOL& id) const = 0;
};

// The registry of string collections that texts are looked up in, in the
// order they were added. A console variant of a string (its name followed by
// "_WII") wins over the plain one within a collection. Lookups never fail: a
// missing text is shown as a placeholder that says so.
class QzStringRegistry
{
public:
    static constexpr unsigned int scMaxCollections = 16;
    static constexpr const char* scMissingDb = "MISSING STRINGDB";
    static constexpr const char* scNullString = "NULL STRING";
    static constexpr const char* scMissingString = "MISSING STRING";

    // Room for `collectionCount` collections (at most scMaxCollections).
    static void initialize(unsigned int collectionCount);
    static unsigned int getCapacity();

    // Null removes the map; the map must outlive its use.
    static bool setStringMap(const InStringMap* map);
    // False when the registry is full.
    static bool addCollection(const ClStringCollection* collection);
    // False when the collection is not registered.
    static bool removeCollection(const ClStringCollection* collection);
    // Some collection holds exactly this id (no map, no variant).
    static bool contains(SYMBOL id);
    // The text of `id`, or a placeholder: scMissingDb without collections,
    // scNullString for id 0 (after the map), else scMissingString.
    static const char* get(SYMBOL id);
};

// Prefers the Classic Controller's variant of a string (its name followed by
// "_WC") while the player with the HUD focus holds one and the variant exists.
class ClControllerStringMap_WII : public InStringMap
{
public:
    void mapString(SYMBOL& id) const override;
};
