#pragma once
#include <cstdint>

// Finds a file in the first of an ordered list of locale folders that holds it.
class ClFilenameResolver
{
public:
    static constexpr uint32_t scLocalesSize = 128;

    // ";"-separated, at most 127 characters; null clears the list.
    void setLocales(const char* list);
    uint32_t getLocaleCount() const { return mLocaleCount; }
    // The list as set, ";"-separated.
    void getLocales(char* out, unsigned int size) const;

    // "locale/name" for the first locale that holds the file.
    bool resolveFirst(const char* name, char* out, unsigned int size) const;
    // The same for the locales after the one that gave `previous`.
    bool resolveNext(const char* name, char* out, unsigned int size, const char* previous) const;

private:
    bool resolve(const char* name, char* out, unsigned int size, const char* previous) const;

    char maLocales[scLocalesSize] = {};
    uint32_t mLocaleCount = 0;
};
