/*
 * Keeps an ordered list of locale folders and tries "locale/name" in each until a file exists.
 * setLocales splits the list in place, so "en;fr" becomes two strings back to back and a count of
 * 2; getLocales and resolve walk them by stepping over each terminator. resolveFirst searches from
 * the start, resolveNext only behind the previous result.
 */
#include "QzEngine/AssetRepository/Impl/ClFilenameResolver.h"

#include <cstdio>
#include <cstring>

#include "QzMachine/File/ClFile.h"

void ClFilenameResolver::setLocales(const char* list)
{
    if (!list)
    {
        mLocaleCount = 0;
        return;
    }
    std::snprintf(maLocales, sizeof(maLocales), "%s", list);
    mLocaleCount = 1;
    for (char* p = maLocales; *p; ++p)
    {
        if (*p == ';')
        {
            *p = '\0';
            ++mLocaleCount;
        }
    }
}

void ClFilenameResolver::getLocales(char* out, unsigned int size) const
{
    if (!out || size == 0)
    {
        return;
    }
    out[0] = '\0';
    const char* locale = maLocales;
    for (uint32_t i = 0; i < mLocaleCount; ++i)
    {
        const size_t used = std::strlen(out);
        // The text in `out` is terminated within `size`, so the room left is at least 1; a short
        // buffer cuts the list.
        std::snprintf(out + used, size - used, "%s%s", i ? ";" : "", locale);
        locale += std::strlen(locale) + 1;
    }
}

bool ClFilenameResolver::resolveFirst(const char* name, char* out, unsigned int size) const
{
    return resolve(name, out, size, nullptr);
}

bool ClFilenameResolver::resolveNext(const char* name, char* out, unsigned int size, const char* previous) const
{
    return resolve(name, out, size, previous);
}

bool ClFilenameResolver::resolve(const char* name, char* out, unsigned int size, const char* previous) const
{
    if (!out || size == 0)
    {
        return false;
    }
    bool searching = previous == nullptr;
    const char* locale = maLocales;
    for (uint32_t i = 0; i < mLocaleCount; ++i)
    {
        std::snprintf(out, size, "%s/%s", locale, name ? name : "");
        if (searching && ClFile::exists(out))
        {
            return true;
        }
        // Comes after the exists test, so the match only arms the search for the next locale and
        // `previous` is not returned again.
        if (!searching && std::strcmp(out, previous) == 0)
        {
            searching = true;
        }
        locale += std::strlen(locale) + 1;
    }
    out[0] = '\0';
    return false;
}
