/*
 * Defines the shared empty name, default-built and so marked unset.
 */
#include "QzMath/ClHashedString.h"

const ClHashedString ClHashedString::scEmptyString;
