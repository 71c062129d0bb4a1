// The functions the page's JavaScript layer (platform/web/js/library.js) gives the module, called
// synchronously: pictures, text, sound, storage, links, vibration.
#pragma once

#include <cstdint>

extern "C" {
void concentric_upload_image(int id, const uint8_t* pixels, int width, int height);
float concentric_measure_text(const char* font, int fontLength, float size, const char* text,
                              int textLength);
float concentric_line_height(const char* font, int fontLength, float size);
// The id is a double, a JavaScript number, exact up to 2^53. `frames` counts samples per channel,
// not the whole array.
void concentric_audio_start(double id, const char* name, int nameLength, const float* samples,
                            int frames, int sampleRate, int channels, float volume, float pitch,
                            int loop);
void concentric_audio_volume(double id, float volume);
void concentric_audio_stop(double id);
// 1 kept, 0 the storage is full, -1 it refused.
int concentric_storage_write(const char* name, int nameLength, const char* data, int dataLength);
void concentric_storage_remove(const char* name, int nameLength);
int concentric_open_url(const char* url, int length);
void concentric_vibrate(int milliseconds);
}
