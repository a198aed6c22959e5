#pragma once

// An element of a HUD tree. The element tree, its layers and visitors join with
// the interface work; until then an element only tells its type, so lookups by
// name can check what they found.
class InHudElement
{
public:
    virtual ~InHudElement() = default;
    virtual const char* getElementType() const = 0;
};
