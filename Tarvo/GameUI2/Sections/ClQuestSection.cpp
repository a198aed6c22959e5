/*
 * Links the two quest pages and forwards focus and selection to them. The constructor takes both
 * pages from the widget factory, and onEnter() introduces each page widget to the other, which is
 * why it does nothing unless both are found. Both focus methods go through focusPage(), so the two
 * directions share one set of checks. select() turns the selected quest or task into localized
 * strings, for a task with an icon too, and opens the named card with them.
 */
#include "Tarvo/GameUI2/Sections/ClQuestSection.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/InAssetRetriever.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Sections/ClBookPages.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageRightWidget.h"

using QzBookPages::firstChild;

namespace
{
// A missing tag is looked up as SYMBOL_NULL, so QzMakeSymbol() never receives null from here.
const char* text(const char* tag)
{
    return QzStringRegistry::get(tag ? QzMakeSymbol(tag) : SYMBOL_NULL);
}
} // namespace

ClQuestSection::ClQuestSection()
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    setLeftPage(factory.createQuestLeftSectionWidget());
    setRightPage(factory.createQuestRightSectionWidget());
}

ClQuestPageLeftWidget* ClQuestSection::getLeftWidget()
{
    return firstChild<ClQuestPageLeftWidget>(getLeftPage());
}

ClQuestPageRightWidget* ClQuestSection::getRightWidget()
{
    return firstChild<ClQuestPageRightWidget>(getRightPage());
}

void ClQuestSection::onEnter()
{
    ClQuestPageLeftWidget* const left = getLeftWidget();
    ClQuestPageRightWidget* const right = getRightWidget();
    if (left && right)
    {
        left->onEnter(*right);
        right->onEnter(*left);
    }
}

bool ClQuestSection::focusPage(bool right)
{
    if (right)
    {
        ClBookSection::focusRightPage();
    }
    else
    {
        ClBookSection::focusLeftPage();
    }
    ClQuestPageLeftWidget* const leftPage = getLeftWidget();
    ClQuestPageRightWidget* const rightPage = getRightWidget();
    // The base focus call has already run here; false only tells the caller that the page widgets
    // were not switched.
    if (!leftPage || !rightPage)
    {
        return false;
    }
    if (right)
    {
        rightPage->activatePage();
        leftPage->deactivatePage();
    }
    else
    {
        leftPage->activatePage();
        rightPage->deactivatePage();
    }
    return true;
}

bool ClQuestSection::focusLeftPage()
{
    return focusPage(false);
}

bool ClQuestSection::focusRightPage()
{
    return focusPage(true);
}

// Unlike focusPage(), this handles each page by itself, so one missing widget does not keep the
// other active.
void ClQuestSection::lostFocus()
{
    if (ClQuestPageLeftWidget* const left = getLeftWidget())
    {
        left->deactivatePage();
    }
    if (ClQuestPageRightWidget* const right = getRightWidget())
    {
        right->deactivatePage();
    }
}

void ClQuestSection::select(bool rightPage)
{
    ClBookCardWidget* const card = QzHudManagement::getNamedElement<ClBookCardWidget>(ClBookCardWidget::scType);
    if (!card)
    {
        return;
    }
    if (!rightPage)
    {
        // getSelectedQuest() is static and needs no widget; the check keeps a quest from showing
        // when the left page is absent.
        const ClQuest* const quest = getLeftWidget() ? ClQuestPageLeftWidget::getSelectedQuest() : nullptr;
        if (quest)
        {
            card->openCard(text(quest->getLocalizedNameTag()), text(quest->getLocalizedDescriptionTag()));
        }
        return;
    }
    ClQuestPageRightWidget* const right = getRightWidget();
    const ClTaskRecord* const task = right ? right->getSelectedTask() : nullptr;
    if (!task)
    {
        return;
    }
    const char* const body =
        task->isClueUnlocked() ? task->getLocalizedTaskClueTag() : task->getLocalizedDescriptionTag();
    InAssetRetriever* const retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0);
    ClTextureAsset* icon = nullptr;
    if (retriever)
    {
        // A complete task shows the checkmark in place of its own icon. If the chosen texture is
        // not found the checkbox stands in, and without a retriever the card opens with a null
        // icon.
        icon = retriever->getTexture(task->isComplete() ? QzMakeSymbol("Checkmark_Icon") : task->getIconHashSymbol());
        if (!icon)
        {
            icon = retriever->getTexture("Checkbox_Icon");
        }
    }
    card->openCard(text(task->getLocalizedTaskNameTag()), text(body), icon);
}
