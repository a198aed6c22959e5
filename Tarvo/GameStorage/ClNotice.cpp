/*
 * Shows one message box in turn with the storage flows: setText must supply the string id before
 * execute runs, and either button ends in done, which takes the notice off the queue.
 */
#include "Tarvo/GameStorage/ClNotice.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"

namespace QzLoadGameManagement::detail
{
ClNotice& getNoticeInstance()
{
    static ClNotice sInstance;
    return sInstance;
}

void ClNotice::setText(const char* id)
{
    // Null is stored as an empty id, which execute declines to show.
    QzStrcpy(maTextId, sizeof(maTextId), id ? id : "");
}

void ClNotice::execute()
{
    // Without its box nobody could dismiss it, and every later flow would wait.
    if (!maTextId[0] || !QzHudManagement::getUntypedNamedElement(scStorageMessage))
    {
        ClDevConsole::printf("{cStorage} Notice %s not shown: no message box\n", maTextId);
        done();
        return;
    }
    mStage = 1;
    showMessage(maTextId);
}

void ClNotice::done()
{
    removeProcessor(this);
}

void ClNotice::reset()
{
    mStage = 0;
    ClStorageProcessor::reset();
}
} // namespace QzLoadGameManagement::detail
