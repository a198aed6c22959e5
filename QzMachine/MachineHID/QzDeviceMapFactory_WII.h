#pragma once

class InDeviceMap_WII;

class QzDeviceMapFactory_WII
{
public:
    enum eMapType
    {
        MAP_NULL = 0,
        MAP_CORE = 1,
        MAP_FREESTYLE = 2,
        MAP_CLASSIC = 3
    };

    // A new map from permanent memory; null for another type or when memory is refused.
    static InDeviceMap_WII* createDeviceMap(eMapType type);
};
