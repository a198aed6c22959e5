/*
 * Builds the front end's main menu and the extras, cinematics, credits and brightness screens
 * behind it. createMainMenu is the way in: it registers sub-screens under names, then fills a list
 * whose rows open screens by those same strings, so a name changed in one place has to change in
 * the other. createExtrasMenu repeats the pattern one level down. The trees are built ahead of
 * use, so plain values read during building, such as the highest chapter seen, stay as they were
 * then. A builder returns null when a required widget is missing and goes on without optional ones
 * such as the emblem.
 */
#include "Tarvo/GameUI2/ClShellMenuFactory.h"

#include <cstdio>
#include <utility>

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClForwardAction.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/InControlledValue.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "Tarvo/GameUI2/Actions/ClQuitAction.h"
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClMultiplayerMenuFactory.h"
#include "Tarvo/GameUI2/ClOptionsMenuFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMainMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"

using namespace QzWidgetBuild;

namespace
{
// Lets a slider read and write gamma without knowing the video configuration. It holds no value of
// its own: get reads the current setting and set writes it straight through, so a change takes
// effect while the screen is still open.
class GammaController final : public InControlledValue<float>
{
public:
    float get() const override { return InVideoConfiguration::instance().getGamma(); }
    void set(const float& value) override { InVideoConfiguration::instance().setGamma(value); }
};

// The selector left of the selected item and the list's top layer placed in
// the dialog, as every list of the front end's dialogs is.
void placeList(const ClMenuTheme& look, InHudElement* dialog, InHudElement* listTop, float y)
{
    // listTop may be a decorator around the list, so the list itself is looked up for its selector
    // while listTop is what gets placed. If either the dialog or the list is missing, nothing is
    // attached.
    ClListWidget* list = ClListWidget::findInstance(listTop);
    if (!dialog || !list)
    {
        return;
    }
    if (InHudElement* selector = look.assembleListSelector(1.0f))
    {
        // The first pair is the point on the selector and the second the point on the item. With x
        // at 1.3 against 0.0, the selector's right edge ends 0.3 of its own width left of the
        // item, centred vertically.
        list->setSelector(selector->getTopLayer(), anchor(1.3f, 0.5f, 0.0f, 0.5f));
    }
    add(dialog->getWidget(), listTop, 0.5f, 0.0f, 0.5f, y);
}

// Only the height is given; the width follows from the texture's aspect ratio. The result is null
// when the widget can't be created, so callers test it before placing it.
InHudElement* image(const char* texture, float height)
{
    ClImageWidget* picture = widget<ClImageWidget>(elements().createImageWidget());
    if (!picture)
    {
        return nullptr;
    }
    setTexture(picture, texture);
    picture->setKeepAspectRatio(true);
    picture->setHeight(height);
    return picture;
}
} // namespace

ClShellMenuFactory& ClShellMenuFactory::instance()
{
    static ClShellMenuFactory sInstance;
    return sInstance;
}

InHudElement* ClShellMenuFactory::createMainMenu()
{
    const ClMainMenuTheme& main = ClMainMenuTheme::instance();
    // This list is not tied to a dialog's trigger decorator as the other lists are, because the
    // main menu has no dialog. Its input path is made by hand at the end of the function.
    InHudElement* listTop = main.assembleList(nullptr);
    // The main menu's own rows keep their look through the explicit main reference, while the
    // shell theme is made active before the sub-screens are built. This function does not put the
    // earlier theme back.
    ClMenuTheme::setActive(&ClShellTheme::instance());

    ClMultiplayerMenuFactory& multiplayer = ClMultiplayerMenuFactory::instance();
    // These names are lookup keys. The rows below open "optionsmenu", "extrasmenu" and
    // "multiplayergate"; the other names have no row of their own here that opens them by string.
    replaceNamed("loadgame", elements().createLoadGameWidget());
    replaceNamed("selectbrightness", createBrightnessMenu());
    replaceNamed("extrasmenu", createExtrasMenu());
    replaceNamed("optionsmenu", ClOptionsMenuFactory::instance().createShellOptionsMenu());
    replaceNamed("multiplayermenu", multiplayer.createMultiplayerConfigMenu(true));
    replaceNamed("multiplayergate", multiplayer.createMultiplayerGate());
    replaceNamed("multiplayerlocked", multiplayer.createMultiplayerLockedDialog());

    InHudElement* logo = createTitleLogo();
    ClListWidget* list = ClListWidget::findInstance(listTop);
    ClWidget* container = elements().createEmptyWidget();
    if (!list || !logo || !container)
    {
        ClDevConsole::printf("ClShellMenuFactory: {rERROR}: no memory for the main menu\n");
        return nullptr;
    }
    main.assembleAndAddListItem(list, "XU_04_001", main.assembleNewGameAction(), -1);
    main.assembleAndAddListItem(list, "XU_04_002", main.assembleLoadGameAction(), -1);
    main.assembleAndAddListItem(list, "XU_04_003",
                                main.assembleModalActivation("optionsmenu", nullptr, QzHudManagement::PRIORITY_MENU),
                                -1);
    main.assembleAndAddListItem(list, "XU_04_004",
                                main.assembleModalActivation("extrasmenu", nullptr, QzHudManagement::PRIORITY_MENU),
                                -1);
    main.assembleAndAddListItem(
        list, "XU_04_005", main.assembleModalActivation("multiplayergate", nullptr, QzHudManagement::PRIORITY_MENU),
        -1);
    // The quit row is added only on a machine that has an operating system to return to.
    if (ClMachine::hasOperatingSystem())
    {
        main.assembleAndAddListItem(list, "XU_04_006", hudAction<ClQuitAction>("ClShellMenuFactory"), -1);
    }
    if (InHudElement* selector = main.assembleListSelector(1.0f))
    {
        list->setSelector(selector->getTopLayer(), anchor(1.3f, 0.5f, 0.0f, 0.5f));
    }
    container->setWidth(1.0f);
    container->setHeight(1.0f);
    add(container, logo, 0.5f, 0.5f, 0.5f, 0.3f);
    add(container, listTop, 0.5f, 1.0f, 0.5f, 0.9f);

    // Logo and list fade together while another screen has the focus.
    if (ClTriggerDecorator* listTrigger = ClTriggerDecorator::findInstance(listTop))
    {
        // The list's own trigger may carry a focus action. Pointing that at the container, the
        // common parent, is what makes it cover the logo as well.
        if (ClFocusColorAction* focus = ClFocusColorAction::findInstance(listTrigger->getAction()))
        {
            focus->setSubtree(container);
        }
    }
    // The container becomes the root of the screen, with the list one level below it. The forward
    // action hands what reaches the container's trigger on to listTop, so without it the list
    // would not get input sent to the root.
    ClTriggerDecorator* trigger = widget<ClTriggerDecorator>(elements().createTriggerDecorator(container));
    ClForwardAction* forward = hudAction<ClForwardAction>("ClShellMenuFactory");
    if (!trigger || !forward)
    {
        return nullptr;
    }
    forward->setDestination(listTop);
    trigger->addAction(forward);
    // The trigger decorator now wraps the container, so the outermost layer is returned; returning
    // the container itself would leave the decorator out.
    return container->getTopLayer();
}

InHudElement* ClShellMenuFactory::createTitleLogo()
{
    InHudElement* logo = image("TitleLogo", 0.24f);
    if (logo)
    {
        // These are the same values createMainMenu passes when it adds the logo, so the two places
        // should be changed together.
        logo->setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.3f));
    }
    return logo;
}

InHudElement* ClShellMenuFactory::createExtrasMenu()
{
    const ClMenuTheme& look = theme();
    InHudElement* dialog = QzWidgetBuild::dialog("XU_08_014", 0.5f, 0.8f, true, 0x1001);
    if (!dialog)
    {
        return nullptr;
    }
    // Both screens are registered before the rows that open them by name are made.
    replaceNamed("cinematicsmenu", createCinematicsMenu());
    replaceNamed("credits", createCredits());

    InHudElement* listTop = look.assembleList(look.findOrCreateTriggerDecorator(dialog->getWidget()));
    ClListWidget* list = ClListWidget::findInstance(listTop);
    if (!list)
    {
        return nullptr;
    }
    look.assembleAndAddListItem(list, "XU_08_002",
                                look.assembleModalActivation("credits", nullptr, QzHudManagement::PRIORITY_MENU), -1);
    look.assembleAndAddListItem(list, "XU_08_001", look.assembleTransition("Shell", "ss", 0), -1);
    look.assembleAndAddListItem(list, "XU_08_004", look.assembleTransition("Shell", "trailer", 0), -1);
    look.assembleAndAddListItem(
        list, "XU_08_003", look.assembleModalActivation("cinematicsmenu", nullptr, QzHudManagement::PRIORITY_MENU),
        -1);
    placeList(look, dialog, listTop, 0.18f);
    if (InHudElement* emblem = image("LeagueEmblem", 0.3f))
    {
        add(dialog->getWidget(), emblem, 0.5f, 1.0f, 0.5f, 0.9f);
    }
    return dialog;
}

InHudElement* ClShellMenuFactory::createCinematicsMenu()
{
    const ClMenuTheme& look = theme();
    InHudElement* dialog = look.assembleDialog("XU_08_043", 0.5f, 0.8f, true);
    if (!dialog)
    {
        return nullptr;
    }
    look.sizeElementToFillSafeZone(dialog);
    static const ClHashedString scHighest("HighestChapterSeen");
    // A missing player counts as no progress, the same as a stored value of 0. The value is read
    // once, so chapters seen later appear only after this menu is built again.
    const ClPlayer* player = QzPlayerManagement::findPlayer(1);
    const int highest = player ? player->getProfile().getInt(scHighest) : 0;
    // With nothing to list, the dialog gets a text in place of the list and a different button
    // mask. That is why the buttons are added here, after the progress is known, and not when the
    // dialog is made.
    if (highest <= 0)
    {
        look.addDialogButtons(dialog, 0x1000);
        add(dialog->getWidget(), look.assembleText("XU_08_045"), 0.5f, 0.5f, 0.5f, 0.5f);
        return dialog;
    }
    look.addDialogButtons(dialog, 0x1001);
    InHudElement* listTop = look.assembleList(look.findOrCreateTriggerDecorator(dialog->getWidget()));
    ClListWidget* list = ClListWidget::findInstance(listTop);
    if (!list)
    {
        return nullptr;
    }
    // Row k pairs text XU_08_(4 + k) with movie nf(k). With highest at 3 the rows are XU_08_005 to
    // XU_08_007, playing nf01 to nf03. The cap of 9 ends at XU_08_013; the next id, XU_08_014, is
    // already the title of the extras dialog.
    for (int k = 1; k <= 9 && k <= highest; ++k)
    {
        char id[16];
        char movie[8];
        std::snprintf(id, sizeof(id), "XU_08_%03d", 4 + k);
        std::snprintf(movie, sizeof(movie), "nf%02d", k);
        look.assembleAndAddListItem(list, id, look.assembleTransition("Shell", movie, 0), -1);
    }
    placeList(look, dialog, listTop, 0.18f);
    return dialog;
}

InHudElement* ClShellMenuFactory::createCredits()
{
    const ClMenuTheme& look = theme();
    InHudElement* dialog = QzWidgetBuild::dialog("XU_08_044", 0.85f, 0.85f, true, 0x1000);
    if (!dialog)
    {
        return nullptr;
    }
    ClImageWidget* viewport = widget<ClImageWidget>(elements().createImageWidget());
    ClWidget* roll = elements().createEmptyWidget();
    if (!viewport || !roll)
    {
        return nullptr;
    }
    viewport->setWidth(0.9f);
    viewport->setHeight(0.7f);
    // All four channels are zero and no texture is set, so the image draws nothing visible and
    // serves only as the frame the roll moves in.
    viewport->setColor(ClColor{{0, 0, 0, 0}});
    add(dialog->getWidget(), viewport, 0.5f, 0.0f, 0.5f, 0.19f);
    add(viewport, roll, 0.5f, 0.0f, 0.5f, 0.0f);

    ClTextWidget* last = nullptr;
    for (const char* id : {"credits_quorvel", "credits_lmq", "credits_localization", "credits_legal"})
    {
        ClTextWidget* text = look.assembleText(id);
        if (!text)
        {
            return nullptr;
        }
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
        text->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        // The first text hangs from the top of the roll. Each later one puts its top centre on the
        // bottom centre of the text before it, so blocks stack correctly whatever height their
        // wrapped, localized text takes.
        InAnchor* place = last ? static_cast<InAnchor*>(ClGameHudAnchorFactory::instance().createRelativeAnchor(
                                     0.5f, 0.0f, 0.5f, 1.0f, last->getTopLayer()))
                               : anchor(0.5f, 0.0f, 0.5f, 0.0f);
        if (!place)
        {
            return nullptr;
        }
        roll->addChild(text->getTopLayer(), place);
        last = text;
    }
    // The roll runs 400 units past the last line.
    const float viewHeight = viewport->getResolvedHeight();
    // The roll's height is a fraction of the viewport, so the measured length is divided by the
    // viewport's height. For a viewport of 500 and a last text at 1500 with height 100, (100 +
    // 1500 + 400) / 500 gives 4.0. A viewport without a resolved height skips this, which avoids
    // dividing by zero. The texts must already be attached, and last is never null here because
    // the loop returns on failure.
    if (viewHeight > 0.0f)
    {
        roll->setHeight((last->getHeight() + last->getResolvedYPos() + 400.0f) / viewHeight);
    }
    ClScrollDecorator* scroll = widget<ClScrollDecorator>(elements().createScrollDecorator(roll));
    if (!scroll)
    {
        return nullptr;
    }
    // The scrolling window fills the viewport, while the roll inside it may be several times
    // taller. Resetting on activation makes the credits start from the top each time they are
    // opened.
    scroll->setHeight(1.0f);
    scroll->setAbsoluteScrollRate(2.0f);
    scroll->setResetOnActivate(true);
    scroll->setPauseBeforeAutoscroll(false);
    return dialog;
}

InHudElement* ClShellMenuFactory::createBrightnessMenu()
{
    // Static, because the slider receives this controller by reference and the dialog lives on
    // after the function returns.
    static GammaController sGamma;
    const ClMenuTheme& look = theme();
    InHudElement* dialog = QzWidgetBuild::dialog("XU_05_015", 0.85f, 0.85f, false, 0x31001);
    if (!dialog)
    {
        return nullptr;
    }
    ClTriggerDecorator* trigger = look.findOrCreateTriggerDecorator(dialog);
    if (!trigger)
    {
        return nullptr;
    }
    // Either answer closes the screen and tells the new-game flow.
    for (const auto& [mask, event] : {std::pair{MASK_SELECT, ClStorageEventAction::E_ACCEPT},
                                      std::pair{MASK_BACK, ClStorageEventAction::E_BACK}})
    {
        // Each answer gets its own pair of actions under one mask, the close added before the
        // report. Select reports E_ACCEPT and back reports E_BACK. The slider has already written
        // the gamma by then, and neither pair puts an earlier value back.
        ClDeactivateAction* close = hudAction<ClDeactivateAction>("ClShellMenuFactory");
        ClStorageEventAction* report = hudAction<ClStorageEventAction>("ClShellMenuFactory");
        if (!close || !report)
        {
            return nullptr;
        }
        close->setSubtreePointer(dialog);
        close->setMask(uint32_t(mask));
        trigger->addAction(close);
        report->setEvent(event, 0);
        report->setMask(unsigned(mask));
        trigger->addAction(report);
    }
    const InVideoConfiguration& video = InVideoConfiguration::instance();
    // The range comes from the video configuration, so the slider offers just the span that it
    // reports.
    ClWidget* slider =
        look.assembleSlider(sGamma, video.getMinGamma(), video.getMaxGamma(), 10, 0.7f, 0.06f, dialog->getWidget());
    if (!slider)
    {
        return nullptr;
    }
    add(dialog->getWidget(), slider, 0.5f, 0.5f, 0.5f, 0.2f);
    struct Scale
    {
        const char* mpId;
        // The first two numbers are the point on the text, the last two the point on the slider.
        // The first label sets its bottom left corner at 0.03 along the slider's top edge, the
        // second its bottom right corner at 0.97, so they sit above the two ends and grow inwards.
        float maAnchor[4];
    } const scales[] = {{"XU_05_019", {0.0f, 1.0f, 0.03f, 0.0f}}, {"XU_05_020", {1.0f, 1.0f, 0.97f, 0.0f}}};
    for (const Scale& s : scales)
    {
        ClTextWidget* text = look.assembleText(s.mpId);
        InAnchor* place = ClGameHudAnchorFactory::instance().createRelativeAnchor(
            s.maAnchor[0], s.maAnchor[1], s.maAnchor[2], s.maAnchor[3], slider->getTopLayer());
        if (text && place)
        {
            dialog->getWidget()->addChild(text->getTopLayer(), place);
        }
    }
    if (ClImageWidget* sample = widget<ClImageWidget>(elements().createImageWidget()))
    {
        setTexture(sample, "BrightnessSample");
        // The sample keeps its own size instead of being scaled like the other images. The screen
        // still works without it or the explanation below, so a failure to create either is not an
        // error.
        sample->setAllowScaling(false);
        add(dialog->getWidget(), sample, 0.5f, 0.5f, 0.5f, 0.5f);
    }
    if (ClTextWidget* explanation = look.assembleText("XU_05_016"))
    {
        explanation->setWidth(0.7f);
        explanation->setJustification(ClTextLayout::JUSTIFY_CENTER);
        explanation->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        add(dialog->getWidget(), explanation, 0.5f, 0.5f, 0.5f, 0.8f);
    }
    return dialog;
}
