#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"

#include "QzMath/QzString.h"

void ClStringInputWidget::setString(const char* text)
{
    QzStrcpy(maText, sizeof(maText), text ? text : "");
}
