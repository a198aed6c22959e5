#pragma once
#include <string>

#include "QzMath/ClSymbol.h"

// The SYMBOL of a name, as tests write them.
inline SYMBOL symbol(const std::string& name)
{
    return QzMakeSymbol(name.c_str());
}
