#pragma once
// Where the game's data files and modules are, found from the program's own place.

#include <string>

namespace host {

// The build's data folder for a program in the build's top folder; otherwise the data folder
// installed beside the program's (bin/../share/zorban), wherever the program was installed.
std::string default_data_dir();
// The folder of the modules the hosts load at run time: the build's top folder for a program
// inside the build, otherwise the one installed beside the program's (bin/../lib/ARCH/zorban).
std::string module_dir();

}  // namespace host
