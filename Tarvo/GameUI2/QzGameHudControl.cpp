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
#include "Tarvo/GameUI2/Widgets/ClHealthMeterWidget.h"

namespace
{
bool sbFmvPlaying = false;
bool sInProfileCheck = false;

const ClHashedString& subtitlesName()
{
    static const ClHashedString name("subtitles");
    return name;
}

// Player 1's meter at the top left, player 2's mirrored at the top right.
void bindHealthMeters()
{
    struct Meter
    {
        const char* mpName;
        unsigned int mPlayer;
        float maAnchor[4];
        ClHealthMeterWidget::eOrientation mOrientation;
    } const meters[] = {{"mainplayer", 1u, {0.0f, 0.0f, 0.07f, 0.09f}, ClHealthMeterWidget::O_LEFT},
                        {"secondplayer", 2u, {1.0f, 0.0f, 0.93f, 0.09f}, ClHealthMeterWidget::O_RIGHT}};
    for (const Meter& m : meters)
    {
        const ClHashedString name(m.mpName);
        ClHealthMeterWidget* meter = QzHudManagement::getNamedElement<ClHealthMeterWidget>(name);
        if (!meter)
        {
            continue;
        }
        meter->setPlayer(QzPlayerManagement::findPlayer(m.mPlayer));
        meter->setAnchorPosition(m.maAnchor[0], m.maAnchor[1], m.maAnchor[2], m.maAnchor[3]);
        if (m.mOrientation == ClHealthMeterWidget::O_RIGHT)
        {
            meter->setOrientation(m.mOrientation);
        }
        QzHudManagement::activateElementSubtree(name, QzHudManagement::PRIORITY_HUD);
    }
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
    // The meters the level's HUD has just built.
    bindHealthMeters();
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

void QzGameHudControl::showWiggleIndicator(bool show)
{
    QzCallLog::record(show ? "QzGameHudControl::showWiggleIndicator" : "QzGameHudControl::hideWiggleIndicator");
}

void QzGameHudControl::hideWiggleIndicator()
{
    showWiggleIndicator(false);
}
