/*
 * Drives the Hud's static calls against two managers and reads the results back from layers, event
 * logs, mask lists and sound cues. An element is registered under a name first; activation and
 * focus requests then find it by that name, and draws, ticks and visitor walks reach it through
 * its layer. The managers are shared by the whole process, so the fixture resets them around each
 * test. Decorators stand in front of the widget they wrap, so layers, parents and name lookups
 * deal with the outermost one.
 */
#include "QzEngine/EngineGUI/QzHudManagement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudSound.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Visitors/ClDrawVisitor.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/HudZoo.h"
#include "support/SoundBanks.h"

namespace
{
using Hud = QzHudManagement;

// Draws record their order.
class DrawnWidget : public ZooWidget
{
public:
    // The log is borrowed and must outlive the widget. Several widgets can share one string, which
    // makes their relative order visible.
    explicit DrawnWidget(std::string name, std::string* log) : ZooWidget(std::move(name)), mpLog(log) {}
    // Appending is allowed in a const method because the string is reached through the pointer and
    // is not part of the widget itself.
    void draw() const override { *mpLog += mName; }
    std::string* mpLog;
};

class QzHudManagementTest : public testing::Test
{
protected:
    // Reset on both sides, so a test neither inherits names and layers from an earlier one nor
    // leaves its own behind.
    void SetUp() override { Hud::hostResetElements(); }
    void TearDown() override { Hud::hostResetElements(); }

    static ClHudManager& manager(Hud::eManager which) { return *Hud::getManager(which); }
    // Asks the layers from 0 upwards for the element's child index and returns the first that has
    // it, or -1 if none does. Pass the element that was itself activated, which for a decorated
    // widget is the decorator.
    static int layerOf(InHudElement* element, Hud::eManager which = Hud::eManager1)
    {
        for (int p = 0; p < Hud::PRIORITY_COUNT; ++p)
        {
            if (manager(which).getLayer(Hud::ePriority(p))->getChildIndex(element) >= 0)
            {
                return p;
            }
        }
        return -1;
    }
};

TEST_F(QzHudManagementTest, ActivationClampsThePriorityIntoTheNineLayers)
{
    // Valid layers run from 0 to 8. Priority 12 must end in layer 8 and -3 in layer 0, while 0, 3
    // and 8 keep their own number.
    struct Case
    {
        int mPriority;
        int mLayer;
    } const cases[] = {{12, 8}, {-3, 0}, {0, 0}, {8, 8}, {3, 3}};
    for (const Case& c : cases)
    {
        // The element lives for one pass of the loop, so it is deactivated and unregistered before
        // the pass ends. That also frees the name "e" for the next case.
        ZooWidget element;
        ASSERT_TRUE(Hud::registerNamedElement("e", &element, Hud::eManager1));
        EXPECT_TRUE(Hud::activateElementSubtree("e", Hud::ePriority(c.mPriority)));
        EXPECT_EQ(layerOf(&element), c.mLayer) << c.mPriority;
        EXPECT_TRUE(Hud::deactivateElementSubtree("e"));
        EXPECT_TRUE(Hud::unregisterNamedElement(&element));
    }
    // An unknown name is reported by the return value in both directions.
    EXPECT_FALSE(Hud::activateElementSubtree("none", Hud::PRIORITY_HUD));
    EXPECT_FALSE(Hud::deactivateElementSubtree("none"));
}

TEST_F(QzHudManagementTest, TheNameTableIsAnUnbrokenPrefixOf160)
{
    // These 161 names hash apart (short ones like "n2" and "n80" do not).
    auto name = [](unsigned int i)
    {
        char text[32];
        snprintf(text, sizeof(text), "named_element_%03u", i);
        return ClHashedString(text);
    };
    // One element more than the table holds, so index 160 is the one that finds it full. The
    // vector is never resized afterwards, which keeps the registered addresses valid.
    std::vector<ZooWidget> elements(Hud::scNamedElementCount + 1);
    ZooWidget other;
    // This element holds name 0 just long enough to be replaced. The replacement must not use a
    // second entry, or the loop below would run out of room before name 159.
    ASSERT_TRUE(Hud::registerNamedElement(name(0), &other, Hud::eManager0));
    // Registering a name held already gives it to the new element.
    EXPECT_TRUE(Hud::registerNamedElement(name(0), &elements[0], Hud::eManager0));
    EXPECT_EQ(Hud::getUntypedNamedElement(name(0)), &elements[0]);
    for (unsigned int i = 1; i < Hud::scNamedElementCount; ++i)
    {
        ASSERT_TRUE(Hud::registerNamedElement(name(i), &elements[i], Hud::eManager0));
    }
    // All 160 entries are taken, so a new name is refused. A null element is refused too, even
    // under a name that is already held.
    EXPECT_FALSE(Hud::registerNamedElement(name(160), &elements[160], Hud::eManager0));
    EXPECT_FALSE(Hud::registerNamedElement(name(0), nullptr, Hud::eManager0));
    // Removing from the middle is the hard case: a search that stops at the first empty entry
    // would lose everything after 80. Names 81 and 159 must therefore still be found, with the
    // count down from 160 to 159.
    EXPECT_TRUE(Hud::unregisterNamedElement(&elements[80]));
    EXPECT_FALSE(Hud::unregisterNamedElement(&elements[80]));
    EXPECT_EQ(manager(Hud::eManager0).getNamedElementCount(), Hud::scNamedElementCount - 1);
    EXPECT_EQ(Hud::getUntypedNamedElement(name(80)), nullptr);
    EXPECT_EQ(Hud::getUntypedNamedElement(name(159)), &elements[159]);
    EXPECT_EQ(Hud::getElementName(&elements[81]).getSymbol(), name(81).getSymbol());
    // The place freed by element 80 now admits the name that was refused when the table was full.
    EXPECT_TRUE(Hud::registerNamedElement(name(160), &elements[160], Hud::eManager0));
}

TEST_F(QzHudManagementTest, ManagerZeroIsAskedFirstAndAMissingManagerRefuses)
{
    ZooWidget first, second;
    // Manager 1 gets the name first, so finding the element of manager 0 below cannot be the
    // result of registration order.
    ASSERT_TRUE(Hud::registerNamedElement("shared", &second, Hud::eManager1));
    ASSERT_TRUE(Hud::registerNamedElement("shared", &first, Hud::eManager0));
    EXPECT_EQ(Hud::getUntypedNamedElement("shared"), &first);
    // Activation resolves the name the same way as the lookup: the element of manager 0 enters a
    // layer and its namesake in manager 1 stays out, hence the -1.
    EXPECT_TRUE(Hud::activateElementSubtree("shared", Hud::PRIORITY_MENU));
    EXPECT_EQ(layerOf(&first, Hud::eManager0), Hud::PRIORITY_MENU);
    EXPECT_EQ(layerOf(&second, Hud::eManager1), -1);
    // With manager 0 gone the lookup falls through to manager 1, and registering with the missing
    // manager fails instead of creating it.
    Hud::terminate(Hud::eManager0);
    EXPECT_EQ(Hud::getUntypedNamedElement("shared"), &second);
    EXPECT_FALSE(Hud::registerNamedElement("late", &first, Hud::eManager0));
    // Creating the manager succeeds once. The second call finds it already there and returns
    // false.
    EXPECT_TRUE(Hud::initialize(Hud::eManager0));
    EXPECT_FALSE(Hud::initialize(Hud::eManager0));
}

TEST_F(QzHudManagementTest, ALayerDrawsInActivationOrderAndReactivationMovesOnTop)
{
    std::string log;
    DrawnWidget a("a", &log), b("b", &log), hud("h", &log);
    ASSERT_TRUE(Hud::registerNamedElement("a", &a, Hud::eManager1));
    ASSERT_TRUE(Hud::registerNamedElement("b", &b, Hud::eManager1));
    ASSERT_TRUE(Hud::registerNamedElement("h", &hud, Hud::eManager0));
    // "h" is activated last yet drawn first, because it sits in another manager and at another
    // priority. Activation order decides between "a" and "b", which share a layer.
    Hud::activateElementSubtree("a", Hud::PRIORITY_MENU);
    Hud::activateElementSubtree("b", Hud::PRIORITY_MENU);
    Hud::activateElementSubtree("h", Hud::PRIORITY_HUD);
    Hud::draw();
    EXPECT_EQ(log, "hab");
    log.clear();
    // Activating "a" again puts it behind "b" in the layer's order. It is hidden for the next
    // draw, giving "hb", and once shown it appears in its new place, giving "hba".
    Hud::activateElementSubtree("a", Hud::PRIORITY_MENU);
    a.setVisible(false);
    Hud::draw();
    EXPECT_EQ(log, "hb");
    a.setVisible(true);
    log.clear();
    Hud::draw();
    EXPECT_EQ(log, "hba");
}

TEST_F(QzHudManagementTest, AnAspectChangeLaysEveryNamedElementOutAgain)
{
    ZooWidget element;
    ASSERT_TRUE(Hud::registerNamedElement("e", &element, Hud::eManager0));
    // A 10 by 10 size serves as a marker that a new layout has to overwrite.
    element.setResolvedSize(10.0f, 10.0f);
    // The mode passed is the one already in force, so the call must lay elements out even when the
    // value does not differ.
    ClDisplay::setAspectRatioMode(ClDisplay::smAspectRatioMode);
    EXPECT_EQ(element.getResolvedWidth(), ClDisplay::smWidth);
}

// A deactivated element leaves its layer for good: a second deactivation
// finds no parent and releases nothing twice.
TEST_F(QzHudManagementTest, ADecoratedElementDeactivatesOnceAndLeavesNoLinkToItsLayer)
{
    ZooWidget widget;
    CountingDecorator counter(&widget);
    // The decorator is what gets registered, so lookup, activation and the parent link concern it
    // and not the widget inside.
    ASSERT_TRUE(Hud::registerNamedElement("e", &counter, Hud::eManager1));
    EXPECT_EQ(Hud::getUntypedNamedElement("e"), &counter);
    Hud::activateElementSubtree("e", Hud::PRIORITY_DIALOG);
    EXPECT_EQ(counter.mActivations, 1);
    EXPECT_EQ(counter.getParent(), manager(Hud::eManager1).getLayer(Hud::PRIORITY_DIALOG));
    // Ticks arrive while the element hangs in a layer. The count becomes 1 here and must still be
    // 1 after the tick that follows deactivation.
    Hud::tick(0.5f, 0.25f);
    EXPECT_EQ(counter.mTicks, 1);
    EXPECT_TRUE(Hud::deactivateElementSubtree("e"));
    EXPECT_EQ(counter.getParent(), nullptr);
    EXPECT_EQ(widget.getParent(), nullptr);
    // The name is still registered, so this false comes from the missing parent. The deactivation
    // count stays at 1 after two calls.
    EXPECT_FALSE(Hud::deactivateElementSubtree("e"));
    EXPECT_EQ(counter.mDeactivations, 1);
    Hud::tick(0.5f, 0.25f);
    EXPECT_EQ(counter.mTicks, 1);
    // Activated again, it is linked again.
    Hud::activateElementSubtree("e", Hud::PRIORITY_HUD);
    EXPECT_EQ(counter.getParent(), manager(Hud::eManager1).getLayer(Hud::PRIORITY_HUD));
}

TEST_F(QzHudManagementTest, TheWalkEndsEveryElementOnceAfterItsChildren)
{
    struct Case
    {
        // In a shape, the parentheses after a letter hold its children. In the events, "+" marks a
        // visit and "-" the end of an element. For "a(b(c(d))e)" the walk climbs from d, ending d,
        // c and b in turn, before it moves on to e.
        const char* mShape;
        const char* mEvents;
    } const cases[] = {
        {"a", "+a-a"},
        {"a(b)", "+a+b-b-a"},
        {"a(bc)", "+a+b-b+c-c-a"},
        {"a(b(c(d)))", "+a+b+c+d-d-c-b-a"},
        {"a(b(cd)e(f(g))h)", "+a+b+c-c+d-d-b+e+f+g-g-f-e+h-h-a"},
        {"a(b(c(d))e)", "+a+b+c+d-d-c-b+e-e-a"},
    };
    for (const Case& c : cases)
    {
        ZooTree tree(c.mShape);
        // The root's own siblings are never visited.
        ZooWidget holder("z"), after("y");
        // The root is given a parent and a following sibling on purpose: a walk that climbed past
        // its starting point would add "y" or "z" to the events.
        holder.addChild(tree.root(), nullptr);
        holder.addChild(&after, nullptr);
        RecordingVisitor visitor;
        Hud::visitSubtree(&visitor, tree.root());
        std::string events;
        for (const std::string& event : visitor.maEvents)
        {
            events += event;
        }
        EXPECT_EQ(events, c.mEvents) << c.mShape;
    }
}

// An element that leaves its parent as it is visited (a widget deactivating
// itself in its tick): the walk goes on with what came after it, not into it.
TEST_F(QzHudManagementTest, TheWalkGoesOnPastAnElementThatLeavesItsParentWhenVisited)
{
    // Records the visit before detaching the element, so the "+" event appears even for the one
    // that leaves.
    class LeavingVisitor : public RecordingVisitor
    {
    public:
        void visit(InHudElement* element) override
        {
            RecordingVisitor::visit(element);
            if (name(element) == mLeaving)
            {
                element->getParent()->removeChild(element);
            }
        }
        std::string mLeaving;
    };
    // When "b" leaves, its children c and d are skipped, but b is still ended and the walk resumes
    // at e. The other three are leaves, so their removal gives the same events as an undisturbed
    // walk.
    struct Case
    {
        const char* mLeaving;
        const char* mEvents;
    } const cases[] = {
        {"b", "+a+b-b+e-e-a"},
        {"c", "+a+b+c-c+d-d-b+e-e-a"},
        {"d", "+a+b+c-c+d-d-b+e-e-a"},
        {"e", "+a+b+c-c+d-d-b+e-e-a"},
    };
    for (const Case& c : cases)
    {
        // The visitor changes the tree, so each case builds its own.
        ZooTree tree("a(b(cd)e)");
        LeavingVisitor visitor;
        visitor.mLeaving = c.mLeaving;
        Hud::visitSubtree(&visitor, tree.root());
        std::string events;
        for (const std::string& event : visitor.maEvents)
        {
            events += event;
        }
        EXPECT_EQ(events, c.mEvents) << c.mLeaving;
        // Confirms that the removal really took place, since three of the cases expect the events
        // of a normal walk.
        EXPECT_EQ(tree[c.mLeaving[0]]->getParent(), nullptr);
    }
}

TEST_F(QzHudManagementTest, AnInvisibleElementHidesItsSubtreeAndPopsNothing)
{
    // Counts pushes and pops so that their balance can be checked without drawing anything.
    class StateWidget : public ZooWidget
    {
    public:
        using ZooWidget::ZooWidget;
        void draw() const override {}
        void pushDrawState() override { ++mPushes; }
        void popDrawState() override { ++mPops; }
        int mPushes = 0;
        int mPops = 0;
    };
    StateWidget a("a"), b("b");
    a.addChild(&b, nullptr);
    ClDrawVisitor draw;
    Hud::visitSubtree(&draw, &a);
    EXPECT_EQ(b.mPushes, 1);
    EXPECT_EQ(b.mPops, 1);
    // The counts of the first walk must not move. A pop for the hidden parent would have no
    // matching push, and a push on "b" would mean the walk had entered the hidden subtree.
    a.setVisible(false);
    Hud::visitSubtree(&draw, &a);
    EXPECT_EQ(a.mPushes, 1);
    EXPECT_EQ(a.mPops, 1);
    EXPECT_EQ(b.mPushes, 1);
}

TEST_F(QzHudManagementTest, UnwrapKeepsTheChainWhole)
{
    // The widget has a parent here because that parent's child link must follow the top of the
    // chain through each change.
    ZooTree tree("p(a)");
    ZooWidget* widget = tree['a'];
    CountingDecorator inner, middle, outer;
    // Wrapping from the inside out builds outer, middle, inner, widget. The value returned by
    // unwrap is the top layer that remains.
    Hud::wrap(widget, &inner);
    Hud::wrap(&inner, &middle);
    Hud::wrap(&middle, &outer);
    ASSERT_EQ(widget->getTopLayer(), &outer);
    // A middle decorator: the top layer stays, the chain closes around it.
    EXPECT_EQ(Hud::unwrap(&outer, &middle), &outer);
    EXPECT_EQ(outer.getWrappedComponent(), &inner);
    EXPECT_EQ(middle.getWrappedComponent(), nullptr);
    EXPECT_EQ(widget->getTopLayer(), &outer);
    EXPECT_EQ(tree['p']->getChild(), &outer);
    // The top decorator: the next layer becomes the top.
    EXPECT_EQ(Hud::unwrap(&outer, &outer), &inner);
    EXPECT_EQ(widget->getTopLayer(), &inner);
    EXPECT_EQ(tree['p']->getChild(), &inner);
    // A decorator not in the chain changes nothing.
    EXPECT_EQ(Hud::unwrap(&inner, &middle), &inner);
    EXPECT_EQ(widget->getTopLayer(), &inner);
    // Wrapping a decorator that wraps something takes it out of its old chain first.
    ZooWidget other;
    // "inner" still wraps the first widget at this point. It has to let go of it, which leaves
    // that widget as its own top layer, before it can wrap "other".
    Hud::wrap(&other, &inner);
    EXPECT_EQ(widget->getTopLayer(), widget);
    EXPECT_EQ(other.getTopLayer(), &inner);
    // Removing the last decorator returns the bare component.
    EXPECT_EQ(Hud::unwrap(&other, &inner), &other);
    EXPECT_EQ(other.getTopLayer(), &other);
}

TEST_F(QzHudManagementTest, OfAFramesSoundsTheFirstOfTheHighestPriorityPlaysAfterTheDraw)
{
    // The sound system's tables live in console memory.
    OSInit();
    ASSERT_TRUE(ClMemory::initialize());
    ASSERT_TRUE(ClMemoryArena1::initialize());
    SoundBanks sound;
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(1, {10, 11, 12, 13})));
    // Cue 11 beats cue 10 by priority, 5 against 2, and beats cue 12 by coming first at the same
    // priority. The two requests at priority 9 have a zero as first or second argument and must
    // not win despite their rank.
    QzHudSound::add(1, 10, 2);
    QzHudSound::add(1, 11, 5);
    QzHudSound::add(1, 12, 5);
    QzHudSound::add(0, 13, 9);
    QzHudSound::add(1, 0, 9);
    Hud::draw();
    const ClAudioData::ClCue* played = nullptr;
    EXPECT_EQ(ClAudioData::getCueCount(), 1);
    // Asserted rather than expected, because the flags below are read through the pointer this
    // call fills in.
    ASSERT_EQ(SoundBanks::countLive(1, 11, &played), 1);
    EXPECT_FALSE(played->mFlags & ClAudioData::scPositional);
    EXPECT_TRUE(played->mFlags & ClAudioData::scKeyedOn);
    // The first draw used up the requests, so a second draw starts no further cue and the count
    // stays at 1.
    Hud::draw();
    EXPECT_EQ(ClAudioData::getCueCount(), 1);
}

TEST_F(QzHudManagementTest, ModulationMultipliesTheOutermostDecoratorOfEachAncestor)
{
    ZooTree tree("a(b(c))");
    ClColorModulationDecorator outerA(tree['a']);
    ClColorModulationDecorator innerC(tree['c']);
    ClColorModulationDecorator outerC(&innerC);
    // With a second argument of 0, the new value can be read back straight away, without a tick in
    // between.
    outerA.setAlphaModulation(0.5f, 0.0f);
    outerA.setColorModulation(ClVector3d(0.5f, 1.0f, 0.25f), 0.0f);
    // A zero here would turn the whole product to 0 if inner decorators counted.
    innerC.setAlphaModulation(0.0f, 0.0f);
    outerC.setAlphaModulation(0.5f, 0.0f);
    // 0.5 from the outermost decorator on "c" times 0.5 from the one on "a" gives 0.25. "b" has no
    // decorator and leaves the product unchanged.
    EXPECT_EQ(Hud::getAlphaModulation(tree['c']->getTopLayer()), 0.25f) << "only the outermost of a chain counts";
    EXPECT_EQ(Hud::getAlphaModulation(tree['b']), 0.5f);
    const ClVector3d colour = Hud::getColorModulation(tree['b']);
    EXPECT_EQ(colour.x, 0.5f);
    EXPECT_EQ(colour.z, 0.25f);
    // No element means no modulation, so the result is the neutral factor 1.
    EXPECT_EQ(Hud::getAlphaModulation(nullptr), 1.0f);
}

// Focus and trigger masks: each element is a widget inside a trigger
// decorator whose recording action sees every mask.
class FocusTest : public QzHudManagementTest
{
protected:
    // The trigger is constructed with the widget's address, so the widget must be declared before
    // it.
    struct Element
    {
        ZooWidget mWidget;
        ClTriggerDecorator mTrigger{&mWidget};
        RecordingAction mAction;
    };
    // Builds the element on first use and returns the same one afterwards. The lookup by name
    // keeps a second call from adding the action twice.
    Element& element(const char* name)
    {
        Element& e = mElements[name];
        if (!Hud::getUntypedNamedElement(name))
        {
            e.mTrigger.addAction(&e.mAction);
            EXPECT_TRUE(Hud::registerNamedElement(name, &e.mTrigger, Hud::eManager1));
        }
        return e;
    }
    // Returns what was recorded since the last call and empties the list, so each expectation sees
    // just the masks of the step before it.
    std::vector<int> masks(const char* name)
    {
        std::vector<int> seen = mElements[name].mAction.maMasks;
        mElements[name].mAction.maMasks.clear();
        return seen;
    }
    // A map keeps its entries in place when others are added, which the registered trigger
    // addresses depend on.
    std::map<std::string, Element> mElements;
};

TEST_F(FocusTest, PushesAndRemovalsSendTheFocusMasks)
{
    element("A");
    element("B");
    element("C");
    using V = std::vector<int>;
    ASSERT_TRUE(Hud::pushFocusRequest("A", 1));
    EXPECT_EQ(masks("A"), V{MASK_GOTFOCUS});
    ASSERT_TRUE(Hud::pushFocusRequest("B", 1));
    EXPECT_EQ(masks("A"), V{MASK_LOSTFOCUS});
    EXPECT_EQ(masks("B"), V{MASK_GOTFOCUS});
    // Lower priority goes to the bottom, silently.
    ASSERT_TRUE(Hud::pushFocusRequest("C", 0));
    EXPECT_EQ(Hud::getFocus().getSymbol(), QzMakeSymbol("B"));
    EXPECT_EQ(masks("C"), V{});
    EXPECT_EQ(masks("B"), V{});
    // A again at the same priority moves on top; at another it is refused.
    ASSERT_TRUE(Hud::pushFocusRequest("A", 1));
    EXPECT_EQ(Hud::getFocus().getSymbol(), QzMakeSymbol("A"));
    EXPECT_EQ(masks("B"), V{MASK_LOSTFOCUS});
    EXPECT_EQ(masks("A"), V{MASK_GOTFOCUS});
    EXPECT_FALSE(Hud::pushFocusRequest("A", 2));
    EXPECT_FALSE(Hud::pushFocusRequest("unregistered", 1));
    // The focus pushed again for another player: no masks.
    ASSERT_TRUE(Hud::pushFocusRequest("A", 2u, 1));
    EXPECT_EQ(Hud::getFocusPlayerIndex(), 2u);
    EXPECT_EQ(masks("A"), V{});
    // Removing below the top is silent; removing the top tells both.
    EXPECT_TRUE(Hud::removeFocusRequest("C"));
    EXPECT_EQ(masks("C"), V{});
    EXPECT_TRUE(Hud::removeFocusRequest("A"));
    EXPECT_EQ(masks("A"), V{MASK_LOSTFOCUS});
    EXPECT_EQ(masks("B"), V{MASK_GOTFOCUS});
    EXPECT_FALSE(Hud::removeFocusRequest("A"));
    EXPECT_TRUE(Hud::removeFocusRequest("B"));
    // With no request left, the index for the unfocused state applies: 1 at first, then the 2 that
    // is set next.
    EXPECT_EQ(Hud::getFocusPlayerIndex(), 1u);
    Hud::setUnfocusedPlayerIndex(2);
    EXPECT_EQ(Hud::getFocusPlayerIndex(), 2u);
}

TEST_F(FocusTest, AFullStackRefuses)
{
    // Runs one step past the capacity. The last push must fail although its element is registered.
    for (unsigned int i = 0; i <= Hud::scFocusRequestCount; ++i)
    {
        const std::string name = "f" + std::to_string(i);
        element(name.c_str());
        EXPECT_EQ(Hud::pushFocusRequest(ClHashedString(name.c_str()), 1), i < Hud::scFocusRequestCount) << i;
    }
}

TEST_F(FocusTest, MasksClimbFromTheFocusToTheRootWithWhatIsLeft)
{
    Element& outer = element("outer");
    Element& inner = element("inner");
    // The inner trigger hangs under the outer widget, so a mask climbs from the inner trigger to
    // the outer one.
    outer.mWidget.addChild(&inner.mTrigger, nullptr);
    inner.mAction.mConsumes = MASK_SELECT;
    ASSERT_TRUE(Hud::pushFocusRequest("inner", 1));
    // Drains the mask sent by gaining focus, which would otherwise show up in the comparisons
    // below.
    masks("inner");
    masks("outer");
    // The inner action sees both bits and consumes MASK_SELECT, so MASK_BACK alone reaches the
    // outer one.
    ClHudManager::trigger(MASK_SELECT | MASK_BACK, nullptr);
    EXPECT_EQ(masks("inner"), std::vector<int>{MASK_SELECT | MASK_BACK});
    EXPECT_EQ(masks("outer"), std::vector<int>{MASK_BACK});
    // A rejecting decorator swallows the mask whole, for the ancestors too.
    inner.mTrigger.setInputRejectionTimer(0.5f);
    ClHudManager::trigger(MASK_BACK, nullptr);
    EXPECT_EQ(masks("inner"), std::vector<int>{});
    // The outer action is still called, but with mask 0. That is a list holding one zero, unlike
    // the empty list of the inner action.
    EXPECT_EQ(masks("outer"), std::vector<int>{0});
    Hud::removeFocusRequest("inner");
}
} // namespace
