#pragma once
// The build's program identity, as snapshots and recordings carry it: the program's name and
// version, and a CRC-32 of what a snapshot's bytes mean in this build (the data segment at
// start, with its layout, tables and initial values, and the number of routines that
// references index). Two builds with one identity read each other's snapshots.

#include <string>

namespace host {

const std::string& program_identity();

}  // namespace host
