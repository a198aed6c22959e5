/*
 * Stores a font's name together with its symbol; null clears both.
 */
#include "QzEngine/EngineGUI/ClTextStyle.h"

#include "QzMath/QzString.h"

void ClTextStyle::setFontName(const char* name)
{
    QzStrcpy(maFontName, sizeof(maFontName), name ? name : "");
    mFontSymbol = name ? QzMakeSymbol(name) : SYMBOL_NULL;
}
