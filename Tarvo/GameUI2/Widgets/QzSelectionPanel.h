#pragma once
#include "QzMath/ClSymbol.h"

class ClEmptyWidget;
class ClHudAction;
class ClListWidget;
class ClOutlineDecorator;
class ClTriggerDecorator;
class InHudElement;
struct ClColor;

// What the front end's level and chapter lists share: a blue panel outlined
// in green with the list on it, the list's sounds, focus and back handling,
// and entries that slide to their rows.
namespace QzSelectionPanel
{
// An outline of that colour around the element (or around nothing); null
// without memory.
ClOutlineDecorator* outline(InHudElement* element, const ClColor& colour);
// The menu sounds: open on enable, close on disable, a step on next or
// previous, select on select.
void addMenuSounds(ClTriggerDecorator* input);
// A visible list.
ClListWidget* createList();
// Once the entries are in: the selected one gets a white outline (a list
// without entries takes no selector).
void setSelector(ClListWidget* list);
// The list's entries are placed at (0.5, y) of the panel.
void addEntry(ClListWidget* list, InHudElement* entry, float y);
// The text of `id` ("menu", or "menuDisabled" without an action) sliding to
// (0.5, y) of the list; with an action, in a trigger decorator holding it.
InHudElement* createListItem(ClHudAction* action, SYMBOL id, float y);
// The panel at (0.5, 0.5 of 0.65, 0.5) of its parent, width x 0.75, with the
// list on it; its trigger decorator highlights by the pointer and runs, in
// order, a focus tint (when asked), the sounds, the list-open action, the
// list's default action and back closing the panel.
void build(ClEmptyWidget* panel, float width, ClListWidget* list, bool focusTint);
} // namespace QzSelectionPanel
