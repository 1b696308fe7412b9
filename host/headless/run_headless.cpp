#include "host/headless/run_headless.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/common/frame_crc.h"
#include "host/headless/dumps.h"
#include "host/headless/headless_host.h"
#include "host/headless/state_dump.h"

namespace host {

namespace {

constexpr int kBadUsage = 2;

void write_end_dumps(const HeadlessOptions& o, pc::Pc& pc, zorban::ProgramMemory& memory,
                     std::uint32_t step) {
  if (!o.dump_png.empty()) write_file(o.dump_png, screen_png(pc));
  if (!o.dump_raw.empty()) write_file(o.dump_raw, screen_raw(pc));
  if (!o.dump_text.empty()) write_file(o.dump_text, text_utf8(pc));
  if (!o.dump_state.empty()) {
    zorban::Binding binding(memory, pc);
    write_file(o.dump_state, state_json({step, pc, memory.ds}).dump(2) + "\n");
  }
  if (o.crc32) std::printf("%s\n", frame_crc_line(step, pc).c_str());
}

}  // namespace

int run_headless(const HeadlessOptions& o) {
  HeadlessHost::Config config;
  config.steps = o.steps;
  config.dump_every_steps = o.dump_every_steps;
  config.dump_every_dir = o.dump_every_dir;
  try {
    if (!o.script.empty()) config.script = load_script(o.script);
    if (o.dump_every_steps) std::filesystem::create_directories(o.dump_every_dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  }

  pc::Pc pc;
  pc.dos.set_directory(o.dir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  HeadlessHost host(std::move(config));
  try {
    int status = run_headless_program(pc, host, *memory);
    write_end_dumps(o, pc, *memory, host.step());
    return status;
  } catch (const DumpError& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  }
}

}  // namespace host
