#pragma once
#include "QzMath/ClHashedString.h"

class ClTextStyle;

// The registry of named text styles, filled from the text-style table. The
// style stack and fonts join with the text work.
class QzTextStyleManagement
{
public:
    static constexpr unsigned int scMaxStyles = 128;

    static void clearList();
    // False (logged) when the registry is full; a name given twice keeps the first.
    static bool registerStyle(const ClHashedString& name, const ClTextStyle* style);
    static const ClTextStyle* getByName(const char* name);
    static const ClTextStyle* getByName(SYMBOL name);
    static unsigned int getCount();
};
