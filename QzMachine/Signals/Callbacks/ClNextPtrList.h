#pragma once

// A singly linked list whose links live in the elements (E::mpNext): no
// allocation, the list is one pointer. Elements are never owned by the list.
template <typename E> class ClNextPtrList
{
public:
    // False for null, for an element linked elsewhere (its link is set) and for
    // one already in this list (its last element has no link, hence the walk).
    bool add(E* element)
    {
        if (!element || element->mpNext)
        {
            return false;
        }
        E** slot = &mpFirst;
        while (*slot)
        {
            if (*slot == element)
            {
                return false;
            }
            slot = &(*slot)->mpNext;
        }
        *slot = element;
        return true;
    }

    bool remove(E* element)
    {
        for (E** slot = &mpFirst; *slot; slot = &(*slot)->mpNext)
        {
            if (*slot == element)
            {
                *slot = element->mpNext;
                element->mpNext = nullptr;
                return true;
            }
        }
        return false;
    }

    void clear()
    {
        E* element = mpFirst;
        mpFirst = nullptr;
        while (element)
        {
            E* next = element->mpNext;
            element->mpNext = nullptr;
            element = next;
        }
    }

    E* mpFirst = nullptr;
};
