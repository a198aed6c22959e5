/*
 * Remembers which page has the focus and hangs navigation elements on a separate root for each
 * page. gotFocus returns to the page focused last, and a root is made when it is first asked for.
 */
#include "Tarvo/GameUI2/Sections/ClBookSection.h"

#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

namespace
{
// The root is attached only in the call that creates it, so the page must be set before a
// navigation element is added.
InHudElement* navRoot(InHudElement*& root, InHudElement* page)
{
    if (!root)
    {
        root = elements().createEmptyWidget();
        if (root && page)
        {
            add(page, root, 0.5f, 0.5f, 0.5f, 0.5f);
        }
    }
    return root;
}

void addTo(InHudElement* root, InHudElement* element)
{
    if (root && element)
    {
        root->addChild(element->getTopLayer(), element->getAnchor());
    }
}
} // namespace

bool ClBookSection::focusLeftPage()
{
    mbRightFocus = false;
    return true;
}

bool ClBookSection::focusRightPage()
{
    mbRightFocus = true;
    return true;
}

bool ClBookSection::gotFocus()
{
    return mbRightFocus ? focusRightPage() : focusLeftPage();
}

InHudElement* ClBookSection::getLeftNavRoot()
{
    return navRoot(mpLeftNavRoot, mpLeftPage);
}

InHudElement* ClBookSection::getRightNavRoot()
{
    return navRoot(mpRightNavRoot, mpRightPage);
}

void ClBookSection::setNavRight(InHudElement* element)
{
    addTo(getRightNavRoot(), element);
}

void ClBookSection::setNavLeft(InHudElement* element)
{
    addTo(getLeftNavRoot(), element);
}

// Roots not made yet are skipped, not created.
void ClBookSection::setNavVisible(bool visible)
{
    if (mpLeftNavRoot)
    {
        mpLeftNavRoot->setVisible(visible);
    }
    if (mpRightNavRoot)
    {
        mpRightNavRoot->setVisible(visible);
    }
}
