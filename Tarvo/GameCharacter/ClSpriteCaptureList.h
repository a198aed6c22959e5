#pragma once
#include "QzMath/ClStaticArray.h"
#include "QzMath/ClSymbol.h"

// The sprites ever caught, by unique id in capture order, and the captures of
// each sprite type. Everything lives in the current store so a save carries it.
class ClSpriteCaptureList
{
public:
    static constexpr unsigned int scMaxCaptures = 100;

    // Rebuilt from the store.
    void init();
    bool hasBeenCaptured(unsigned int spriteNameHash) const;
    // False for an id already held, and for one that finds the list full.
    bool add(unsigned int spriteNameHash);
    void writeStore();
    // Appends every non-zero stored id; `init` clears first.
    void readStore();
    unsigned int getCount() const { return mArray.getCount(); }
    unsigned int operator[](unsigned int index) const { return mArray[index]; }

    static SYMBOL getTypeCountHash(int spriteDbId);
    static int typeCount(SYMBOL key);
    // 0 for a name the sprite table does not know.
    static int typeCount(const char* spriteName);
    // The new count (0 for an undefined key); sets the type's all-caught flag
    // once the count reaches the number of that type in the game.
    static int typeIncrement(SYMBOL typeCountKey, int spriteDbId);

private:
    SYMBOL mSymbolForTotalCaught = SYMBOL_NULL;
    ClStaticArray<unsigned int, scMaxCaptures> mArray;
};
