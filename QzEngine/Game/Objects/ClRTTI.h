#pragma once

// The engine's own type record: one static record per class, chained to the
// record of its base class. Records are compared by address, never by name.
struct ClRTTI
{
    const char* mpName;
    const ClRTTI* mpBaseRTTI;

    // True when c is this record or one of its bases.
    bool isKindOf(const ClRTTI* c) const
    {
        for (const ClRTTI* r = this; r; r = r->mpBaseRTTI)
        {
            if (r == c)
            {
                return true;
            }
        }
        return false;
    }
};
