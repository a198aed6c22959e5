#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

namespace
{
SYMBOL sLastHint = SYMBOL_NULL;
unsigned int sHintCount = 0;
} // namespace

void ClHintWidget::activateHintMessageBox(const char* id)
{
    sLastHint = QzMakeSymbol(id);
    ++sHintCount;
}

SYMBOL ClHintWidget::hostLastHint()
{
    return sLastHint;
}

unsigned int ClHintWidget::hostHintCount()
{
    return sHintCount;
}

void ClHintWidget::hostReset()
{
    sLastHint = SYMBOL_NULL;
    sHintCount = 0;
}
