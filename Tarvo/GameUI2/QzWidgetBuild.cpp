#include "Tarvo/GameUI2/QzWidgetBuild.h"

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzHudSound.h"
#include "QzEngine/InAssetRetriever.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"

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

InHudElement* add(InHudElement* parent, InHudElement* child, float childX, float childY, float parentX,
                  float parentY)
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

void setTexture(ClImageWidget* image, const char* name)
{
    InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0);
    if (image && retriever)
    {
        image->setTextureAsset(retriever->getTexture(name));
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
} // namespace QzWidgetBuild
