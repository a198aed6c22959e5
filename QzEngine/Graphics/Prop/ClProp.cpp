#include "QzEngine/Graphics/Prop/ClProp.h"

void ClProp::correctPointers(void*, void*)
{
}
