#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClSymbol.h"

class ClColorModulationDecorator;
class ClImageWidget;
class ClTextWidget;

// The notice that the game is reading or writing the flash: a centred text on
// an optional dialog background, shown above the menus and pulsing while the
// operation runs. Its setters and tick run under the HUD lock (the loading
// console ticks it during saves and loads).
class ClStorageActivityMessageWidget : public ClEmptyWidget
{
public:
    enum eState
    {
        S_IDLE = 0,
        S_MESSAGE = 1
    };
    static constexpr unsigned int scFlagAutoRemove = 0x1;
    static constexpr unsigned int scFlagPulse = 0x2;
    static constexpr unsigned int scFlagBackground = 0x4;

    // Built with the active menu theme.
    ClStorageActivityMessageWidget();

    void tick(float machineDt, float gameDt) override;

    static ClStorageActivityMessageWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClStorageActivityMessageWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"storage_activity_message_widget"};

    // Shows the string of `id` (nothing for an empty id); a message already
    // up keeps its colour and its time.
    void setMessage(const char* id, bool autoRemove, bool pulse, bool background, const ClColor& color);
    // Gone on the next tick, or two seconds later.
    void removeMessage(bool immediately);

    eState mState = S_IDLE;
    ClImageWidget* mpBackground = nullptr;
    ClTextWidget* mpText = nullptr;
    ClColorModulationDecorator* mpTextModulation = nullptr;
    float mMessageTime = 0.0f;
    unsigned int mFlags = scFlagAutoRemove | scFlagPulse;
    ClColor mTextColor = {{255, 255, 255, 255}};

private:
    void initialize();
};
