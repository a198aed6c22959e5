/*
 * Exercises the lists and wrappers that pass a call on to validators, listeners and callbacks. The
 * tests link small elements with fixed answers or recorded output, call the list, and compare the
 * combined answer, the number of elements asked and the links left behind. Listeners and bool
 * callbacks carry their own next link, so membership is a property of the element and the lists
 * refuse one that is already linked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzMachine/Signals/Callbacks/ClBoolCallback.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"
#include "QzMachine/Signals/Callbacks/ClVoidCallback.h"

namespace
{
// Answers a fixed value and counts, through the argument, how often it was asked.
struct FixedValidator final : ClValidator<int>
{
    eTristateValue mAnswer = VALUE_NOT_FOUND;
    eTristateValue validate(int& asked) override
    {
        // The list hands the same reference to its elements in turn, so the count adds up across
        // the whole list.
        ++asked;
        return mAnswer;
    }
};

struct FixedCallback final : ClBoolCallback
{
    eReturnValue mAnswer = VALUE_NOT_FOUND;
    // The call operator takes no argument, so the shared counter is reached through this pointer.
    // It must be set before the first call, which increments through it unchecked.
    int* mpAsked = nullptr;
    eReturnValue operator()() override
    {
        ++*mpAsked;
        return mAnswer;
    }
};

eTristateValue answerOf(char c)
{
    // Characters other than T and F, N among them, mean the element has no answer.
    return c == 'T' ? VALUE_TRUE : c == 'F' ? VALUE_FALSE : VALUE_NOT_FOUND;
}

// One row of the combining rule that both list types follow. The result starts at mDefault and
// changes when an element gives the opposite answer; with mShortCircuit the walk ends there. For
// true, true and "TFT", the T changes nothing, the F makes the result false, and the last T is not
// asked, so mAsked is 2.
struct CombineCase
{
    bool mDefault;
    bool mShortCircuit;
    const char* mAnswers; // T, F or N per element, in list order
    bool mExpected;
    int mAsked;
};

// Adds nothing to the base; it lets one table of cases drive both list types, which therefore have
// to combine answers alike.
class CombiningAnswers : public testing::TestWithParam<CombineCase>
{
};
} // namespace

TEST_P(CombiningAnswers, ValidatorList)
{
    const CombineCase& c = GetParam();
    // Sized up front, because the list keeps pointers to the elements and a growing vector would
    // move them.
    std::vector<FixedValidator> validators(std::string(c.mAnswers).size());
    ClValidatorList<int> list(c.mDefault, c.mShortCircuit);
    for (size_t i = 0; i < validators.size(); ++i)
    {
        validators[i].mAnswer = answerOf(c.mAnswers[i]);
        ASSERT_TRUE(list.add(&validators[i]));
    }
    int asked = 0;
    EXPECT_EQ(list.validate(asked), c.mExpected);
    EXPECT_EQ(asked, c.mAsked);
}

TEST_P(CombiningAnswers, BoolCallbackList)
{
    const CombineCase& c = GetParam();
    int asked = 0;
    std::vector<FixedCallback> callbacks(std::string(c.mAnswers).size());
    ClBoolCallbackList list(c.mDefault, c.mShortCircuit);
    for (size_t i = 0; i < callbacks.size(); ++i)
    {
        callbacks[i].mAnswer = answerOf(c.mAnswers[i]);
        callbacks[i].mpAsked = &asked;
        list.add(&callbacks[i]);
    }
    EXPECT_EQ(list(), c.mExpected);
    EXPECT_EQ(asked, c.mAsked);
}

// Without short circuit the expected count is the length of the answer string. With it, the count
// is the position of the first answer that differs from the default, or the full length when none
// does.
INSTANTIATE_TEST_SUITE_P(Cases, CombiningAnswers,
                         testing::Values(CombineCase{false, false, "", false, 0}, // empty: the default
                                         CombineCase{true, false, "", true, 0},
                                         CombineCase{true, false, "TFT", false, 3},   // any no, all still asked
                                         CombineCase{true, true, "TFT", false, 2},    // stops once settled
                                         CombineCase{false, true, "FTT", true, 2},    // stops after the first yes
                                         CombineCase{false, false, "FTF", true, 3},   // a later no does not undo it
                                         CombineCase{false, false, "N", false, 1},    // no target: the default
                                         CombineCase{true, false, "NN", true, 2},     //
                                         CombineCase{true, true, "TTT", true, 3},     // yes never moves a true default
                                         CombineCase{false, true, "FFF", false, 3})); // no never moves a false one

TEST(Validators, WithoutTargetAnswerNotFound)
{
    struct Owner
    {
        bool allow(int& value) { return value > 0; }
    } owner;
    int value = 1;
    EXPECT_EQ(ClFunctionValidator<int>().validate(value), VALUE_NOT_FOUND);
    // The object and the method are both needed. Lacking either, the validator reports that it has
    // no answer instead of refusing, so a list's default would stand.
    EXPECT_EQ((ClMethodValidator<int, Owner>(nullptr, &Owner::allow).validate(value)), VALUE_NOT_FOUND);
    EXPECT_EQ((ClMethodValidator<int, Owner>(&owner, nullptr).validate(value)), VALUE_NOT_FOUND);
    EXPECT_EQ((ClMethodValidator<int, Owner>(&owner, &Owner::allow).validate(value)), VALUE_TRUE);
    value = 0;
    EXPECT_EQ((ClMethodValidator<int, Owner>(&owner, &Owner::allow).validate(value)), VALUE_FALSE);

    ClFunctionValidator<void> never([] { return false; });
    // With a default of true, a false result can come only from the validator's own answer.
    ClValidatorList<void> list(true, false);
    list.add(&never);
    EXPECT_FALSE(list.validate());
}

namespace
{
// Joins the values without a separator, so mHeard shows how many deliveries arrived and in which
// order.
struct Recorder
{
    std::string mHeard;
    void hear(const int& value) { mHeard += std::to_string(value); }
};
using RecordingListener = ClMethodListener<int, Recorder>;
} // namespace

TEST(ListenerList, RefusesElementsThatAreAlreadyLinked)
{
    Recorder recorder;
    RecordingListener a(&recorder, &Recorder::hear), b(&recorder, &Recorder::hear), c(&recorder, &Recorder::hear);
    ClListenerList<int> list, other;
    EXPECT_FALSE(list.add(nullptr));
    EXPECT_TRUE(list.add(&a));
    EXPECT_FALSE(list.add(&a)); // the last element: found by the walk
    // Two elements go into the other list so that b has a successor and thus a next link that is
    // not null.
    EXPECT_TRUE(other.add(&b));
    EXPECT_TRUE(other.add(&c));
    EXPECT_FALSE(list.add(&b)); // linked inside another list
    list.notify(1);
    // A second link to the same listener would have produced "11".
    EXPECT_EQ(recorder.mHeard, "1");
}

TEST(ListenerList, RemoveAndClearUnlink)
{
    Recorder recorder;
    RecordingListener a(&recorder, &Recorder::hear), b(&recorder, &Recorder::hear), c(&recorder, &Recorder::hear);
    ClListenerList<int> list;
    list.add(&a);
    list.add(&b);
    EXPECT_FALSE(list.remove(&c));
    // Removing the first element moves the head on to b and clears the link of a, which lets a
    // join again below.
    EXPECT_TRUE(list.remove(&a));
    EXPECT_EQ(list.mpFirst, &b);
    EXPECT_EQ(a.mpNext, nullptr);
    // The order is now b, a, so clear() has to reset the link from b to a as well as the head.
    list.add(&a);
    list.clear();
    EXPECT_EQ(list.mpFirst, nullptr);
    EXPECT_EQ(b.mpNext, nullptr);
    EXPECT_TRUE(list.add(&a)); // free to join again
}

namespace
{
// On being told, appends a late listener or removes itself, as configured.
struct Meddler : ClListener<int>
{
    // The list that notify() changes while that same list is walking its elements. It must be set
    // whenever mpLate or mRemoveSelf is.
    ClListenerList<int>* mpList = nullptr;
    ClListener<int>* mpLate = nullptr;
    bool mRemoveSelf = false;
    std::string* mpHeard = nullptr;
    char mName = 0;
    void notify(const int&) override
    {
        *mpHeard += mName;
        if (mpLate)
        {
            mpList->add(mpLate);
        }
        if (mRemoveSelf)
        {
            mpList->remove(this);
        }
    }
};
} // namespace

TEST(ListenerList, ChangesDuringNotification)
{
    std::string heard;
    ClListenerList<int> list;
    Meddler a, b, c;
    for (Meddler* m : {&a, &b, &c})
    {
        m->mpList = &list;
        m->mpHeard = &heard;
    }
    a.mName = 'a';
    b.mName = 'b';
    c.mName = 'c';

    a.mpLate = &c; // appended during the pass: told in the same pass
    list.add(&a);
    list.add(&b);
    // While a is being told, c is linked behind b. The walk reads on through the links and reaches
    // b and then c.
    list.notify(0);
    EXPECT_EQ(heard, "abc");

    heard.clear();
    a.mpLate = nullptr;
    a.mRemoveSelf = true; // its link is cleared, so the pass ends with it
    list.notify(0);
    EXPECT_EQ(heard, "a");
    EXPECT_EQ(list.mpFirst, &b);
}

TEST(ListenerList, ListenersWithoutTargetDoNothing)
{
    ClListenerList<int> list;
    // Default construction leaves the listener without object and method; being told must then
    // have no effect.
    RecordingListener unbound;
    ClFunctionListener<int> noFunction;
    list.add(&unbound);
    list.add(&noFunction);
    list.notify(3);

    // Static, so that the lambda can count without a capture and still convert to a plain function
    // pointer. The reset makes a repeated run start from zero.
    static int sCalls;
    sCalls = 0;
    ClFunctionListener<void> counter([] { ++sCalls; });
    ClListenerList<void> voidList;
    voidList.add(&counter);
    voidList.notify();
    EXPECT_EQ(sCalls, 1);
}

TEST(BoolCallbackList, MembershipAndRemoval)
{
    struct Owner
    {
        bool mAnswer = true;
        bool answer() { return mAnswer; }
    } owner;
    ClBoolCallbackObj<Owner> yes(&owner, &Owner::answer), unbound;
    EXPECT_EQ(unbound(), VALUE_NOT_FOUND);

    ClBoolCallbackList list(false, true);
    list.add(&unbound);
    list.add(&yes);
    // Linking it again behind yes would close a ring from unbound to yes and back, and a walk
    // would not end.
    list.add(&unbound); // already in: refused, the list stays a line
    EXPECT_EQ(list.mpFirst, &unbound);
    EXPECT_EQ(unbound.mpNext, &yes);
    EXPECT_EQ(yes.mpNext, nullptr);
    EXPECT_TRUE(list());

    // Removing the last element has to clear the link of the one before it.
    list.remove(&yes);
    EXPECT_EQ(unbound.mpNext, nullptr);
    // The remaining element has no answer, so the default of false decides.
    EXPECT_FALSE(list());
    list.clear();
    EXPECT_EQ(list.mpFirst, nullptr);
}

TEST(Wrappers, SetAndCall)
{
    struct Counter : ClVoidCallback
    {
        int mCalls = 0;
        void operator()() override { ++mCalls; }
    } first, second;
    ClVoidCallbackWrapper wrapper;
    wrapper(); // empty: nothing happens
    // This set() returns the callback that was installed before, null the first time.
    EXPECT_EQ(wrapper.set(&first), nullptr);
    EXPECT_EQ(wrapper.set(&second), &first);
    wrapper();
    EXPECT_EQ(first.mCalls, 0);
    EXPECT_EQ(second.mCalls, 1);

    Recorder recorder;
    RecordingListener listener(&recorder, &Recorder::hear);
    ClListenerWrapper<int> listenerWrapper;
    listenerWrapper.notify(1);
    // Unlike the callback wrapper above, this set() returns the listener just installed.
    EXPECT_EQ(listenerWrapper.set(&listener), &listener);
    listenerWrapper.notify(2);
    EXPECT_EQ(recorder.mHeard, "2");
}
