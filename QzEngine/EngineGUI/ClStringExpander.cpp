/*
 * Turns marked-up UTF-8 text into a stream of code points to show. A read first drains the
 * inserted text, then takes from the main text; markup there changes the style stack, starts an
 * insertion or gives a glyph, and the loop runs until there is something to return. The style
 * stack is shared and not part of the position, so reading from a copy still pushes and pops
 * styles. Code that only looks ahead must put the stack back itself, as ClTextLayout does with
 * markers.
 */
#include "QzEngine/EngineGUI/ClStringExpander.h"

#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineHID/ClInputController.h"

namespace
{
constexpr uint32_t scFirstMarkup = 0xE000;
constexpr uint32_t scLastMarkup = 0xEFFF;

enum eOp : uint32_t
{
    OP_PUSH_STYLE = 0x10,
    OP_POP_STYLE = 0x11,
    OP_INPUT = 0x20,
    OP_MARKER = 0x30,
    OP_GLYPH = 0xD1,
};
} // namespace

bool ClStringExpander::readArgumentHalf(uint32_t form, uint32_t& half)
{
    // The form is two bits of the markup code point. A half of 0 needs a form of its own because a
    // zero in the text would end it.
    switch (form)
    {
    case 1:
        half = 0xFFFE;
        return true;
    case 2:
        half = 0xFFFF;
        return true;
    case 3:
        half = 0;
        return true;
    default:
        break;
    }
    if (*mText.get() == 0)
    {
        return false;
    }
    // Only the low 16 bits count, so U+1D800 in the text gives the half 0xD800.
    half = mText.getCodepointAndIncrement() & 0xFFFF;
    return true;
}

uint32_t ClStringExpander::getCodepointAndIncrement(Context* context)
{
    for (;;)
    {
        // Inserted text is shown as it stands: its markup is not read.
        if (mInsertion.get())
        {
            const uint32_t c = *mInsertion.get() != 0 ? mInsertion.getCodepointAndIncrement() : 0;
            if (c != 0)
            {
                return c;
            }
            // Dropping the finished insertion lets the main text go on within the same call; an
            // empty insertion ends here too.
            mInsertion = ClUtf8Ptr();
        }
        const unsigned char* at = mText.get();
        if (!at || *at == 0)
        {
            return 0;
        }
        const uint32_t c = mText.getCodepointAndIncrement();
        if (c < scFirstMarkup || c > scLastMarkup)
        {
            return c;
        }
        const uint32_t op = QzTextStyleManagement::getMarkupOp(c);
        if (op == OP_POP_STYLE)
        {
            QzTextStyleManagement::pop();
            continue;
        }
        if (op != OP_PUSH_STYLE && op != OP_INPUT && op != OP_MARKER && op != OP_GLYPH)
        {
            return ClFont::scUnknownGlyph;
        }
        uint32_t high = 0;
        uint32_t low = 0;
        // The high half comes first in the text. For U+E400 the forms are 0 and 1: the high half
        // is read from the text and the low one is 0xFFFE without reading.
        if (!readArgumentHalf((c >> 8) & 3, high) || !readArgumentHalf((c >> 10) & 3, low))
        {
            // An argument cut off by the end of the text ends the text there.
            while (*mText.get() != 0)
            {
                mText.getCodepointAndIncrement();
            }
            return 0;
        }
        const SYMBOL argument = SYMBOL((high << 16) | low);
        ClInputController* controller = context ? context->mpController : nullptr;
        switch (op)
        {
        case OP_PUSH_STYLE:
            // A style that is not registered pushes the current one again.
            QzTextStyleManagement::push(QzTextStyleManagement::getByName(argument));
            break;
        case OP_INPUT:
            // With no controller the markup is still consumed, but shows nothing.
            if (controller)
            {
                mInsertion = controller->getInputDescription(argument);
            }
            break;
        case OP_MARKER:
            if (const InStringMarkerResolver* resolver = context ? context->mpMarkerResolver : nullptr)
            {
                mInsertion = ClUtf8Ptr(resolver->getString(argument));
            }
            break;
        default:
        {
            // The name is looked up in the font current at this point, so a style pushed earlier
            // in the text counts.
            const ClFont* font = QzTextStyleManagement::getFont();
            return controller && font ? font->getCodepointFromName(argument) : ClFont::scUnknownGlyph;
        }
        }
    }
}

uint32_t ClStringExpander::getCodepoint(ClStringExpander& copy, Context* context) const
{
    copy = *this;
    return copy.getCodepointAndIncrement(context);
}

bool ClStringExpander::operator<(const ClStringExpander& other) const
{
    if (mText.get() != other.mText.get())
    {
        return mText.get() < other.mText.get();
    }
    // At the same place in the main text the insertions decide. If only one position is inside an
    // insertion, neither is less than the other.
    return mInsertion.get() && other.mInsertion.get() && mInsertion.get() < other.mInsertion.get();
}
