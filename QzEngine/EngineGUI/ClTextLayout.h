#pragma once
#include "QzEngine/EngineGUI/ClStringExpander.h"

// Breaks text into lines at word boundaries within a width, in the current
// text style (the caller holds the text-style mutex and has reset the stack).
class ClTextLayout
{
public:
    enum eJustification
    {
        JUSTIFY_LEFT = 1,
        JUSTIFY_DEFAULT = JUSTIFY_LEFT,
        JUSTIFY_RIGHT = 2,
        JUSTIFY_CENTER = 3
    };
    enum eWrapping
    {
        WRAP_WORD_OVERFLOW = 1, // lines below the height are still drawn
        WRAP_WORD_TRUNCATE = 2, // no line starts once the height is filled
        WRAP_DEFAULT = WRAP_WORD_TRUNCATE,
        WRAP_TRUNCATE = 3,
        WRAP_OVERFLOW = 4 // lines break only at newlines
    };

    explicit ClTextLayout(eJustification justify = JUSTIFY_DEFAULT, eWrapping wrap = WRAP_DEFAULT)
        : mJustify(justify), mWrap(wrap)
    {
    }

    void setJustification(eJustification justify) { mJustify = justify; }
    void setWrapping(eWrapping wrap) { mWrap = wrap; }
    eJustification getJustification() const { return mJustify; }
    eWrapping getWrapping() const { return mWrap; }
    bool truncates() const { return mWrap == WRAP_WORD_TRUNCATE || mWrap == WRAP_TRUNCATE; }

    // 2 after white space that may end a line, 1 after a hyphen, else 0.
    static int isWordBreak(unsigned int codepoint, unsigned int previous);

    // The first code point at or after `from` that is not white space (a
    // newline is not skipped).
    void getWordStart(const ClStringExpander& from, ClStringExpander& start, ClStringExpander::Context* context) const;
    void getLineStart(const ClStringExpander& from, ClStringExpander& start, ClStringExpander::Context* context) const
    {
        getWordStart(from, start, context);
    }

    // The line that starts at `start` within `maxWidth` pixels: where the next
    // line begins, and this line's width (white space at the break not
    // counted), height and ascent. A word wider than the line stays on it.
    void getLineBreak(const ClStringExpander& start, ClStringExpander& next, float maxWidth, float maxHeight,
                      float& width, float& height, float& ascent, ClStringExpander::Context* context) const;

private:
    eJustification mJustify;
    eWrapping mWrap;
};
