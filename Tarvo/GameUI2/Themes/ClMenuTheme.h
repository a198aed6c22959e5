#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

class ClHudAction;
class ClTriggerDecorator;

// How menus and dialogs are put together; one theme is active at a time.
// This builds the dialogs' element trees; their look joins with the interface work.
class ClMenuTheme
{
public:
    static constexpr int scActionCount = 2;
    static constexpr int scDialogCount = 16;

    // A dialog frame inside the trigger decorator that carries its buttons'
    // actions: HUD input reaches it through the focus.
    class ClDialog : public ClEmptyWidget
    {
    public:
        static ClDialog* findInstance(InHudElement* element) { return QzFindElement<ClDialog>(element); }
        ClHashedString getElementType() const override { return scType; }
        static inline const ClHashedString scType{"menudialog"};

        // Appended to the trigger decorator's chain.
        void addAction(ClHudAction* action);
        // Input reaching the dialog through its trigger decorator; whether an
        // action consumed any of it.
        bool trigger(unsigned int mask);
    };

    virtual ~ClMenuTheme() = default;

    // The base theme.
    static ClMenuTheme& instance();
    static void setActive(const ClMenuTheme* theme);
    static const ClMenuTheme* getActive();

    // Null once the theme's dialogs are used up. A message dialog holds its
    // text as first child; a confirmation its text, then the accept and the
    // back button's texts.
    ClDialog* assembleMessageDialog(const char* text, float width, float height) const;
    ClDialog* assembleConfirmationDialog(const char* text, ClHudAction* accept, ClHudAction* back, float width,
                                         float height) const;
    ClDialog* assembleEmptyDialog(float width, float height, bool flag, InHudElement* widget) const;
    ClTextWidget* assembleText(const char* text) const;
};

// The theme of the storage dialogs.
class ClStorageTheme : public ClMenuTheme
{
public:
    static ClStorageTheme& instance();
};

// The theme of the controller messages.
class ClDeviceEventTheme : public ClMenuTheme
{
public:
    static ClDeviceEventTheme& instance();
};
