#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"

void ClStorageActivityMessageWidget::setMessage(const char* id, bool autoRemove, bool first, bool second,
                                                const ClColor& color)
{
    mMessageId = QzMakeSymbol(id);
    mbShown = true;
    mbAutoRemove = autoRemove;
    mbFirstFlag = first;
    mbSecondFlag = second;
    mbRemovedImmediately = false;
    mColor = color;
}

void ClStorageActivityMessageWidget::removeMessage(bool immediately)
{
    mbShown = false;
    mbRemovedImmediately = immediately;
}
