#include "QzMachine/Graphics/ClViewport.h"

#include "QzMachine/Graphics/ClDisplay.h"

void ClViewport::init(int width, int height, int x, int y, ViewportType type)
{
    if (type == eCamera && ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9)
    {
        y += ClDisplay::smInsetInt;
        height -= 2 * ClDisplay::smInsetInt;
    }
    mWidth = int16_t(width);
    mHeight = int16_t(height);
    mType = int16_t(type);
    mInitialised = 1;
    mScreenX = int16_t(x);
    mScreenY = int16_t(y);
    mMatrix.loadIdentity();
    switch (type)
    {
    case eType0:
        mOffsetX = mOffsetY = 0;
        mMatrix._11 = float(width);
        mMatrix._22 = float(height);
        break;
    case eType1:
        mOffsetX = mOffsetY = 2048;
        mMatrix._11 = float(2048 + width);
        mMatrix._22 = float(2048 + height);
        break;
    case eCamera:
        mOffsetX = int16_t((4096 - width) / 2);
        mOffsetY = int16_t((4096 - height) / 2);
        mMatrix._11 = float(width / 2);
        mMatrix._22 = -float(height / 2);
        mMatrix._41 = float(x + width / 2 + mOffsetX);
        mMatrix._42 = float(y + height / 2 + mOffsetY);
        break;
    case eType3:
        mOffsetX = mOffsetY = 0;
        mWidth = mHeight = 4095;
        break;
    }
    mScissorLeft = mSubScissorLeft = int16_t(x);
    mScissorTop = mSubScissorTop = int16_t(y);
    mScissorRight = mSubScissorRight = int16_t(x + mWidth - 1);
    mScissorBottom = mSubScissorBottom = int16_t(y + mHeight - 1);
}
