#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// The view through the true lens: black outside an oval, a soft dark rim, and
// inside it a band of the previous frame magnified with a slow wobble that
// fades into the live view. Drawn only on the second of two consecutive
// frames; every draw saves the frame for the next one's band.
class ClTruelensWidget : public ClWidget
{
public:
    ClTruelensWidget();
    void destruct() override;
    void draw() const override;
    void tick(float, float) override {}
    ClHashedString getElementType() const override { return scType; }
    static ClTruelensWidget* findInstance(InHudElement* element) { return QzFindElement<ClTruelensWidget>(element); }
    static inline const ClHashedString scType{"truelens"};

    static constexpr unsigned int scStripVertices = 122;

    // Host tests: the wobble and the last frame seen back to their start.
    static void hostReset();
};
