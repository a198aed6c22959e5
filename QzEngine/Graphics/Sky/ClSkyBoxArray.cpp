#include "QzEngine/Graphics/Sky/ClSkyBoxArray.h"

#include <cstdint>

#include "QzMath/QzBE.h"

void ClSkyBoxArray::correctPointers(void* table, int count, unsigned base)
{
    uint8_t* entries = static_cast<uint8_t*>(table);
    for (int i = 0; i < count; ++i)
    {
        QzWriteBE32(entries + 4 * i, QzReadBE32(entries + 4 * i) + base);
    }
}
