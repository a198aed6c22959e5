/*
 * Gives bodies to three getters that the interface declares pure virtual. A derived class must
 * still override them, and an ordinary call runs that override; these run only when called by
 * qualified name.
 */
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"

#include "HostSdk/VI/VI.h"

QzHardware::eScanMode InHardwareConfiguration::getScanMode() const
{
    return VIGetScanMode() == VI_SCAN_PROGRESSIVE ? QzHardware::eScanModeNonInterlaced
                                                  : QzHardware::eScanModeInterlaced;
}

QzHardware::eDisplayType InHardwareConfiguration::getDisplayType() const
{
    return VIGetTvFormat() == VI_TVFORMAT_PAL ? QzHardware::eDisplayTypePal : QzHardware::eDisplayTypeNtsc;
}

QzHardware::eAspectRatio InHardwareConfiguration::getAspectRatio() const
{
    return QzHardware::eAspectRatio4x3;
}
