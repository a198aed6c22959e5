/*
 * Copies text into the widget's fixed buffer, null becoming empty.
 */
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"

#include "QzMath/QzString.h"

void ClStringInputWidget::setString(const char* text)
{
    QzStrcpy(maBuffer, sizeof(maBuffer), text ? text : "");
}
