#include "QzEngine/Graphics/Ruvo/ClModelBin.h"

void ClModelBin::FixupPointers(void*)
{
}
