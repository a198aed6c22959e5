#pragma once

#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"
#include "Tarvo/DB/ClDB.h"

// The conversation box: the current line and the answer options. Its look and
// input join with the interface work; until then it keeps what it is told to
// show, and a selection goes through select().
class ClDialogWidget : public ClEmptyWidget
{
public:
    // The dialog widget an element is, or null.
    static ClDialogWidget* findInstance(InHudElement* element) { return QzFindElement<ClDialogWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"dialog"};

    void setString(SYMBOL id);
    void setString(ClUtf8Ptr text);
    void onActivateDialog();
    void onDeactivateDialog();
    void onAbortDialog();
    void setStringTable(ClDB::ClArray<const char*>* table) { mpStringTable = table; }
    void showOptionsWidget() { mbOptionsShown = true; }
    void hideOptionsWidget() { mbOptionsShown = false; }
    // The player confirms the line or picks option `index` (-1 for none).
    void select(int index);

    SYMBOL mStringId = SYMBOL_NULL;
    ClUtf8Ptr mText;
    ClDB::ClArray<const char*>* mpStringTable = nullptr;
    bool mbActive = false;
    bool mbAborted = false;
    bool mbOptionsShown = false;
};
