#pragma once
// The code digest: 16 hex digits of a SHA-256, made by the build, over everything that decides
// what the program does (pc/, src/, the assets and the sprites compiled from them, but not the
// hosts), hashed as sources and data, so the native and the WebAssembly build of one source
// name the same code. Recordings and snapshots carry it; another digest means another version
// of the program, whose replays may go another way.

namespace host {

const char* code_digest();

}  // namespace host
