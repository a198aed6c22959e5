/*
 * Construction or assignment from a string hashes it once through QzMakeSymbol, so later reads
 * just return the stored symbol.
 */
#pragma once
#include "QzMath/ClSymbol.h"

// A name hash that remembers whether a name was ever given.
class ClHashedString
{
public:
    ClHashedString() = default;
    ClHashedString(const char* name) : mSymbolValue(QzMakeSymbol(name)), mHasBeenSet(true) {}

    ClHashedString& operator=(const char* name)
    {
        mSymbolValue = QzMakeSymbol(name);
        mHasBeenSet = true;
        return *this;
    }

    SYMBOL getSymbol() const { return mSymbolValue; }
    bool hasBeenSet() const { return mHasBeenSet; }
    // The conversion drops mHasBeenSet: as a symbol, an unset name equals SYMBOL_NULL.
    operator SYMBOL() const { return mSymbolValue; }

    static const ClHashedString scEmptyString;

    SYMBOL mSymbolValue = SYMBOL_NULL;
    bool mHasBeenSet = false;
};
