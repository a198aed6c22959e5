#pragma once
#include "QzMath/ClSymbol.h"

// An element of the heads-up display: a node of the element tree. This holds
// the tree links and the activation state; layout, drawing and input join with
// the interface framework.
class ClWidget
{
public:
    virtual ~ClWidget() = default;

    ClWidget* getParent() const { return mpParent; }
    ClWidget* getFirstChild() const { return mpFirstChild; }
    ClWidget* getSibling() const { return mpSibling; }
    // Appended after the last child; an element already in a tree is not moved.
    void addChild(ClWidget* child);

    bool isActive() const { return mbActive; }
    int getPriority() const { return mPriority; }
    // The element and everything below it.
    void setSubtreeActive(bool active, int priority);

private:
    ClWidget* mpParent = nullptr;
    ClWidget* mpFirstChild = nullptr;
    ClWidget* mpSibling = nullptr;
    bool mbActive = false;
    int mPriority = -1;
};

// An element that shows one text, given by its string id.
class ClTextWidget : public ClWidget
{
public:
    static ClTextWidget* findInstance(ClWidget* element) { return dynamic_cast<ClTextWidget*>(element); }

    void setString(SYMBOL id) { mStringId = id; }
    SYMBOL getStringId() const { return mStringId; }
    // The text of the id in the string tables; null when they do not hold it.
    const char* getText() const;

private:
    SYMBOL mStringId = SYMBOL_NULL;
};
