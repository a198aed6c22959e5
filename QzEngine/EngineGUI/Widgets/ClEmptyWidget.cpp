/*
 * Defines the type name that the plain container widget reports.
 */
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

const ClHashedString ClEmptyWidget::scType("empty");
