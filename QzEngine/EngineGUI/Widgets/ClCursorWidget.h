#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzMath/ClHashedString.h"

class ClCursorWidget;
class ClPfxDecorator;
class InScreenPointer;

// The point lies in the element's resolved rectangle, edges included.
bool QzElementContains(const InHudElement* element, float x, float y);

// The highlightable elements under a pointer, in the order found, and where
// the pointer was when they were found.
class ClHighlightData
{
public:
    static constexpr unsigned int scMaxElements = 16;

    // Emptied without telling anyone.
    void initialize() { clearHighlightedElements(false); }
    // With `notify` each element is told it is no longer highlighted.
    void clearHighlightedElements(bool notify);
    // Only elements whose trigger decorator is highlightable, once each.
    bool addHighlightedElement(InHudElement* element);
    void copy(const ClHighlightData& other) { *this = other; }

    unsigned int getCount() const { return mNumHighlightedElements; }
    InHudElement* getElement(unsigned int index) const
    {
        return index < mNumHighlightedElements ? mHighlightedElements[index] : nullptr;
    }
    bool contains(const InHudElement* element) const;
    float getLastX() const { return mLastHighlightX; }
    float getLastY() const { return mLastHighlightY; }
    void setLastPosition(float x, float y)
    {
        mLastHighlightX = x;
        mLastHighlightY = y;
    }

private:
    unsigned int mNumHighlightedElements = 0;
    InHudElement* mHighlightedElements[scMaxElements] = {};
    float mLastHighlightX = 0.5f;
    float mLastHighlightY = 0.5f;
};

// Collects the visible elements of a walk whose rectangle holds a point.
class ClHighlightVisitor final : public InHudVisitor
{
public:
    void initialize(ClCursorWidget* cursor, float x, float y);
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override;
    unsigned int getTested() const { return mTested; }

private:
    ClCursorWidget* mpCursor = nullptr;
    float mX = 0.0f;
    float mY = 0.0f;
    unsigned int mTested = 0;
};

// The pointer of one controller: an image following the pointer in the top
// layer, keeping the elements under it. At most four are registered, by port.
class ClCursorWidget : public ClImageWidget
{
public:
    static constexpr unsigned int scMaxCursors = 4;

    ClCursorWidget() = default;
    ~ClCursorWidget() override;
    void destruct() override;
    void draw() const override;
    ClHashedString getElementType() const override { return scType; }
    virtual void shallowCopy(const ClCursorWidget& other);

    // The element registered under the name must be a cursor; false when not,
    // for an unset name, or with four registered.
    static bool registerCursorWidget(const ClHashedString& name, unsigned int port, const InScreenPointer* pointer,
                                     int pfxType);
    // True also for a cursor that is not registered.
    static bool unregisterCursorWidget(ClCursorWidget* cursor);
    static ClCursorWidget* getCursorForPort(unsigned int port);
    // The cursor of the port whose input is being handled, or null.
    static ClCursorWidget* getCurrentCursor();

    bool initialize(const ClHashedString& name, unsigned int port, const InScreenPointer* pointer, int pfxType);
    void show(bool visible);
    bool isShown() const { return mIsVisible; }
    int getPort() const { return mPort; }
    // Adds what lies under the last pointer position inside `root` and
    // highlights only the new entries.
    void updateScreenPointerHighlight(InHudElement* root);
    // Collects under (x, y) inside `root` and highlights the entries from `first` on.
    void updateScreenPointerHighlight(InHudElement* root, float x, float y, unsigned int first);
    ClHighlightData& getHighlightData() { return mHighlightData; }

    static ClCursorWidget* findInstance(InHudElement* element) { return QzFindElement<ClCursorWidget>(element); }
    static const ClHashedString scType;

    // Host tests: no cursor registered.
    static void hostReset();

private:
    int mPort = -1;
    ClHashedString mCursorName;
    ClHighlightData mHighlightData;
    int mPfxID = 0;
    ClPfxDecorator* mpParticleDecorator = nullptr;
    bool mIsVisible = false;
    ClCursorAnchor mAnchor;

    static ClCursorWidget* smCursorList[scMaxCursors];
    static unsigned int smNumScreenPointers;
};
