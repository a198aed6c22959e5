#include "Tarvo/GameUI2/Widgets/ClSpritePowerWidget.h"

#include "QzMachine/Dev/QzCallLog.h"

// The gauge draws nothing yet; the request is recorded.
void ClSpritePowerWidget::forceUpdate(int)
{
    QzCallLog::record("ClSpritePowerWidget::forceUpdate");
}
