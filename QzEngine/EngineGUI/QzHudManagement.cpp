#include "QzEngine/EngineGUI/QzHudManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

#include <atomic>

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

struct ClNamedElement
{
    SYMBOL mName;
    InHudElement* mpElement;
    QzHudManagement::eManager mManager;
};
// Main-thread state: the UI lock and the named elements.
struct ClHudNamesData
{
    bool mbUILocked;
    int mCount;
    ClNamedElement maElements[QzHudManagement::scMaxNamedElements];
};
ClHudNamesData sNames;

// Forgets the names a manager registered.
void dropNames(QzHudManagement::eManager manager)
{
    int kept = 0;
    for (int i = 0; i < sNames.mCount; ++i)
    {
        if (sNames.maElements[i].mManager != manager)
        {
            sNames.maElements[kept++] = sNames.maElements[i];
        }
    }
    sNames.mCount = kept;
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
    dropNames(manager);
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
    sNames.mbUILocked = false;
}

void QzHudManagement::enableScreenPointer(bool)
{
    QzCallLog::record("QzHudManagement::enableScreenPointer");
}

void QzHudManagement::disableScreenPointer()
{
    QzCallLog::record("QzHudManagement::disableScreenPointer");
}

void QzHudManagement::lockUI()
{
    sNames.mbUILocked = true;
}

bool QzHudManagement::isUILocked()
{
    return sNames.mbUILocked;
}

bool QzHudManagement::registerNamedElement(const ClHashedString& name, InHudElement* element, eManager manager)
{
    for (int i = 0; i < sNames.mCount; ++i)
    {
        if (sNames.maElements[i].mName == name.getSymbol())
        {
            if (element)
            {
                sNames.maElements[i] = ClNamedElement{name.getSymbol(), element, manager};
            }
            else
            {
                sNames.maElements[i] = sNames.maElements[--sNames.mCount];
            }
            return true;
        }
    }
    if (!element)
    {
        return true;
    }
    if (sNames.mCount >= scMaxNamedElements)
    {
        ClDevConsole::printf("QzHudManagement: {rERROR}: no room to name another element\n");
        return false;
    }
    sNames.maElements[sNames.mCount++] = ClNamedElement{name.getSymbol(), element, manager};
    return true;
}

InHudElement* QzHudManagement::getUntypedNamedElement(const ClHashedString& name)
{
    for (int i = 0; i < sNames.mCount; ++i)
    {
        if (sNames.maElements[i].mName == name.getSymbol())
        {
            return sNames.maElements[i].mpElement;
        }
    }
    return nullptr;
}
