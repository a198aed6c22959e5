/*
 * Gives concrete sections working defaults: the content, enter, exit, select and lost-focus calls
 * do nothing, and the section reports itself visible. The pages are handed in through the setters,
 * and a derived section overrides the calls it needs.
 */
#pragma once
#include "Tarvo/GameUI2/Sections/InBookSection.h"

// What every section shares: its two pages and the navigation roots on them.
class ClBookSection : public InBookSection
{
public:
    InHudElement* getLeftPage() override { return mpLeftPage; }
    InHudElement* getRightPage() override { return mpRightPage; }
    bool focusLeftPage() override;
    bool focusRightPage() override;
    void setContent(SYMBOL) override {}
    void onEnter() override {}
    void onExit() override {}
    bool isVisible() override { return true; }
    void select(bool) override {}
    void setNavRight(InHudElement* element) override;
    void setNavLeft(InHudElement* element) override;
    void setNavVisible(bool visible) override;
    void lostFocus() override {}
    bool gotFocus() override;

    void setLeftPage(InHudElement* page) { mpLeftPage = page; }
    void setRightPage(InHudElement* page) { mpRightPage = page; }
    // Made on first use, centred on the page.
    InHudElement* getLeftNavRoot();
    InHudElement* getRightNavRoot();

    InHudElement* mpLeftPage = nullptr;
    InHudElement* mpRightPage = nullptr;
    InHudElement* mpLeftNavRoot = nullptr;
    InHudElement* mpRightNavRoot = nullptr;
    // False at the start, so gotFocus goes to the left page until the right one is focused.
    bool mbRightFocus = false;

protected:
    // Protected, so outside code cannot delete a section through a ClBookSection pointer.
    ~ClBookSection() = default;
};
