#include "QzEngine/EngineGUI/ClStringExpander.h"

uint32_t ClStringExpander::getCodepointAndIncrement(Context*)
{
    const unsigned char* at = mText.get();
    if (!at || *at == 0)
    {
        return 0;
    }
    return mText.getCodepointAndIncrement();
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
    return mInsertion.get() && other.mInsertion.get() && mInsertion.get() < other.mInsertion.get();
}
