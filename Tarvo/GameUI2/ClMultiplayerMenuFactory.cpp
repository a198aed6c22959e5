/*
 * Builds the multiplayer dialogs (locked notice, results, two set-up menus) and holds the handlers
 * behind them. Builders register widgets under fixed names and handlers look them up by those
 * names, so a widget that was not built is skipped. Focus on the gate leads to the set-up menu or
 * the locked notice; configuration changes and list moves end in QzUpdateMultiplayerMenus, which
 * rereads ClMultiplayerConfig; QzStartArena leaves for the level. The results dialog fills itself
 * when it gets focus and sets sbMatchFinished, which lets QzPlayerCancel return to the shell.
 */
#include "Tarvo/GameUI2/ClMultiplayerMenuFactory.h"

#include <initializer_list>
#include <utility>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Decorators/ClPlayerSpecificTriggerDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"
#include "QzMath/QzString.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameConfig/ClMultiplayerConfig.h"
#include "Tarvo/GameProfile/QzProfileUpdate.h"
#include "Tarvo/GameUI2/Actions/ClEventAction.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

using namespace QzWidgetBuild;

ClMultiplayerMenuFactory& ClMultiplayerMenuFactory::instance()
{
    static ClMultiplayerMenuFactory sInstance;
    return sInstance;
}


// The counterpart of the set-up menu: QzPlayerSelectedMultiplayerInShell activates it by the name
// "multiplayerlocked" when the configuration says multiplayer is not available. The name must stay
// the same in both places. Null when the dialog could not be assembled; a missing text still
// leaves a usable dialog.
InHudElement* ClMultiplayerMenuFactory::createMultiplayerLockedDialog()
{
    const ClMenuTheme& look = theme();
    InHudElement* dialog = look.assembleDialog("XU_35_001", 0.5f, 0.8f, true);
    if (!dialog)
    {
        return nullptr;
    }
    replaceNamed("multiplayerlocked", dialog);
    look.sizeElementToFillSafeZone(dialog);
    look.addDialogButtons(dialog, 0x1000);
    if (ClTextWidget* text = look.assembleText("XU_35_002"))
    {
        text->setStyle(look.getTextStyle());
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        text->setWrapping(ClTextLayout::WRAP_WORD_TRUNCATE);
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
        text->setWidth(0.5f);
        add(dialog->getWidget(), text, 0.5f, 0.5f, 0.5f, 0.5f);
    }
    return dialog;
}

namespace
{
void playerResultsGotFocus()
{
    QzUpdateMultiplayerResults();
}

void playerCancelResults()
{
    QzPlayerCancelResults();
}

// Event actions are handed the address of a listener, so the listeners are objects of static
// lifetime: a dialog can be built and dropped repeatedly without leaving an action pointing at a
// dead one.
ClFunctionListener<void> sResultsGotFocus{&playerResultsGotFocus};
ClFunctionListener<void> sCancelResults{&playerCancelResults};

// The named text or buffered text of the results, or null.
template <typename T> T* namedWidget(const char* name)
{
    return QzHudManagement::getNamedElement<T>(ClHashedString(name));
}

// Makes a new action per call and attaches it after its mask and listener are set. Without an
// action nothing is attached. `input` must not be null here; addEvents does that check for its
// callers.
void addEvent(ClTriggerDecorator* input, int mask, ClListener<void>* listener)
{
    if (ClEventAction* const event = hudAction<ClEventAction>("ClMultiplayerMenuFactory"))
    {
        event->setMask(mask);
        event->addListener(listener);
        input->addAction(event);
    }
}

// Both labels become siblings of the emblem, so the emblem must already be in the dialog; without
// a parent they are registered but not placed. They start hidden, and QzUpdateScoreStrings later
// shows one of them.
void createWinnerText(InHudElement* emblem)
{
    if (!emblem)
    {
        return;
    }
    ClGameHudAnchorFactory& anchors = ClGameHudAnchorFactory::instance();
    // The y values put the labels on opposite sides of the emblem: the y = 1 edge of "p1winner"
    // lies on the emblem's y = 0 edge, and the y = 0 edge of "p2winner" on its y = 1 edge. In x
    // both end where the emblem ends.
    const struct
    {
        const char* mpName;
        float mChildY;
        float mParentY;
    } scaWinners[] = {{"p1winner", 1.0f, 0.0f}, {"p2winner", 0.0f, 1.0f}};
    for (const auto& winner : scaWinners)
    {
        ClTextWidget* const text = theme().assembleText("XU_16_031");
        if (!text)
        {
            continue;
        }
        text->setJustification(ClTextLayout::JUSTIFY_RIGHT);
        text->setVisible(false);
        replaceNamed(winner.mpName, text->getTopLayer());
        if (InHudElement* const parent = emblem->getParent())
        {
            const_cast<InHudElement*>(parent)->addChild(
                text->getTopLayer(), anchors.createRelativeAnchor(1.0f, winner.mChildY, 1.0f, winner.mParentY, emblem));
        }
    }
}

// `player` counts from 1, while the configuration's character slots count from 0, hence the
// `player - 1` below: player 2 reads slot 1. The texts are added to the portrait's parent and
// anchored to the portrait, so the portrait must have been added to the dialog first; a null or
// unparented portrait gives no block.
void createPlayerIdentityBlock(InHudElement* portrait, unsigned int player)
{
    InHudElement* const parent = portrait ? const_cast<InHudElement*>(portrait->getParent()) : nullptr;
    if (!parent)
    {
        return;
    }
    ClGameHudAnchorFactory& anchors = ClGameHudAnchorFactory::instance();
    if (ClTextWidget* const label = theme().assembleTitle(player == 1 ? "XU_01_007" : "XU_01_008"))
    {
        label->setJustification(ClTextLayout::JUSTIFY_LEFT);
        parent->addChild(label->getTopLayer(), anchors.createRelativeAnchor(0.0f, 0.5f, 0.9f, 0.3f, portrait));
    }
    if (ClTextWidget* const name = theme().assembleTitle(nullptr))
    {
        name->setString(ClMultiplayerConfig::instance().getCharacterName(player - 1));
        name->setJustification(ClTextLayout::JUSTIFY_LEFT);
        parent->addChild(name->getTopLayer(), anchors.createRelativeAnchor(0.0f, 0.5f, 0.9f, 0.5f, portrait));
    }
}

// Lays out label and value pairs beside the portrait, under the same condition as the identity
// block: the portrait needs a parent. The values are made without text and registered by name, and
// QzUpdateScoreStrings writes the numbers when the dialog gets focus.
void createScoreBlock(InHudElement* portrait, unsigned int player)
{
    InHudElement* const parent = portrait ? const_cast<InHudElement*>(portrait->getParent()) : nullptr;
    if (!parent)
    {
        return;
    }
    ClGameHudAnchorFactory& anchors = ClGameHudAnchorFactory::instance();
    const bool first = player == 1;
    const struct
    {
        const char* mpLabel;
        const char* mpValue;
        bool mbGoblins;
    } scaRows[] = {{"XU_16_030", first ? "p1goblins" : "p2goblins", true},
                   {"XU_16_029", first ? "p1sprites" : "p2sprites", false},
                   {"XU_16_027", first ? "p1score" : "p2score", false}};
    const bool goblins = ClMultiplayerConfig::instance().getPlayStyleUsesGoblins();
    float y = 0.3f;
    for (const auto& row : scaRows)
    {
        if (row.mbGoblins && !goblins)
        {
            // A skipped row does not advance y, so no gap is left. With goblins the rows stand at
            // 0.3, 0.5 and 0.7; without them sprites take 0.3 and the score 0.5.
            continue;
        }
        ClTextWidget* const label = theme().assembleTitle(row.mpLabel);
        ClTextWidget* const value = theme().assembleBufferedText(nullptr, 16);
        // Label and value are placed independently, both measured from the portrait, so the value
        // column stays where it is even if a label could not be made.
        if (label)
        {
            label->setJustification(ClTextLayout::JUSTIFY_RIGHT);
            parent->addChild(label->getTopLayer(), anchors.createRelativeAnchor(0.0f, 0.5f, 1.75f, y, portrait));
        }
        if (value)
        {
            replaceNamed(row.mpValue, value->getTopLayer());
            parent->addChild(value->getTopLayer(), anchors.createRelativeAnchor(0.0f, 0.5f, 2.8f, y, portrait));
        }
        y += 0.2f;
    }
}

// A picture of that height, its aspect kept.
ClImageWidget* picture(const char* texture, float height)
{
    // `texture` may arrive as null through namedPicture, for pictures whose texture
    // QzUpdateMultiplayerMenus chooses later. Only the height is set; the width follows from the
    // kept aspect ratio.
    ClImageWidget* const image = widget<ClImageWidget>(elements().createImageWidget());
    if (image)
    {
        setTexture(image, texture);
        image->setKeepAspectRatio(true);
        image->setHeight(height);
    }
    return image;
}

// `slot` counts from 0. The portrait is put into the dialog before it is returned, because the
// identity and score blocks attach themselves to its parent.
ClImageWidget* addPortrait(InHudElement* dialog, unsigned int slot, float y)
{
    ClImageWidget* const portrait = picture(ClMultiplayerConfig::instance().getCharacterPortrait(slot), 0.3f);
    add(dialog, portrait, 0.5f, 0.5f, 0.35f, y);
    return portrait;
}

// A name with no buffered text behind it is passed over. That is the normal case for player 2's
// values when the results dialog was built without a second player.
void setValue(const char* name, int value)
{
    if (ClBufferedTextWidget* const text = namedWidget<ClBufferedTextWidget>(name))
    {
        text->setStringToValue(static_cast<unsigned int>(value));
    }
}

void showNamed(const char* name)
{
    show(QzHudManagement::getUntypedNamedElement(ClHashedString(name)), true);
}
} // namespace

InHudElement* ClMultiplayerMenuFactory::createMultiplayerResultDialog()
{
    // Both statics are reset before anything can fail, so a flag or a trigger left from the
    // previous match does not count for this one. Until this dialog gets focus, QzPlayerCancel
    // does not leave the level.
    sbMatchFinished = false;
    spResultsTrigger = nullptr;
    const ClMenuTheme& look = theme();
    InHudElement* const dialog = look.assembleDialog("XU_16_047", 0.8f, 2.0f, true);
    if (!dialog)
    {
        return nullptr;
    }
    look.sizeElementToFillSafeZone(dialog);
    look.addDialogButtons(dialog, 0x1001);
    InHudElement* const body = dialog->getWidget();
    if (ClImageWidget* const emblem = picture("LeagueEmblem", 0.2f))
    {
        add(body, emblem, 0.0f, 0.0f, 0.09f, 0.45f);
        createWinnerText(emblem);
    }
    ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    for (unsigned int player = 1; player <= 2; ++player)
    {
        // Slot 1 is player 2. When no second character is active the loop ends here, and neither
        // the portrait nor the "p2" values are made.
        if (player == 2 && !config.getPlayerActive(1))
        {
            break;
        }
        // The order matters: addPortrait gives the portrait its parent, and the two blocks after
        // it return at once when there is none.
        ClImageWidget* const portrait = addPortrait(body, player - 1, player == 1 ? 0.4f : 0.7f);
        createPlayerIdentityBlock(portrait, player);
        createScoreBlock(portrait, player);
    }
    if (ClTriggerDecorator* const input = look.findOrCreateTriggerDecorator(dialog))
    {
        // Back and select both close the results. The numbers are filled in at focus rather than
        // here, so the dialog can be built before the match has been played.
        addEvent(input, MASK_BACK, &sCancelResults);
        addEvent(input, MASK_SELECT, &sCancelResults);
        addEvent(input, MASK_GOTFOCUS, &sResultsGotFocus);
        // Kept for QzUpdateMultiplayerResults, which uses it once and clears it.
        spResultsTrigger = input;
    }
    return dialog;
}

// Runs whenever the results dialog gets focus. Scores, HUD and profiles are handled again each
// time, while the rejection timer is started only at the first focus after the dialog was built.
void QzUpdateMultiplayerResults()
{
    QzUpdateScoreStrings();
    // `input` is a reference to the static pointer itself, so setting it to null below clears
    // spResultsTrigger and a later focus skips this block. The test is on the pointer, not on the
    // reference.
    if (ClTriggerDecorator*& input = ClMultiplayerMenuFactory::spResultsTrigger)
    {
        input->setInputRejectionTimer(1.0f);
        input = nullptr;
    }
    QzDeactivateGameHud();
    ClMultiplayerMenuFactory::sbMatchFinished = true;
    QzUpdatePlayerProfiles();
}

// Two numberings meet here: the score and count getters take player numbers 1 and 2, while
// getPlayerActive takes the slot, so slot 1 is player 2. The labels start hidden and nothing here
// hides them again, so the scores have to be final when this runs.
void QzUpdateScoreStrings()
{
    const ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    const unsigned int first = static_cast<unsigned int>(config.getPlayerScore(1));
    const unsigned int second = static_cast<unsigned int>(config.getPlayerScore(2));
    setValue("p1score", config.getPlayerScore(1));
    setValue("p1sprites", config.getPlayerSpriteCount(1));
    setValue("p1goblins", config.getPlayerGoblinCount(1));
    setValue("p2score", config.getPlayerScore(2));
    setValue("p2sprites", config.getPlayerSpriteCount(2));
    setValue("p2goblins", config.getPlayerGoblinCount(2));
    // Without a second player there is nobody to compare with, so the winner labels stay hidden.
    if (!config.getPlayerActive(1))
    {
        return;
    }
    if (first > second)
    {
        showNamed("p1winner");
    }
    else if (first == second)
    {
        // A tie reuses player 1's label with another string. At 300 to 300 the text of "p1winner"
        // is replaced and that label is shown while "p2winner" stays hidden; at 500 to 300 it is
        // shown with the text it was built with.
        if (ClTextWidget* const tie = namedWidget<ClTextWidget>("p1winner"))
        {
            tie->setString(QzStringRegistry::get(QzMakeSymbol("XU_16_032")));
        }
        showNamed("p1winner");
    }
    else
    {
        showNamed("p2winner");
    }
}

// Takes down the match display by registered name, so the results stand alone. A HUD element
// registered under another name is not reached from here and has to be added to the list.
void QzDeactivateGameHud()
{
    for (const char* name : {"scoreWidget", "mainplayer", "secondplayer", "spritepowers", "spritepowers2",
                             "playeridwidget"})
    {
        QzHudManagement::deactivateElementSubtree(ClHashedString(name));
    }
}

// Records the finished arena for the human players. All four rows are tried against the current
// level and the comparison in QzUpdatePlayerProfileForArena picks the match: in "MgArena3" only
// the third row gets through and sets "ArenaFinished3". In a level that is none of the four
// nothing is written.
void QzUpdatePlayerProfiles()
{
    static const struct
    {
        ClHashedString mKey;
        const char* mpArena;
    } scaArenas[] = {{ClHashedString("ArenaFinished1"), "MgArena1"},
                     {ClHashedString("ArenaFinished2"), "MgArena2"},
                     {ClHashedString("ArenaFinished3"), "MgArena3"},
                     {ClHashedString("ArenaFinished4"), "MgArena4"}};
    for (unsigned int number = 1; number <= 2; ++number)
    {
        ClPlayer* const player = QzPlayerManagement::findPlayer(number);
        // Player numbers start at 1 here. A player that does not exist or is not human is left
        // out, so its profile is not touched.
        if (!player || !player->isHuman())
        {
            continue;
        }
        for (const auto& arena : scaArenas)
        {
            QzUpdatePlayerProfileForArena(player->getProfile(), arena.mKey,
                                          ClPersistentStore::sCurrentStore.maLevelName, arena.mpArena);
        }
    }
}

// Three reasons to do nothing: a missing name, another level, or a flag that is already set. The
// last one matters because this runs at every focus of the results dialog; once getBool answers
// true, safeSetBool is not called again.
void QzUpdatePlayerProfileForArena(InProfile& profile, const ClHashedString& key, const char* level,
                                   const char* arena)
{
    if (!level || !arena || QzStricmp(level, arena, ClPersistentStore::scLevelNameLength) != 0 ||
        profile.getBool(key))
    {
        return;
    }
    QzProfileUpdate::safeSetBool(profile, key, true);
}

// The set-up menu is activated and the focus requested for it before the results are taken down,
// so the handover is complete when the old dialog goes. QzPlayerSelectedMultiplayerInShell keeps
// the same order.
void QzPlayerCancelResults()
{
    const ClHashedString menu("multiplayermenu");
    QzHudManagement::activateElementSubtree(menu, QzHudManagement::PRIORITY_MENU);
    QzHudManagement::pushFocusRequest(menu, 1);
    QzHudManagement::deactivateElementSubtree(ClHashedString("multiplayerresults"));
}

// Back in the first set-up menu. It leads to the shell only from a multiplayer level whose results
// have been shown; in the shell, in a level without a record or before the match is over it does
// nothing.
void QzPlayerCancel()
{
    const ClLevelRecord* const level = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    if (level && level->getIsMultiplayer() && ClMultiplayerMenuFactory::sbMatchFinished)
    {
        ClGameModeTransition::signalLevelChange("Shell", 0);
    }
}

namespace
{
const ClHashedString player1CharacterName("player1name");
const ClHashedString player2CharacterName("player2name");
const ClHashedString player1CharacterPortrait("player1portrait");
const ClHashedString player2CharacterPortrait("player2portrait");
const ClHashedString arenaName("arenaname");
const ClHashedString arenaPortrait("arenaportrait");
const ClHashedString playStyleName("playstylename");
const ClHashedString goblinPortrait("goblinportrait");
const ClHashedString spritePortrait("spriteportrait");
const ClHashedString objectiveName("objectivename");
// "optionlist", like "p2start" below, is registered through a literal of the same spelling in the
// menu builders, so a change here has to be made there too. The other names in this group are
// registered through their constants.
const ClHashedString optionList("optionlist");
const ClHashedString pressStartPrompt("p2start");

// The listeners call functions without arguments, so each slot and direction needs a function of
// its own: slot 0 is player 1, slot 1 is player 2.
void nextPlayer1() { ClMultiplayerConfig::instance().nextCharacter(0); }
void prevPlayer1() { ClMultiplayerConfig::instance().prevCharacter(0); }
void nextPlayer2() { ClMultiplayerConfig::instance().nextCharacter(1); }
void prevPlayer2() { ClMultiplayerConfig::instance().prevCharacter(1); }
void updateMenus() { QzUpdateMultiplayerMenus(); }

ClFunctionListener<void> startArenaListener{&QzStartArena};
// Has to be one lasting object: createMultiplayerConfigMenu removes it from the configuration by
// address before adding it, which works only if every build of the menu uses the same address.
ClFunctionListener<void> multiMenuListener{&updateMenus};
ClFunctionListener<void> listPositionListener{&updateMenus};
ClFunctionListener<void> nextPlayer1Listener{&nextPlayer1};
ClFunctionListener<void> prevPlayer1Listener{&prevPlayer1};
ClFunctionListener<void> nextPlayer2Listener{&nextPlayer2};
ClFunctionListener<void> prevPlayer2Listener{&prevPlayer2};
ClFunctionListener<void> playerConfigGotFocus{&QzPlayerConfigGotFocus};
ClFunctionListener<void> playerConfigLostFocus{&QzPlayerConfigLostFocus};
ClFunctionListener<void> playerCancel{&QzPlayerCancel};
ClFunctionListener<void> playerSelectedMultiplayerInShell{&QzPlayerSelectedMultiplayerInShell};
// Through functions: the configuration is reached at the event, not while
// statics are being constructed.
void nextArena() { ClMultiplayerConfig::instance().nextLevel(); }
void prevArena() { ClMultiplayerConfig::instance().prevLevel(); }
void nextPlayStyle() { ClMultiplayerConfig::instance().nextPlayStyle(); }
void prevPlayStyle() { ClMultiplayerConfig::instance().prevPlayStyle(); }
void nextObjective() { ClMultiplayerConfig::instance().nextObjective(); }
void prevObjective() { ClMultiplayerConfig::instance().prevObjective(); }
ClFunctionListener<void> nextArenaListener{&nextArena};
ClFunctionListener<void> prevArenaListener{&prevArena};
ClFunctionListener<void> nextPlayStyleListener{&nextPlayStyle};
ClFunctionListener<void> prevPlayStyleListener{&prevPlayStyle};
ClFunctionListener<void> nextObjectiveListener{&nextObjective};
ClFunctionListener<void> prevObjectiveListener{&prevObjective};
// Listens to inactive controllers for a second player. It is added when the first set-up menu gets
// focus without a human player 2, and removed when that menu loses focus or the player joins.
ClFunctionValidator<ClControlState> sPlayer2Validator{&QzListenForPlayer2};

// Each listener on its own event action, so every mask notifies only its own.
void addEvents(ClTriggerDecorator* input, std::initializer_list<std::pair<int, ClListener<void>*>> events)
{
    // The null test lets callers pass on a decorator that could not be made without checking it
    // themselves.
    for (const auto& [mask, listener] : events)
    {
        if (input)
        {
            addEvent(input, mask, listener);
        }
    }
}

// A dialog of the set-up menus: opaque in the pause book, safe zone, select and back.
InHudElement* setUpDialog(bool shell)
{
    const ClMenuTheme& look = theme();
    InHudElement* const dialog = look.assembleDialog("XU_16_048", 0.5f, 0.8f, true);
    if (!dialog)
    {
        return nullptr;
    }
    if (!shell)
    {
        // Over the arena in the pause book the background is opaque.
        if (ClImageWidget* const background = ClImageWidget::findInstance(dialog->getWidget()))
        {
            ClColor colour = background->getColor();
            colour.maRgba[3] = 255;
            background->setColor(colour);
        }
    }
    look.sizeElementToFillSafeZone(dialog);
    look.addDialogButtons(dialog, 0x1001);
    return dialog;
}

// A set-up dialog with its static list on the dialog's input.
struct ClSetUp
{
    // Callers unpack this with `auto [dialog, body, input, list]`, which goes by position, so
    // reordering the members would silently swap their meaning. With no dialog all four are null;
    // with a dialog the input and the list may still be null on their own.
    InHudElement* mpDialog = nullptr;
    InHudElement* mpBody = nullptr;
    ClTriggerDecorator* mpInput = nullptr;
    ClListWidget* mpList = nullptr;
};

// The dialog's trigger decorator is made before the list because the list is assembled on it. The
// list is not placed here: the two menus add it to the body with different anchors.
ClSetUp setUpDialogWithList(bool shell)
{
    ClSetUp made;
    made.mpDialog = setUpDialog(shell);
    if (made.mpDialog)
    {
        made.mpBody = made.mpDialog->getWidget();
        made.mpInput = theme().findOrCreateTriggerDecorator(made.mpDialog);
        made.mpList = widget<ClListWidget>(theme().assembleList(made.mpInput));
    }
    return made;
}

// The emblem panel of both dialogs.
InHudElement* addEmblemPanel(InHudElement* body)
{
    InHudElement* const panel = elements().createEmptyWidget();
    if (!panel)
    {
        return nullptr;
    }
    panel->setHeight(0.5f);
    add(body, panel, 0.5f, 0.5f, 0.5f, 0.65f);
    // The emblem is the panel's one child at this point, and createMultiplayerConfigMenu anchors
    // its title to `panel->getChild()`. Putting something else into the panel first could move
    // that title.
    add(panel, picture("LeagueEmblem", 0.7f), 0.5f, 0.5f, 0.25f, 0.5f);
    return panel;
}

// The name moves to the new element; the old one goes with the menu that holds it.
template <typename T> T* renamed(const ClHashedString& name, T* element)
{
    if (element)
    {
        // The old element gives up the name before the new one takes it, so lookups reach the
        // newest menu. When the new element could not be made, the old registration is left as it
        // is.
        QzHudManagement::unregisterNamedElement(QzHudManagement::getUntypedNamedElement(name));
        QzHudManagement::registerNamedElement(name, element->getTopLayer(), QzHudManagement::eManager0);
    }
    return element;
}

// Made without text; QzUpdateMultiplayerMenus writes the string once the name is registered.
ClTextWidget* namedTitle(const ClHashedString& name)
{
    return renamed(name, theme().assembleTitle(nullptr));
}

ClImageWidget* namedPicture(const ClHashedString& name, const char* texture, float height)
{
    return renamed(name, picture(texture, height));
}

// Puts the point (cx, cy) of the child on the point (px, py) of `on`, both as fractions of their
// element. For example 1.0, 0.5, 0.0, 0.5 sets the middle of the child's x = 1 edge on the middle
// of the x = 0 edge of `on`. If any of the three is null, nothing is added.
void addRelative(InHudElement* parent, InHudElement* child, float cx, float cy, float px, float py, InHudElement* on)
{
    if (parent && child && on)
    {
        parent->addChild(child->getTopLayer() ? child->getTopLayer() : child,
                         ClGameHudAnchorFactory::instance().createRelativeAnchor(cx, cy, px, py, on));
    }
}

// Asks whether a person is playing as player 2. This is separate from the configuration's
// getPlayerActive(1), which goes by the chosen character; the menu needs both answers.
bool player2Human()
{
    ClPlayer* const second = QzPlayerManagement::findPlayer(2);
    return second && second->isHuman();
}
} // namespace

// An empty element that exists for its focus event: getting focus runs
// QzPlayerSelectedMultiplayerInShell, which opens the right dialog and deactivates the gate. This
// way availability is checked each time the player enters, not when the shell is built.
InHudElement* ClMultiplayerMenuFactory::createMultiplayerGate()
{
    InHudElement* const gate = elements().createEmptyWidget();
    ClTriggerDecorator* const input = theme().findOrCreateTriggerDecorator(gate);
    if (!input)
    {
        return nullptr;
    }
    addEvent(input, MASK_GOTFOCUS, &playerSelectedMultiplayerInShell);
    return top(gate);
}

InHudElement* ClMultiplayerMenuFactory::createMultiplayerConfigMenu(bool shell)
{
    ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    // Removed before it is added, so building the menu again does not register the same listener
    // twice and refresh everything twice per change.
    config.removeConfigurationChangeListener(&multiMenuListener);
    config.addConfigurationChangeListener(&multiMenuListener);
    // The second menu is built first: the action on player 1's row opens it by this name, and the
    // refresh at the end of this function fills its named widgets as well.
    replaceNamed("multiplayermenu2", createMultiplayerMenu2(shell));
    const ClMenuTheme& look = theme();
    const auto [dialog, body, input, list] = setUpDialogWithList(shell);
    if (!dialog)
    {
        return nullptr;
    }
    add(body, list, 0.0f, 0.0f, 0.0f, 0.0f);
    if (InHudElement* const panel = addEmblemPanel(body))
    {
        if (ClTextWidget* const title = look.assembleTitle("XU_16_046"))
        {
            title->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
            title->setWrapping(ClTextLayout::WRAP_WORD_TRUNCATE);
            title->setJustification(ClTextLayout::JUSTIFY_CENTER);
            title->setWidth(0.5f);
            addRelative(panel, title, 0.5f, 1.1f, 0.5f, 0.0f, panel->getChild());
        }
    }
    // Player 1's row: the list's one item.
    ClImageWidget* const first = namedPicture(player1CharacterPortrait, nullptr, 0.3f);
    // The two portraits share the point (0.8, 0.55) of the body. The first is hung by its y = 1.05
    // and the second by its y = 0, which leaves a gap of 5 percent of the first one's height.
    add(body, first, 0.5f, 1.05f, 0.8f, 0.55f);
    ClTextWidget* const firstLabel = look.assembleTitle("XU_01_007");
    addRelative(body, firstLabel, 1.0f, 1.0f, 0.0f, 0.5f, first);
    if (ClTextWidget* const name = namedTitle(player1CharacterName))
    {
        ClTriggerDecorator* const row = look.findOrCreateTriggerDecorator(name);
        addEvents(row, {{MASK_NEXT_VALUE, &nextPlayer1Listener}, {MASK_PREV_VALUE, &prevPlayer1Listener}});
        // The target is given by name, not by pointer, so the action reaches whatever is
        // registered as "multiplayermenu2" when it fires.
        if (ClActivateModalAction* const open = row ? hudAction<ClActivateModalAction>("ClMultiplayerMenuFactory") : nullptr)
        {
            open->setSubtreeName(ClHashedString("multiplayermenu2"));
            open->setPriority(QzHudManagement::PRIORITY_MENU);
            row->addAction(open);
        }
        // The name is anchored to the label, so without the label it is not put into the list. Its
        // top layer is taken after the trigger decorator was made, so the decorator goes into the
        // list along with the text.
        if (list && firstLabel)
        {
            list->addChild(name->getTopLayer(),
                           ClGameHudAnchorFactory::instance().createRelativeAnchor(1.0f, 0.0f, 1.0f, 1.0f,
                                                                                   firstLabel->getTopLayer()));
        }
    }
    // Player 2's row, driven by player 2's controller only.
    ClImageWidget* const second = namedPicture(player2CharacterPortrait, nullptr, 0.3f);
    add(body, second, 0.5f, 0.0f, 0.8f, 0.55f);
    ClTextWidget* const secondLabel = look.assembleTitle("XU_01_008");
    add(second, secondLabel, 1.0f, 1.0f, 0.0f, 0.5f);
    if (ClTextWidget* const name = namedTitle(player2CharacterName))
    {
        // Player 2's name is not an item of the list, so the list's selector does not come to it
        // and it carries a selector of its own.
        add(name, look.assembleListSelector(1.0f), 1.3f, 0.5f, 0.0f, 0.5f);
        ClPlayerSpecificTriggerDecorator* const own = widget<ClPlayerSpecificTriggerDecorator>(
            elements().createPlayerSpecificTriggerDecorator(name));
        // Being outside the list, this decorator gets no focus from it. QzPlayerConfigGotFocus and
        // QzPlayerConfigLostFocus find it through player2CharacterName and switch its focus by
        // hand.
        if (own)
        {
            own->setPlayer(2);
            addEvents(own, {{MASK_NEXT_VALUE, &nextPlayer2Listener}, {MASK_PREV_VALUE, &prevPlayer2Listener}});
        }
        // Comes after the decorator is created, because addRelative adds the child's top layer.
        addRelative(body, name, 1.0f, 0.0f, 1.0f, 1.0f, secondLabel);
    }
    if (list)
    {
        list->setSelector(look.assembleListSelector(1.0f), anchor(1.3f, 0.5f, 0.0f, 0.5f));
    }
    addEvents(input, {{MASK_GOTFOCUS, &playerConfigGotFocus},
                      {MASK_LOSTFOCUS, &playerConfigLostFocus},
                      {MASK_BACK, &playerCancel}});
    if (ClTextWidget* const prompt = look.assembleText("XU_02_002"))
    {
        prompt->setWidth(0.5f);
        prompt->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        prompt->setJustification(ClTextLayout::JUSTIFY_CENTER);
        // QzUpdateMultiplayerMenus shows this prompt while player 2 is not human and shows player
        // 2's name otherwise.
        replaceNamed("p2start", prompt->getTopLayer());
        addRelative(body, prompt, 1.0f, 0.5f, 1.0f, 0.5f, second);
    }
    // Must stay last: it reaches the widgets by name, so those registered after it would remain
    // without text, texture and visibility until the next change.
    QzUpdateMultiplayerMenus();
    return dialog;
}

InHudElement* ClMultiplayerMenuFactory::createMultiplayerMenu2(bool shell)
{
    const ClMenuTheme& look = theme();
    const auto [dialog, body, input, list] = setUpDialogWithList(shell);
    if (!dialog)
    {
        return nullptr;
    }
    if (list)
    {
        // Moving the selection changes what is displayed, not just the highlight: the arena
        // picture belongs to the first row, the sprite and goblin pictures to the others.
        list->addSelectionChangeListener(&listPositionListener);
        replaceNamed("optionlist", list->getTopLayer());
        add(body, list, 0.5f, 0.0f, 0.5f, 0.15f);
    }
    addEvents(input, {{MASK_SELECT, &startArenaListener}});
    if (InHudElement* const panel = addEmblemPanel(body))
    {
        ClImageWidget* const arena = namedPicture(arenaPortrait, nullptr, 1.0f);
        add(panel, arena, 0.5f, 0.5f, 0.7f, 0.5f);
    }
    ClImageWidget* const sprite = namedPicture(spritePortrait, "PortraitSprite", 0.3f);
    // Both pictures keep the texture given here; later refreshes only switch their visibility.
    show(sprite, false);
    add(body, sprite, 0.5f, 0.0f, 0.8f, 0.5f);
    ClImageWidget* const goblin = namedPicture(goblinPortrait, "PortraitGoblin", 0.3f);
    show(goblin, false);
    addRelative(body, goblin, 1.0f, 0.5f, 0.0f, 0.5f, sprite);
    // The order is part of the contract with QzSkipLockedOptions and QzGrayOutUnavailableOptions,
    // which address the arena as row 0 and the play style as row 1 of the list.
    const struct
    {
        const char* mpText;
        ClListener<void>* mpNext;
        ClListener<void>* mpPrev;
        const ClHashedString* mpValue;
    } rows[] = {{"XU_16_007", &nextArenaListener, &prevArenaListener, &arenaName},
                {"XU_16_012", &nextPlayStyleListener, &prevPlayStyleListener, &playStyleName},
                {"XU_16_019", &nextObjectiveListener, &prevObjectiveListener, &objectiveName}};
    InHudElement* previousRow = nullptr;
    InHudElement* previousValue = nullptr;
    for (const auto& r : rows)
    {
        ClTextWidget* const text = look.assembleListItem(r.mpText, nullptr);
        ClTriggerDecorator* const row = text ? look.findOrCreateTriggerDecorator(text) : nullptr;
        if (row)
        {
            row->setFlags(row->getFlags() | ClTriggerDecorator::scFlagHighlightable);
            addEvents(row, {{MASK_NEXT_VALUE, r.mpNext}, {MASK_PREV_VALUE, r.mpPrev}});
            if (list)
            {
                // The first row is anchored to the body at (0.4, 0.15), and each later one to the
                // row before it, at 1.15 of that row's height. If a row could not be made, the
                // next one hangs on the last that was.
                InHudElement* const on = previousRow ? previousRow : body;
                list->addChild(row->getTopLayer(), ClGameHudAnchorFactory::instance().createRelativeAnchor(
                                                       1.0f, 0.0f, previousRow ? 1.0f : 0.4f,
                                                       previousRow ? 1.15f : 0.15f, on));
            }
            previousRow = row->getTopLayer();
        }
        ClTextWidget* const value = namedTitle(*r.mpValue);
        if (value)
        {
            // The values form a second chain beside the rows with the same 1.15 step. They are
            // children of the body, not of the list, so the selection moves over the labels alone.
            if (previousValue)
            {
                addRelative(body, value, 0.0f, 0.0f, 0.0f, 1.15f, previousValue);
            }
            else
            {
                add(body, value, 0.0f, 0.0f, 0.45f, 0.15f);
            }
            previousValue = value->getTopLayer();
        }
    }
    if (list)
    {
        list->setSelector(look.assembleListSelector(1.0f), anchor(1.3f, 0.5f, 0.0f, 0.5f));
    }
    return dialog;
}

// Runs when the gate gets focus. The target is activated and the focus requested before the gate
// is deactivated.
void QzPlayerSelectedMultiplayerInShell()
{
    const ClHashedString target(ClMultiplayerConfig::instance().getMultiplayerAvailable() ? "multiplayermenu"
                                                                                          : "multiplayerlocked");
    QzHudManagement::activateElementSubtree(target, QzHudManagement::PRIORITY_MENU);
    QzHudManagement::pushFocusRequest(target, 1);
    QzHudManagement::deactivateElementSubtree(ClHashedString("multiplayergate"));
}

// Brings both menus in line with the configuration. It may be called at any time, also when a menu
// is not there, because missing widgets are passed over. It is reached from configuration changes,
// list moves, focus and the joining of player 2.
void QzUpdateMultiplayerMenus()
{
    // Has to come first: it may move the selection off a locked row, and its answer decides which
    // pictures are shown below.
    const bool arenaRow = QzSkipLockedOptions();
    const bool human = player2Human();
    const ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    // A null texture means keep the present one and change the visibility only. The local name
    // hides QzWidgetBuild::setTexture, hence the qualified call inside.
    const auto setTexture = [](const ClHashedString& name, const char* texture, bool visible)
    {
        if (ClImageWidget* const image = QzHudManagement::getNamedElement<ClImageWidget>(name))
        {
            if (texture)
            {
                QzWidgetBuild::setTexture(image, texture);
            }
            image->setVisible(visible);
        }
    };
    const auto setText = [](const ClHashedString& name, const char* text)
    {
        if (ClTextWidget* const widget = QzHudManagement::getNamedElement<ClTextWidget>(name))
        {
            widget->setString(text ? text : "");
        }
    };
    setTexture(player1CharacterPortrait, config.getCharacterPortrait(0), true);
    // Needs both a chosen character and a human player. With a character chosen but nobody at the
    // second controller, the picture stays hidden and the prompt is shown.
    setTexture(player2CharacterPortrait, config.getCharacterPortrait(1), config.getPlayerActive(1) && human);
    // The arena picture and the two below exclude each other: on the arena row only the arena is
    // seen, on the other rows sprite and goblin appear as far as the play style uses them.
    setTexture(arenaPortrait, config.getArenaImage(), arenaRow);
    setTexture(goblinPortrait, nullptr, config.getPlayStyleUsesGoblins() && !arenaRow);
    setTexture(spritePortrait, nullptr, config.getPlayStyleUsesSprites() && !arenaRow);
    setText(player1CharacterName, config.getCharacterName(0));
    setText(player2CharacterName, config.getCharacterName(1));
    setText(arenaName, config.getArenaName());
    setText(playStyleName, config.getPlayStyle());
    setText(objectiveName, config.getObjective());
    show(QzHudManagement::getUntypedNamedElement(player2CharacterName), human);
    show(QzHudManagement::getUntypedNamedElement(pressStartPrompt), !human);
    QzGrayOutUnavailableOptions();
}

// Moves the selection past rows that offer no choice and answers whether the arena row is still
// selected. Calling it again is harmless, since a selection that already rests on an open row is
// not moved. Without the list the answer is false.
bool QzSkipLockedOptions()
{
    ClListWidget* const list = QzHudManagement::getNamedElement<ClListWidget>(optionList);
    if (!list)
    {
        return false;
    }
    const ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    // The selected element and the child at the index can be different layers of the same item, so
    // their widgets are compared. A missing selection or row counts as not selected.
    const auto selectedIs = [list](unsigned int row)
    {
        InHudElement* const selected = list->getSelected();
        InHudElement* const item = list->getChildByIndex(row);
        return selected && item && selected->getWidget() == item->getWidget();
    };
    bool arena = selectedIs(0);
    if (arena && config.getArenaCount() < 2)
    {
        list->setNext();
        arena = false;
    }
    // Asks for the selection anew, since the step above may have moved it. With one arena and one
    // play style, a selection on row 0 goes to row 1 there and on to row 2 here, and the answer is
    // false.
    if (selectedIs(1) && config.getPlayStyleCount() < 2)
    {
        list->setNext();
    }
    return arena;
}

// Greys the label and the value of a row with at most one choice, the same limit at which
// QzSkipLockedOptions skips it. The normal style is set again when there is more to choose, so the
// rows recover after a change. The objective row is not handled.
void QzGrayOutUnavailableOptions()
{
    const ClTextStyle* const normal = style("ShellText");
    const ClTextStyle* const grey = style("ShellTextNotSelectable");
    ClListWidget* const list = QzHudManagement::getNamedElement<ClListWidget>(optionList);
    const ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    const struct
    {
        unsigned int mRow;
        const ClHashedString* mpValue;
        bool mbSingle;
    } rows[] = {{0, &arenaName, config.getArenaCount() <= 1}, {1, &playStyleName, config.getPlayStyleCount() <= 1}};
    for (const auto& row : rows)
    {
        const ClTextStyle* const chosen = row.mbSingle ? grey : normal;
        // A style that is not found leaves the row as it looks now.
        if (!chosen)
        {
            continue;
        }
        InHudElement* const item = list ? list->getChildByIndex(row.mRow) : nullptr;
        if (ClTextWidget* const text = item ? ClTextWidget::findInstance(item) : nullptr)
        {
            text->setStyle(chosen);
        }
        if (ClTextWidget* const value = QzHudManagement::getNamedElement<ClTextWidget>(*row.mpValue))
        {
            value->setStyle(chosen);
        }
    }
}

// Opens the first set-up menu to a second player. The validator is removed before it is added, so
// repeated focus does not register it twice, and it is not added when player 2 is already human.
void QzPlayerConfigGotFocus()
{
    QzSkipLockedOptions();
    if (!player2Human())
    {
        QzControllerManagement::removeInactiveControllerValidator(sPlayer2Validator);
        QzControllerManagement::addInactiveControllerValidator(sPlayer2Validator);
    }
    if (auto* const own = QzHudManagement::getNamedElement<ClPlayerSpecificTriggerDecorator>(player2CharacterName))
    {
        own->setFocused(true);
    }
    QzUpdateMultiplayerMenus();
}

void QzPlayerConfigLostFocus()
{
    // Removed without a condition, also when QzListenForPlayer2 already did so or it was not
    // added. Otherwise a controller could still join after the player left this menu.
    QzControllerManagement::removeInactiveControllerValidator(sPlayer2Validator);
    if (auto* const own = QzHudManagement::getNamedElement<ClPlayerSpecificTriggerDecorator>(player2CharacterName))
    {
        own->setFocused(false);
    }
}

// Answers true on every path; its work is the side effect. A controller with no player, or one
// that already belongs to player 2, may join, while one owned by another player is ignored, so
// player 1 cannot become player 2 with the same pad.
bool QzListenForPlayer2(ClControlState& state)
{
    ClPlayer* const owner = state.getPlayer();
    if (owner && owner->getIndex() != 2)
    {
        return true;
    }
    if (!state.getBooleanValue(QzMakeSymbol("HUD_CONTINUE")))
    {
        return true;
    }
    // The listening ends with the first controller that joins. For instance, HUD_CONTINUE on a
    // free controller at port 3 removes the validator and gives port 3 to player 2.
    QzControllerManagement::removeInactiveControllerValidator(sPlayer2Validator);
    QzActivatePlayer2(state.mPort);
    return true;
}

// Ties the controller at `port` to player 2 and marks the player human, then refreshes the menus:
// the prompt goes and player 2's name appears. The menus are refreshed even when there is no such
// player.
bool QzActivatePlayer2(unsigned int port)
{
    ClPlayer* const second = QzPlayerManagement::findPlayer(2);
    if (second)
    {
        second->setController(QzControllerManagement::getController(port));
        second->setHuman(true);
    }
    QzUpdateMultiplayerMenus();
    return true;
}

void QzStartArena()
{
    QzHudManagement::lockUI();
    ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    ClPlayer* const second = QzPlayerManagement::findPlayer(2);
    // All three are needed: a player marked human whose controller has been unplugged does not
    // count as present.
    const bool present = second && second->getController().isConnected() && second->isHuman();
    // The choice after the last character is no second player.
    for (int i = 0; !present && config.getPlayerActive(1) && i <= ClMultiplayerConfig::scCharacterCount; ++i)
    {
        // Steps slot 1 on until it is no longer active, so an absent player 2 is not taken into
        // the match and the results dialog leaves the second block out. The bound allows
        // scCharacterCount + 1 steps, one for each character and one for the empty choice, so the
        // loop ends even if that choice is not met.
        config.nextCharacter(1);
    }
    ClGameModeTransition::setMovie("", true);
    ClGameModeTransition::signalLevelChange(config.getLevelName(), 0);
}
