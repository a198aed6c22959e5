#include "QzEngine/EngineGUI/QzHudManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

#include <atomic>

#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClHudManagementData
{
    // Read by the console thread while it draws.
    std::atomic<bool> mabCreated[QzHudManagement::eManagerCount];
    std::atomic<bool> mabEnabled[QzHudManagement::eManagerCount];
    std::atomic<uint32_t> mDrawCount;
};
ClHudManagementData sData;

constexpr uint32_t scFlagLocked = 0x1;
constexpr uint32_t scFlagPointerOff = 0x2;
constexpr uint32_t scFlagCursorHidden = 0x4;

struct ClNamedElement
{
    SYMBOL mName;
    ClWidget* mpElement;
};

struct ClFocusRequest
{
    SYMBOL mName;
    int mPriority;
    unsigned int mPlayer;
};

// Main thread only.
struct ClElementData
{
    ClNamedElement maNamed[QzHudManagement::scNamedElementCount];
    unsigned int mNamedCount;
    ClFocusRequest maFocus[QzHudManagement::scFocusRequestCount];
    unsigned int mFocusCount;
    unsigned int mUnfocusedPlayer;
    uint32_t mInputFlags;
};
ClElementData sElements;

ClNamedElement* findNamed(SYMBOL name)
{
    for (unsigned int i = 0; i < sElements.mNamedCount; ++i)
    {
        if (sElements.maNamed[i].mName == name)
        {
            return &sElements.maNamed[i];
        }
    }
    return nullptr;
}

int findFocus(SYMBOL name)
{
    for (int i = int(sElements.mFocusCount) - 1; i >= 0; --i)
    {
        if (sElements.maFocus[i].mName == name)
        {
            return i;
        }
    }
    return -1;
}

bool isManager(QzHudManagement::eManager manager)
{
    return manager >= 0 && manager < QzHudManagement::eManagerCount;
}
} // namespace

void QzHudManagement::initialize(eManager manager)
{
    if (!isManager(manager))
    {
        return;
    }
    ClDevConsole::printf("QzHudManagement: Initialize manager %d\n", manager);
    sData.mabCreated[manager] = true;
}

void QzHudManagement::enable(eManager manager)
{
    if (!isManager(manager) || !sData.mabCreated[manager])
    {
        return;
    }
    ClDevConsole::printf("QzHudManagement: Enable manager %d\n", manager);
    sData.mabEnabled[manager] = true;
}

void QzHudManagement::terminate(eManager manager)
{
    if (!isManager(manager))
    {
        return;
    }
    ClDevConsole::printf("QzHudManagement: Terminate manager %d\n", manager);
    sData.mabEnabled[manager] = false;
    sData.mabCreated[manager] = false;
}

void QzHudManagement::tick(float, float)
{
}

void QzHudManagement::draw()
{
    ++sData.mDrawCount;
}

bool QzHudManagement::isEnabled(eManager manager)
{
    return isManager(manager) && sData.mabEnabled[manager];
}

uint32_t QzHudManagement::getDrawCount()
{
    return sData.mDrawCount;
}

void QzHudManagement::reset(eManager)
{
    QzCallLog::record("QzHudManagement::reset");
}

void QzHudManagement::unlockUI()
{
    QzCallLog::record("QzHudManagement::unlockUI");
    sElements.mInputFlags &= ~scFlagLocked;
}

void QzHudManagement::enableScreenPointer(bool showCursor)
{
    QzCallLog::record("QzHudManagement::enableScreenPointer");
    sElements.mInputFlags &= ~scFlagPointerOff;
    if (showCursor)
    {
        sElements.mInputFlags &= ~scFlagCursorHidden;
    }
    else
    {
        sElements.mInputFlags |= scFlagCursorHidden;
    }
}

void QzHudManagement::disableScreenPointer()
{
    QzCallLog::record("QzHudManagement::disableScreenPointer");
    sElements.mInputFlags |= scFlagPointerOff | scFlagCursorHidden;
}

bool QzHudManagement::isScreenPointerEnabled()
{
    return (sElements.mInputFlags & scFlagPointerOff) == 0;
}

bool QzHudManagement::isCursorHidden()
{
    return (sElements.mInputFlags & scFlagCursorHidden) != 0;
}

void QzHudManagement::lockUI()
{
    sElements.mInputFlags |= scFlagLocked;
}

bool QzHudManagement::isUILocked()
{
    return (sElements.mInputFlags & scFlagLocked) != 0;
}

bool QzHudManagement::registerNamedElement(const ClHashedString& name, ClWidget* element, eManager manager)
{
    if (!isManager(manager) || !element || name.getSymbol() == SYMBOL_NULL || findNamed(name) ||
        sElements.mNamedCount >= scNamedElementCount)
    {
        return false;
    }
    sElements.maNamed[sElements.mNamedCount++] = {name.getSymbol(), element};
    return true;
}

bool QzHudManagement::unregisterNamedElement(ClWidget* element)
{
    for (unsigned int i = 0; element && i < sElements.mNamedCount; ++i)
    {
        if (sElements.maNamed[i].mpElement == element)
        {
            for (unsigned int j = i + 1; j < sElements.mNamedCount; ++j)
            {
                sElements.maNamed[j - 1] = sElements.maNamed[j];
            }
            --sElements.mNamedCount;
            return true;
        }
    }
    return false;
}

ClWidget* QzHudManagement::getUntypedNamedElement(const ClHashedString& name)
{
    const ClNamedElement* named = findNamed(name);
    return named ? named->mpElement : nullptr;
}

ClHashedString QzHudManagement::getElementName(const ClWidget* element)
{
    ClHashedString name;
    for (unsigned int i = 0; element && i < sElements.mNamedCount; ++i)
    {
        if (sElements.maNamed[i].mpElement == element)
        {
            name.mSymbolValue = sElements.maNamed[i].mName;
            name.mHasBeenSet = true;
            break;
        }
    }
    return name;
}

bool QzHudManagement::activateElementSubtree(const ClHashedString& name, ePriority priority)
{
    ClWidget* element = getUntypedNamedElement(name);
    if (!element)
    {
        return false;
    }
    element->setSubtreeActive(true, priority);
    return true;
}

bool QzHudManagement::deactivateElementSubtree(const ClHashedString& name)
{
    ClWidget* element = getUntypedNamedElement(name);
    if (!element)
    {
        return false;
    }
    element->setSubtreeActive(false, 0);
    return true;
}

ClHashedString QzHudManagement::getFocus()
{
    ClHashedString name;
    if (sElements.mFocusCount > 0)
    {
        name.mSymbolValue = sElements.maFocus[sElements.mFocusCount - 1].mName;
        name.mHasBeenSet = true;
    }
    return name;
}

unsigned int QzHudManagement::getFocusPlayerIndex()
{
    return sElements.mFocusCount > 0 ? sElements.maFocus[sElements.mFocusCount - 1].mPlayer
                                     : sElements.mUnfocusedPlayer;
}

unsigned int QzHudManagement::setUnfocusedPlayerIndex(unsigned int player)
{
    const unsigned int previous = sElements.mUnfocusedPlayer;
    sElements.mUnfocusedPlayer = player;
    return previous;
}

bool QzHudManagement::pushFocusRequest(const ClHashedString& name, eFocusPriority priority)
{
    return pushFocusRequest(name, getFocusPlayerIndex(), priority);
}

bool QzHudManagement::pushFocusRequest(const ClHashedString& name, unsigned int player, eFocusPriority priority)
{
    if (sElements.mFocusCount >= scFocusRequestCount || !getUntypedNamedElement(name))
    {
        return false;
    }
    const int held = findFocus(name);
    if (held >= 0)
    {
        if (sElements.maFocus[held].mPriority != priority)
        {
            return false;
        }
        if (held == int(sElements.mFocusCount) - 1)
        {
            sElements.maFocus[held].mPlayer = player;
            return true;
        }
        removeFocusRequest(name);
    }
    // Directly above the first request from the top whose priority is not higher.
    unsigned int position = 0;
    for (int i = int(sElements.mFocusCount) - 1; i >= 0; --i)
    {
        if (sElements.maFocus[i].mPriority <= priority)
        {
            position = unsigned(i) + 1;
            break;
        }
    }
    for (unsigned int i = sElements.mFocusCount; i > position; --i)
    {
        sElements.maFocus[i] = sElements.maFocus[i - 1];
    }
    sElements.maFocus[position] = {name.getSymbol(), priority, player};
    ++sElements.mFocusCount;
    return true;
}

bool QzHudManagement::removeFocusRequest(const ClHashedString& name)
{
    const int held = findFocus(name);
    if (held < 0)
    {
        return false;
    }
    for (unsigned int i = unsigned(held) + 1; i < sElements.mFocusCount; ++i)
    {
        sElements.maFocus[i - 1] = sElements.maFocus[i];
    }
    --sElements.mFocusCount;
    return true;
}

void QzHudManagement::hostResetElements()
{
    sElements = {};
}
