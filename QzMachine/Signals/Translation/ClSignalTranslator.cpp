/*
 * Keeps a linked list of controls, each tied to the root of its expression tree, and writes their
 * values to a sink. addNode() builds nodes in the allocator's memory, translate() evaluates them
 * all, and clearNodes() drops the list and resets the allocator. Evaluating moves the state inside
 * filters such as debounce, so calling translate() twice in a frame can lose an edge.
 */
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"

#include <new>

#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Signals/Translation/ClDataSource.h"
#include "QzMachine/Signals/Translation/InSignalSink.h"

class ClSignalTranslator::ClBooleanNode final : public ClSignalTranslator::ClNode
{
public:
    ClBooleanNode(SYMBOL control, ClBooleanSource* source) : ClNode(control), mpSource(source) {}
    void updateEntry(const ClSignalSource* source, InSignalSink* sink) const override
    {
        // mpSource needs no null test, because addNode() turns null sources away before a node is
        // made.
        sink->updateValue(getControlName(), mpSource->getBooleanValue(source));
    }
    void resetEntry() override { mpSource->reset(); }
    ClDataSource* getSource() const override { return mpSource; }

private:
    ClBooleanSource* mpSource;
};

class ClSignalTranslator::ClFloatNode final : public ClSignalTranslator::ClNode
{
public:
    ClFloatNode(SYMBOL control, ClFloatSource* source) : ClNode(control), mpSource(source) {}
    void updateEntry(const ClSignalSource* source, InSignalSink* sink) const override
    {
        sink->updateValue(getControlName(), mpSource->getFloatValue(source));
    }
    void resetEntry() override { mpSource->reset(); }
    ClDataSource* getSource() const override { return mpSource; }

private:
    ClFloatSource* mpSource;
};

void ClSignalTranslator::addFront(ClNode* node)
{
    // New nodes go to the front, so every walk meets the control added last first.
    node->setNext(mpHead);
    mpHead = node;
}

void ClSignalTranslator::addNode(SYMBOL control, ClBooleanSource* source)
{
    if (!source || !mpAllocator)
    {
        return;
    }
    void* block = mpAllocator->allocate(sizeof(ClBooleanNode), alignof(ClBooleanNode));
    // When the allocator has no room the control is left out without a report.
    if (block)
    {
        addFront(new (block) ClBooleanNode(control, source));
    }
}

void ClSignalTranslator::addNode(SYMBOL control, ClFloatSource* source)
{
    if (!source || !mpAllocator)
    {
        return;
    }
    void* block = mpAllocator->allocate(sizeof(ClFloatNode), alignof(ClFloatNode));
    if (block)
    {
        addFront(new (block) ClFloatNode(control, source));
    }
}

void ClSignalTranslator::translate(const ClSignalSource* source, InSignalSink* sink) const
{
    if (!sink)
    {
        return;
    }
    // Clearing comes before the source test, so a missing source leaves the sink cleared instead
    // of holding the previous values. The filters are not evaluated then and keep their state.
    sink->clearValues();
    if (!source)
    {
        return;
    }
    for (const ClNode* node = mpHead; node; node = node->getNext())
    {
        node->updateEntry(source, sink);
    }
}

void ClSignalTranslator::resetNodes()
{
    for (ClNode* node = mpHead; node; node = node->getNext())
    {
        node->resetEntry();
    }
}

void ClSignalTranslator::clearNodes()
{
    // The head is dropped first because the nodes lie in the memory being reset. Their destructors
    // are not run.
    mpHead = nullptr;
    if (mpAllocator)
    {
        mpAllocator->reset();
    }
}

ClDataSource* ClSignalTranslator::getSource(SYMBOL control) const
{
    for (const ClNode* node = mpHead; node; node = node->getNext())
    {
        // If a name was added twice, the later one is found.
        if (node->getControlName() == control)
        {
            return node->getSource();
        }
    }
    return nullptr;
}

unsigned int ClSignalTranslator::getNodeCount() const
{
    unsigned int count = 0;
    for (const ClNode* node = mpHead; node; node = node->getNext())
    {
        ++count;
    }
    return count;
}

SYMBOL ClSignalTranslator::getNodeName(unsigned int index) const
{
    const ClNode* node = mpHead;
    // After adding A, B and C, index 0 gives C, index 2 gives A and index 3 runs off the list and
    // gives SYMBOL_NULL.
    for (unsigned int i = 0; node && i < index; ++i)
    {
        node = node->getNext();
    }
    return node ? node->getControlName() : SYMBOL_NULL;
}
