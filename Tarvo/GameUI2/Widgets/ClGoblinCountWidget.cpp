#include "Tarvo/GameUI2/Widgets/ClGoblinCountWidget.h"

namespace
{
struct ClGoblinCountBox
{
    bool mbOpen = false;
    SYMBOL mTitle = SYMBOL_NULL;
    SYMBOL mCounted = SYMBOL_NULL;
};
ClGoblinCountBox sBox;
} // namespace

void ClGoblinCountWidget::activateGoblinCountBox(SYMBOL title, SYMBOL counted)
{
    sBox = {true, title, counted};
}

void ClGoblinCountWidget::deactivateGoblinCountBox()
{
    sBox = {};
}

bool ClGoblinCountWidget::isGoblinCountBoxOpen(SYMBOL* title, SYMBOL* counted)
{
    if (title)
    {
        *title = sBox.mTitle;
    }
    if (counted)
    {
        *counted = sBox.mCounted;
    }
    return sBox.mbOpen;
}
