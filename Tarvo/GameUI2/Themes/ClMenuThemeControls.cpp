// The menu theme's controls: sliders (inert, bound, textured, labelled) and
// checkboxes. Leans on the theme's texts and images (ClMenuTheme.cpp).
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

#include <algorithm>
#include <new>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Actions/ClValueActions.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClAspectRatioDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Actions/ClTransitionAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "Tarvo/GameUI2/Themes/ClMenuThemeInternal.h"

using namespace QzMenuThemeParts;

// Assembles sliders and checkboxes in stages: an inert widget with its size and look, then any
// separate parts, then the binding to a controlled value and a trigger. bindSlider() is the shared
// last step of the plain and the textured slider, and the labelled rows pass themselves as host so
// that the trigger sits on the whole row. Slider parts are decorated before they are linked in,
// and children are added by their top layer, so that decorators come along. Controls are given the
// value's address, so the value must outlive them. Where a required piece cannot be made, the
// answer is null.
ClWidget* ClMenuTheme::assembleInertSlider(float low, float high, float value, char increments, float width,
                                           float height) const
{
    ClSliderWidget* slider = ClSliderWidget::findInstance(elements().createSliderWidget());
    if (!built(slider, "slider"))
    {
        return nullptr;
    }
    slider->setWidth(width);
    slider->setHeight(height);
    slider->setRange(low, high);
    slider->setIncrements(increments);
    // std::clamp needs its smaller bound first, and low may be the larger one on a reversed range.
    // With low 1, high 0 and value 1.4, the bounds become 0 and 1 and the slider starts at 1.
    slider->setSlider(std::clamp(value, std::min(low, high), std::max(low, high)));
    slider->setBackgroundColor(getSliderBackgroundColor());
    slider->setForegroundColor(getSliderForegroundColor());
    return slider;
}

ClWidget* ClMenuTheme::assembleSlider(InControlledValue<float>& value, float low, float high, char increments,
                                      float width, float height, ClWidget* host) const
{
    ClSliderWidget* slider =
        ClSliderWidget::findInstance(assembleInertSlider(low, high, value.get(), increments, width, height));
    if (!slider)
    {
        return nullptr;
    }
    // One row per part: its width, its colour, the slider setter that takes it and the mask for
    // pointing at it and pressing select. Fill and knob share MASK_DRAG_START, so a drag can begin
    // on either; the two end buttons step the value instead.
    struct ClPart
    {
        float mWidth;
        const ClColor& mColour;
        void (ClSliderWidget::*mSet)(ClWidget*);
        int mMask;
    } const parts[] = {
        {0.1f, getSliderBackgroundColor(), &ClSliderWidget::setDecreaseButtonWidget, MASK_PREV_VALUE},
        {0.1f, getSliderBackgroundColor(), &ClSliderWidget::setIncreaseButtonWidget, MASK_NEXT_VALUE},
        {1.0f, getSliderForegroundColor(), &ClSliderWidget::setFillWidget, MASK_DRAG_START},
        {0.1f, getSliderBackgroundColor(), &ClSliderWidget::setSliderKnobWidget, MASK_DRAG_START},
    };
    for (const ClPart& part : parts)
    {
        ClWidget* box = assembleBox(part.mWidth, 1.0f);
        if (!box)
        {
            return nullptr;
        }
        static_cast<ClImageWidget*>(box)->setColor(part.mColour);
        // Decorated first: the slider links the part's top layer in.
        addScreenPointerFunctionalityToButton(box, part.mMask, scWhite, scHalfWhite, 0.25f);
        (slider->*part.mSet)(box);
    }
    return bindSlider(slider, value, host);
}

// Makes a finished slider live. With a host, the trigger is the host's, so input reaching a whole
// row drives the slider inside it; without one, the slider gets its own. Trigger and action are
// both checked before either is used, and null means that the slider has no action.
ClWidget* ClMenuTheme::bindSlider(ClSliderWidget* slider, InControlledValue<float>& value, ClWidget* host) const
{
    slider->setControlledValue(&value);
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(host ? static_cast<InHudElement*>(host) : slider);
    ClSliderDefaultAction* action = newAction<ClSliderDefaultAction>("slider action");
    if (!trigger || !action)
    {
        return nullptr;
    }
    action->setSlider(slider);
    trigger->addAction(action);
    // Or-ed in, since a trigger shared with the host may already carry other flags.
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    // The sound is optional: if its action cannot be made, the slider still works, only silently.
    if (ClPlaySoundAction* sound = findOrCreatePlaySoundAction(trigger))
    {
        sound->addSoundMask(MASK_PREV_VALUE | MASK_NEXT_VALUE | MASK_DRAG_START, getSliderSound());
    }
    return slider;
}

// The parts stand in for the plain bars, so the slider's own two colours are made fully
// transparent after assembleInertSlider() has set them from the theme. A full-width track is used
// here in place of the fill part of assembleSlider().
ClWidget* ClMenuTheme::assembleTexturedSlider(InControlledValue<float>& value, float low, float high,
                                              char increments, float width, float height, ClWidget* host) const
{
    ClSliderWidget* slider =
        ClSliderWidget::findInstance(assembleInertSlider(low, high, value.get(), increments, width, height));
    if (!slider)
    {
        return nullptr;
    }
    // Only the parts draw.
    slider->setBackgroundColor(colour(0, 0, 0, 0));
    slider->setForegroundColor(colour(0, 0, 0, 0));
    struct ClPart
    {
        float mWidth;
        const char* mpTexture;
        bool mbMirrored;
        const ClColor& mColour;
        void (ClSliderWidget::*mSet)(ClWidget*);
        int mMask;
    } const parts[] = {
        {0.25f, "SliderEnd", true, getSliderBackgroundColor(), &ClSliderWidget::setDecreaseButtonWidget,
         MASK_PREV_VALUE},
        {0.25f, "SliderEnd", false, getSliderBackgroundColor(), &ClSliderWidget::setIncreaseButtonWidget,
         MASK_NEXT_VALUE},
        {1.0f, "SliderTrack", false, getSliderBackgroundColor(), &ClSliderWidget::setTrackWidget, MASK_DRAG_START},
        {0.15f, "SliderKnob", false, getSliderForegroundColor(), &ClSliderWidget::setSliderKnobWidget,
         MASK_DRAG_START},
    };
    for (const ClPart& part : parts)
    {
        ClImageWidget* box = assembleImage(part.mpTexture, part.mWidth, 1.0f);
        if (!box)
        {
            return nullptr;
        }
        if (part.mbMirrored)
        {
            // Swapping the U ends flips the picture left to right, so one SliderEnd texture serves
            // both ends: a point a quarter of the way across reads U 0.75 rather than 0.25. V
            // still runs from 0 to 1.
            box->setUpperLeftUV(1.0f, 0.0f);
            box->setLowerRightUV(0.0f, 1.0f);
        }
        box->setColor(part.mColour);
        addScreenPointerFunctionalityToButton(box, part.mMask, scWhite, scHalfWhite, 0.25f);
        (slider->*part.mSet)(box);
    }
    return bindSlider(slider, value, host);
}

ClWidget* ClMenuTheme::assembleTextCheckbox(float width, float height) const
{
    ClWidget* checkbox = elements().createCheckboxWidget();
    if (!built(checkbox, "checkbox"))
    {
        return nullptr;
    }
    checkbox->setWidth(width);
    checkbox->setHeight(height);
    // Child 0 shows while off, child 1 while on.
    for (const char* id : {"XU_09_004", "XU_09_003"})
    {
        ClTextWidget* text = assembleText(id);
        if (!text)
        {
            return nullptr;
        }
        // Both texts are pinned by the same corner to the same spot, so a change of state swaps
        // the words in place.
        checkbox->addChild(text->getTopLayer(), anchor(0.0f, 0.0f, 0.0f, 0.0f));
    }
    return checkbox;
}

ClWidget* ClMenuTheme::assembleLabeledSlider(const char* label, InControlledValue<float>& value, float low,
                                             float high, char increments) const
{
    ClWidget* row = elements().createEmptyWidget();
    if (!built(row, "slider row"))
    {
        return nullptr;
    }
    ClTextWidget* text = assembleText(label);
    // The row goes in as host, so the trigger is put around the row and not around the slider.
    // That is why a caller has to link the row by its top layer.
    ClWidget* slider = assembleSlider(value, low, high, increments, 0.5f, 0.6f, row);
    if (!text || !slider)
    {
        return nullptr;
    }
    row->addChild(text->getTopLayer(), anchor(0.0f, 0.5f, 0.02f, 0.5f));
    // The slider's right end (1.0) sits at 0.95 of the row and the label's left end at 0.02, both
    // centred on the row's height. A longer label therefore grows to the right, towards the
    // slider.
    row->addChild(slider->getTopLayer(), anchor(1.0f, 0.5f, 0.95f, 0.5f));
    return row;
}

ClWidget* ClMenuTheme::assembleInertCheckbox(float width, float height) const
{
    ClWidget* checkbox = elements().createCheckboxWidget();
    if (!built(checkbox, "checkbox"))
    {
        return nullptr;
    }
    checkbox->setWidth(width);
    checkbox->setHeight(height);
    // Child 0 shows while off, child 1 while on.
    for (const ClColor& shade : {colour(0, 0, 0, 255), scWhite})
    {
        ClWidget* box = assembleBox(1.0f, 1.0f);
        if (!box)
        {
            return nullptr;
        }
        static_cast<ClImageWidget*>(box)->setColor(shade);
        checkbox->addChild(box->getTopLayer(), anchor(0.5f, 0.5f, 0.5f, 0.5f));
    }
    return checkbox;
}

ClWidget* ClMenuTheme::assembleCheckbox(InControlledValue<bool>& value, float width, float height,
                                        ClWidget* host) const
{
    ClCheckboxWidget* checkbox = ClCheckboxWidget::findInstance(assembleInertCheckbox(width, height));
    if (!checkbox)
    {
        return nullptr;
    }
    checkbox->setControlledValue(&value);
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(host ? static_cast<InHudElement*>(host) : checkbox);
    ClCheckboxDefaultAction* action = newAction<ClCheckboxDefaultAction>("checkbox action");
    ClPlaySoundAction* sound = newAction<ClPlaySoundAction>("checkbox sound");
    // All three are made before any is attached, so a failure leaves no half-set action on the
    // trigger. The sound counts as required here, while bindSlider() goes on without one.
    if (!trigger || !action || !sound)
    {
        return nullptr;
    }
    action->setCheckbox(checkbox);
    action->setMasks(MASK_NEXT_VALUE | MASK_PREV_VALUE, 0, 0);
    trigger->addAction(action);
    sound->addSoundMask(MASK_SELECT, getCheckboxSound());
    trigger->addAction(sound);
    return checkbox;
}

ClWidget* ClMenuTheme::assembleLabeledCheckbox(const char* label, InControlledValue<bool>& value) const
{
    ClWidget* row = elements().createEmptyWidget();
    if (!built(row, "checkbox row"))
    {
        return nullptr;
    }
    ClTextWidget* text = assembleText(label);
    // The row is the host again, so its trigger works the box. The box's right edge is pinned at
    // 0.95, as in assembleLabeledSlider(), which lines up the two kinds of row.
    ClWidget* checkbox = assembleCheckbox(value, 0.05f, 0.4f, row);
    if (!text || !checkbox)
    {
        return nullptr;
    }
    row->addChild(text->getTopLayer(), anchor(0.0f, 0.5f, 0.02f, 0.5f));
    row->addChild(checkbox->getTopLayer(), anchor(1.0f, 0.5f, 0.95f, 0.5f));
    return row;
}
