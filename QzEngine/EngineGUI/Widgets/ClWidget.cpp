#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

#include "QzEngine/EngineGUI/Anchors/InAnchor.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"

void ClWidget::addChild(ClWidget* child)
{
    if (!child || child == this || child->mpParent)
    {
        return;
    }
    ClWidget** link = &mpFirstChild;
    while (*link)
    {
        link = &(*link)->mpSibling;
    }
    *link = child;
    child->mpParent = this;
}

void ClWidget::setSubtreeActive(bool active, int priority)
{
    mbActive = active;
    mPriority = active ? priority : -1;
    for (ClWidget* child = mpFirstChild; child; child = child->mpSibling)
    {
        child->setSubtreeActive(active, priority);
    }
}

bool ClWidget::isVisible()
{
    return mVisible && (!mpParent || mpParent->isVisible());
}

void ClWidget::tick(float machineDt, float gameDt)
{
    if (mpAnchor)
    {
        mpAnchor->tick(machineDt, gameDt);
    }
}

void ClWidget::setWidth(float width)
{
    mWidth = width > 0.0f ? width : 0.0f;
    resetLayout();
}

void ClWidget::setHeight(float height)
{
    mHeight = height > 0.0f ? height : 0.0f;
    resetLayout();
}

void ClWidget::setAnchor(InAnchor* anchor)
{
    mpAnchor = anchor;
    resetLayout();
}

float ClWidget::getResolvedWidth()
{
    resolveSize();
    return mResolvedWidth;
}

float ClWidget::getResolvedHeight()
{
    resolveSize();
    return mResolvedHeight;
}

float ClWidget::getResolvedXPos()
{
    resolvePosition();
    return mResolvedXPos;
}

float ClWidget::getResolvedYPos()
{
    resolvePosition();
    return mResolvedYPos;
}

void ClWidget::setResolvedSize(float width, float height)
{
    mResolvedWidth = width;
    mResolvedHeight = height;
    mSizeSet = true;
    mPositionSet = false;
}

void ClWidget::setResolvedPosition(float x, float y)
{
    mResolvedXPos = x;
    mResolvedYPos = y;
    mPositionSet = true;
}

void ClWidget::resetPosition()
{
    mPositionSet = false;
    resetDependantLayout();
}

void ClWidget::resetSize()
{
    mSizeSet = false;
    resetDependantLayout();
}

void ClWidget::resetLayout()
{
    mPositionSet = false;
    mSizeSet = false;
    resetDependantLayout();
}

void ClWidget::resetDependantLayout()
{
    for (ClWidget* parent = mpParent; parent; parent = parent->mpParent)
    {
        parent->mPositionSet = false;
        parent->mSizeSet = false;
    }
    for (ClWidget* child = mpFirstChild; child; child = child->mpSibling)
    {
        child->clearSubtreeLayout();
    }
}

void ClWidget::clearSubtreeLayout()
{
    mPositionSet = false;
    mSizeSet = false;
    for (ClWidget* child = mpFirstChild; child; child = child->mpSibling)
    {
        child->clearSubtreeLayout();
    }
}

void ClWidget::computePosition()
{
    mPositionSet = true;
    if (mpAnchor)
    {
        mResolvedXPos = mpAnchor->getResolvedXPos(mpParent, this);
        mResolvedYPos = mpAnchor->getResolvedYPos(mpParent, this);
        return;
    }
    mResolvedXPos = 0.5f * QzHudDisplay::getDisplayWidth() - 0.5f * getResolvedWidth();
    mResolvedYPos = 0.5f * QzHudDisplay::getDisplayHeight() - 0.5f * getResolvedHeight();
}

void ClWidget::computeSize()
{
    mSizeSet = true;
    mResolvedWidth = mWidth * (mpParent ? mpParent->getResolvedWidth() : QzHudDisplay::getDisplayWidth());
    mResolvedHeight = mHeight * (mpParent ? mpParent->getResolvedHeight() : QzHudDisplay::getDisplayHeight());
}

void ClWidget::resolvePosition()
{
    if (!mPositionSet)
    {
        computePosition();
    }
}

void ClWidget::resolveSize()
{
    if (!mSizeSet)
    {
        computeSize();
    }
}
