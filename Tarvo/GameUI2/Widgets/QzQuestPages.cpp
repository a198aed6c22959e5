/*
 * Builds a quest book page's list and later changes what its rows show. The two halves are tied by
 * the order of a row's children: addRow puts the icon first and the text second, and fillRow finds
 * them by that order alone. The list and tint that build hands out are what setActive takes back
 * when the page gains or loses focus.
 */
#include "Tarvo/GameUI2/Widgets/QzQuestPages.h"

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

using namespace QzWidgetBuild;

namespace
{
// Adds an empty row: blank text and a hidden icon, until fillRow sets them. If any of the three
// elements is missing the row is left out, so the list can hold fewer rows than asked for.
void addRow(ClScrollListWidget* list, const ClBookTheme& theme, float iconHeight)
{
    InHudElement* const row = elements().createEmptyWidget();
    ClTextWidget* const text = theme.assembleListItem("", nullptr);
    ClImageWidget* const icon = widget<ClImageWidget>(elements().createImageWidget());
    if (!row || !text || !icon)
    {
        return;
    }
    row->setWidth(0.8f);
    row->setHeight(0.1f);
    text->setWidth(0.95f);
    icon->setKeepAspectRatio(true);
    icon->setHeight(iconHeight);
    icon->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
    icon->setVisible(false);
    // The icon first, the text its sibling: the fill finds them so.
    add(row, icon, 0.0f, 0.5f, 0.0f, 0.5f);
    add(row, text, 0.0f, 0.5f, 0.2f, 0.5f);
    theme.addListItem(list, row, nullptr, -1);
}
} // namespace

// Both outputs are cleared first, so that an early return leaves the caller with null and not with
// an old pointer. Without a list the page keeps its title; without the trigger decorator it keeps
// the rows but gets no actions and no tint.
void QzQuestPages::build(ClEmptyWidget* page, const ClListSetup& setup, ClScrollListWidget** list,
                         ClFocusColorLerpAction** lerp)
{
    *list = nullptr;
    *lerp = nullptr;
    const ClBookTheme& theme = ClBookTheme::instance();
    add(page, theme.assembleText(setup.mpTitle), 0.5f, 0.5f, 0.5f, 0.2f);
    // Made before the list, because assembleScrollList takes it as an argument.
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(page));
    InHudElement* const frame = theme.assembleScrollList(0.9f, 0.8f, setup.mVisibleRows, nullptr, input, list);
    add(page, frame, 0.5f, 0.5f, 0.5f, 0.5f);
    if (!*list)
    {
        return;
    }
    for (unsigned int i = 0; i < setup.mRowCount; ++i)
    {
        addRow(*list, theme, setup.mIconHeight);
    }
    if (!input)
    {
        return;
    }
    if (ClListDefaultAction* const move = hudAction<ClListDefaultAction>("QzQuestPages"))
    {
        move->setList(*list);
        input->addAction(move);
    }
    if (setup.mbDeactivateOnBack)
    {
        if (ClDeactivateAction* const close = hudAction<ClDeactivateAction>("QzQuestPages"))
        {
            close->setSubtreePointer(page);
            input->addAction(close);
        }
    }
    if (setup.mbHighlightable)
    {
        input->setFlags(input->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
    if (ClFocusColorLerpAction* const tint = hudAction<ClFocusColorLerpAction>("QzQuestPages"))
    {
        tint->setLostFocusColor(theme.getListSelectorColor());
        tint->setGotFocusColor(theme.getListSelectorHighlightColor());
        tint->setChangeTime(0.15f);
        tint->setSubtree(frame ? ClImageWidget::findInstance(frame) : nullptr);
        input->addAction(tint);
        // Fired once by hand, so the list starts out in its focused colour; a page that should
        // start inactive needs setActive with false afterwards.
        tint->trigger(MASK_GOTFOCUS);
        *lerp = tint;
    }
}

void QzQuestPages::fillRow(InHudElement* row, bool inList, bool done, bool hasPage, const char* entry)
{
    InHudElement* const first = row ? row->getChild() : nullptr;
    InHudElement* const second = first ? first->getSibling() : nullptr;
    ClTextWidget* const text = second ? ClTextWidget::findInstance(second) : nullptr;
    ClImageWidget* const icon = first ? ClImageWidget::findInstance(first) : nullptr;
    if (!text || !icon)
    {
        return;
    }
    // Past the end without hasPage, the text is emptied and the icon's visibility stays as it was.
    // Past the end with hasPage and a null entry, the text is empty and the icon hidden. In the
    // list without hasPage, the old text stays and just the style and icon picture change.
    if (!inList)
    {
        text->setString("");
    }
    text->setStyle(style(done ? "bookfontgray" : "book_list"));
    setTexture(icon, done ? "Checkmark_Icon" : "Checkbox_Icon");
    if (hasPage)
    {
        text->setString(entry ? entry : "");
        icon->setVisible(entry != nullptr);
    }
}

void QzQuestPages::setActive(ClFocusColorLerpAction* lerp, ClScrollListWidget* list, bool active)
{
    // Either pointer may be null after a build that was cut short, so each is tested by itself.
    if (lerp)
    {
        lerp->trigger(active ? MASK_GOTFOCUS : MASK_LOSTFOCUS);
    }
    if (list)
    {
        show(list->getSelector(), active);
    }
}
