#pragma once
#include "QzMath/ClSymbol.h"

class ClBooleanSource;
class ClDataSource;
class ClFloatSource;
class ClSignalSource;
class InMemoryAllocator;
class InSignalSink;

// A compiled control map: named controls, each with the expression that computes
// it. New controls go to the front, so translation runs in the reverse order of
// the map text. Nodes and, by the owners' protocol, the expressions live in the
// allocator, which clearNodes() resets.
class ClSignalTranslator
{
public:
    class ClNode
    {
    public:
        explicit ClNode(SYMBOL control) : mControlName(control), mpNext(nullptr) {}
        virtual void updateEntry(const ClSignalSource* source, InSignalSink* sink) const = 0;
        virtual void resetEntry() = 0;
        virtual ClDataSource* getSource() const = 0;

        ClNode* getNext() const { return mpNext; }
        void setNext(ClNode* next) { mpNext = next; }
        SYMBOL getControlName() const { return mControlName; }

    protected:
        // Never destroyed one by one: the allocator is reset as a whole.
        ~ClNode() = default;

    private:
        SYMBOL mControlName;
        ClNode* mpNext;
    };

    class ClBooleanNode;
    class ClFloatNode;

    explicit ClSignalTranslator(InMemoryAllocator* allocator) : mpAllocator(allocator), mpHead(nullptr) {}

    // A null source, or a refused allocation, adds nothing.
    void addNode(SYMBOL control, ClBooleanSource* source);
    void addNode(SYMBOL control, ClFloatSource* source);

    // Clears the sink, then writes every control's value into it.
    void translate(const ClSignalSource* source, InSignalSink* sink) const;
    void resetNodes();
    void clearNodes();

    // The expression of the newest control of that name, or null.
    ClDataSource* getSource(SYMBOL control) const;
    unsigned int getNodeCount() const;
    // From the front; 0 past the end.
    SYMBOL getNodeName(unsigned int index) const;

    InMemoryAllocator* getAllocator() const { return mpAllocator; }

private:
    void addFront(ClNode* node);

    InMemoryAllocator* mpAllocator;
    ClNode* mpHead;
};
