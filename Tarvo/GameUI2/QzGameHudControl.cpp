#include "Tarvo/GameUI2/QzGameHudControl.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

namespace
{
bool sbFmvPlaying = false;
bool sInProfileCheck = false;

const ClHashedString& subtitlesName()
{
    static const ClHashedString name("subtitles");
    return name;
}

// Made on first use and kept registered with the cinematic player for the run.
ClFunctionListener<SYMBOL>& subtitleListener()
{
    static ClFunctionListener<SYMBOL> listener(&QzGameHudControl::triggerSubtitle);
    return listener;
}
} // namespace

void QzGameHudControl::onLevelPostInit(const ClLevelRecord* record)
{
    QzCallLog::record("QzGameHudControl::onLevelPostInit");
    ClMenuTheme::setActive(&ClMenuTheme::instance());
    QzLoadGameManagement::initialize();
    ClGameHudElementFactory::instance().generateWidgets(record);
}

void QzGameHudControl::onEngineInitializeAfterLoad()
{
    QzCallLog::record("QzGameHudControl::onEngineInitializeAfterLoad");
    // Refused once listed, so one registration however many levels load.
    ClRudi::addSubtitleListener(&subtitleListener());
}

void QzGameHudControl::triggerSubtitle(const SYMBOL& id)
{
    ClSubtitleWidget* widget = QzHudManagement::getNamedElement<ClSubtitleWidget>(subtitlesName());
    const ClPlayer* player = QzPlayerManagement::findPlayer(1u);
    static const ClHashedString scSubtitles("Subtitles");
    if (!widget || !player || !player->getProfile().getBool(scSubtitles) || !QzStringRegistry::contains(id))
    {
        return;
    }
    // Now, for the automatic duration.
    widget->addSubtitle(id, 0, -1.0f, -2.0f, ClSubtitleWidget::Slot::sTransparent);
}

void QzGameHudControl::notifyRudiCinematicSkipped()
{
    if (ClSubtitleWidget* widget = QzHudManagement::getNamedElement<ClSubtitleWidget>(subtitlesName()))
    {
        widget->reset();
    }
}

bool QzGameHudControl::isFmvPlaying()
{
    return sbFmvPlaying;
}

void QzGameHudControl::notifyFmvStarted(const char*)
{
    sbFmvPlaying = true;
}

void QzGameHudControl::notifyFmvEnded()
{
    sbFmvPlaying = false;
}

void QzGameHudControl::notifyPickupItem(const ClItemRecord*, int, bool)
{
    QzCallLog::record("QzGameHudControl::notifyPickupItem");
}

void QzGameHudControl::onProfileCheckEnter()
{
    QzCallLog::record("QzGameHudControl::onProfileCheckEnter");
    sInProfileCheck = true;
}

void QzGameHudControl::onProfileCheckExit()
{
    QzCallLog::record("QzGameHudControl::onProfileCheckExit");
    sInProfileCheck = false;
}

bool QzGameHudControl::isInProfileCheck()
{
    return sInProfileCheck;
}
