#include "QzEngine/EngineGUI/QzTextStyleManagement.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClStyleEntry
{
    SYMBOL mName;
    const ClTextStyle* mpStyle;
};

struct ClTextStyleData
{
    unsigned int mCount = 0;
    ClStyleEntry maEntries[QzTextStyleManagement::scMaxStyles] = {};
};
ClTextStyleData sStyles;
} // namespace

void QzTextStyleManagement::clearList()
{
    sStyles.mCount = 0;
}

bool QzTextStyleManagement::registerStyle(const ClHashedString& name, const ClTextStyle* style)
{
    if (sStyles.mCount >= scMaxStyles)
    {
        ClDevConsole::printf("QzTextStyleManagement: {yWARNING}: no room for another text style\n");
        return false;
    }
    sStyles.maEntries[sStyles.mCount++] = {name.getSymbol(), style};
    return true;
}

const ClTextStyle* QzTextStyleManagement::getByName(SYMBOL name)
{
    for (unsigned int i = 0; i < sStyles.mCount; ++i)
    {
        if (sStyles.maEntries[i].mName == name)
        {
            return sStyles.maEntries[i].mpStyle;
        }
    }
    return nullptr;
}

const ClTextStyle* QzTextStyleManagement::getByName(const char* name)
{
    return getByName(QzMakeSymbol(name));
}

unsigned int QzTextStyleManagement::getCount()
{
    return sStyles.mCount;
}
