#pragma once
#include "Tarvo/GameUI2/QzWidgetBuild.h"

class ClBookSection;
class InHudElement;

namespace QzBookPages
{
// Both pages of the section as paper of the book theme, full size.
void assemblePlainPages(ClBookSection& section);
// A paper page holding `content` as its first child, centred.
InHudElement* assemblePaperPage(InHudElement* content);

// A page widget of type T in the element factory's memory on a paper page.
template <typename T> InHudElement* assemblePage()
{
    return assemblePaperPage(QzWidgetBuild::make<T>());
}

// The page's first child as a T, or null.
template <typename T> T* firstChild(InHudElement* page)
{
    return page && page->getChild() ? T::findInstance(page->getChild()) : nullptr;
}
} // namespace QzBookPages
