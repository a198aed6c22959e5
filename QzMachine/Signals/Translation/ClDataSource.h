#pragma once

class ClInputDescription;
class ClSignalSource;

// A node of a control expression. A node is asked for its value with the frame's
// signal source and passes the same source on to its children. Nodes live in an
// allocator that is reset as a whole; they are never destroyed one by one.
class ClDataSource
{
public:
    enum eSourceType
    {
        // Only while parsing: any type is accepted.
        UNTYPED_SOURCE = 0,
        FLOAT_SOURCE = 1,
        BOOLEAN_SOURCE = 2,
        SIGNAL_SOURCE = 3
    };

    virtual ~ClDataSource() = default;
    virtual eSourceType getType() const = 0;
    // Adds the physical inputs that drive this node.
    virtual void buildDescription(ClInputDescription*) {}
    // Whether the node keeps memory between evaluations.
    virtual bool hasState() const { return true; }
    // Whether the node reads the signal source.
    virtual bool usesSource() const { return true; }
    // Forgets all memory, recursively.
    virtual void reset() {}
};

class ClFloatSource : public ClDataSource
{
public:
    eSourceType getType() const override { return FLOAT_SOURCE; }
    virtual float getFloatValue(const ClSignalSource* source) = 0;
};

class ClBooleanSource : public ClDataSource
{
public:
    eSourceType getType() const override { return BOOLEAN_SOURCE; }
    virtual bool getBooleanValue(const ClSignalSource* source) = 0;
};

// A filter of two children of one kind, `a` and `b`; resetting it resets both.
template <class Base, class Child> class ClPairFilter : public Base
{
public:
    ClPairFilter(Child* a, Child* b) : mpA(a), mpB(b) {}
    void reset() override
    {
        mpA->reset();
        mpB->reset();
    }

protected:
    Child* mpA;
    Child* mpB;
};
