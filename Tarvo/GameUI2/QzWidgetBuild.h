#pragma once
#include <new>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

class ClImageWidget;
class ClMenuTheme;
class ClScaleDecorator;
class ClTextureAsset;
class ClTranslateDecorator;
class ClTextStyle;

// What the game's widgets share while they put their element trees together:
// elements, anchors and actions all come from the game's factories, so they go
// with the memory frame the widget was made in. Every helper answers null (and
// does nothing) without memory or without its input, so a widget built short
// keeps working with what it has.
namespace QzWidgetBuild
{
ClGameHudElementFactory& elements();

// Child point (childX, childY) on the parent's (parentX, parentY).
ClParentAnchor* anchor(float childX, float childY, float parentX, float parentY);

// Adds `child` (its whole chain) to `parent` with a new parent anchor.
InHudElement* add(InHudElement* parent, InHudElement* child, float childX, float childY, float parentX, float parentY);

// The element of type T in the chain the creator made.
template <typename T> T* widget(InHudElement* created)
{
    return created ? T::findInstance(created) : nullptr;
}

// An action in the element factory's memory.
template <typename T> T* action()
{
    void* memory = elements().malloc(sizeof(T));
    return memory ? new (memory) T() : nullptr;
}

// An action from the game's action factory (counted there); null with a line
// naming the builder without memory.
template <typename T> T* hudAction(const char* builder)
{
    T* made = ClGameHudActionFactory::instance().create<T>();
    if (!made)
    {
        ClDevConsole::printf("%s: {rERROR}: no memory for an action\n", builder);
    }
    return made;
}

// The active menu theme, or the base theme while none is set.
const ClMenuTheme& theme();
// A themed dialog with its title and the buttons of `buttons`, sized to the
// safe zone when asked; null without memory.
InHudElement* dialog(const char* title, float width, float height, bool closeOnBack, unsigned int buttons,
                     bool fillSafeZone = true);

// A widget of the game's own in the element factory's memory, counted; null
// without memory.
template <typename T> T* make()
{
    void* memory = elements().malloc(sizeof(T));
    T* made = memory ? new (memory) T() : nullptr;
    if (made)
    {
        elements().registerElement(static_cast<ClWidget*>(made));
    }
    return made;
}

// A decorator of the game's own around the element's whole chain; null
// without memory or without the element.
template <typename T> T* decorate(InHudElement* element)
{
    void* memory = element ? elements().malloc(sizeof(T)) : nullptr;
    if (!memory)
    {
        return nullptr;
    }
    T* decorator = new (memory) T(element->getTopLayer());
    elements().registerElement(static_cast<InHudElement*>(decorator));
    return decorator;
}

// A box collapsed to nothing at once, its parent point stopped at the origin.
void collapse(ClScaleDecorator* scale, ClTranslateDecorator* move);
// A box grown out of its own centre to width x height (`open`), or shrunk
// back into it, over `time` seconds.
void zoom(ClScaleDecorator* scale, ClTranslateDecorator* move, float width, float height, float time, bool open);

// The texture of that name from HUD manager 0's retriever; null without it.
ClTextureAsset* texture(const char* name);
// The texture of that name from the engine's asset retriever (none without one).
void setTexture(ClImageWidget* image, const char* name);
// A text style by name; null (the default look) when none of that name exists.
const ClTextStyle* style(const char* name);

// Both for the element's top layer, or null.
inline InHudElement* top(InHudElement* element)
{
    return element ? element->getTopLayer() : nullptr;
}
void show(InHudElement* element, bool visible);
// Registers the element under the name in HUD manager 0 once whatever held
// the name before is taken out of the layers, unregistered and destroyed, so
// a rebuilt screen leaves one element to a name. Null only clears the name.
void replaceNamed(const char* name, InHudElement* element);
// The hook's sound through the HUD sound; nothing when the hook table lacks it.
void playHook(const char* name);
// The controller on port 0 is a Classic Controller (its type's fourth word is 2).
bool isClassicController();
bool shown(const InHudElement* element);
// The text into `out` (`size` bytes, terminated), cut on a UTF-8 character
// boundary: a line that ends inside a character is refused as text.
void copyBounded(char* out, unsigned int size, const char* text);
} // namespace QzWidgetBuild
