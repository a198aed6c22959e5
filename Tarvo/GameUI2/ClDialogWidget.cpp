#include "Tarvo/GameUI2/ClDialogWidget.h"

#include "Tarvo/GameDialog/QzDialogManagement.h"

void ClDialogWidget::setString(SYMBOL id)
{
    mStringId = id;
    mText = ClUtf8Ptr();
}

void ClDialogWidget::setString(ClUtf8Ptr text)
{
    mStringId = SYMBOL_NULL;
    mText = text;
}

void ClDialogWidget::onActivateDialog()
{
    mbActive = true;
    mbAborted = false;
}

void ClDialogWidget::onDeactivateDialog()
{
    mbActive = false;
    mbOptionsShown = false;
}

void ClDialogWidget::onAbortDialog()
{
    mbAborted = true;
    onDeactivateDialog();
}

void ClDialogWidget::select(int index)
{
    QzDialogManagement::setSelectedStringIndex(index);
    QzDialogManagement::flagActiveDialogInputUpdate();
}
