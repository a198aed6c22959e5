/*
 * Turns the table's big-endian offsets into addresses in place and relocates the box behind each;
 * a zero entry means no box and stays zero, and a second run would add base again.
 */
#include "QzEngine/Graphics/Sky/ClSkyBoxArray.h"

#include <cstdint>

#include "QzEngine/Graphics/Sky/ClSkyBox.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"

void ClSkyBoxArray::correctPointers(void* table, int count, unsigned base)
{
    uint8_t* entries = static_cast<uint8_t*>(table);
    for (int i = 0; i < count; ++i)
    {
        const uint32_t offset = QzReadBE32(entries + 4 * i);
        if (offset == 0)
        {
            continue;
        }
        QzWriteBE32(entries + 4 * i, offset + base);
        if (ClSkyBox* box = QzFromAddressAs<ClSkyBox>(offset + base))
        {
            box->correctPointers(base);
        }
    }
}
