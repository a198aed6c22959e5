#pragma once
#include "QzMath/ClSymbol.h"

class ClBooleanSource;
class ClDataSource;
class ClEventAdapter;
class ClFloatSource;
class ClHashedString;
struct ClVector3d;

// Makes the leaves of control expressions; a game derives from the machine
// layer's factory to add its own events and store values. Every creation returns
// null when it cannot make the adapter.
class InAdapterFactory
{
public:
    virtual ~InAdapterFactory() = default;
    virtual ClBooleanSource* createConstantAdapter(bool value) const = 0;
    virtual ClFloatSource* createConstantAdapter(float value) const = 0;
    virtual ClEventAdapter* createEventAdapter() const = 0;
    virtual ClBooleanSource* createBooleanAdapter(unsigned int channel, SYMBOL name) const = 0;
    virtual ClFloatSource* createFloatAdapter(unsigned int channel, SYMBOL name) const = 0;
    virtual ClFloatSource* createQuaternionAdapter(unsigned int channel, SYMBOL name, const ClVector3d& axis) const = 0;
    virtual ClFloatSource* createClockDeltaAdapter() const = 0;
    // The adapter of a named event, float or boolean by the event.
    virtual ClDataSource* createEventAdapter(const char* name) const = 0;
    virtual ClFloatSource* createPersistentStoreFloatAdapter(const char* key) const = 0;
    virtual ClBooleanSource* createPersistentStoreBooleanAdapter(const char* key) const = 0;
    virtual ClBooleanSource* createBooleanProfileAdapter(const ClHashedString& key) const = 0;
};
