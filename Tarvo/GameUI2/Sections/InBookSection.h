#pragma once
#include "QzMath/ClHashedString.h"
#include "QzMath/ClSymbol.h"

class InHudElement;

// One section of the pause book: a double page the book shows and turns to.
class InBookSection
{
public:
    virtual const ClHashedString& getSectionType() const = 0;
    virtual InHudElement* getLeftPage() = 0;
    virtual InHudElement* getRightPage() = 0;
    // False when the page does not take the focus.
    virtual bool focusLeftPage() = 0;
    virtual bool focusRightPage() = 0;
    virtual void setContent(SYMBOL content) = 0;
    virtual void onEnter() = 0;
    virtual void onExit() = 0;
    virtual bool isVisible() = 0;
    // The label of the button that turns to this section (a string id or null).
    virtual const char* getPrevString() = 0;
    virtual const char* getNextString() = 0;
    virtual void select(bool rightPage) = 0;
    virtual void setNavRight(InHudElement* element) = 0;
    virtual void setNavLeft(InHudElement* element) = 0;
    virtual void setNavVisible(bool visible) = 0;
    virtual void lostFocus() = 0;
    virtual bool gotFocus() = 0;

protected:
    ~InBookSection() = default;
};
