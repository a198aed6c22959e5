#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"

class ClBookSection;
class InHudElement;

namespace QzBookPages
{
// Both pages of the section as paper of the book theme, full size.
void assemblePlainPages(ClBookSection& section);
// The page's first child as a T, or null.
template <typename T> T* firstChild(InHudElement* page)
{
    return page && page->getChild() ? T::findInstance(page->getChild()) : nullptr;
}
} // namespace QzBookPages
