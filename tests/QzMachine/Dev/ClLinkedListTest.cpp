#include <gtest/gtest.h>

#include <string>

#include "QzMachine/Dev/ClLinkedList.h"

namespace
{
struct Item : ClListElement
{
    char mName = 0;
};

// Walks the list both ways, checking every link, and returns the names in order.
std::string contents(const ClLinkedList& list)
{
    std::string forward;
    const ClListElement* previous = nullptr;
    for (const ClListElement* e = list.mpFirstElement; e; e = e->mpNext)
    {
        EXPECT_EQ(e->mpPrevious, previous);
        EXPECT_EQ(e->mOnList, 1);
        forward += static_cast<const Item*>(e)->mName;
        previous = e;
    }
    EXPECT_EQ(list.mpLastElement, previous);
    EXPECT_EQ(list.mNelements, static_cast<int>(forward.size()));
    return forward;
}

void expectOffList(const ClListElement* e)
{
    EXPECT_EQ(e->mOnList, 0);
    EXPECT_EQ(e->mpNext, nullptr);
    EXPECT_EQ(e->mpPrevious, nullptr);
}

// Steps of three letters: operation, element, reference ('.' for none).
// h addAtHead, t addAtTail, b addBefore, a addAfter, r removeElement,
// f removeFirstElement, l removeLastElement (the element is the one expected back).
struct ListCase
{
    const char* mSteps;
    const char* mExpected;
};

class ClLinkedListSteps : public testing::TestWithParam<ListCase>
{
};
} // namespace

TEST_P(ClLinkedListSteps, KeepsLinksConsistent)
{
    Item items[5];
    for (int i = 0; i < 5; ++i)
    {
        items[i].mName = static_cast<char>('A' + i);
    }
    auto item = [&](char name) { return &items[name - 'A']; };
    ClLinkedList list;
    const std::string steps = GetParam().mSteps;
    for (size_t i = 0; i + 2 < steps.size(); i += 3)
    {
        Item* e = item(steps[i + 1]);
        Item* ref = steps[i + 2] == '.' ? nullptr : item(steps[i + 2]);
        switch (steps[i])
        {
        case 'h':
            list.addAtHead(e);
            break;
        case 't':
            list.addAtTail(e);
            break;
        case 'b':
            list.addBefore(e, ref);
            break;
        case 'a':
            list.addAfter(e, ref);
            break;
        case 'r':
            list.removeElement(e);
            expectOffList(e);
            break;
        default:
        {
            ClListElement* removed = steps[i] == 'f' ? list.removeFirstElement() : list.removeLastElement();
            EXPECT_EQ(removed, e);
            expectOffList(e);
            break;
        }
        }
    }
    EXPECT_EQ(contents(list), GetParam().mExpected) << GetParam().mSteps;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClLinkedListSteps,
                         testing::Values(ListCase{"hA.hB.hC.", "CBA"},     // newest first
                                         ListCase{"tA.tB.tC.", "ABC"},     //
                                         ListCase{"tA.tB.bCA", "CAB"},     // before the first moves the head
                                         ListCase{"tA.tB.bCB", "ACB"},     // before in the middle
                                         ListCase{"tA.tB.aCB", "ABC"},     // after the last moves the tail
                                         ListCase{"tA.tB.aCA", "ACB"},     // after in the middle
                                         ListCase{"tA.rA.", ""},           // the only element
                                         ListCase{"tA.tB.tC.rA.", "BC"},   // the first
                                         ListCase{"tA.tB.tC.rC.", "AB"},   // the last
                                         ListCase{"tA.tB.tC.rB.", "AC"},   // the middle
                                         ListCase{"tA.tB.fA.", "B"},       //
                                         ListCase{"tA.tB.lB.", "A"},       //
                                         ListCase{"tA.fA.", ""},           // the only element from the front
                                         ListCase{"tA.lA.hA.", "A"},       // re-added after removal
                                         ListCase{"tA.tB.rA.aAB", "BA"})); // re-added behind another

TEST(ClLinkedList, EmptyListGivesNothingBack)
{
    ClLinkedList list;
    EXPECT_EQ(list.removeFirstElement(), nullptr);
    EXPECT_EQ(list.removeLastElement(), nullptr);
    EXPECT_EQ(list.mNelements, 0);
    EXPECT_EQ(list.mpFirstElement, nullptr);
    EXPECT_EQ(list.mpLastElement, nullptr);
}

TEST(ClLinkedList, FindsOnlyItsOwnElements)
{
    Item a, b, c;
    ClLinkedList list, other;
    list.addAtTail(&a);
    list.addAtTail(&b);
    other.addAtTail(&c);
    EXPECT_EQ(list.findElement(&b), &b);
    EXPECT_EQ(list.findElement(&c), nullptr);
}
