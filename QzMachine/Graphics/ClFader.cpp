#include "QzMachine/Graphics/ClFader.h"

#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"

ClFader::ClFader() : mState(eIdle), mFactor(0.0f), mScale(1.0f), mSpeed(0.0f), maColor{0, 0, 0}
{
}

void ClFader::setColor(unsigned char red, unsigned char green, unsigned char blue)
{
    maColor[0] = red;
    maColor[1] = green;
    maColor[2] = blue;
}

float ClFader::getFactor() const
{
    const float factor = mFactor.load();
    return factor < 0.0f ? 0.0f : factor > 1.0f ? 1.0f : factor;
}

void ClFader::tick(float seconds)
{
    const uint32_t state = mState.load();
    switch (state)
    {
    case eFadingIn:
        mFactor = mFactor.load() + mSpeed * seconds;
        if (mFactor.load() > 1.0f)
        {
            mFactor = 1.0f;
            mState = eFadedIn;
        }
        break;
    case eFadingOut:
        mFactor = mFactor.load() - mSpeed * seconds;
        if (mFactor.load() < 0.0f)
        {
            mFactor = 0.0f;
            mState = eFadedOut;
        }
        break;
    case eFadedOut:
    case eDelayIn:
    case eDelayIn + 1:
    case eDelayIn + 2:
        mState = state + 1;
        break;
    case eFadedOutLast:
        mState = eIdle;
        break;
    case eDelayInLast:
        mState = eFadingIn;
        break;
    default:
        break;
    }
}

void ClFader::draw(float alpha) const
{
    if (mState.load() == eFadedIn && mScale == 1.0f)
    {
        return;
    }
    ClColor colour;
    colour.maRgba[0] = maColor[0];
    colour.maRgba[1] = maColor[1];
    colour.maRgba[2] = maColor[2];
    colour.maRgba[3] = uint8_t(int(255.0f * alpha * (1.0f - mFactor.load() * mScale)));
    ClDraw2D::boxNoSafe(0, 0, ClDisplay::smWidthInt, ClDisplay::smHeightInt, colour);
}
