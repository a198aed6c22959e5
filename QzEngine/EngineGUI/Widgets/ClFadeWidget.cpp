/*
 * Fades the screen by colouring one image from the strongest of several queued requests. fade
 * copies a request into a free slot and queues that slot's address; each tick runs the handler,
 * combines the queue into one request and turns its progress and alpha into the image's colour.
 * While the result is opaque, a callback registered with ClWorld reports it. That callback points
 * into the widget, so deactivate, destruct and the destructor each remove it.
 */
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Graphics/World/ClWorld.h"

const uint32_t ClFadeRequest::scType = uint32_t(QzMakeSymbol("ClFadeRequest"));
const ClHashedString ClFadeWidget::scType("FadeWidget");

namespace
{
void centre(ClParentAnchor& anchor)
{
    anchor.setChildXPos(0.5f);
    anchor.setChildYPos(0.5f);
    anchor.setParentXPos(0.5f);
    anchor.setParentYPos(0.5f);
}
} // namespace

ClFadeRequest::ClFadeRequest() : ClRequest(scType)
{
}

bool ClFadeRequest::isEmpty() const
{
    return mfFadeDuration == 0.0f && mfElapsedTime == 0.0f && mFadeColor.mColor == 0;
}

float ClFadeRequest::getProgress() const
{
    return mfFadeDuration > 0.0f ? std::min(mfElapsedTime / mfFadeDuration, 1.0f) : 1.0f;
}

void ClFadeRequest::combine(ClRequest* other)
{
    if (!other || other->getType() != scType)
    {
        return;
    }
    const auto* fade = static_cast<const ClFadeRequest*>(other);
    // Target alphas are compared, not the alpha reached so far, and on a tie the fade already held
    // stays.
    if (fade->mFadeColor.maRgba[3] > mFadeColor.maRgba[3])
    {
        mfFadeDuration = fade->mfFadeDuration;
        // The elapsed time is taken over capped: 3 seconds into a 2 second fade becomes 2.
        mfElapsedTime = fade->getProgress() * fade->mfFadeDuration;
        mFadeColor = fade->mFadeColor;
        mPriority = fade->mPriority;
        myID = fade->myID;
    }
}

void ClFadeRequest::clear()
{
    // Sets the values isEmpty tests for, so the slot can be used again; the id stays as it was.
    mfFadeDuration = 0.0f;
    mfElapsedTime = 0.0f;
    mFadeColor = ClColor{{0, 0, 0, 0}};
    mPriority = PRIORITY_NORMAL;
}

void ClFadeRequest::tick(float machineDt, float)
{
    mfElapsedTime += machineDt;
}

ClFadeWidget::ClFadeWidget() : mCallback(this, &ClFadeWidget::isOpaque)
{
    centre(mImageAnchor);
    centre(mAnchor);
    addChild(&mImage, &mImageAnchor);
    setAnchor(&mAnchor);
    setVisible(false);
}

ClFadeWidget::~ClFadeWidget()
{
    ClWorld::removeOcclusionCallback(&mCallback);
}

void ClFadeWidget::requestFade(ClColor colour, float seconds)
{
    ClFadeRequest request;
    request.setFadeColor(colour);
    request.setFadeDuration(seconds);
    fade(request);
}

void ClFadeWidget::fade(const ClFadeRequest& request)
{
    // A queued request may look empty (a clear fade): only unqueued slots are free.
    for (ClFadeRequest& slot : maRequests)
    {
        if (slot.isEmpty() && !mHandler.isQueued(&slot))
        {
            slot = request;
            mHandler.addRequest(&slot);
            break;
        }
    }
    QzHudManagement::activateElementSubtree(getName(), QzHudManagement::PRIORITY_FADE);
}

void ClFadeWidget::removeAllRequests()
{
    for (ClFadeRequest& slot : maRequests)
    {
        // Taken out of the queue before it is cleared, so the handler does not hold a slot that
        // has been reset.
        mHandler.removeRequest(&slot);
        slot.clear();
    }
}

bool ClFadeWidget::isFadingToOpaque() const
{
    for (const ClFadeRequest& slot : maRequests)
    {
        if (mHandler.isQueued(&slot) && slot.getFadeColor().maRgba[3] == 255)
        {
            return true;
        }
    }
    return false;
}

void ClFadeWidget::tick(float machineDt, float gameDt)
{
    mHandler.tick(machineDt, gameDt);
    ClFadeRequest combined;
    mHandler.getCombinedResult(&combined);
    const float progress = std::clamp(combined.getProgress(), 0.0f, 1.0f);
    ClColor colour = combined.getFadeColor();
    // Rounds to the nearest step: a quarter of 255 is 63.75, plus 0.5 is 64.25, cut to 64. A
    // target below 255 therefore never counts as opaque.
    const int alpha = int(0.5f + progress * float(colour.maRgba[3]));
    colour.maRgba[3] = uint8_t(std::clamp(alpha, 0, 255));
    mImage.setColor(colour);
    mOpaque = isVisible() && alpha == 255;
}

void ClFadeWidget::activate()
{
    setVisible(true);
    // Removing first keeps the callback registered only once when activate is called repeatedly.
    ClWorld::removeOcclusionCallback(&mCallback);
    ClWorld::addOcclusionCallback(&mCallback);
}

void ClFadeWidget::deactivate()
{
    // Queued requests and the visible flag are left as they are.
    ClWorld::removeOcclusionCallback(&mCallback);
}

void ClFadeWidget::destruct()
{
    ClWorld::removeOcclusionCallback(&mCallback);
    removeAllRequests();
}
