#pragma once

// A link embedded in (or inherited by) the object a list holds. An element is
// on at most one list; off a list both links are null and mOnList is 0.
class ClListElement
{
public:
    int mOnList = 0;
    ClListElement* mpNext = nullptr;
    ClListElement* mpPrevious = nullptr;
};

// Intrusive doubly linked list: it only links elements, never owns them.
// Callers never remove an element from a list it is not on, nor add one that is
// already on a list; the operations do not check.
class ClLinkedList
{
public:
    void addAtHead(ClListElement* element);
    void addAtTail(ClListElement* element);
    // ref must be on this list.
    void addBefore(ClListElement* element, ClListElement* ref);
    void addAfter(ClListElement* element, ClListElement* ref);

    // Null when the list is empty.
    ClListElement* removeFirstElement();
    ClListElement* removeLastElement();
    // element must be on this list.
    void removeElement(ClListElement* element);

    // The element itself when it is on this list, else null.
    ClListElement* findElement(const ClListElement* element) const;
    void countElements() const {}

    ClListElement* getFirstElement() const { return mpFirstElement; }
    ClListElement* getLastElement() const { return mpLastElement; }
    int getElementCount() const { return mNelements; }

    int mNelements = 0;
    ClListElement* mpFirstElement = nullptr;
    ClListElement* mpLastElement = nullptr;
};
