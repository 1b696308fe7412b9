#pragma once
// The page's test interface, `?script=URL&steps=N`: the headless script, run unpaced to poll
// point N with the headless host's steps. At the end the title is the frame CRC line
// ("zorban step N crc32 XXXXXXXX"); a bad script or query prints the headless host's message
// and makes the title "zorban error: MESSAGE".

#include <optional>
#include <string>

namespace host::web {

int run_script_page(const std::string& script_url, const std::optional<std::string>& steps);

}  // namespace host::web
