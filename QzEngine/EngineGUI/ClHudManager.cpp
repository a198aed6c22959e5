/*
 * Keeps named elements, shows them in priority layers and passes input to them. Registering a name
 * only records the element's widget; activateElementSubtree then hangs its top layer under a
 * priority layer, where draw and tick reach it, and deactivateElementSubtree takes it out again
 * while the name stays registered. The name table is packed from slot 0 and lookups stop at the
 * first empty slot, so a change to it must leave no gaps. Input comes from ClHudInputManager
 * through the static trigger, which climbs from the focus element through its parents.
 */
#include "QzEngine/EngineGUI/ClHudManager.h"

#include "QzEngine/EngineGUI/ClHudInputManager.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineGUI/Visitors/ClActivateVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClDeactivateVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClDestructVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClDrawVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClPfxBatchVisitors.h"
#include "QzEngine/EngineGUI/Visitors/ClTickVisitor.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Shader/ClTextureBufferAllocator.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Graphics/ClDisplay.h"

ClHudManager::ClHudManager(InAssetRetriever* retriever) : mpAssetRetriever(retriever)
{
    mRoot.setAnchor(&mRootAnchor);
    mRoot.setVisible(true);
    for (int i = 0; i < QzHudManagement::PRIORITY_COUNT; ++i)
    {
        maLayers[i].setVisible(true);
        // Each layer gets its own anchor; all of them hang under mRoot, so one walk from there
        // reaches the whole tree.
        mRoot.addChild(&maLayers[i], &maLayerAnchors[i]);
    }
    ClHudInputManager::instance().registerValidator();
    mpMemoryAllocator = &ClTextureBufferAllocator::instance();
    ClDisplay::smAspectRatioModeChangeListeners.add(&mAspectRatioListener);
}

ClHudManager::~ClHudManager()
{
    // Gives back the one registration made in the constructor; the last manager to go takes the
    // validators out of the controller lists.
    ClHudInputManager::instance().unregisterValidator();
    mpMemoryAllocator->reset();
    // The listener is a member, so it must leave the static list before this object is gone, or
    // the next change of aspect ratio would call a dead manager.
    ClDisplay::smAspectRatioModeChangeListeners.remove(&mAspectRatioListener);
}

void ClHudManager::destruct()
{
    for (ClNamedElement& slot : maNamed)
    {
        if (!slot.hasBeenSet())
        {
            continue;
        }
        ClDestructVisitor visitor;
        // The walk starts at the top layer, not at the stored widget, so the decorators around it
        // are visited too.
        QzHudManagement::visitSubtree(&visitor, slot.mpElement->getTopLayer());
        // Needs the slot's name, so it comes before the reset. Without it a focus request could
        // outlast its element.
        QzHudManagement::removeFocusRequest(slot.mName);
        slot.reset();
    }
    mNamedCount = 0;
}

void ClHudManager::draw(QzHudManagement::ePriority priority)
{
    // Layers up to and including PRIORITY_HUD are not drawn while ClRudi::isIGC() holds; the
    // higher ones still are.
    if (priority <= QzHudManagement::PRIORITY_HUD && ClRudi::isIGC())
    {
        return;
    }
    ClEmptyWidget* layer = &maLayers[priority];
    // Without effects the particle machine is left alone: the loading
    // thread draws while the main thread may be loading particles.
    const bool particles = ClPfxDecorator::getLiveEffectCount() > 0;
    // Both tests use one reading of the count, so the visits before and after the drawing run as a
    // pair even if the count changes in between.
    if (particles)
    {
        ClPfxPreBatchVisitor pre;
        QzHudManagement::visitSubtree(&pre, layer);
        // The layer's effects before its elements, with those after the last layer drawn.
        renderQueuedHudParticles();
    }
    ClDrawVisitor visitor;
    QzHudManagement::visitSubtree(&visitor, layer);
    if (particles)
    {
        ClPfxPostBatchVisitor post;
        QzHudManagement::visitSubtree(&post, layer);
    }
}

// The live count is tested first, so without effects the particle machine is not even asked. The
// queues are emptied only after they were rendered.
void ClHudManager::renderQueuedHudParticles()
{
    if (ClPfxDecorator::getLiveEffectCount() > 0 && ClPfxMachine::checkQueuedParticles(scPfxContext, scPfxPass))
    {
        ClPfxMachine::renderQueuedParticles(scPfxContext, scPfxPass);
        ClPfxMachine::resetPatternQueues();
    }
}

// Walks from the root, so a named element that hangs under no layer gets no tick from here.
void ClHudManager::tick(float machineDt, float gameDt)
{
    ClTickVisitor visitor;
    visitor.setDeltaSeconds(machineDt, gameDt);
    QzHudManagement::visitSubtree(&visitor, &mRoot);
}

// Goes through the name table and not the tree, so elements that are registered but not active are
// laid out anew as well.
void ClHudManager::resetLayout()
{
    for (ClNamedElement& slot : maNamed)
    {
        if (slot.mpElement)
        {
            slot.mpElement->resetLayout();
        }
    }
}

// False for a null element, or for a new name when the table is full. Because the table is packed,
// reaching an empty slot proves that the name is not held further on, and it can be taken at once.
// The count rises only then, not when a name is overwritten.
bool ClHudManager::registerNamedElement(const ClHashedString& name, InHudElement* element)
{
    if (!element)
    {
        return false;
    }
    // The widget stands for the whole chain: it stays the same when decorators are added around it
    // later.
    ClWidget* widget = element->getWidget();
    for (ClNamedElement& slot : maNamed)
    {
        if (!slot.hasBeenSet())
        {
            slot.set(name, widget);
            ++mNamedCount;
            return true;
        }
        if (slot.mName.getSymbol() == name.getSymbol())
        {
            slot.set(name, widget);
            return true;
        }
    }
    return false;
}

// Removes every name of the element's widget and closes the gaps in one pass. With A, B, C
// registered and B removed, C moves to slot 1, kept ends at 2 and slot 2 is reset. Any layer of
// the chain may be passed, since widgets are compared.
bool ClHudManager::unregisterNamedElement(InHudElement* element)
{
    if (!element)
    {
        return false;
    }
    const ClWidget* widget = element->getWidget();
    unsigned int kept = 0;
    for (unsigned int i = 0; i < scNamedElementCount && maNamed[i].hasBeenSet(); ++i)
    {
        if (maNamed[i].mpElement != widget)
        {
            maNamed[kept++] = maNamed[i];
        }
    }
    // Must be worked out before mNamedCount is overwritten with kept.
    const bool cleared = kept < mNamedCount;
    for (unsigned int i = kept; i < mNamedCount; ++i)
    {
        maNamed[i].reset();
    }
    mNamedCount = kept;
    return cleared;
}

InHudElement* ClHudManager::getNamedElement(const ClHashedString& name) const
{
    for (unsigned int i = 0; i < scNamedElementCount && maNamed[i].hasBeenSet(); ++i)
    {
        if (maNamed[i].mName.getSymbol() == name.getSymbol())
        {
            // Asked anew at each lookup, so decorators added since the registration are included.
            return maNamed[i].mpElement->getTopLayer();
        }
    }
    return nullptr;
}

// Any layer of the element's chain will do. If its widget is registered under several names, the
// one in the lowest slot is answered.
ClHashedString ClHudManager::getElementName(const InHudElement* element) const
{
    const ClWidget* widget = element ? element->getWidget() : nullptr;
    for (unsigned int i = 0; widget && i < scNamedElementCount && maNamed[i].hasBeenSet(); ++i)
    {
        if (maNamed[i].mpElement == widget)
        {
            return maNamed[i].mName;
        }
    }
    return ClHashedString();
}

bool ClHudManager::activateElementSubtree(const ClHashedString& name, int priority)
{
    // Out-of-range priorities are moved to the nearest layer: with nine layers, -3 becomes 0 and
    // 12 becomes 8.
    priority = priority < 0                                  ? 0
               : priority >= QzHudManagement::PRIORITY_COUNT ? QzHudManagement::PRIORITY_COUNT - 1
                                                             : priority;
    InHudElement* element = getNamedElement(name);
    // The lookup that can fail comes before the lock, so this return leaves nothing locked.
    if (!element)
    {
        return false;
    }
    QzHudManagement::lock();
    // The element keeps its own anchor and is placed by it within the layer. It is attached before
    // the visitor activates its subtree.
    maLayers[priority].addChild(element, element->getAnchor());
    ClActivateVisitor visitor;
    QzHudManagement::visitSubtree(&visitor, element);
    QzHudManagement::unlock();
    return true;
}

// The focus request goes first, even when the name is unknown or the element has no parent and the
// answer is false.
bool ClHudManager::deactivateElementSubtree(const ClHashedString& name)
{
    QzHudManagement::removeFocusRequest(name);
    InHudElement* element = getNamedElement(name);
    InHudElement* parent = element ? element->getParent() : nullptr;
    if (!parent)
    {
        return false;
    }
    parent->removeChild(element);
    // Runs after the element has left its parent; the walk starts at the element itself and so
    // still covers its whole subtree.
    ClDeactivateVisitor visitor;
    QzHudManagement::visitSubtree(&visitor, element);
    return true;
}

void ClHudManager::trigger(unsigned int mask, ClCursorWidget* cursor)
{
    InHudElement* element = QzHudManagement::getUntypedNamedElement(QzHudManagement::getFocus());
    int left = int(mask);
    // A selection under the pointer becomes what the buttons there send.
    if (cursor && (left & MASK_SELECT))
    {
        const ClHighlightData& highlights = cursor->getHighlightData();
        for (unsigned int i = 0; i < highlights.getCount(); ++i)
        {
            InHudElement* highlighted = highlights.getElement(i);
            const ClTriggerDecorator* button =
                highlighted ? ClTriggerDecorator::findInstance(highlighted->getTopLayer()) : nullptr;
            if (button && (button->getFlags() & ClTriggerDecorator::scFlagSelectUnderPointer))
            {
                // The select and drag-start bits are replaced and the other bits stay. If several
                // highlighted buttons carry the flag, their masks are combined.
                left = (left & ~(MASK_SELECT | MASK_DRAG_START)) | button->getSelectedTriggerMask();
            }
        }
    }
    for (; element; element = element->getParent())
    {
        if (ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(element))
        {
            // What one decorator returns is what the next one up receives, so a decorator can keep
            // bits from its ancestors. Without a focus element the loop does not run and the mask
            // goes nowhere.
            left = trigger->trigger(left);
        }
    }
}
