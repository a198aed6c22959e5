/*
 * A doubly linked list whose links are stored in the elements themselves, so adding and removing
 * allocate nothing and the list does not own what it holds. The first element has a null previous
 * link and the last a null next link; an empty list has both end pointers null and a count of 0.
 * Each change keeps the links, the ends, the count and the element's mOnList mark in step. An
 * element has one pair of links, so it can be on one list at a time, and callers must see to that.
 */
#include "QzMachine/Dev/ClLinkedList.h"

namespace
{
// Call this after the neighbours have been joined, because it wipes the links needed to find them.
void unlinked(ClListElement* element)
{
    element->mpNext = nullptr;
    element->mpPrevious = nullptr;
    element->mOnList = 0;
}
} // namespace

void ClLinkedList::addAtHead(ClListElement* element)
{
    element->mOnList = 1;
    element->mpPrevious = nullptr;
    element->mpNext = mpFirstElement;
    if (mpFirstElement)
    {
        mpFirstElement->mpPrevious = element;
    }
    else
    {
        // The list was empty, so the element becomes both first and last.
        mpLastElement = element;
    }
    mpFirstElement = element;
    ++mNelements;
}

void ClLinkedList::addAtTail(ClListElement* element)
{
    element->mOnList = 1;
    element->mpNext = nullptr;
    element->mpPrevious = mpLastElement;
    if (mpLastElement)
    {
        mpLastElement->mpNext = element;
    }
    else
    {
        mpFirstElement = element;
    }
    mpLastElement = element;
    ++mNelements;
}

// `ref` must be on this list; this is not checked.
void ClLinkedList::addBefore(ClListElement* element, ClListElement* ref)
{
    // The first element has no predecessor to relink, so the general path below would go through a
    // null pointer.
    if (ref == mpFirstElement)
    {
        addAtHead(element);
        return;
    }
    element->mpPrevious = ref->mpPrevious;
    element->mpNext = ref;
    // Has to precede the next line, which overwrites the link to the old predecessor.
    ref->mpPrevious->mpNext = element;
    ref->mpPrevious = element;
    element->mOnList = 1;
    ++mNelements;
}

void ClLinkedList::addAfter(ClListElement* element, ClListElement* ref)
{
    if (ref == mpLastElement)
    {
        ref->mpNext = element;
        element->mpPrevious = ref;
        element->mpNext = nullptr;
        mpLastElement = element;
    }
    else
    {
        element->mpPrevious = ref;
        element->mpNext = ref->mpNext;
        // The old successor is reached through ref->mpNext, so it is relinked before that link
        // changes. Putting B after A in A, C sets C's previous link to B, then A's next link to B.
        ref->mpNext->mpPrevious = element;
        ref->mpNext = element;
    }
    element->mOnList = 1;
    ++mNelements;
}

// Returns null for an empty list; otherwise the element comes back with its links cleared, ready
// to be added again.
ClListElement* ClLinkedList::removeFirstElement()
{
    if (mNelements < 1)
    {
        return nullptr;
    }
    ClListElement* element = mpFirstElement;
    mpFirstElement = element->mpNext;
    if (mpFirstElement)
    {
        mpFirstElement->mpPrevious = nullptr;
    }
    else
    {
        mpLastElement = nullptr;
    }
    unlinked(element);
    --mNelements;
    return element;
}

ClListElement* ClLinkedList::removeLastElement()
{
    if (mNelements < 1)
    {
        return nullptr;
    }
    ClListElement* element = mpLastElement;
    mpLastElement = element->mpPrevious;
    if (mpLastElement)
    {
        mpLastElement->mpNext = nullptr;
    }
    else
    {
        mpFirstElement = nullptr;
    }
    unlinked(element);
    --mNelements;
    return element;
}

// The element must be on this list: a null link is taken to mean it stands at that end, so a stray
// element with null links would clear both end pointers.
void ClLinkedList::removeElement(ClListElement* element)
{
    if (element->mpPrevious)
    {
        element->mpPrevious->mpNext = element->mpNext;
    }
    else
    {
        mpFirstElement = element->mpNext;
    }
    if (element->mpNext)
    {
        element->mpNext->mpPrevious = element->mpPrevious;
    }
    else
    {
        mpLastElement = element->mpPrevious;
    }
    unlinked(element);
    --mNelements;
}

// Compares addresses, not contents, in a walk from the head. Null or an element not found gives
// null.
ClListElement* ClLinkedList::findElement(const ClListElement* element) const
{
    for (ClListElement* e = mpFirstElement; e; e = e->mpNext)
    {
        if (e == element)
        {
            return e;
        }
    }
    return nullptr;
}
