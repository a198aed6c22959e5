#pragma once
#include <cstdint>
#include <new>

class ClCursorAnchor;
class ClParentAnchor;
class ClRelativeAnchor;
class InAnchor;
class InHudElement;
class InScreenPointer;

// Makes the interface's anchors in memory the game supplies (`malloc`), and
// counts them; nothing is freed one by one. Null without memory.
class ClHudAnchorFactory
{
public:
    virtual ~ClHudAnchorFactory() = default;
    virtual void reset() { mAnchorCount = 0; }
    // Memory for an object of `size` bytes, 16-byte aligned, or null.
    virtual void* malloc(unsigned int size) = 0;

    void registerAnchor(InAnchor*) { ++mAnchorCount; }
    uint32_t getAnchorCount() const { return mAnchorCount; }

    // Child point first: the element's (childX, childY), in fractions of its
    // size, lies on the parent's (parentX, parentY).
    ClParentAnchor* createParentAnchor(float childX, float childY, float parentX, float parentY);
    // The parent point taken from `override` on both axes.
    ClRelativeAnchor* createRelativeAnchor(float childX, float childY, float parentX, float parentY,
                                           InHudElement* override);
    // The child point under the pointer.
    ClCursorAnchor* createCursorAnchor(const InScreenPointer* pointer, float childX, float childY);

protected:
    template <typename T> T* createAnchor();

    uint32_t mAnchorCount = 0;
};

template <typename T> T* ClHudAnchorFactory::createAnchor()
{
    static_assert(alignof(T) <= 16);
    void* memory = malloc(sizeof(T));
    if (!memory)
    {
        return nullptr;
    }
    T* anchor = new (memory) T();
    registerAnchor(anchor);
    return anchor;
}
