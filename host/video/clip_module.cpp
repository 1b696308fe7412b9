/*
 * Wraps ClipEncoder in plain functions and hands them out as one constant table. open_clip returns
 * the encoder as an opaque pointer, which the caller passes to add and finish and at last to
 * close, which deletes it. Standard exceptions are turned into a null or 0 result with their text
 * in the caller's buffer.
 */
#include "host/video/clip_module.h"

#include <cstdio>
#include <exception>
#include <new>

#include "host/video/clip_encoder.h"

namespace {

using host::ClipEncoder;

// snprintf cuts a message that is too long and still ends it with a zero byte.
void tell(const std::exception& e, char* error, std::size_t error_bytes) {
  std::snprintf(error, error_bytes, "%s", e.what());
}

void* open_clip(const char* path, const char* suffix, int width, int height, int lossless,
                char* error, std::size_t error_bytes) {
  try {
    return new ClipEncoder(path, suffix, width, height, lossless != 0);
  } catch (const std::exception& e) {
    tell(e, error, error_bytes);
    return nullptr;
  }
}

int add_frames(void* clip, const std::uint32_t* pixels, int width, int height, int changed,
               std::int64_t frames, char* error, std::size_t error_bytes) {
  auto* encoder = static_cast<ClipEncoder*>(clip);
  try {
    // Each factor is widened before the product, so the count is not computed in int.
    encoder->add({pixels, std::size_t(width) * std::size_t(height)}, width, height, changed != 0,
                 frames);
    return 1;
  } catch (const std::exception& e) {
    tell(e, error, error_bytes);
    return 0;
  }
}

int finish_clip(void* clip, char* error, std::size_t error_bytes) {
  try {
    static_cast<ClipEncoder*>(clip)->finish();
    return 1;
  } catch (const std::exception& e) {
    tell(e, error, error_bytes);
    return 0;
  }
}

void close_clip(void* clip) {
  delete static_cast<ClipEncoder*>(clip);
}

constexpr ZorbanClipModule kModule{host::kClipModuleVersion, open_clip, add_frames, finish_clip,
                                   close_clip};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ZorbanClipModule* zorban_clip_module() {
  return &kModule;
}
