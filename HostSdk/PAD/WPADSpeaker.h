#pragma once
#include <cstdint>

// The controllers' speakers and their connection callbacks. Stream data sent
// to a speaker goes to a recorder (there is no speaker on the host).
typedef void (*WPADCallback)(int32_t chan, int32_t result);
typedef void (*WPADExtensionCallback)(int32_t chan, int32_t type);

constexpr uint32_t WPAD_SPEAKER_OFF = 0;
constexpr uint32_t WPAD_SPEAKER_ON = 1;

WPADCallback WPADSetConnectCallback(int32_t chan, WPADCallback callback);
WPADExtensionCallback WPADSetExtensionCallback(int32_t chan, WPADExtensionCallback callback);
void WPADSetDataFormat(int32_t chan, uint32_t format);
// The console's speaker volume setting (0 to 127).
uint8_t WPADGetSpeakerVolume();
bool WPADCanSendStreamData(int32_t chan);
// 20 bytes of encoded audio at most; false when the speaker cannot take them.
bool WPADSendStreamData(int32_t chan, const void* data, uint32_t length);

// Host: the callbacks as a connection or an attachment change calls them.
void WPADHostConnect(int32_t chan, int32_t result);
void WPADHostExtension(int32_t chan, int32_t type);
void WPADHostSetSpeakerVolume(uint8_t volume);
// Bytes and sends received by a speaker.
uint32_t WPADHostGetStreamBytes(int32_t chan);
uint32_t WPADHostGetStreamSends(int32_t chan);
uint32_t WPADHostGetDataFormat(int32_t chan);
void WPADHostResetSpeakers();
