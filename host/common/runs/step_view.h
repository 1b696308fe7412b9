#pragma once
// The machine of an earlier step of the session, made again in a spare PC from the history's
// recipe (history.h), for a look at its screens while rewinding or scrubbing: the session's own
// machine is not touched.

#include <cstdint>
#include <memory>
#include <string>

#include "host/common/runs/history.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

class StepView {
 public:
  // The spare PC's DOS directory is dos_directory, as the session's.
  explicit StepView(std::string dos_directory) : dos_directory_(std::move(dos_directory)) {}

  // The spare machine at the recipe's step, before that step's input. Throws pc::ProgramFault
  // or pc::ProcessExit should the replay not reach it.
  const pc::Pc& make(const Recipe& recipe);

 private:
  std::string dos_directory_;
  std::unique_ptr<pc::Pc> pc_;
  std::unique_ptr<zorban::ProgramMemory> memory_;
};

}  // namespace host
