/*
 * Builds the options menus of the front end and the pause menu as trees of widgets made by the
 * active theme, with settings bound to controlled values. The two top-level builders first create
 * the sub-dialogs and register them under fixed names, then add list rows whose actions open those
 * names modally. Sliders, checkboxes and the difficulty list work on the profile or the
 * configuration singletons through adapters in static storage, which outlast a rebuild of the
 * dialogs. The theme has to be set before a builder runs, since each one fetches it on entry.
 * Changed settings are written out by save actions on the dialog's trigger. A builder returns null
 * when a part it depends on is missing.
 */
#include "Tarvo/GameUI2/ClOptionsMenuFactory.h"

#include <cstdio>
#include <initializer_list>
#include <new>
#include <string_view>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/ClControlledProfileValue.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClUtf8Ptr.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameUI2/Actions/ClEventAction.h"
#include "Tarvo/GameUI2/Actions/ClPauseMusicAction.h"
#include "Tarvo/GameUI2/Actions/ClPlaySegmentAction.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Actions/ClProfileSaveAction.h"
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"
#include "Tarvo/GameUI2/Actions/ClTransitionAction.h"
#include "Tarvo/GameUI2/Actions/ClVideoConfigSaveAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClMultiplayerMenuFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClPauseMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"

using namespace QzWidgetBuild;

namespace
{
// Player id -1: whoever holds the menu focus edits their own profile.
ClControlledProfileValue<bool>& profileBool(const char* key)
{
    // Keeps the key as plain text beside the value made from it, because the lookup below compares
    // characters. Both strings in an entry must be the same key.
    struct Binding
    {
        const char* mpKey;
        ClControlledProfileValue<bool> mValue;
    };
    // Built on the first call and kept for the life of the program, so the references returned
    // stay valid however often a menu is rebuilt.
    static Binding sBindings[] = {{"InvertYAxis", ClControlledProfileValue<bool>(ClHashedString("InvertYAxis"), -1)},
                                  {"InvertXAxis", ClControlledProfileValue<bool>(ClHashedString("InvertXAxis"), -1)},
                                  {"InvertRangedYAxis", ClControlledProfileValue<bool>(ClHashedString("InvertRangedYAxis"), -1)},
                                  {"InvertRangedXAxis", ClControlledProfileValue<bool>(ClHashedString("InvertRangedXAxis"), -1)},
                                  {"Subtitles", ClControlledProfileValue<bool>(ClHashedString("Subtitles"), -1)}};
    for (Binding& binding : sBindings)
    {
        // Compares the text, not the pointers, so a caller may pass its own copy of the key.
        if (std::string_view(binding.mpKey) == key)
        {
            return binding.mValue;
        }
    }
    // A key without an entry ends up at InvertYAxis. A new checkbox row therefore needs its own
    // entry in the table, or it would edit that setting.
    return sBindings[0].mValue;
}

// The difficulty list's rows 0, 1, 2 stand for the stored values 1, 6, 10;
// any other stored value reads as the middle row.
class ClDifficultyAdapter final : public InControlledValue<int>
{
public:
    // Reads the profile on each call and keeps no row of its own. A stored 1 gives row 0 and 10
    // gives row 2; 6, but also 3 or 0, gives row 1.
    int get() const override
    {
        const int stored = mStored.get();
        return stored == 1 ? 0 : stored == 10 ? 2 : 1;
    }
    // The list also sets its row when it opens: a stored value that reads as
    // the row already is kept, so only a choice rewrites it.
    void set(const int& row) override
    {
        // With 4 stored, get() is 1, so set(1) leaves the 4 alone while set(2) writes 10.
        if (row != get())
        {
            // Out-of-range rows are clamped by the comparisons: -1 is stored as 1, and 3 is stored
            // as 10.
            mStored.set(row <= 0 ? 1 : row == 1 ? 6 : 10);
        }
    }

private:
    // Id -1 has the same meaning here as in profileBool.
    ClControlledProfileValue<int> mStored{ClHashedString("Difficulty"), -1};
};

// Generates an adapter without state: the slider reads the singleton's current value and a move
// goes straight to its setter, so a change applies before anything is saved. Getter and Setter are
// bare member names, checked when the macro is expanded.
#define QZ_CONFIG_CONTROLLER(Name, Config, Getter, Setter)                                                          \
    class Name final : public InControlledValue<float>                                                              \
    {                                                                                                               \
    public:                                                                                                         \
        float get() const override { return Config::instance().Getter(); }                                          \
        void set(const float& value) override { Config::instance().Setter(value); }                                 \
    };
// The four volumes belong to the hardware configuration and gamma to the video configuration. That
// split decides which save action a dialog needs: ClHardwareConfigSaveAction for audio,
// ClVideoConfigSaveAction for video.
QZ_CONFIG_CONTROLLER(MusicVolume_controller, InHardwareConfiguration, getMusicVolume, setMusicVolume)
QZ_CONFIG_CONTROLLER(SfxVolume_controller, InHardwareConfiguration, getSfxVolume, setSfxVolume)
QZ_CONFIG_CONTROLLER(SpeechVolume_controller, InHardwareConfiguration, getSpeechVolume, setSpeechVolume)
QZ_CONFIG_CONTROLLER(AmbienceVolume_controller, InHardwareConfiguration, getAmbienceVolume, setAmbienceVolume)
QZ_CONFIG_CONTROLLER(Gamma_controller, InVideoConfiguration, getGamma, setGamma)
#undef QZ_CONFIG_CONTROLLER

const ClHashedString& changeButtonName()
{
    // This name and the two after it must match the strings createGameplayOptionsMenu registers;
    // otherwise onGameplayOptionsListIndexChanged finds nothing and returns early. Being static,
    // each is hashed once.
    static const ClHashedString name("gameplayOptionsChange");
    return name;
}
const ClHashedString& okButtonName()
{
    static const ClHashedString name("gameplayOptionsOk");
    return name;
}
const ClHashedString& gameplayListName()
{
    static const ClHashedString name("gameplayOptionsList");
    return name;
}

// A missing record counts as a level that is not multiplayer.
bool isMultiplayerLevel()
{
    const ClLevelRecord* level = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    return level && level->getIsMultiplayer();
}

// Once per profile: the ranged aim starts the way the plain aim is set.
void initProfile(InProfile& profile)
{
    static const ClHashedString scInitialized("ProfileInitialized");
    // The flag keeps a later call from overwriting a ranged setting the player has since chosen,
    // as this runs whenever the gameplay menu is built.
    if (!profile.getBool(scInitialized))
    {
        profile.setBool(ClHashedString("InvertRangedYAxis"), profile.getBool(ClHashedString("InvertYAxis")));
        profile.setBool(scInitialized, true);
    }
}

// Hands over a name and no element, so a row refers to whatever is registered under that name. The
// builders here call replaceNamed for the target before they add the row.
ClHudAction* modal(const char* name)
{
    return theme().assembleModalActivation(name, nullptr, QzHudManagement::PRIORITY_MENU);
}

// The dialog's last child: the button addDialogButtons has just added.
InHudElement* lastChild(InHudElement* dialog)
{
    // A null dialog or an empty body gives null. The count is tested first because it is unsigned,
    // and 0 - 1 would wrap to a huge index.
    ClWidget* body = dialog ? dialog->getWidget() : nullptr;
    const unsigned int count = body ? body->getChildCount() : 0;
    return count > 0 ? body->getChildByIndex(count - 1) : nullptr;
}

// Fixes the width and lets the height grow, so a long string wraps into a taller row. Rows
// anchored to the one above move down with it. An element without a text widget is left as it is.
void setRowText(InHudElement* item, float width, ClTextLayout::eJustification justify)
{
    if (ClTextWidget* text = ClTextWidget::findInstance(item))
    {
        text->setWidth(width);
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        text->setJustification(justify);
    }
}

// The flag is or-ed in, which keeps the flags the theme has already set on the trigger.
void makeHighlightable(InHudElement* element)
{
    if (ClTriggerDecorator* trigger = theme().findOrCreateTriggerDecorator(element))
    {
        trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
}

// The first pair is a point on the new element, the second the point of `on` it is pinned to, both
// as fractions with 0 at the left or top. For example 0.5, 0, 0.5, 1 puts the new element's top
// centre on the bottom centre of `on`.
InAnchor* below(InHudElement* on, float childX, float childY, float parentX, float parentY)
{
    return ClGameHudAnchorFactory::instance().createRelativeAnchor(childX, childY, parentX, parentY,
                                                                   on ? on->getTopLayer() : nullptr);
}

// The child x of 1.3 is a point 0.3 of the selector's width beyond its right edge, so the selector
// stands to the left of parentX with a gap. Callers with centred labels pass 0.4, those with
// left-aligned or plain rows pass 0.
void placeSelector(ClListWidget* list, float parentX)
{
    if (InHudElement* selector = list ? theme().assembleListSelector(1.0f) : nullptr)
    {
        list->setSelector(selector->getTopLayer(), anchor(1.3f, 0.5f, parentX, 0.5f));
    }
}

// "XU_12_005" and "XU_12_006" above the slider's two ends.
void addScaleLabels(InHudElement* dialog, ClWidget* slider)
{
    // Each line holds child x, child y, parent x, parent y. The first label has its bottom left
    // corner at 3% of the slider's top edge, the second its bottom right corner at 97%, so both
    // stay inside the slider's width.
    const float ends[2][4] = {{0.0f, 1.0f, 0.03f, 0.0f}, {1.0f, 1.0f, 0.97f, 0.0f}};
    const char* ids[2] = {"XU_12_005", "XU_12_006"};
    for (int i = 0; i < 2; ++i)
    {
        ClTextWidget* label = theme().assembleTitle(ids[i]);
        InAnchor* place = below(slider, ends[i][0], ends[i][1], ends[i][2], ends[i][3]);
        // A label that can't be made is skipped and the dialog is still built, as the labels are
        // decoration.
        if (label && place)
        {
            dialog->getWidget()->addChild(label->getTopLayer(), place);
        }
    }
}

// A labelled slider row: the slider under its label, value input on the
// selected label moving it.
ClWidget* addSliderRow(InHudElement* dialog, ClListWidget* list, InHudElement* label,
                       InControlledValue<float>& value, float low, float high)
{
    // Callers pass adapters with static storage, so the value behind the reference is still there
    // whenever the slider is used.
    ClWidget* slider = theme().assembleSlider(value, low, high, 10, 0.7f, 0.06f, nullptr);
    InAnchor* place = below(label, 0.5f, 0.0f, 0.5f, 1.0f);
    ClListItemForwardAction* forward = hudAction<ClListItemForwardAction>("ClOptionsMenuFactory");
    ClTriggerDecorator* trigger = theme().findOrCreateTriggerDecorator(label);
    // Tested before anything is attached, so a failed row leaves no slider in the dialog.
    if (!slider || !place || !forward || !trigger)
    {
        return nullptr;
    }
    // The slider goes into the dialog and not into the list, whose children are the selectable
    // rows. Inside the list it would count as a row of its own.
    dialog->getWidget()->addChild(slider->getTopLayer(), place);
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    // The selected label receives the input, not the slider, so the action on the label's trigger
    // needs the slider as its destination.
    forward->setDestination(slider->getTopLayer(), list);
    trigger->addAction(forward);
    return slider;
}

// Where a controller-layout line's glyph begins: the first private-use code
// point (U+E000..U+EFFF) whose low byte is not zero; the count of code points
// before it.
unsigned int labelLength(const char* text)
{
    ClUtf8Ptr at(text);
    unsigned int count = 0;
    for (;;)
    {
        const uint32_t codepoint = at.getCodepointAndIncrement();
        // A label of three letters followed by U+E012 gives 3. U+E100 has a low byte of zero and
        // is counted as ordinary text. Without a glyph the count runs to the end of the string.
        // The result is in code points, which differs from bytes as soon as the text has an
        // accented letter.
        if (codepoint == 0 || codepoint == ClUtf8Ptr::scEnd ||
            (codepoint >= 0xE000 && codepoint <= 0xEFFF && (codepoint & 0xFF) != 0))
        {
            return count;
        }
        ++count;
    }
}
} // namespace

ClOptionsMenuFactory& ClOptionsMenuFactory::instance()
{
    static ClOptionsMenuFactory sInstance;
    return sInstance;
}

// Rebuilds and re-registers the sub-dialogs on each call, so they carry the current theme and
// level state. "selectdifficulty" is registered too, though this list has no row for it.
InHudElement* ClOptionsMenuFactory::createShellOptionsMenu()
{
    const ClMenuTheme& look = theme();
    InHudElement* dialog = QzWidgetBuild::dialog("XU_07_004", 1.0f, 1.0f, true, 0x1001);
    if (!dialog)
    {
        return nullptr;
    }
    // These names must be in place before the rows below are used, since modal() carries nothing
    // but the name.
    replaceNamed("gameplayoptions", createGameplayOptionsMenu(true));
    replaceNamed("audiooptions", createAudioOptionsMenu());
    replaceNamed("videooptions", createVideoOptionsMenu());
    replaceNamed("selectdifficulty", createDifficultySelectionMenu(true));

    // The list shares the dialog's trigger, so input that reaches the dialog drives the list.
    InHudElement* listTop = look.assembleList(look.findOrCreateTriggerDecorator(dialog->getWidget()));
    ClListWidget* list = ClListWidget::findInstance(listTop);
    if (!list)
    {
        return nullptr;
    }
    look.assembleAndAddListItem(list, "XU_07_001", modal("gameplayoptions"), -1);
    look.assembleAndAddListItem(list, "XU_07_002", modal("audiooptions"), -1);
    look.assembleAndAddListItem(list, "XU_07_003", modal("videooptions"), -1);
    placeSelector(list, 0.0f);
    add(dialog->getWidget(), listTop, 0.5f, 0.0f, 0.5f, 0.2f);
    return dialog;
}

// Builds the pause menu's list page. The sub-dialogs are built under the pause theme and the page
// itself under the caller's, so the active theme is switched and put back on the way; each path
// out leaves the caller's theme active.
InHudElement* ClOptionsMenuFactory::createPauseOptionsMenu()
{
    const ClMenuTheme* remembered = ClMenuTheme::getActive();
    // The sub-builders have no theme parameter and read the active one on entry, so it has to be
    // switched around the calls.
    ClMenuTheme::setActive(&ClPauseMenuTheme::instance());
    replaceNamed("gameplayoptions", createGameplayOptionsMenu(false));
    replaceNamed("audiooptions", createAudioOptionsMenu());
    replaceNamed("videooptions", createVideoOptionsMenu());
    replaceNamed("selectdifficulty", createDifficultySelectionMenu(false));
    ClMenuTheme::setActive(remembered);

    // Taken after the restore, so `look` is the caller's theme. It is a reference and stays the
    // same through the later switch to the shell theme.
    const ClMenuTheme& look = theme();
    InHudElement* root = elements().createEmptyWidget();
    ClTriggerDecorator* trigger = look.findOrCreateTriggerDecorator(root);
    ClScrollListWidget* list = nullptr;
    // Two results come back: listTop is the outermost layer, which is what gets placed, and list
    // is the widget that takes the rows.
    InHudElement* listTop = trigger ? look.assembleScrollList(0.9f, 0.8f, 6, nullptr, trigger, &list) : nullptr;
    if (!listTop || !list)
    {
        ClMenuTheme::setActive(remembered);
        return nullptr;
    }
    // The empty widget has to be given a size, because the children's anchors are fractions of it.
    root->getWidget()->setWidth(1.0f);
    root->getWidget()->setHeight(1.0f);
    add(root->getWidget(), listTop, 0.5f, 0.5f, 0.5f, 0.5f);
    replaceNamed("pauseoptionslist", list);
    add(root->getWidget(), look.assembleTitle("XU_07_004"), 0.5f, 0.5f, 0.5f, 0.2f);
    look.assembleAndAddListItem(list, "XU_07_001", modal("gameplayoptions"), -1);
    look.assembleAndAddListItem(list, "XU_07_002", modal("audiooptions"), -1);
    look.assembleAndAddListItem(list, "XU_07_003", modal("videooptions"), -1);
    look.assembleAndAddListItem(list, "XU_18_006", modal("selectdifficulty"), -1);

    // Decides two things: whether the page gets a row for the multiplayer set-up, and which
    // question the quit dialog asks.
    const bool multiplayer = isMultiplayerLevel();
    if (multiplayer)
    {
        // The set-up menu is built with the shell theme even in the pause menu, and the caller's
        // theme is put back right after.
        ClMenuTheme::setActive(&ClShellTheme::instance());
        replaceNamed("multiplayermenu", ClMultiplayerMenuFactory::instance().createMultiplayerConfigMenu(false));
        ClMenuTheme::setActive(remembered);
        ClHudAction* open = modal("multiplayermenu");
        // The action comes back as a general type, so the modal part is looked up in it. Focus is
        // set to player 1 when it is found, and the row is added either way.
        if (ClActivateModalAction* opening = ClActivateModalAction::findInstance(open))
        {
            opening->setFocusPlayer(1);
        }
        look.assembleAndAddListItem(list, "XU_07_005", open, -1);
    }
    ClHudAction* quit = look.assembleTransition("shell", "", 0);
    const ClMenuTheme& pause = ClPauseMenuTheme::instance();
    InHudElement* confirm =
        quit ? pause.assembleConfirmationDialog(multiplayer ? "XU_18_005" : "XU_18_002", quit, nullptr, 0.5f, 0.5f)
             : nullptr;
    // Without the transition or the dialog there is no quit row, and the rest of the page still
    // works.
    if (confirm)
    {
        // A menu built earlier may have left its dialog under this name, so the name is cleared
        // before the new dialog is handed over under it.
        if (QzHudManagement::getUntypedNamedElement(ClHashedString("quitconfirm")))
        {
            replaceNamed("quitconfirm", nullptr);
        }
        // Unlike the other rows, this one passes the dialog itself along with its name and opens
        // it at PRIORITY_STORAGE instead of PRIORITY_MENU.
        look.assembleAndAddListItem(
            list, "XU_18_001", look.assembleModalActivation("quitconfirm", confirm, QzHudManagement::PRIORITY_STORAGE),
            -1);
    }
    ClMenuTheme::setActive(remembered);
    // The trigger wraps the root, so the outermost layer is returned; the bare root would leave
    // the trigger out.
    return root->getTopLayer();
}

// Builds the list of gameplay settings, each profile row with a checkbox beside it. The Change and
// Ok buttons, the list and the layout page are registered by name because the selection callback
// and the rows find them that way. On a multiplayer level the controller layout is the one row
// left.
InHudElement* ClOptionsMenuFactory::createGameplayOptionsMenu(bool shell)
{
    const ClMenuTheme& look = theme();
    const bool multiplayer = isMultiplayerLevel();
    // Done before the checkboxes are made, so they show the ranged setting initProfile may have
    // just filled in.
    if (ClPlayer* player = QzPlayerManagement::findPlayer(1))
    {
        initProfile(player->getProfile());
    }
    InHudElement* dialog = look.assembleDialog("XU_09_012", 0.8f, 0.8f, true);
    if (!dialog)
    {
        return nullptr;
    }
    if (shell)
    {
        look.sizeElementToFillSafeZone(dialog);
    }
    // The buttons are added in two calls because lastChild sees just the newest child. It has to
    // run after each call; a single call with both masks would leave one of the two buttons
    // without a name.
    look.addDialogButtons(dialog, 0x9000);
    replaceNamed("gameplayOptionsChange", lastChild(dialog));
    look.addDialogButtons(dialog, 0x1);
    replaceNamed("gameplayOptionsOk", lastChild(dialog));

    InHudElement* listTop = look.assembleList(look.findOrCreateTriggerDecorator(dialog->getWidget()));
    ClListWidget* list = ClListWidget::findInstance(listTop);
    if (!list)
    {
        return nullptr;
    }
    replaceNamed("gameplayOptionsList", listTop);
    // Static because the list is given its address and the menu may be rebuilt many times. The
    // callback looks its widgets up by name, so one listener serves whichever menu is registered.
    static ClFunctionListener<void> sIndexListener(&ClOptionsMenuFactory::onGameplayOptionsListIndexChanged);
    list->addSelectionChangeListener(&sIndexListener);
    replaceNamed("controllerlayout", createControllerLayoutMenu(shell));

    struct Row
    {
        const char* mpText;
        const char* mpKey; // null: the controller-layout row
    } const rows[] = {{"XU_09_001", nullptr},       {"XU_09_015", "InvertYAxis"},       {"XU_09_005", "InvertXAxis"},
                      {"XU_09_002", "InvertRangedYAxis"}, {"XU_09_014", "InvertRangedXAxis"}, {"XU_13_003", "Subtitles"}};
    InHudElement* previous = nullptr;
    for (const Row& row : rows)
    {
        // Skips the rows that edit the profile. The layout row has no key and always passes, so it
        // is child 0 of the list, which the selection callback relies on.
        if (row.mpKey && multiplayer)
        {
            continue;
        }
        // The layout row opens its page on select. The other rows get no action here; their
        // checkbox is attached to them below.
        ClTextWidget* item = look.assembleListItem(row.mpText, row.mpKey ? nullptr : modal("controllerlayout"));
        // Each row's top right corner sits 1.15 row heights below the top of the one before, which
        // leaves a gap of 0.15 of that row's height. The first row has no predecessor and is
        // pinned to the list's top right corner.
        InAnchor* place = previous ? below(previous, 1.0f, 0.0f, 1.0f, 1.15f) : anchor(1.0f, 0.0f, 1.0f, 0.0f);
        if (!item || !place)
        {
            return nullptr;
        }
        setRowText(item, 0.6f, ClTextLayout::JUSTIFY_LEFT);
        makeHighlightable(item);
        item->setAnchor(place);
        // Inserting at the current child count appends, so the rows keep the table's order.
        list->insertChild(int(list->getChildCount()), item->getTopLayer());
        if (row.mpKey)
        {
            // The row's item is passed along with the value, so the selected row can drive its
            // checkbox.
            ClWidget* box = look.assembleCheckbox(profileBool(row.mpKey), 0.1f, 0.1f, item);
            ClRelativeAnchor* onRow = ClGameHudAnchorFactory::instance().createRelativeAnchor(
                0.5f, 0.0f, 0.82f, 0.0f, item->getTopLayer());
            if (!box || !onRow)
            {
                return nullptr;
            }
            // Ties the box to its row vertically, so it follows when a wrapped text above makes
            // the rows move. The 0.82 is beyond the list's right edge, which sits at 0.72 of the
            // dialog.
            onRow->setOverrideMode(ClRelativeAnchor::OVERRIDE_Y);
            dialog->getWidget()->addChild(box->getTopLayer(), onRow);
        }
        previous = item;
    }
    placeSelector(list, 0.0f);
    add(dialog->getWidget(), listTop, 1.0f, 0.0f, 0.72f, 0.2f);
    ClProfileSaveAction* save = hudAction<ClProfileSaveAction>("ClOptionsMenuFactory");
    ClTriggerDecorator* trigger = look.findOrCreateTriggerDecorator(dialog->getWidget());
    if (!save || !trigger)
    {
        return nullptr;
    }
    // Ticking a box changes the profile value at once; leaving with back is what triggers the
    // save.
    save->setMask(MASK_BACK);
    trigger->addAction(save);
    // No selection change has been reported yet, so the buttons are set once by hand. This has to
    // come after the list and both buttons are registered and the rows are in.
    onGameplayOptionsListIndexChanged();
    return dialog;
}

// Shows the button that fits the selected row: Ok where select opens a page, Change where it
// toggles a value. It does nothing while one of the three named widgets is absent.
void ClOptionsMenuFactory::onGameplayOptionsListIndexChanged()
{
    ClTextWidget* ok = QzHudManagement::getNamedElement<ClTextWidget>(okButtonName());
    ClTextWidget* change = QzHudManagement::getNamedElement<ClTextWidget>(changeButtonName());
    ClListWidget* list = QzHudManagement::getNamedElement<ClListWidget>(gameplayListName());
    if (!ok || !change || !list)
    {
        return;
    }
    // Child 0 is the controller-layout row. The count is tested first so that an empty list is not
    // indexed and shows Change.
    const bool layoutRow = list->getChildCount() > 0 && list->getSelected() == list->getChildByIndex(0);
    show(ok, layoutRow);
    show(change, !layoutRow);
}

// Builds four volume rows, each a label with a slider under it. Moving the speech or effects
// slider also plays a reference sound, so the player can judge the new level.
InHudElement* ClOptionsMenuFactory::createAudioOptionsMenu()
{
    static SpeechVolume_controller sSpeechVolumeController;
    static MusicVolume_controller sMusicVolumeController;
    static SfxVolume_controller sSfxVolumeController;
    static AmbienceVolume_controller sAmbienceVolumeController;
    const ClMenuTheme& look = theme();
    InHudElement* dialog = QzWidgetBuild::dialog("XU_07_006", 0.8f, 0.8f, true, 0x31000);
    if (!dialog)
    {
        return nullptr;
    }
    ClTriggerDecorator* trigger = look.findOrCreateTriggerDecorator(dialog->getWidget());
    InHudElement* listTop = look.assembleList(trigger);
    ClListWidget* list = ClListWidget::findInstance(listTop);
    if (!list)
    {
        return nullptr;
    }
    // Tells which reference sound a row's slider plays. Music and ambience use SOUND_NONE and get
    // no such action.
    enum eSound
    {
        SOUND_NONE,
        SOUND_SPEECH,
        SOUND_SFX
    };
    struct Row
    {
        const char* mpLabel;
        InControlledValue<float>* mpValue;
        eSound mSound;
    } const rows[] = {{"XU_12_001", &sSpeechVolumeController, SOUND_SPEECH},
                      {"XU_12_002", &sMusicVolumeController, SOUND_NONE},
                      {"XU_12_003", &sSfxVolumeController, SOUND_SFX},
                      {"XU_12_007", &sAmbienceVolumeController, SOUND_NONE}};
    InHudElement* previous = nullptr;
    ClWidget* firstSlider = nullptr;
    for (const Row& row : rows)
    {
        InHudElement* label = nullptr;
        if (!previous)
        {
            // The first row takes the theme's own position; the later ones are placed by hand to
            // make room for the sliders.
            label = look.assembleAndAddListItem(list, row.mpLabel, nullptr, -1);
        }
        else
        {
            label = look.assembleListItem(row.mpLabel, nullptr);
            // Measured in label heights from the top of the previous label, its slider starts at
            // 1.0 and the next label at 2.5, so the slider has 1.5 heights to fit in.
            InAnchor* place = label ? below(previous, 0.5f, 0.0f, 0.5f, 2.5f) : nullptr;
            if (!place)
            {
                return nullptr;
            }
            label->setAnchor(place);
            list->insertChild(int(list->getChildCount()), label->getTopLayer());
        }
        if (!label)
        {
            return nullptr;
        }
        setRowText(label, 1.2f, ClTextLayout::JUSTIFY_CENTER);
        ClWidget* slider = addSliderRow(dialog, list, label, *row.mpValue, 0.0f, 1.0f);
        ClTriggerDecorator* sliderTrigger = slider ? ClTriggerDecorator::findInstance(slider->getTopLayer()) : nullptr;
        if (!slider)
        {
            return nullptr;
        }
        // A slider without a trigger stays silent but still changes its volume.
        if (row.mSound == SOUND_SPEECH && sliderTrigger)
        {
            if (ClPlaySegmentAction* speech = hudAction<ClPlaySegmentAction>("ClOptionsMenuFactory"))
            {
                static const ClHashedString scSpeechRef("SpeechReference");
                // The mask covers steps in both directions, so the sample plays on a move up as
                // well as down, not when the row is merely selected.
                speech->addSoundMask(MASK_NEXT_VALUE | MASK_PREV_VALUE, scSpeechRef);
                sliderTrigger->addAction(speech);
            }
        }
        else if (row.mSound == SOUND_SFX && sliderTrigger)
        {
            if (ClPlaySoundAction* sfx = look.findOrCreatePlaySoundAction(sliderTrigger))
            {
                static const ClHashedString scSfxRef("SFXReference");
                sfx->addSoundMask(MASK_NEXT_VALUE | MASK_PREV_VALUE, scSfxRef);
            }
        }
        // Remembers the first row's slider, since the scale labels appear once, above the topmost
        // slider.
        firstSlider = firstSlider ? firstSlider : slider;
        previous = label;
    }
    addScaleLabels(dialog, firstSlider);
    placeSelector(list, 0.4f);
    add(dialog->getWidget(), listTop, 0.5f, 0.0f, 0.5f, 0.2f);
    ClPauseMusicAction* music = hudAction<ClPauseMusicAction>("ClOptionsMenuFactory");
    ClHardwareConfigSaveAction* save = hudAction<ClHardwareConfigSaveAction>("ClOptionsMenuFactory");
    if (!music || !save || !trigger)
    {
        return nullptr;
    }
    // Music the pause menu paused plays while the player sets its volume.
    music->addMask(MASK_LOSTFOCUS, true);
    music->addMask(MASK_GOTFOCUS, false);
    trigger->addAction(music);
    // The sliders have already applied the volumes, so back has nothing to confirm and just stores
    // them.
    save->setMask(MASK_BACK);
    trigger->addAction(save);
    return dialog;
}

// Builds the gamma page: one slider row and a sample picture to judge the brightness by.
InHudElement* ClOptionsMenuFactory::createVideoOptionsMenu()
{
    static Gamma_controller sGammaController;
    const ClMenuTheme& look = theme();
    InHudElement* dialog = look.assembleDialog("XU_07_007", 0.8f, 0.8f, true);
    if (!dialog)
    {
        return nullptr;
    }
    look.sizeElementToFillSafeZone(dialog);
    ClTriggerDecorator* trigger = look.findOrCreateTriggerDecorator(dialog->getWidget());
    InHudElement* listTop = look.assembleList(trigger);
    ClListWidget* list = ClListWidget::findInstance(listTop);
    look.addDialogButtons(dialog, 0x31000);
    // Folds two failures into one test: a missing list also leaves the label null.
    InHudElement* label = list ? look.assembleAndAddListItem(list, "XU_14_004", nullptr, -1) : nullptr;
    if (!label)
    {
        return nullptr;
    }
    setRowText(label, 1.0f, ClTextLayout::JUSTIFY_CENTER);
    const InVideoConfiguration& video = InVideoConfiguration::instance();
    // The limits come from the configuration, unlike the volumes' fixed 0 to 1, so the slider
    // can't leave the range it reports.
    ClWidget* slider = addSliderRow(dialog, list, label, sGammaController, video.getMinGamma(), video.getMaxGamma());
    if (!slider)
    {
        return nullptr;
    }
    addScaleLabels(dialog, slider);
    placeSelector(list, 0.4f);
    add(dialog->getWidget(), listTop, 0.5f, 0.0f, 0.5f, 0.2f);
    // The picture is optional: without it the page is still returned with a working slider.
    if (ClImageWidget* sample = widget<ClImageWidget>(elements().createImageWidget()))
    {
        setTexture(sample, "BrightnessSample");
        // Keeps the sample at its own size instead of stretching it to the widget.
        sample->setAllowScaling(false);
        add(dialog->getWidget(), sample, 0.5f, 0.5f, 0.5f, 0.6f);
    }
    ClVideoConfigSaveAction* save = hudAction<ClVideoConfigSaveAction>("ClOptionsMenuFactory");
    if (!save || !trigger)
    {
        return nullptr;
    }
    save->setMask(MASK_BACK);
    trigger->addAction(save);
    return dialog;
}

// Lists the controls as rows with a text on the left and the button glyph on the right. In the
// front end the list sits in a dialog; in the pause menu it stands alone, wrapped in a trigger
// made here.
InHudElement* ClOptionsMenuFactory::createControllerLayoutMenu(bool shell)
{
    const ClMenuTheme& look = theme();
    InHudElement* dialog = nullptr;
    ClTriggerDecorator* trigger = nullptr;
    if (shell)
    {
        dialog = look.assembleDialog("XU_09_010", 0.8f, 0.8f, true);
        look.sizeElementToFillSafeZone(dialog);
        trigger = dialog ? look.findOrCreateTriggerDecorator(dialog->getWidget()) : nullptr;
    }
    else
    {
        // The trigger is built in memory from the element factory and then registered with it by
        // hand, because placement new bypasses the factory's own create calls.
        void* memory = elements().malloc(sizeof(ClTriggerDecorator));
        trigger = memory ? new (memory) ClTriggerDecorator() : nullptr;
        if (trigger)
        {
            elements().registerElement(static_cast<InHudElement*>(trigger));
        }
    }
    ClScrollListWidget* list = nullptr;
    InHudElement* listTop = trigger ? look.assembleScrollList(0.8f, shell ? 0.6f : 0.8f, 7, nullptr, trigger, &list)
                                    : nullptr;
    if (!listTop || !list)
    {
        return nullptr;
    }
    InHudElement* menu = nullptr;
    if (shell)
    {
        add(dialog->getWidget(), listTop, 0.5f, 0.0f, 0.5f, 0.2f);
        list->setSelectorPositionMode(ClScrollListWidget::SELECTOR_POSITION_MODE_DEFAULT, 0.0f);
        InAnchor* selectorAnchor = list->getSelector() ? list->getSelector()->getAnchor() : nullptr;
        // The type tag is checked before the cast, as the selector's anchor could be of another
        // kind; in that case it keeps its position.
        if (selectorAnchor && selectorAnchor->getAnchorType() == ClParentAnchor::scType)
        {
            static_cast<ClParentAnchor*>(selectorAnchor)->setParentXPos(0.4f);
        }
        menu = dialog;
    }
    else
    {
        // Without a dialog, wrapping the list in the trigger supplies the menu's outermost
        // element.
        menu = QzHudManagement::wrap(listTop, trigger);
        if (ClTextWidget* title = look.assembleTitle("XU_09_010"))
        {
            list->addChild(title->getTopLayer(), look.assembleDialogTitleAnchor());
        }
        ClDeactivateAction* close = hudAction<ClDeactivateAction>("ClOptionsMenuFactory");
        if (close)
        {
            // The action needs the finished outer element, so it is set up after the wrap and
            // closes the whole page, title and list included.
            close->setSubtreePointer(menu);
            trigger->addAction(close);
        }
    }
    look.addDialogButtons(menu, 0x1000);
    // Tries XU_10_000 to XU_10_098. Ids without a string are skipped, so the texts may have gaps
    // and the number of rows follows the string table.
    for (int i = 0; i < 99; ++i)
    {
        char id[16];
        // For i = 7 this gives "XU_10_007", 9 characters and a terminator, which fits the 16
        // bytes.
        std::snprintf(id, sizeof(id), "XU_10_%03d", i);
        const SYMBOL symbol = QzMakeSymbol(id);
        const char* text = QzStringRegistry::contains(symbol) ? QzStringRegistry::get(symbol) : nullptr;
        if (!text)
        {
            continue;
        }
        // Counted in code points, so the loop below has to walk the text code point by code point
        // to reach the glyph.
        const unsigned int length = labelLength(text);
        ClUtf8Ptr glyph(text);
        for (unsigned int k = 0; k < length; ++k)
        {
            glyph.getCodepointAndIncrement();
        }
        // The byte offset of the glyph, needed for the buffer size. With two plain letters and one
        // two-byte accented letter before the glyph, length is 3 and bytes is 4, so the buffer
        // gets 5 with its terminator.
        const unsigned int bytes = unsigned(glyph.get() - reinterpret_cast<const unsigned char*>(text));
        ClBufferedTextWidget* label =
            ClBufferedTextWidget::findInstance(look.assembleBufferedText(nullptr, bytes + 1));
        ClTextWidget* control = look.assembleListItem("", nullptr);
        ClWidget* row = elements().createEmptyWidget();
        if (!label || !control || !row)
        {
            return nullptr;
        }
        // Takes the count in code points, not the byte count used for the buffer.
        label->setSubString(ClUtf8Ptr(text), length);
        // Takes everything from the glyph to the end of the line. A line without a glyph leaves
        // this side empty.
        control->setString(ClUtf8Ptr(glyph.get()));
        row->setWidth(label->getWidth());
        row->setHeight(label->getHeight());
        add(row, label, 0.0f, 0.5f, 0.0f, 0.5f);
        add(row, control, 1.0f, 0.5f, 0.97f, 0.5f);
        // The rows have no action; they exist to be read and scrolled.
        look.addScrollListItem(list, row, nullptr, -1);
    }
    return menu;
}

// Builds the three-row difficulty choice. Choosing a row closes the dialog and sends an accept
// event with the row number, while back sends a back event. The pause version is lower, has a
// clear list background and saves the profile itself.
InHudElement* ClOptionsMenuFactory::createDifficultySelectionMenu(bool shell)
{
    // Static, because the list is given its address at the end and may use it for as long as the
    // dialog exists.
    static ClDifficultyAdapter sDifficultyAdapter;
    const ClMenuTheme& look = theme();
    InHudElement* dialog = QzWidgetBuild::dialog("XU_05_010", 0.85f, shell ? 0.85f : 0.5f, true, 0x1001, shell);
    if (!dialog)
    {
        return nullptr;
    }
    ClTriggerDecorator* trigger = look.findOrCreateTriggerDecorator(dialog);
    ClStorageEventAction* back = hudAction<ClStorageEventAction>("ClOptionsMenuFactory");
    if (!trigger || !back)
    {
        return nullptr;
    }
    back->setEvent(ClStorageEventAction::E_BACK, 0);
    back->setMask(MASK_BACK);
    trigger->addAction(back);
    if (!shell)
    {
        ClProfileSaveAction* save = hudAction<ClProfileSaveAction>("ClOptionsMenuFactory");
        if (!save)
        {
            return nullptr;
        }
        // Select is in the mask as well as back, because choosing a row also closes this dialog
        // and the new difficulty would otherwise miss the save.
        save->setMask(MASK_SELECT | MASK_BACK);
        trigger->addAction(save);
    }
    ClScrollListWidget* list = nullptr;
    InHudElement* listTop =
        look.assembleScrollList(shell ? 0.5f : 0.7f, shell ? 0.3f : 0.7f, 3, nullptr, trigger, &list);
    if (!listTop || !list)
    {
        return nullptr;
    }
    add(dialog->getWidget(), listTop, 0.5f, 0.0f, shell ? 0.6f : 0.65f, shell ? 0.2f : 0.0f);
    if (!shell)
    {
        if (ClImageWidget* background = ClImageWidget::findInstance(listTop))
        {
            // Alpha 0 makes the list's background invisible without taking the widget out of the
            // layout.
            background->setColor(ClColor{{255, 255, 255, 0}});
        }
    }
    const char* rows[] = {"XU_05_011", "XU_05_012", "XU_05_013"};
    for (int i = 0; i < 3; ++i)
    {
        ClDeactivateAction* close = hudAction<ClDeactivateAction>("ClOptionsMenuFactory");
        ClStorageEventAction* accept = hudAction<ClStorageEventAction>("ClOptionsMenuFactory");
        InHudElement* row = (close && accept) ? look.assembleAndAddListItem(list, rows[i], close, -1) : nullptr;
        ClTriggerDecorator* rowTrigger = row ? look.findOrCreateTriggerDecorator(row) : nullptr;
        if (!rowTrigger)
        {
            return nullptr;
        }
        // Points at the dialog, so select on a row closes the whole dialog and not just that row.
        close->setSubtreePointer(dialog);
        close->setMask(MASK_SELECT);
        rowTrigger->addAction(close);
        // The index sent is the list row, not the stored difficulty: the third row sends 2 while
        // the adapter stores 10.
        accept->setEvent(ClStorageEventAction::E_ACCEPT, i);
        rowTrigger->addAction(accept);
    }
    // Connected once the three rows exist, so the row the adapter reports, 0 to 2, is there to be
    // selected.
    list->setControlledValue(&sDifficultyAdapter);
    return dialog;
}
