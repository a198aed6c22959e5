/*
 * Fills the options double page and shows or hides the selector of the pause list as focus comes
 * and goes. onEnter() rewrites the completion line and four counters, finding each text widget by
 * name and passing over those that are absent. The counters are read from the current persistent
 * store, while the percentage comes from the quest management. The completion line also stays in
 * the static sStrBuf, which getCompletionLine() hands out until a later enter overwrites it.
 */
#include "Tarvo/GameUI2/Sections/ClOptionsSection.h"

#include <cstdio>
#include <cstring>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMath/ClUtf8Ptr.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

namespace
{
void showSelector(bool visible)
{
    ClScrollListWidget* const list = QzHudManagement::getNamedElement<ClScrollListWidget>(ClOptionsSection::scPauseList);
    if (list && list->getSelector())
    {
        QzWidgetBuild::show(list->getSelector(), visible);
    }
}
} // namespace

ClOptionsSection::ClOptionsSection()
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    setLeftPage(factory.createOptionsLeftPageWidget());
    setRightPage(factory.createOptionsRightPageWidget());
}

bool ClOptionsSection::focusLeftPage()
{
    showSelector(true);
    return true;
}

void ClOptionsSection::lostFocus()
{
    showSelector(false);
}

void ClOptionsSection::onEnter()
{
    static const ClHashedString scQuestComplete("QuestCompleteText");
    if (ClTextWidget* const complete = QzHudManagement::getNamedElement<ClTextWidget>(scQuestComplete))
    {
        // Formatted whole first, then cut on a character boundary: long
        // translations must not leave half a character at the end.
        char full[scLineSize * 4];
        std::snprintf(full, sizeof(full), "%s%u%s", QzStringRegistry::get(QzMakeSymbol("XU_23_012")),
                      QzQuestManagement::getQuestsCompletePercentage(),
                      QzStringRegistry::get(QzMakeSymbol("XU_23_013")));
        // The limit of 63 bytes keeps the last place of the 64-byte buffer for the terminator. A
        // three-byte character on bytes 62 to 64 does not fit and is dropped whole, which gives a
        // length of 62.
        const unsigned int length = ClUtf8Ptr::getBoundedLength(full, scLineSize - 1);
        std::memcpy(sStrBuf, full, length);
        sStrBuf[length] = '\0';
        complete->setString(sStrBuf);
    }
    // Static, so the names are constructed once and not on every enter.
    static const struct
    {
        ClHashedString mName;
        const char* mpKey;
    } scaCounters[] = {{ClHashedString("TotalTeeth"), "/Items/Collectibles/GoblinTeethCollected"},
                       {ClHashedString("TotalSalamanders"), "/Game/FireSalamanderCount"},
                       {ClHashedString("TotalCockroaches"), "/Sidequests/Nettlewisp/RoachesKilled"},
                       {ClHashedString("TotalDecorations"), "/Sidequests/Nettlewisp/ItemsFound"}};
    for (const auto& counter : scaCounters)
    {
        ClBufferedTextWidget* const text = QzHudManagement::getNamedElement<ClBufferedTextWidget>(counter.mName);
        if (!text)
        {
            continue;
        }
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(counter.mpKey));
        // A counter without a stored value is shown as 0.
        const int* const value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
        // Room for the longest 32-bit value: -2147483648 takes 11 characters and a terminator.
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%d", value ? *value : 0);
        text->setString(digits);
    }
}
