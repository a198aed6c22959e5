#pragma once
#include "QzMath/ClSymbol.h"

// Receives the translated value of every control once per frame.
class InSignalSink
{
public:
    virtual ~InSignalSink() = default;
    virtual void clearValues() = 0;
    virtual void updateValue(SYMBOL control, bool value) = 0;
    virtual void updateValue(SYMBOL control, float value) = 0;
};
