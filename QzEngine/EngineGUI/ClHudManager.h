#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClHashedString.h"

class InAssetRetriever;
class InMemoryAllocator;

// One HUD manager: a table of named elements, a root container and the nine
// priority layers under it, each covering the whole display.
class ClHudManager
{
public:
    static constexpr unsigned int scNamedElementCount = QzHudManagement::scNamedElementCount;

    struct ClNamedElement
    {
        bool hasBeenSet() const { return mName.hasBeenSet(); }
        void set(const ClHashedString& name, InHudElement* element)
        {
            mName = name;
            mName.mHasBeenSet = true;
            mpElement = element;
        }
        void reset() { *this = ClNamedElement(); }

        ClHashedString mName;
        InHudElement* mpElement = nullptr;
    };

    explicit ClHudManager(InAssetRetriever* retriever);
    ~ClHudManager();
    ClHudManager(const ClHudManager&) = delete;
    ClHudManager& operator=(const ClHudManager&) = delete;

    void enable() { mbEnabled = true; }
    bool isEnabled() const { return mbEnabled; }
    // Destructs every named subtree and forgets every name.
    void destruct();
    void draw(QzHudManagement::ePriority priority);
    void tick(float machineDt, float gameDt);
    void resetLayout();

    // The widget of the element is stored; a name already held is overwritten.
    bool registerNamedElement(const ClHashedString& name, InHudElement* element);
    bool unregisterNamedElement(InHudElement* element);
    // The top layer of the element of that name, or null.
    InHudElement* getNamedElement(const ClHashedString& name) const;
    // The empty name when the element is not registered here.
    ClHashedString getElementName(const InHudElement* element) const;
    InAssetRetriever* getAssetRetriever() const { return mpAssetRetriever; }
    // The texture-buffer allocator, shared by both managers.
    InMemoryAllocator* getMemoryAllocator() const { return mpMemoryAllocator; }
    bool activateElementSubtree(const ClHashedString& name, int priority);
    bool deactivateElementSubtree(const ClHashedString& name);

    ClEmptyWidget* getRoot() { return &mRoot; }
    ClEmptyWidget* getLayer(QzHudManagement::ePriority priority) { return &maLayers[priority]; }
    unsigned int getNamedElementCount() const { return mNamedCount; }

    // Renders the particles the HUD's effects queued (draw context 1, pass 3)
    // and empties the queues.
    static void renderQueuedHudParticles();

    // Hands a mask to the focus element and on up to the root.
    static void trigger(unsigned int mask, class ClCursorWidget* cursor);

private:
    static constexpr int scPfxContext = 1;
    static constexpr int scPfxPass = 3;

    InAssetRetriever* mpAssetRetriever;
    ClNamedElement maNamed[scNamedElementCount];
    unsigned int mNamedCount = 0;
    ClEmptyWidget mRoot;
    ClParentAnchor mRootAnchor;
    ClEmptyWidget maLayers[QzHudManagement::PRIORITY_COUNT];
    ClParentAnchor maLayerAnchors[QzHudManagement::PRIORITY_COUNT];
    // Every named element is laid out anew when the display's shape changes.
    ClMethodListener<void, ClHudManager> mAspectRatioListener{this, &ClHudManager::resetLayout};
    InMemoryAllocator* mpMemoryAllocator = nullptr;
    bool mbEnabled = false;
};
