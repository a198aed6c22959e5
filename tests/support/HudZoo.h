#pragma once
// A small zoo of HUD elements for the interface tests: an empty widget, a
// counting decorator, a recording action, and a tree builder.
#include <deque>
#include <string>
#include <vector>

#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineHID/InScreenPointer.h"

// The display's layout size for as long as it lives; the old size after.
class DisplaySize
{
public:
    DisplaySize(float width, float height) : mWidth(ClDisplay::smWidth), mHeight(ClDisplay::smHeight)
    {
        ClDisplay::smWidth = width;
        ClDisplay::smHeight = height;
    }
    ~DisplaySize()
    {
        ClDisplay::smWidth = mWidth;
        ClDisplay::smHeight = mHeight;
    }
    DisplaySize(const DisplaySize&) = delete;
    DisplaySize& operator=(const DisplaySize&) = delete;

private:
    float mWidth;
    float mHeight;
};

// A pointer the test places, in screen fractions.
class FakeScreenPointer : public InScreenPointer
{
public:
    bool isActive() const override { return mbActive; }
    float getScreenX() const override { return mX; }
    float getScreenY() const override { return mY; }
    float getRotation() const override { return 0.0f; }
    float getXSensitivity() const override { return 1.0f; }
    float getYSensitivity() const override { return 1.0f; }
    void setSensitivity(float, float) override {}

    bool mbActive = true;
    float mX = 0.25f;
    float mY = 0.75f;
};

// An empty widget with a name, for reading orders back.
class ZooWidget : public ClEmptyWidget
{
public:
    explicit ZooWidget(std::string name = "") : mName(std::move(name)) {}
    std::string mName;
};

// Counts what passes through it and forwards everything.
class CountingDecorator : public ClDecorator
{
public:
    explicit CountingDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void tick(float machineDt, float gameDt) override
    {
        ++mTicks;
        ClDecorator::tick(machineDt, gameDt);
    }
    void activate() override
    {
        ++mActivations;
        ClDecorator::activate();
    }
    void deactivate() override
    {
        ++mDeactivations;
        ClDecorator::deactivate();
    }

    static CountingDecorator* findInstance(InHudElement* element) { return QzFindElement<CountingDecorator>(element); }
    static inline const ClHashedString scType{"counting"};

    int mTicks = 0;
    int mActivations = 0;
    int mDeactivations = 0;
};

// Records every mask it is given and consumes the bits of mConsumes.
class RecordingAction : public ClHudAction
{
public:
    explicit RecordingAction(int consumes = 0, const char* type = "recording") : mConsumes(consumes), mType(type) {}
    int trigger(int mask) override
    {
        maMasks.push_back(mask);
        return mask & ~mConsumes;
    }
    ClHashedString getActionType() const override { return mType; }

    int mConsumes;
    ClHashedString mType;
    std::vector<int> maMasks;
};

// Records visit and endVisit, named by ZooWidget names ("+a" in, "-a" out).
class RecordingVisitor : public InHudReturnVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override { maEvents.push_back("+" + name(element)); }
    void endVisit(InHudElement* element) override { maEvents.push_back("-" + name(element)); }
    static std::string name(InHudElement* element)
    {
        const auto* zoo = dynamic_cast<const ZooWidget*>(element->getWidget());
        return zoo ? zoo->mName : "?";
    }

    std::vector<std::string> maEvents;
};

// Builds a tree from a bracket string: "a(b(c)d)" is a with children b and d,
// b with child c. Names are single characters; widgets live in the zoo.
class ZooTree
{
public:
    explicit ZooTree(const std::string& shape)
    {
        std::vector<ZooWidget*> parents;
        ZooWidget* last = nullptr;
        for (char c : shape)
        {
            if (c == '(')
            {
                parents.push_back(last);
            }
            else if (c == ')')
            {
                parents.pop_back();
            }
            else
            {
                maWidgets.emplace_back(std::string(1, c));
                last = &maWidgets.back();
                if (!parents.empty())
                {
                    parents.back()->addChild(last, nullptr);
                }
            }
        }
    }
    ZooWidget* root() { return &maWidgets.front(); }
    ZooWidget* operator[](char name)
    {
        for (ZooWidget& widget : maWidgets)
        {
            if (widget.mName[0] == name)
            {
                return &widget;
            }
        }
        return nullptr;
    }

    // A deque: widgets never move once built.
    std::deque<ZooWidget> maWidgets;
};
