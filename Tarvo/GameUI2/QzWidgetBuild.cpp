/*
 * Helpers that build, size, name and find the parts of a widget's element tree, drawing elements
 * and anchors from the game's factories, and textures and named elements from HUD manager 0. They
 * keep no state of their own. dialog and add put a screen together, and replaceNamed then swaps it
 * in under its name.
 */
#include "Tarvo/GameUI2/QzWidgetBuild.h"

#include <cstring>

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzHudSound.h"
#include "QzEngine/EngineGUI/Visitors/ClDestructVisitor.h"
#include "QzEngine/InAssetRetriever.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMath/ClUtf8Ptr.h"

namespace QzWidgetBuild
{
ClGameHudElementFactory& elements()
{
    return ClGameHudElementFactory::instance();
}

ClParentAnchor* anchor(float childX, float childY, float parentX, float parentY)
{
    return ClGameHudAnchorFactory::instance().createParentAnchor(childX, childY, parentX, parentY);
}

// The child's top layer is what gets attached, so its decorators come along, while the child
// itself is returned for further calls. The anchor is made only after both pointers are checked,
// so a null input uses up no anchor; a null result means that nothing was attached.
InHudElement* add(InHudElement* parent, InHudElement* child, float childX, float childY, float parentX, float parentY)
{
    if (!parent || !child)
    {
        return nullptr;
    }
    ClParentAnchor* place = anchor(childX, childY, parentX, parentY);
    if (!place)
    {
        return nullptr;
    }
    parent->addChild(top(child), place);
    return child;
}

void collapse(ClScaleDecorator* scale, ClTranslateDecorator* move)
{
    // Ticked once so that it takes effect now, then its clock cleared.
    if (scale)
    {
        scale->setScaleWidth(0.0f, 0.0f);
        scale->setScaleHeight(0.0f, 0.0f);
        scale->tick(1.0f, 1.0f);
        scale->resetCurTime();
    }
    if (move)
    {
        move->setParentStartPos(0.0f, 0.0f);
        move->setParentEndPos(0.0f, 0.0f);
        move->setChildStartPos(0.0f, 0.0f);
        move->setChildEndPos(0.0f, 0.0f);
        // Shorter than the 1.0 tick that follows, so that one tick carries the move past its end.
        move->setTotalTime(0.1f);
        move->tick(1.0f, 1.0f);
        move->resetCurTime();
    }
}

// Opening a 200 by 100 box scales it up to that size while its parent point moves from (100, 50)
// to (0, 0); closing scales it to 0 while the point moves from (0, 0) back to (100, 50). Both run
// over the same time.
void zoom(ClScaleDecorator* scale, ClTranslateDecorator* move, float width, float height, float time, bool open)
{
    if (scale)
    {
        scale->setScaleWidth(open ? width : 0.0f, time);
        scale->setScaleHeight(open ? height : 0.0f, time);
    }
    if (move)
    {
        const float cx = width * 0.5f;
        const float cy = height * 0.5f;
        move->setParentStartPos(open ? cx : 0.0f, open ? cy : 0.0f);
        move->setParentEndPos(open ? 0.0f : cx, open ? 0.0f : cy);
        move->setTotalTime(time);
        move->resetCurTime();
    }
}

ClTextureAsset* texture(const char* name)
{
    InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0);
    return retriever ? retriever->getTexture(name) : nullptr;
}

void setTexture(ClImageWidget* image, const char* name)
{
    if (image)
    {
        image->setTextureAsset(texture(name));
    }
}

const ClTextStyle* style(const char* name)
{
    return QzTextStyleManagement::getByName(name);
}

void show(InHudElement* element, bool visible)
{
    if (element)
    {
        element->setVisible(visible);
    }
}

void playHook(const char* name)
{
    if (const ClAudioHookRecord* hook = ClAudioHookDB::instance().getHook(ClHashedString(name)))
    {
        QzHudSound::add(unsigned(hook->getBankId()), unsigned(hook->getCueId()), unsigned(hook->getPriority()));
    }
}

bool isClassicController()
{
    const InInputDevice* device = InInputDeviceManager::instance().getInputDevice(0);
    return device && device->getTypeId().getData4() == 2;
}

bool shown(const InHudElement* element)
{
    const ClWidget* w = QzWidgetOf(element);
    return w && w->isVisible();
}
// The old element is deactivated while its name is still registered, then unregistered, and
// destroyed last, when the name no longer leads to it. The new element must not be the old one or
// part of its subtree, as it would be destroyed before it is registered.
void replaceNamed(const char* name, InHudElement* element)
{
    const ClHashedString hashed(name);
    if (InHudElement* old = QzHudManagement::getUntypedNamedElement(hashed))
    {
        QzHudManagement::deactivateElementSubtree(hashed);
        QzHudManagement::unregisterNamedElement(old);
        ClDestructVisitor destroy;
        QzHudManagement::visitSubtree(&destroy, old);
    }
    if (element)
    {
        QzHudManagement::registerNamedElement(hashed, element->getTopLayer(), QzHudManagement::eManager0);
    }
}
const ClMenuTheme& theme()
{
    const ClMenuTheme* active = ClMenuTheme::getActive();
    return active ? *active : ClMenuTheme::instance();
}

InHudElement* dialog(const char* title, float width, float height, bool closeOnBack, unsigned int buttons,
                     bool fillSafeZone)
{
    const ClMenuTheme& look = theme();
    InHudElement* made = look.assembleDialog(title, width, height, closeOnBack);
    if (made)
    {
        if (fillSafeZone)
        {
            look.sizeElementToFillSafeZone(made);
        }
        look.addDialogButtons(made, buttons);
    }
    return made;
}

// One byte is kept for the terminator: with size 4 and "abé", whose last character takes two
// bytes, at most 3 bytes fit and the copy is "ab". Size 0 is turned away first because size - 1
// would wrap round to a huge value.
void copyBounded(char* out, unsigned int size, const char* text)
{
    if (!out || !size)
    {
        return;
    }
    const unsigned int length = ClUtf8Ptr::getBoundedLength(text, size - 1);
    if (length)
    {
        std::memcpy(out, text, length);
    }
    out[length] = '\0';
}
} // namespace QzWidgetBuild
