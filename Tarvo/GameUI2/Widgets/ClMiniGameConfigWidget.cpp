/*
 * Builds a settings panel for the arenas: a column of labels, a column of selectors beside it and
 * a start entry below. Five selectors are tied by a cycle action to a key in the persistent store,
 * and refreshPersistentStore puts those keys back to their defaults. The arena selector has no
 * key; tick copies its position into the level action's file name instead.
 */
#include "Tarvo/GameUI2/Widgets/ClMiniGameConfigWidget.h"

#include <cstdio>

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextSelectorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameUI2/Actions/ClLoadLevelAction.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/QzSelectionPanel.h"

using namespace QzWidgetBuild;

namespace
{
constexpr const char* scBuilder = "ClMiniGameConfigWidget";
// Indexed by the arena selector's position, so the order and the count have to match the four
// entries of that row, le1322 to le1325.
constexpr const char* scArenas[] = {"MGArena1", "MGArena2", "MGArena3", "MGArena4"};

// The registry text of "le<number>".
const char* leString(int number)
{
    // Room for the prefix, the longest int and the terminator: 2 + 11 + 1 = 14.
    char id[16];
    std::snprintf(id, sizeof(id), "%s%d", "le", number);
    return QzStringRegistry::get(QzMakeSymbol(id));
}
} // namespace

ClMiniGameConfigWidget::ClMiniGameConfigWidget()
{
    setAnchor(anchor(0.0f, 0.0f, 0.1f, 0.12f));
    setWidth(0.8f);
    setHeight(0.5f);
    setVisible(true);
    ClImageWidget* const background = widget<ClImageWidget>(elements().createImageWidget());
    if (background)
    {
        background->setColor(ClColor{{{0, 0, 255, 175}}});
        background->setVisible(true);
        QzSelectionPanel::outline(background, ClColor{{{0, 255, 0, 255}}});
        add(this, background, 0.0f, 0.0f, 0.0f, 0.0f);
        // createList also sets mpList, so it has to run before the input actions below, which add
        // list movement only if the list exists.
        add(background, createList(), 0.0f, 0.0f, 0.0f, 0.0f);
    }
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    if (input)
    {
        if (ClFocusColorAction* const tint = hudAction<ClFocusColorAction>(scBuilder))
        {
            tint->setAlpha(0.4f);
            tint->setChangeTime(0.25f);
            tint->setSubtree(this);
            input->addAction(tint);
        }
        QzSelectionPanel::addMenuSounds(input);
        if (ClDeactivateAction* const close = hudAction<ClDeactivateAction>(scBuilder))
        {
            close->setSubtreePointer(this);
            input->addAction(close);
        }
        if (ClListDefaultAction* const move = mpList ? hudAction<ClListDefaultAction>(scBuilder) : nullptr)
        {
            move->setList(mpList);
            input->addAction(move);
        }
    }
    initAllLabels();
}

void ClMiniGameConfigWidget::refreshPersistentStore()
{
    // The bool rows start at 0 and the base-one rows at 1, in line with how createList describes
    // the same keys.
    static const struct
    {
        const char* mpKey;
        unsigned int mValue;
    } scaDefaults[] = {{"/Level/MGArenas/Player1Only", 0},
                       {"/Level/MGArenas/Player1Character", 1},
                       {"/Level/MGArenas/Player2Character", 1},
                       {"/Level/MGArenas/SessionType", 1},
                       {"/Level/MGArenas/Cooperative", 0}};
    for (const auto& entry : scaDefaults)
    {
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(entry.mpKey));
        if (index < 0)
        {
            continue;
        }
        ClPersistentStore::sCurrentStore.setRawData(index, entry.mValue);
        // Watchers are triggered after the write, so that they find the new value in the store.
        ClPersistentStore::triggerWatchers(index);
    }
}

void ClMiniGameConfigWidget::tick(float machineDt, float gameDt)
{
    ClEmptyWidget::tick(machineDt, gameDt);
    if (mpLoadLevelAction && mpArenaSelector)
    {
        // Polled each tick, so the file name follows the selector without a callback: position 2
        // gives "MGArena3". A position past the table leaves the last name in place.
        const unsigned int position = mpArenaSelector->getCurrentPosition();
        if (position < sizeof(scArenas) / sizeof(scArenas[0]))
        {
            mpLoadLevelAction->setFilename(scArenas[position]);
        }
    }
}

ClTextWidget* ClMiniGameConfigWidget::initLabel(int id, ClHudAction* action)
{
    ClTextWidget* const text = widget<ClTextWidget>(elements().createTextWidget());
    if (!text)
    {
        return nullptr;
    }
    text->setString(leString(id));
    text->setStyle(style("menu"));
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    text->setVisible(true);
    // Only a label with an action is made highlightable; OR-ing the flag in keeps the flags
    // already set.
    if (action)
    {
        if (ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(text)))
        {
            input->addAction(action);
            input->setFlags(input->getFlags() | ClTriggerDecorator::scFlagHighlightable);
        }
    }
    return text;
}

void ClMiniGameConfigWidget::initAllLabels()
{
    // The order follows the rows table in createList, and so do the start of 0.05 and the step of
    // 0.1. A label carries no link to its selector, so a row added, removed or moved there needs
    // the same change here.
    const int labels[] = {1307, 1305, 1306, 1301, 1302, 1303};
    float y = 0.05f;
    for (int label : labels)
    {
        add(this, initLabel(label, nullptr), 0.0f, 0.0f, 0.05f, y);
        y += 0.1f;
    }
}

// Makes a selector whose entries are consecutive strings: count 3 and firstId 1308 give le1308,
// le1309 and le1310. A count of zero or less, or a negative id, gives null.
ClTextSelectorWidget* ClMiniGameConfigWidget::initTextSelector(int count, int firstId, const char* key,
                                                              ClCycleValueWriteStoreAction::eValueType type,
                                                              bool baseOne, bool isArena)
{
    if (count <= 0 || firstId < 0)
    {
        return nullptr;
    }
    ClTextSelectorWidget* const selector = widget<ClTextSelectorWidget>(elements().createTextSelectorWidget());
    if (!selector)
    {
        return nullptr;
    }
    selector->setStyle(style("menu"));
    selector->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    selector->setVisible(true);
    selector->setNumEntries(static_cast<unsigned int>(count));
    for (int i = 0; i < count; ++i)
    {
        selector->setStringEntry(static_cast<unsigned int>(i), ClUtf8Ptr(leString(firstId + i)));
    }
    // Recorded before the decorator is made, so tick can read the position even if the steps after
    // it fail.
    if (isArena)
    {
        mpArenaSelector = selector;
    }
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(selector));
    // The selector is still returned without input: it keeps its entries but gets no cycle action
    // or sounds.
    if (!input)
    {
        return selector;
    }
    input->setFlags(input->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    if (ClCycleValueWriteStoreAction* const cycle = hudAction<ClCycleValueWriteStoreAction>(scBuilder))
    {
        cycle->setWidget(selector);
        cycle->setValueType(type);
        cycle->setKeyTag(key);
        cycle->setBaseOneIndexed(baseOne);
        input->addAction(cycle);
    }
    if (ClPlaySoundAction* const sound = hudAction<ClPlaySoundAction>(scBuilder))
    {
        sound->addSoundMask(MASK_NEXT_VALUE, ClHashedString("LevelMenuSelect"));
        sound->addSoundMask(MASK_PREV_VALUE, ClHashedString("LevelMenuSelect"));
        input->addAction(sound);
    }
    return selector;
}

InHudElement* ClMiniGameConfigWidget::createList()
{
    mpList = widget<ClListWidget>(elements().createListWidget());
    if (!mpList)
    {
        return nullptr;
    }
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(mpList));
    mpList->setVisible(true);
    if (input)
    {
        if (ClListDefaultAction* const move = hudAction<ClListDefaultAction>(scBuilder))
        {
            move->setList(mpList);
            input->addAction(move);
        }
        input->setFlags(input->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
    using Type = ClCycleValueWriteStoreAction;
    // Both character rows share the strings from 1308 and both bool rows those from 1318; what
    // sets them apart is the key.
    const struct
    {
        int mCount;
        int mFirst;
        const char* mpKey;
        Type::eValueType mType;
        bool mbBaseOne;
        bool mbArena;
    } rows[] = {{2, 1318, "/Level/MGArenas/Player1Only", Type::eBool, false, false},
                {3, 1308, "/Level/MGArenas/Player1Character", Type::eInt, true, false},
                {3, 1308, "/Level/MGArenas/Player2Character", Type::eInt, true, false},
                {4, 1322, nullptr, Type::eInt, false, true},
                {3, 1315, "/Level/MGArenas/SessionType", Type::eInt, true, false},
                {2, 1318, "/Level/MGArenas/Cooperative", Type::eBool, false, false}};
    float y = 0.05f;
    for (const auto& row : rows)
    {
        add(mpList, initTextSelector(row.mCount, row.mFirst, row.mpKey, row.mType, row.mbBaseOne, row.mbArena), 0.0f,
            0.0f, 0.5f, y);
        y += 0.1f;
    }
    mpLoadLevelAction = hudAction<ClLoadLevelAction>(scBuilder);
    if (mpLoadLevelAction)
    {
        // Gives the action an arena before the first tick has run.
        mpLoadLevelAction->setFilename(scArenas[0]);
    }
    // Six rows have moved y from 0.05 to 0.65, which puts this entry one step below the last
    // selector at 0.55.
    add(mpList, initLabel(1320, mpLoadLevelAction), 0.0f, 0.0f, 0.5f, y);
    QzSelectionPanel::setSelector(mpList);
    // The list has a decorator around it, so the caller gets the top layer to attach, not the list
    // itself.
    return mpList->getTopLayer();
}
