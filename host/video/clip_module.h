#pragma once
// The clips' encoder as a module (zorban-video.so) that a host loads only when it makes a
// clip, so that FFmpeg's libraries, a hundred shared objects, cost no other run their loading.
// Its one entry point hands out a table of plain functions; no exception or library type
// crosses it, and a function that fails writes why into `error`.

#include <cstddef>
#include <cstdint>

extern "C" {

struct ZorbanClipModule {
  int version;
  // Opens the encoder writing to `path`; null when it cannot.
  void* (*open)(const char* path, const char* suffix, int width, int height, int lossless,
                char* error, std::size_t error_bytes);
  // The next `frames` frames of the picture (BGRA words, width x height: the clip's size or a
  // whole fraction of it, enlarged by whole pixels); `changed` 0 when it is the last call's.
  int (*add)(void* clip, const std::uint32_t* pixels, int width, int height, int changed,
             std::int64_t frames, char* error, std::size_t error_bytes);
  // Writes the clip's end; 0 when it could not.
  int (*finish)(void* clip, char* error, std::size_t error_bytes);
  void (*close)(void* clip);
};

const ZorbanClipModule* zorban_clip_module();
}

namespace host {

inline constexpr int kClipModuleVersion = 2;
inline constexpr const char* kClipModuleFile = "zorban-video.so";
inline constexpr const char* kClipModuleEntry = "zorban_clip_module";

}  // namespace host
