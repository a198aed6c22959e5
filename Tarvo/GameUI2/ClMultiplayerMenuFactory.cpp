#include "Tarvo/GameUI2/ClMultiplayerMenuFactory.h"

#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/MachineProfile/InProfile.h"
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

InHudElement* ClMultiplayerMenuFactory::createMultiplayerConfigMenu(bool)
{
    return top(elements().createEmptyWidget());
}

InHudElement* ClMultiplayerMenuFactory::createMultiplayerGate()
{
    InHudElement* gate = elements().createEmptyWidget();
    return theme().findOrCreateTriggerDecorator(gate) ? top(gate) : nullptr;
}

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

ClFunctionListener<void> sResultsGotFocus{&playerResultsGotFocus};
ClFunctionListener<void> sCancelResults{&playerCancelResults};

// The named text or buffered text of the results, or null.
template <typename T> T* namedWidget(const char* name)
{
    return QzHudManagement::getNamedElement<T>(ClHashedString(name));
}

void addEvent(ClTriggerDecorator* input, int mask, ClListener<void>* listener)
{
    if (ClEventAction* const event = hudAction<ClEventAction>("ClMultiplayerMenuFactory"))
    {
        event->setMask(mask);
        event->addListener(listener);
        input->addAction(event);
    }
}

void createWinnerText(InHudElement* emblem)
{
    if (!emblem)
    {
        return;
    }
    ClGameHudAnchorFactory& anchors = ClGameHudAnchorFactory::instance();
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
            continue;
        }
        ClTextWidget* const label = theme().assembleTitle(row.mpLabel);
        ClTextWidget* const value = theme().assembleBufferedText(nullptr, 16);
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
    ClImageWidget* const image = widget<ClImageWidget>(elements().createImageWidget());
    if (image)
    {
        setTexture(image, texture);
        image->setKeepAspectRatio(true);
        image->setHeight(height);
    }
    return image;
}

ClImageWidget* addPortrait(InHudElement* dialog, unsigned int slot, float y)
{
    ClImageWidget* const portrait = picture(ClMultiplayerConfig::instance().getCharacterPortrait(slot), 0.3f);
    add(dialog, portrait, 0.5f, 0.5f, 0.35f, y);
    return portrait;
}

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
        if (player == 2 && !config.getPlayerActive(1))
        {
            break;
        }
        ClImageWidget* const portrait = addPortrait(body, player - 1, player == 1 ? 0.4f : 0.7f);
        createPlayerIdentityBlock(portrait, player);
        createScoreBlock(portrait, player);
    }
    if (ClTriggerDecorator* const input = look.findOrCreateTriggerDecorator(dialog))
    {
        addEvent(input, MASK_BACK, &sCancelResults);
        addEvent(input, MASK_SELECT, &sCancelResults);
        addEvent(input, MASK_GOTFOCUS, &sResultsGotFocus);
        spResultsTrigger = input;
    }
    return dialog;
}

void QzUpdateMultiplayerResults()
{
    QzUpdateScoreStrings();
    if (ClTriggerDecorator*& input = ClMultiplayerMenuFactory::spResultsTrigger)
    {
        input->setInputRejectionTimer(1.0f);
        input = nullptr;
    }
    QzDeactivateGameHud();
    ClMultiplayerMenuFactory::sbMatchFinished = true;
    QzUpdatePlayerProfiles();
}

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

void QzDeactivateGameHud()
{
    for (const char* name : {"scoreWidget", "mainplayer", "secondplayer", "spritepowers", "spritepowers2",
                             "playeridwidget"})
    {
        QzHudManagement::deactivateElementSubtree(ClHashedString(name));
    }
}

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

void QzPlayerCancelResults()
{
    const ClHashedString menu("multiplayermenu");
    QzHudManagement::activateElementSubtree(menu, QzHudManagement::PRIORITY_MENU);
    QzHudManagement::pushFocusRequest(menu, 1);
    QzHudManagement::deactivateElementSubtree(ClHashedString("multiplayerresults"));
}

void QzPlayerCancel()
{
    const ClLevelRecord* const level = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    if (level && level->getIsMultiplayer() && ClMultiplayerMenuFactory::sbMatchFinished)
    {
        ClGameModeTransition::signalLevelChange("Shell", 0);
    }
}
