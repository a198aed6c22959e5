#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

#include "QzEngine/EngineGUI/QzStringRegistry.h"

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

const char* ClTextWidget::getText() const
{
    return QzStringRegistry::get(mStringId);
}
