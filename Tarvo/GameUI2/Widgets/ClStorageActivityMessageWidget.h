#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClSymbol.h"

// The notice that the game is reading or writing the flash.
class ClStorageActivityMessageWidget : public ClEmptyWidget
{
public:
    static ClStorageActivityMessageWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClStorageActivityMessageWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"storageactivitymessage"};

    void setMessage(const char* id, bool autoRemove, bool first, bool second, const ClColor& color);
    // At once or after the notice's fade.
    void removeMessage(bool immediately);

    SYMBOL mMessageId = SYMBOL_NULL;
    bool mbShown = false;
    bool mbAutoRemove = false;
    bool mbFirstFlag = false;
    bool mbSecondFlag = false;
    bool mbRemovedImmediately = false;
    ClColor mColor = {};
};
