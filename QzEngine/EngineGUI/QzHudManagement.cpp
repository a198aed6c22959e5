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
}

void QzHudManagement::enableScreenPointer(bool)
{
    QzCallLog::record("QzHudManagement::enableScreenPointer");
}

void QzHudManagement::disableScreenPointer()
{
    QzCallLog::record("QzHudManagement::disableScreenPointer");
}
