#pragma once
// What the menu theme's files share and callers do not see: the colour
// helper, the factories' short forms and the check that a factory gave
// something (ClMenuTheme.cpp, ClMenuThemeLists.cpp, ClMenuThemeControls.cpp,
// ClMenuThemeDialogs.cpp).
#include <cstdint>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClColor.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

namespace QzMenuThemeParts
{
constexpr ClColor colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return ClColor{{r, g, b, a}};
}

// A factory that ran dry: the caller gets null, never a half-built tree written through null.
inline bool built(const void* result, const char* what)
{
    if (!result)
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the %s\n", what);
    }
    return result != nullptr;
}

inline ClGameHudElementFactory& elements()
{
    return ClGameHudElementFactory::instance();
}

template <typename T> T* newAction(const char* what)
{
    T* action = ClGameHudActionFactory::instance().create<T>();
    built(action, what);
    return action;
}

inline const ClColor scWhite = colour(255, 255, 255, 255);
inline const ClColor scHalfWhite = colour(255, 255, 255, 127);
} // namespace QzMenuThemeParts
