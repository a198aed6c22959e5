#pragma once

// Something that scrolls: a scroll list, a scroll decorator's content.
class InScroll
{
public:
    enum eScrollDirection
    {
        SCROLL_NONE = 0,
        SCROLL_UP = 1,
        SCROLL_DOWN = 2,
        SCROLL_RIGHT = 4,
        SCROLL_LEFT = 8,
    };

    // The directions it can move in now, as bits.
    virtual int canScroll() const = 0;
    virtual void scroll(eScrollDirection direction) = 0;

protected:
    ~InScroll() = default;
};
