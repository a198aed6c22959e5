#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The family's health row. Its look and behaviour join with its own work.
class ClFamilyHealthWidget : public ClEmptyWidget
{
public:
    static ClFamilyHealthWidget* findInstance(InHudElement* element) { return QzFindElement<ClFamilyHealthWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"familyhealth"};

    // Which members' bars show, by the hash of the member's name.
    void setMemberVisibility(const char* member, bool visible);
    bool isMemberVisible(const char* member) const;

private:
    static constexpr int scMaxMembers = 4;
    SYMBOL maHidden[scMaxMembers] = {};
    int mHiddenCount = 0;
};
