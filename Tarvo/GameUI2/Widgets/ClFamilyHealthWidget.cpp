/*
 * Builds four bars once in the constructor and, on ticks while the widget is visible, fills them
 * from the front with the active characters that qualify. A slot stands for a position in that
 * order, not for a fixed member, so its label, range and tint are refreshed as characters come and
 * go. Names map to member ids, and these index the visibility flags that decide who gets a slot.
 * Slots left over are hidden.
 */
#include "Tarvo/GameUI2/Widgets/ClFamilyHealthWidget.h"

#include <algorithm>
#include <cstring>

#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClHealthMeterWidget.h"

using namespace QzWidgetBuild;

namespace
{
ClImageWidget* picture(const char* name, float height)
{
    ClImageWidget* image = widget<ClImageWidget>(elements().createImageWidget());
    if (image)
    {
        image->setKeepAspectRatio(true);
        image->setHeight(height);
        setTexture(image, name);
    }
    return image;
}
} // namespace

ClFamilyHealthWidget::ClFamilyHealthWidget()
{
    setWidth(0.2f);
    setHeight(0.4f);
    setAnchor(anchor(0.0f, 0.0f, 0.1f, 0.18f));
    // Until something shows the widget, tick stops after the base call.
    setVisible(false);
    for (int i = 0; i < NUM_FAMILY_MEMBERS; ++i)
    {
        HealthMeterSlot& slot = maSlot[i];
        slot.mpSliderBg = picture("MansionHealthBar", 0.08f);
        if (!slot.mpSliderBg)
        {
            // The slot's other pointers stay null here, which is why tick tests label, slider and
            // leaf before using them.
            continue;
        }
        // The last value spaces the slots 0.23 apart: 0.15, 0.38, 0.61 and 0.84.
        add(this, slot.mpSliderBg, 0.0f, 0.0f, 0.0f, 0.15f + 0.23f * float(i));
        slot.mpSlider = ClSliderWidget::findInstance(theme().assembleInertSlider(0.0f, 200.0f, 50.0f, 64, 0.75f, 0.4f));
        if (slot.mpSlider)
        {
            slot.mpSlider->setBackgroundColor(ClColor({0, 0, 0, 0}));
            add(slot.mpSliderBg, slot.mpSlider, 0.0f, 0.5f, 0.2f, 0.5f);
        }
        slot.mpLeaf = picture("H_Leaf", 3.0f);
        add(slot.mpSliderBg, slot.mpLeaf, 1.0f, 0.5f, 0.15f, 0.7f);
        slot.mpLabel = theme().assembleText("");
        if (slot.mpLabel)
        {
            slot.mpLabel->setStyle(style("FamilyHealth"));
            add(slot.mpSliderBg, slot.mpLabel, 0.0f, 1.0f, 0.1f, 0.25f);
        }
    }
}

ClFamilyHealthWidget::eFamilyMember ClFamilyHealthWidget::getMemberIdFromName(const char* name)
{
    // "Mom" and "Ysolde" give the same id, so both names read and set one shared flag. The match
    // is exact, including case.
    static const struct
    {
        const char* mpName;
        eFamilyMember mMember;
    } scaNames[] = {{"Tavik", TAVIK}, {"Orrin", ORRIN}, {"Brenna", BRENNA}, {"Mom", MOM}, {"Ysolde", MOM}};
    for (const auto& entry : scaNames)
    {
        if (name && std::strcmp(name, entry.mpName) == 0)
        {
            return entry.mMember;
        }
    }
    return INVALID_MEMBER;
}

void ClFamilyHealthWidget::setMemberVisibility(const char* member, bool visible)
{
    const eFamilyMember id = getMemberIdFromName(member);
    // INVALID_MEMBER is 5, above the count of 4, so this one comparison keeps unknown and null
    // names away from the array.
    if (id < NUM_FAMILY_MEMBERS)
    {
        maMemberVisible[id] = visible;
    }
}

bool ClFamilyHealthWidget::isMemberVisible(const char* member) const
{
    const eFamilyMember id = getMemberIdFromName(member);
    return id < NUM_FAMILY_MEMBERS && maMemberVisible[id];
}

void ClFamilyHealthWidget::tick(float machineDelta, float gameDelta)
{
    ClEmptyWidget::tick(machineDelta, gameDelta);
    if (!isVisible())
    {
        return;
    }
    static const SYMBOL sMaxHealth = QzMakeSymbol("/Player/MaxHealth");
    // This one store value scales all the bars; a member's own maximum is not read.
    const int reference = QzStore::readInt(sMaxHealth);
    int k = 0;
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c && k < NUM_FAMILY_MEMBERS;
         c = ClCharacterManager::getNextActiveCharacter(c))
    {
        const ClEnemyRecord* const record = c->mpEnemyRecord;
        // Skipped characters do not advance k, so the bars in use stay together without gaps.
        if (c->isHumanControlled() || !record || record->mHudNameStringId == SYMBOL_NULL)
        {
            continue;
        }
        // The record's name is file data: compared within its field only.
        char name[ClEnemyRecord::scNameSize + 1] = {};
        // The extra zeroed byte ends a name that fills the whole field.
        std::memcpy(name, record->mName, ClEnemyRecord::scNameSize);
        const eFamilyMember member = getMemberIdFromName(name);
        if (member >= NUM_FAMILY_MEMBERS || !maMemberVisible[member])
        {
            continue;
        }
        const int hp = c->mCharacterStats.mHP;
        // Health above the reference widens the range: with a reference of 100 and 120 health the
        // bar runs to 120 and is full.
        const float most = float(std::max(reference, hp));
        HealthMeterSlot& slot = maSlot[k++];
        show(slot.mpSliderBg, true);
        // The label is set only when the slot's name changes, not on each tick.
        if (slot.mCurrentStringId != record->mHudNameStringId && slot.mpLabel)
        {
            slot.mpLabel->setString(record->mHudNameStringId);
            slot.mCurrentStringId = record->mHudNameStringId;
        }
        ClColor tint{{255, 255, 255, 255}};
        // Without a positive range the tint counts as full, which also avoids a division by zero.
        ClHealthMeterWidget::getLeafTint(tint, most < 1.0f ? 1.0f : float(hp) / most);
        if (slot.mpSlider)
        {
            slot.mpSlider->setRange(0.0f, most);
            slot.mpSlider->setSlider(float(std::max(hp, 0)));
            slot.mpSlider->setForegroundColor(tint);
        }
        if (slot.mpLeaf)
        {
            slot.mpLeaf->setColor(tint);
        }
    }
    for (; k < NUM_FAMILY_MEMBERS; ++k)
    {
        show(maSlot[k].mpSliderBg, false);
        // Forgetting the id makes the label be set again when the slot is next used.
        maSlot[k].mCurrentStringId = SYMBOL_NULL;
    }
}
