#pragma once

// The registry of string collections that texts are looked up in.
class QzStringRegistry
{
public:
    // Room for `collectionCount` collections.
    static void initialize(unsigned int collectionCount);
    static unsigned int getCapacity();
};
