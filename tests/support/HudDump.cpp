/*
 * Turns a HUD tree into indented text by walking it depth first and appending to one string. The
 * constructor fills a hash-to-text map, callers add their own names and texture labels, and the
 * call operator starts the recursion at the root's top layer. Both maps are only read during a
 * dump, so a label has to be added before the dump that should show it. Since the text is compared
 * with goldens, a change of spacing, field order or number format here alters every golden holding
 * that field.
 */
#include "support/HudDump.h"

#include <cstdio>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClValueActions.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"

namespace
{
// Hashes can't be turned back into text, so a type, style or sound missing here prints as #hex
// unless a caller names it. "dialog" stands in two groups; the second entry sets the same key to
// the same text.
const char* const scKnown[] = {
    // element types
    "FadeWidget", "aspect_ratio", "autosize_decorator", "border", "bufferedtext", "checkbox", "colorlerp",
    "colormodulation", "cursor", "empty", "fmv", "image", "letterbox", "list", "outline", "pfx_decorator",
    "playerspecifictrigger", "progressbar", "rotatedimage", "scale", "scroll_list", "scrollbutton", "scroller",
    "slider", "subtitlewidget", "text", "textselector", "translate", "trigger", "cheatwidget", "deviceevent",
    "dialog", "loadgame", "menudialog", "storage_activity_message_widget", "stringinput", "Leaf", "timedstate",
    "book", "bookcard", "bookscrollbutton", "inventorydescription", "inventorypageleft", "inventorypageright",
    "lorebookleftpage", "lorebookrightpage", "questlist", "questpageLeft", "questpageright",
    // anchors
    "cursor_anchor", "parent_anchor", "relative_anchor", "object_anchor",
    // actions
    "activate", "activatemodal", "checkboxdefault", "cyclevalue", "cyclevaluewritestore", "deactivate",
    "focuscolor", "focuscolorlerp", "forward", "highlightcolor", "listdefault", "listitemforward", "removefocus",
    "sliderdefault", "storageevent", "playsound", "playsegment", "pausemusic", "transition", "quitgame",
    "saveprofile", "closepausemenu", "booktutorial", "inventoryrightaction",
    // the themes' styles and sounds
    "menu", "menu_list", "menuDisabled", "dialog", "DialogOpen", "DialogClose", "ListScroll", "Slider",
    "Checkbox", "bookfont", "bookfontgray", "bookheader"};

// The pattern has to take exactly two floating-point values. With %g, 640.0 prints as "640" and
// 0.5 as "0.5", to six significant digits; text past 63 characters is cut.
std::string format(const char* pattern, double a, double b)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), pattern, a, b);
    return buffer;
}

std::string hex(uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "0x%x", value);
    return buffer;
}

std::string colour(const ClColor& c)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "(%u,%u,%u,%u)", c.maRgba[0], c.maRgba[1], c.maRgba[2], c.maRgba[3]);
    return buffer;
}
} // namespace

HudDump::HudDump()
{
    for (const char* text : scKnown)
    {
        name(text);
    }
}

// A later text with the same hash replaces the earlier one. Returning the dumper lets calls be
// chained.
HudDump& HudDump::name(const std::string& text)
{
    mNames[QzMakeSymbol(text.c_str())] = text;
    return *this;
}

HudDump& HudDump::names(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
    {
        name(text);
    }
    return *this;
}

// Assets are matched by address and never read through this pointer, so the label belongs to the
// very object a widget holds, not to an equal image.
HudDump& HudDump::texture(const ClTextureAsset* asset, const std::string& label)
{
    mTextures[asset] = label;
    return *this;
}

// An unknown 0x1a2b comes out as "#1a2b": substr drops the "0x" that hex puts in front.
std::string HudDump::symbol(SYMBOL value) const
{
    auto found = mNames.find(value);
    return found != mNames.end() ? found->second : "#" + hex(value).substr(2);
}

std::string HudDump::actions(const ClHudAction* first) const
{
    // A null chain gives "[]"; two actions are parted by ", ".
    std::string out = "[";
    for (const ClHudAction* action = first; action; action = action->getNextAction())
    {
        if (action != first)
        {
            out += ", ";
        }
        // The type hash decides which static_cast is made, and nothing else checks it. An action
        // type without a branch below prints its name alone.
        const SYMBOL type = action->getActionType();
        out += symbol(type);
        if (type == ClDeactivateAction::scType)
        {
            out += " mask=" + hex(static_cast<const ClDeactivateAction*>(action)->getMask());
        }
        else if (type == ClActivateAction::scType || type == ClActivateModalAction::scType)
        {
            const auto* activate = static_cast<const ClActivateAction*>(action);
            out += " mask=" + hex(activate->getMask()) + " name=" + symbol(activate->getSubtreeName());
        }
        else if (type == ClPlaySoundAction::scType)
        {
            // Each entry prints as mask:sound in list order; an empty list leaves just the
            // action's name.
            for (const ClSoundMask* entry = static_cast<const ClPlaySoundAction*>(action)->getSoundMasks(); entry;
                 entry = entry->mpNext)
            {
                out += " " + hex(uint32_t(entry->mMask)) + ":" + symbol(entry->mSoundName);
            }
        }
        else if (type == ClStorageEventAction::scType)
        {
            const auto* storage = static_cast<const ClStorageEventAction*>(action);
            out += " mask=" + hex(storage->mMask) + " event=" + std::to_string(int(storage->mEvent));
        }
        else if (type == ClCheckboxDefaultAction::scType)
        {
            const auto* checkbox = static_cast<const ClCheckboxDefaultAction*>(action);
            out += " next=" + hex(uint32_t(checkbox->getNextMask())) + " prev=" +
                   hex(uint32_t(checkbox->getPreviousMask()));
        }
    }
    return out + "]";
}

// Prints one element in two steps: its layers from the outside in, all at the same indent, then
// the widget's children one level deeper. A widget with two decorators thus takes three lines
// before its first child.
void HudDump::layer(const InHudElement* element, int depth, std::string& out) const
{
    const ClWidget* widget = element->getWidget();
    const std::string indent(size_t(depth) * 2, ' ');
    // The chain from its top layer in, then the widget's children.
    for (const InHudElement* at = element; at; )
    {
        out += indent + symbol(at->getElementType());
        if (at != widget)
        {
            // Everything above the widget in the chain is taken to be a decorator, as the next
            // layer is reached through getWrappedComponent.
            const auto* decorator = static_cast<const ClDecorator*>(at);
            if (at->getElementType() == ClTriggerDecorator::scType)
            {
                const auto* trigger = static_cast<const ClTriggerDecorator*>(at);
                out += " flags=" + hex(trigger->getFlags());
                if (trigger->getSelectedTriggerMask())
                {
                    out += " selected=" + hex(uint32_t(trigger->getSelectedTriggerMask()));
                }
                out += " actions=" + actions(trigger->getAction());
            }
            else if (at->getElementType() == ClOutlineDecorator::scType)
            {
                out += " colour=" + colour(static_cast<const ClOutlineDecorator*>(at)->getOutlineColor());
            }
            out += "\n";
            at = decorator->getWrappedComponent();
            continue;
        }
        // The name is looked up by the layer the walk started from, not by the widget inside, and
        // shows on the widget's line.
        const ClHashedString registered = QzHudManagement::getElementName(element);
        if (registered.hasBeenSet())
        {
            out += " \"" + symbol(registered) + "\"";
        }
        out += format(" size=%gx%g", widget->getWidth(), widget->getHeight());
        if (const InAnchor* anchor = widget->getAnchor())
        {
            const SYMBOL type = anchor->getAnchorType();
            out += " anchor=" + symbol(type);
            // Both anchor kinds are read through ClParentAnchor. A child point of (0.5, 0.5) held
            // at the parent's (0.5, 1) prints "(0.5,0.5 at 0.5,1)"; other anchors print only their
            // type.
            if (type == ClParentAnchor::scType || type == ClRelativeAnchor::scType)
            {
                const auto* parent = static_cast<const ClParentAnchor*>(anchor);
                out += format("(%g,%g", parent->getChildXPos(), parent->getChildYPos()) +
                       format(" at %g,%g)", parent->getParentXPos(), parent->getParentYPos());
            }
        }
        if (!widget->getVisibleFlag())
        {
            out += " hidden";
        }
        const SYMBOL type = widget->getElementType();
        if (type == ClImageWidget::scType || type == ClRotatedImageWidget::scType)
        {
            const auto* image = static_cast<const ClImageWidget*>(widget);
            out += " colour=" + colour(image->getColor());
            if (const ClTextureAsset* texture = image->getTextureAsset())
            {
                auto found = mTextures.find(texture);
                // "?" marks a texture nobody labelled; a widget without a texture has no such
                // field at all.
                out += " texture=" + (found != mTextures.end() ? found->second : std::string("?"));
            }
        }
        // The lookup takes a non-const pointer, hence the cast; the result is only read. Buffered
        // text is tried when no plain text is found.
        const ClTextWidget* text = QzFindElement<ClTextWidget>(const_cast<ClWidget*>(widget));
        if (!text)
        {
            text = QzFindElement<ClBufferedTextWidget>(const_cast<ClWidget*>(widget));
        }
        if (text)
        {
            out += " text=" + (text->getStringId() ? symbol(text->getStringId()) : std::string("-"));
            std::string style = text->getStyle() ? "?" : "-";
            // A style is found by asking for the style of every known name and comparing pointers.
            // The map runs in hash order, so of two names sharing a style the lower hash wins. "-"
            // means no style, "?" one that no known name leads to.
            for (const auto& [hash, label] : mNames)
            {
                if (text->getStyle() && QzTextStyleManagement::getByName(hash) == text->getStyle())
                {
                    style = label;
                    break;
                }
            }
            out += " style=" + style;
        }
        out += "\n";
        // The widget is the innermost layer, so the chain ends here.
        break;
    }
    for (unsigned int i = 0; i < widget->getChildCount(); ++i)
    {
        // Empty child slots are skipped. A child is walked from the element the widget returns,
        // without the getTopLayer step the root gets.
        if (const InHudElement* child = widget->getChildByIndex(i))
        {
            layer(child, depth + 1, out);
        }
    }
}

std::string HudDump::operator()(const InHudElement* root) const
{
    if (!root)
    {
        return "(null)\n";
    }
    std::string out;
    // Starting from the top layer shows the root's decorators even when the caller passes an inner
    // layer; without a top layer the root itself is used.
    layer(root->getTopLayer() ? root->getTopLayer() : root, 0, out);
    return out;
}
