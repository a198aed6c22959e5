/*
 * Forwards static calls from the game and the dialog nodes to a single ClDialogManager. Calling
 * initialize comes first, because a node that registers before it is silently dropped and cannot
 * be found by getByID. Nodes being built call back here to register and to look one another up,
 * and during a conversation they send their text, cues and animation the same way.
 */
#include "Tarvo/GameDialog/QzDialogManagement.h"

#include <new>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameDialog/ClDialogManager.h"

namespace
{
// The one manager, made in static storage on the first initialize.
alignas(ClDialogManager) unsigned char saManagerStorage[sizeof(ClDialogManager)];
// Not cleared by reset, so it also tells whether initialize has run.
ClDialogManager* spManager = nullptr;
} // namespace

ClDialogManager* QzDialogManagement::getManager()
{
    return spManager;
}

void QzDialogManagement::initialize()
{
    QzCallLog::record("QzDialogManagement::initialize");
    if (!spManager)
    {
        // Constructed in place, without a heap allocation; later calls keep the same object and
        // its state.
        spManager = new (saManagerStorage) ClDialogManager();
    }
}

void QzDialogManagement::reset()
{
    QzCallLog::record("QzDialogManagement::reset");
    if (spManager)
    {
        spManager->reset();
    }
}

void QzDialogManagement::postLoadInit()
{
    QzCallLog::record("QzDialogManagement::postLoadInit");
    if (spManager)
    {
        spManager->build();
    }
}

void QzDialogManagement::tick(float dt, float)
{
    QzCallLog::record("QzDialogManagement::tick");
    if (spManager)
    {
        spManager->tick(dt);
    }
}

bool QzDialogManagement::activate(ClScriptObj* trigger, ClScriptObj* npc)
{
    // The tests run left to right, so a locked HUD stops the request before the manager sees it;
    // false can also be the manager's own refusal.
    return spManager && !QzHudManagement::isUILocked() && spManager->activate(trigger, npc);
}

void QzDialogManagement::deactivate()
{
    if (spManager)
    {
        spManager->deactivate();
    }
}

bool QzDialogManagement::isActivated()
{
    // Only the open bit counts: a status of 0x1400, open with a short line, gives true, while
    // 0x800 alone gives false.
    return spManager && (spManager->mStatus & DSTATUS_CONV_OPEN);
}

bool QzDialogManagement::flagActiveDialogInputUpdate()
{
    return spManager && spManager->flagActiveDialogInputUpdate();
}

void QzDialogManagement::setSelectedStringIndex(int index)
{
    if (spManager)
    {
        // Stored as given, with no check against the number of options.
        spManager->mSelectedIndex = index;
    }
}

void QzDialogManagement::enableDefaultCamera(bool enable)
{
    if (spManager)
    {
        spManager->mbUseDefaultCamera = enable;
    }
}

void QzDialogManagement::enableSpriteCaptureFilter(bool enable)
{
    if (spManager)
    {
        spManager->mbFilterSpriteCapture = enable;
    }
}

bool QzDialogManagement::isUsingSpriteCaptureFilter()
{
    return spManager && spManager->mbFilterSpriteCapture;
}

void QzDialogManagement::registerNode(InDialogNode* node)
{
    if (spManager)
    {
        spManager->registerNode(node);
    }
}

void QzDialogManagement::registerHeadNode(InDialogNode* node)
{
    if (spManager)
    {
        spManager->registerHeadNode(node);
    }
}

InDialogNode* QzDialogManagement::getByID(unsigned int id)
{
    return spManager ? spManager->getByID(id) : nullptr;
}

void QzDialogManagement::setActiveDialogString(SYMBOL id)
{
    if (spManager)
    {
        spManager->setActiveDialogString(id);
    }
}

void QzDialogManagement::playActiveDialogCue(int bank, int cue)
{
    if (spManager)
    {
        // A line without a voice cue arrives here with cue -1, which is passed on unchanged.
        spManager->playActiveDialogCue(bank, cue);
    }
}

void QzDialogManagement::triggerDialogAnim(DIALOG_SPEAKER speaker)
{
    if (spManager)
    {
        spManager->triggerDialogAnim(speaker);
    }
}

void QzDialogManagement::showDialogOptionsWidget(ClDB::ClArray<const char*>* options)
{
    if (spManager)
    {
        // The array is handed on by pointer and not copied at this point.
        spManager->showDialogOptionsWidget(options);
    }
}

void QzDialogManagement::hideDialogOptionsWidget()
{
    if (spManager)
    {
        spManager->hideDialogOptionsWidget();
    }
}
