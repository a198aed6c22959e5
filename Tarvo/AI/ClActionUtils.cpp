#include "Tarvo/AI/ClActionUtils.h"

#include <climits>
#include <cstdlib>

unsigned int ClActionUtils::parseAttackMask(const char* text)
{
    unsigned int mask = 0;
    if (!text)
    {
        return 0;
    }
    char buffer[256];
    int length = 0;
    for (; length < int(sizeof(buffer)) - 1 && text[length]; ++length)
    {
        buffer[length] = text[length];
    }
    buffer[length] = '\0';
    for (int at = 0; at < length;)
    {
        if (buffer[at] == ' ')
        {
            ++at;
            continue;
        }
        int end = at;
        while (end < length && buffer[end] != ' ')
        {
            ++end;
        }
        buffer[end] = '\0';
        const long value = std::strtol(buffer + at, nullptr, 10);
        const int number = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
        const unsigned int bit = static_cast<unsigned int>(number) & 63u;
        if (bit < 32)
        {
            mask |= 1u << bit;
        }
        at = end + 1;
    }
    return mask;
}
