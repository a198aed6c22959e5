#pragma once
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/ClRequestHandler.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzMachine/Signals/Callbacks/ClBoolCallback.h"
#include "QzMath/ClColor.h"

// A fade to a colour over a time; empty when nothing is set.
class ClFadeRequest final : public ClRequest
{
public:
    ClFadeRequest();
    ClFadeRequest(const ClFadeRequest&) = default;
    ClFadeRequest& operator=(const ClFadeRequest&) = default;

    // The other's fade when it reaches a higher alpha.
    void combine(ClRequest* other) override;
    void clear() override;
    void tick(float machineDt, float gameDt) override;

    void setFadeDuration(float seconds) { mfFadeDuration = seconds; }
    void setFadeColor(ClColor colour) { mFadeColor = colour; }
    float getFadeDuration() const { return mfFadeDuration; }
    ClColor getFadeColor() const { return mFadeColor; }
    float getElapsedTime() const { return mfElapsedTime; }
    bool isEmpty() const;
    // Elapsed over duration, 1 for no duration, at most 1.
    float getProgress() const;

    static const uint32_t scType;

private:
    float mfFadeDuration = 0.0f;
    float mfElapsedTime = 0.0f;
    ClColor mFadeColor{{0, 0, 0, 0}};
};

// Covers the screen with the colour of the strongest queued fade; while that
// is opaque the world is told it need not draw.
class ClFadeWidget : public ClEmptyWidget
{
public:
    static constexpr unsigned int scRequestCount = 10;

    ClFadeWidget();
    ~ClFadeWidget() override;
    ClFadeWidget(const ClFadeWidget&) = delete;
    ClFadeWidget& operator=(const ClFadeWidget&) = delete;

    void activate() override;
    void deactivate() override;
    void destruct() override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    void requestFade(ClColor colour, float seconds);
    // Dropped when all ten slots are in use; the fade layer opens either way.
    void fade(const ClFadeRequest& request);
    void removeAllRequests();
    bool isOpaque() { return mOpaque; }
    // A queued fade will cover the screen completely.
    bool isFadingToOpaque() const;
    const ClFadeRequest& getRequest(unsigned int slot) const { return maRequests[slot % scRequestCount]; }
    const ClImageWidget& getImage() const { return mImage; }

    static ClHashedString getName() { return ClHashedString("FadeWidget"); }
    static ClFadeWidget* findInstance(InHudElement* element) { return QzFindElement<ClFadeWidget>(element); }
    static const ClHashedString scType;

private:
    ClRequestHandler mHandler;
    ClFadeRequest maRequests[scRequestCount];
    bool mOpaque = false;
    ClBoolCallbackObj<ClFadeWidget> mCallback;
    ClImageWidget mImage;
    ClParentAnchor mImageAnchor;
    ClParentAnchor mAnchor;
};
