#pragma once

class ClBookSection;

namespace QzBookPages
{
// Both pages of the section as paper of the book theme, full size.
void assemblePlainPages(ClBookSection& section);
} // namespace QzBookPages
