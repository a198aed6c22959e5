/*
 * Brings the HUD up when a level loads and passes game events on to its widgets. onLevelPostInit
 * has the element factory build the widgets, then activates them by name and ties the player
 * meters and rings to their players; the notify and request handlers later look their widget up by
 * name on each call, so no widget pointer is held between calls. Two file-wide flags carry state:
 * one is set while a movie plays, the other between onProfileCheckEnter and onProfileCheckExit.
 * The enter call has to come before onLevelPostInit for the title movie to be activated in place
 * of the main menu.
 */
#include "Tarvo/GameUI2/QzGameHudControl.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameProfile/QzProfileUpdate.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModePlay.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/ClShellMenuFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClCollectionPickUpWidget.h"
#include "Tarvo/GameUI2/Widgets/ClDumbwaiterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHealthMeterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPickUp3dWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestUpdateWidget.h"
#include "Tarvo/GameUI2/Widgets/ClRespawnWidget.h"
#include "Tarvo/GameUI2/Widgets/ClSpritePowerWidget.h"

using QzWidgetBuild::replaceNamed;

namespace
{
// A flag and not a count: one notifyFmvEnded clears it however many starts came before.
bool sbFmvPlaying = false;
bool sInProfileCheck = false;

// Scans the table for the text and returns a reference to its stored hash, which stays valid for
// the run. Text that has no row gets the shared default hash, so a name newly used through here or
// through activate needs its own row first.
const ClHashedString& named(const char* text)
{
    // The few names the controller asks for, hashed once.
    struct Name
    {
        const char* mpText;
        ClHashedString mName;
    };
    static Name sNames[] = {{"subtitles", ClHashedString("subtitles")},
                            {"mainmenu", ClHashedString("mainmenu")},
                            {"attractmovie", ClHashedString("attractmovie")},
                            {"letterbox", ClHashedString("letterbox")},
                            {"messagebox", ClHashedString("messagebox")},
                            {"familyhealth", ClHashedString("familyhealth")},
                            {"bombtimer", ClHashedString("bombtimer")},
                            {"gesturefeedback", ClHashedString("gesturefeedback")},
                            {"scoreWidget", ClHashedString("scoreWidget")},
                            {"playeridwidget", ClHashedString("playeridwidget")},
                            {"spritepowers", ClHashedString("spritepowers")},
                            {"spritepowers2", ClHashedString("spritepowers2")},
                            {"shakeoff", ClHashedString("shakeoff")},
                            {"reticle", ClHashedString("reticle")},
                            {"pickup3d", ClHashedString("pickup3d")},
                            {"collectionwidget", ClHashedString("collectionwidget")},
                            {"questupdatewidget", ClHashedString("questupdatewidget")},
                            {"respawn", ClHashedString("respawn")}};
    for (const Name& name : sNames)
    {
        if (std::string_view(name.mpText) == text)
        {
            return name.mName;
        }
    }
    static const ClHashedString sNone;
    return sNone;
}

void activate(const char* name, QzHudManagement::ePriority priority)
{
    QzHudManagement::activateElementSubtree(named(name), priority);
}

// Player 1's meter at the top left, player 2's mirrored at the top right.
void bindHealthMeters()
{
    // The second row mirrors the first across the screen: x 0.0 becomes 1.0 and 0.07 becomes 0.93,
    // that is 1 - 0.07, while the heights 0.0 and 0.09 stay the same.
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
        // Hashed here because these two names have no row in named(), which would give both the
        // same default hash.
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

void bindSpritePowers()
{
    const char* names[] = {"spritepowers", "spritepowers2"};
    // The index counts from 0 and players from 1, so "spritepowers2" at index 1 goes to player 2.
    for (unsigned int i = 0; i < 2; ++i)
    {
        if (ClSpritePowerWidget* ring = QzHudManagement::getNamedElement<ClSpritePowerWidget>(named(names[i])))
        {
            ring->setPlayer(QzPlayerManagement::findPlayer(i + 1));
            activate(names[i], QzHudManagement::PRIORITY_HUD);
        }
    }
}

void fadeToBlack()
{
    if (ClFadeWidget* fade = QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName()))
    {
        fade->requestFade(ClColor{{0, 0, 0, 255}}, 0.5f);
    }
}

// Made on first use and kept registered with the cinematic player for the run.
ClFunctionListener<SYMBOL>& subtitleListener()
{
    // A static object gives every call the same address, which lets a repeated registration be
    // recognised, and it keeps the listener alive for as long as it stays registered.
    static ClFunctionListener<SYMBOL> listener(&QzGameHudControl::triggerSubtitle);
    return listener;
}

// The chapter of a chapter movie's name ("nf07" is 7); -1 for any other name.
int chapterOfMovie(const char* name)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length is checked before any character is read, so the indexes 0 to 3 stay inside the
    // string.
    if (!name || std::strlen(name) != 4 || name[0] != 'n' || name[1] != 'f' || !digit(name[2]) || !digit(name[3]))
    {
        return -1;
    }
    // For "nf12" this is 10 * 1 + 2 = 12, and "nf00" gives 0, which still counts as a chapter to
    // the caller.
    return 10 * (name[2] - '0') + (name[3] - '0');
}

// The match is exact, case and spaces included, so an item renamed in the database drops to the
// single-item display in notifyPickupItem until its new name is listed here.
bool isCollectible(const char* name)
{
    for (const char* collectible :
         {"Ball Bearings", "Faerie Fruit", "Faerie Fruit Attracting Sprites", "Goblin Teeth", "Gobstones"})
    {
        if (std::strcmp(name, collectible) == 0)
        {
            return true;
        }
    }
    return false;
}
} // namespace

// The theme is set before the widgets are generated, and they are generated before anything is
// activated or bound, because both of those steps find their elements by name. A null record is
// treated as a single-player level at the "shakeoff" step.
void QzGameHudControl::onLevelPostInit(const ClLevelRecord* record)
{
    QzCallLog::record("QzGameHudControl::onLevelPostInit");
    ClMenuTheme::setActive(&ClMenuTheme::instance());
    QzLoadGameManagement::initialize();
    ClGameHudElementFactory::instance().generateWidgets(record);

    // Built only while the name is free, so a subtitle widget already registered is kept and not
    // doubled.
    ClWidget* subtitles = QzHudManagement::getUntypedNamedElement(named("subtitles"))
                              ? nullptr
                              : ClGameHudElementFactory::instance().createSubtitleWidget();
    if (subtitles)
    {
        QzHudManagement::registerNamedElement(named("subtitles"), subtitles->getTopLayer(),
                                              QzHudManagement::eManager0);
    }
    activate("subtitles", QzHudManagement::PRIORITY_SUBTITLE);
    // During the profile check the title movie takes the menu layer and no focus is requested;
    // onProfileCheckExit activates and focuses the main menu later.
    if (sInProfileCheck)
    {
        activate("attractmovie", QzHudManagement::PRIORITY_MENU);
    }
    else
    {
        activate("mainmenu", QzHudManagement::PRIORITY_MENU);
        QzHudManagement::pushFocusRequest(named("mainmenu"), 1);
    }
    activate("letterbox", QzHudManagement::PRIORITY_OVERLAY);
    activate("messagebox", QzHudManagement::PRIORITY_HUD);
    bindHealthMeters();
    for (const char* name : {"familyhealth", "bombtimer", "gesturefeedback"})
    {
        activate(name, QzHudManagement::PRIORITY_HUD);
    }
    activate("scoreWidget", QzHudManagement::PRIORITY_OVERLAY);
    activate("playeridwidget", QzHudManagement::PRIORITY_HUD);
    bindSpritePowers();
    if (record && record->getIsMultiplayer())
    {
        QzHudManagement::deactivateElementSubtree(named("shakeoff"));
    }
    else
    {
        activate("shakeoff", QzHudManagement::PRIORITY_HUD);
    }
    initializeCursorWidgets();
}

void QzGameHudControl::initializeCursorWidgets()
{
    if (!ClMachine::supportsScreenPointers())
    {
        return;
    }
    const ClConfigRecord* config = ClConfigDB::instance().getCurrentRecord();
    const int effect = config ? config->mCursorEffectID : 0;
    int number = 1;
    char name[32];
    std::snprintf(name, sizeof(name), "cursor%i", number);
    for (unsigned int port = 0; port < QzControllerManagement::getMaxControllers(); ++port)
    {
        const ClInputController* controller = QzControllerManagement::getController(port);
        const InScreenPointer* pointer = controller ? controller->findScreenPointer() : nullptr;
        if (!pointer)
        {
            continue;
        }
        ClCursorWidget::registerCursorWidget(ClHashedString(name), controller->getPort(), pointer, effect);
        // The number moves on only when a pointer was registered, so pointers on ports 0 and 2
        // become "cursor1" and "cursor2" with no gap.
        std::snprintf(name, sizeof(name), "cursor%i", ++number);
    }
}

void QzGameHudControl::onEngineInitializeAfterLoad()
{
    QzCallLog::record("QzGameHudControl::onEngineInitializeAfterLoad");
    // Refused once listed, so one registration however many levels load.
    ClRudi::addSubtitleListener(&subtitleListener());
}

// Each condition drops the cue silently: no subtitle widget, no player 1, that player's
// "Subtitles" setting off, or an id the string registry lacks. The order matters, since the
// profile is read only after the player is known to exist.
void QzGameHudControl::triggerSubtitle(const SYMBOL& id)
{
    ClSubtitleWidget* widget = QzHudManagement::getNamedElement<ClSubtitleWidget>(named("subtitles"));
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
    if (ClSubtitleWidget* widget = QzHudManagement::getNamedElement<ClSubtitleWidget>(named("subtitles")))
    {
        widget->reset();
    }
}

bool QzGameHudControl::isFmvPlaying()
{
    return sbFmvPlaying;
}

void QzGameHudControl::notifyFmvStarted(const char* name)
{
    sbFmvPlaying = true;
    // Only two decimal digits name a chapter: "nfx7" raises nothing.
    const int chapter = chapterOfMovie(name);
    // The player is looked up only for a chapter movie, so any other name leaves the profile alone
    // and just sets the flag.
    ClPlayer* player = chapter >= 0 ? QzPlayerManagement::findPlayer(1) : nullptr;
    static const ClHashedString scHighest("HighestChapterSeen");
    // The stored chapter only rises: with 7 stored, "nf03" changes nothing and "nf08" writes 8.
    if (player && player->getProfile().getInt(scHighest) < chapter)
    {
        QzProfileUpdate::safeSetIntNoSave(player->getProfile(), scHighest, chapter);
    }
}

void QzGameHudControl::notifyFmvEnded()
{
    sbFmvPlaying = false;
}

// Collectibles go to the collection display and the quest notices and return early; other items go
// to the 3D pick-up display. A null item takes neither path, so nothing is shown for it.
void QzGameHudControl::notifyPickupItem(const ClItemRecord* item, int count, bool first)
{
    QzCallLog::record("QzGameHudControl::notifyPickupItem");
    if (item && isCollectible(item->maName))
    {
        if (ClCollectionPickUpWidget* collection =
                QzHudManagement::getNamedElement<ClCollectionPickUpWidget>(named("collectionwidget")))
        {
            collection->addObjectByAssetName(item->mPropAssetName, count, item, first);
            activate("collectionwidget", QzHudManagement::PRIORITY_OVERLAY);
        }
        if (ClQuestUpdateWidget* notices =
                QzHudManagement::getNamedElement<ClQuestUpdateWidget>(named("questupdatewidget")))
        {
            // Told of one pick-up whatever the count is, since count is the running total that the
            // collection display gets.
            notices->onItemPickup(item, 1);
        }
        return;
    }
    ClPickUp3dWidget* display = QzHudManagement::getNamedElement<ClPickUp3dWidget>(named("pickup3d"));
    if (display && item)
    {
        // The item is set before activation, so the display does not come up with the previous
        // one.
        display->setItem(item);
        activate("pickup3d", QzHudManagement::PRIORITY_OVERLAY);
    }
}

void QzGameHudControl::onLevelExitRequest(ClGameModePlay*)
{
    fadeToBlack();
}

// The pending request is cleared before anything else, so it is no longer set by the time the mode
// respawns or the dialog opens.
void QzGameHudControl::onRespawnRequest(ClGameModePlay* mode)
{
    ClLevel::clearRespawnRequest();
    ClClock::addFreezeRequest();
    ClAudio::pauseCategory(100);
    ClAudio::pauseCategory(110);
    fadeToBlack();
    ClRespawnWidget* dialog = QzHudManagement::getNamedElement<ClRespawnWidget>(named("respawn"));
    if (!dialog)
    {
        if (mode)
        {
            mode->respawn();
        }
        return;
    }
    // The dialog gets its mode before it is activated and focused, so the mode is in place by the
    // time the player can answer.
    dialog->setGameMode(mode);
    activate("respawn", QzHudManagement::PRIORITY_STORAGE);
    QzHudManagement::pushFocusRequest(named("respawn"), 1);
    QzHudManagement::enableScreenPointer(true);
}

void QzGameHudControl::notifyRespawnIdChanged()
{
    if (ClQuestUpdateWidget* notices = QzHudManagement::getNamedElement<ClQuestUpdateWidget>(named("questupdatewidget")))
    {
        notices->onCheckpoint();
    }
}

void QzGameHudControl::notifyRudiCinematicStarted()
{
    hideWiggleIndicator();
    hideRangedReticle();
}

void QzGameHudControl::hideRangedReticle()
{
    QzHudManagement::deactivateElementSubtree(named("reticle"));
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
    // The old menu and, inside the factory, its old sub-screens go first, so
    // every name holds one element.
    replaceNamed("mainmenu", ClShellMenuFactory::instance().createMainMenu());
    // The title movie leaves the menu layer before the new menu is activated at the same priority.
    QzHudManagement::deactivateElementSubtree(named("attractmovie"));
    activate("mainmenu", QzHudManagement::PRIORITY_MENU);
    QzHudManagement::pushFocusRequest(named("mainmenu"), 1u, 1);
}

bool QzGameHudControl::isInProfileCheck()
{
    return sInProfileCheck;
}

void QzGameHudControl::showWiggleIndicator(bool show)
{
    // hideWiggleIndicator comes through here with false, so the log line picks its name by the
    // argument.
    QzCallLog::record(show ? "QzGameHudControl::showWiggleIndicator" : "QzGameHudControl::hideWiggleIndicator");
    if (ClDumbwaiterWidget* shakeOff = QzHudManagement::getNamedElement<ClDumbwaiterWidget>(named("shakeoff")))
    {
        shakeOff->setWiggleIndicatorActive(show);
    }
}

void QzGameHudControl::hideWiggleIndicator()
{
    showWiggleIndicator(false);
}
