/*
 * Checks how a device source answers reads by the symbol of an input's name, with FakeDevice
 * standing under it as the device. A read takes a channel and a symbol, and a miss on either gives
 * a neutral answer instead of an error. The tests change the fake's public fields between calls,
 * so the source has to ask the device again and not keep a copy from its construction.
 */
#include <gtest/gtest.h>

#include "FakeInputDevice.h"
#include "QzEngine/EngineHID/ClDeviceSource.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMath/ClQuaternion.h"
#include "support/Symbol.h"

TEST(ClDeviceSource, AnswersByTheSymbolOfTheInputName)
{
    FakeDevice device;
    ClDeviceSource source(&device);
    EXPECT_TRUE(source.getBooleanValue(0, symbol("a")));
    EXPECT_FALSE(source.getBooleanValue(0, symbol("b")));
    EXPECT_FLOAT_EQ(source.getFloatValue(0, symbol("fs_x")), 0.25f);
    EXPECT_FLOAT_EQ(source.getFloatValue(0, symbol("accel_x")), -2.0f);
    // The fake's pointer rests at a screen height of 0.5, which maps to 0.5 x 2 - 1 = 0.
    EXPECT_FLOAT_EQ(source.getFloatValue(0, symbol("pointer_y")), 0.0f);
    ClQuaternion q;
    source.getQuaternionValue(0, symbol("tilt"), q);
    EXPECT_FLOAT_EQ(q.maQuaternion[1], 0.6f);
    // The fake has no "roll". q still holds the tilt, whose last component is 0.8, so reading 1.0
    // proves that a miss overwrites the output.
    source.getQuaternionValue(0, symbol("roll"), q);
    EXPECT_FLOAT_EQ(q.maQuaternion[3], 1.0f);
    EXPECT_STREQ(source.getName(0, symbol("accel_x")), "accel_x");
    EXPECT_STREQ(source.getName(0, symbol("tilt")), "tilt");
    EXPECT_EQ(source.getName(0, symbol("zz")), nullptr);

    // The device sits on channel 0, so names that answered above miss on channels 1 and 4.
    for (unsigned int channel : {1u, 4u})
    {
        SCOPED_TRACE(channel);
        EXPECT_FALSE(source.getBooleanValue(channel, symbol("a")));
        EXPECT_FLOAT_EQ(source.getFloatValue(channel, symbol("fs_x")), 0.0f);
        source.getQuaternionValue(channel, symbol("tilt"), q);
        EXPECT_FLOAT_EQ(q.maQuaternion[3], 1.0f);
        EXPECT_EQ(source.getName(channel, symbol("a")), nullptr);
    }
    EXPECT_EQ(source.getDevice(4), nullptr);
    EXPECT_TRUE(source.containsDevice(&device));
    EXPECT_FALSE(source.containsDevice(nullptr));
}

TEST(ClDeviceSource, PointerIsClampedAndMappedToMinusOneToOne)
{
    const struct
    {
        bool active;
        float screenX;
        // On screen 0.75 becomes 0.75 x 2 - 1 = 0.5, while 1.3 would give 1.6 and -0.2 would give
        // -1.4 without the clamp. An inactive pointer reads 0 wherever it is.
        float value;
    } cases[] = {{true, 0.75f, 0.5f}, {false, 0.75f, 0.0f}, {true, 1.3f, 1.0f}, {true, -0.2f, -1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screenX);
        FakeDevice device;
        device.mPointerActive = c.active;
        device.mScreenX = c.screenX;
        ClDeviceSource source(&device);
        EXPECT_FLOAT_EQ(source.getFloatValue(0, symbol("pointer_x")), c.value);
        // The cast picks the pointer base of the device, and it is found even when the pointer is
        // inactive.
        EXPECT_EQ(source.findScreenPointer(), static_cast<const InScreenPointer*>(&device));
    }
}

TEST(ClDeviceSource, NotesTypeChangesAndForwardsRumble)
{
    FakeDevice device;
    ClDeviceSource source(&device);
    EXPECT_TRUE(source.deviceChanged()); // nothing noted yet
    source.clearDeviceChanged();
    EXPECT_FALSE(source.deviceChanged());
    EXPECT_TRUE(source.deviceIsConnected());
    device.mTypeId = ClInputDeviceTypeId(1, 1, 1, 2);
    EXPECT_TRUE(source.deviceChanged());
    // A default type id is null, which makes the fake report itself as disconnected.
    device.mTypeId = ClInputDeviceTypeId();
    source.clearDeviceChanged();
    EXPECT_FALSE(source.deviceIsConnected());

    // The dummy module refuses every request.
    EXPECT_EQ(source.addVibrationRequest(InForceFeedbackModule::REQUEST_RUMBLE, 1.0f, 1.0f),
              InForceFeedbackModule::NO_REQUEST);
    ClDeviceSource empty(nullptr);
    // A source without a device still counts as connected, so this answer does not prove that
    // there is a device to read.
    EXPECT_TRUE(empty.deviceIsConnected());
    EXPECT_EQ(empty.findScreenPointer(), nullptr);
}
