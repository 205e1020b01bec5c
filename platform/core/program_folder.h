// Where the program's pictures are looked for.
#pragma once

#include <functional>
#include <string>

namespace huevane::platform::core {

// The program folder, without a trailing separator: the executable's folder
// when either picture (backdrop0.bmp, backdrop1.bmp) is there, as in a build
// folder, on Windows or in an unpacked archive; otherwise the installed data
// folder beside it, executableFolder + "/../share/games/huevane" (with the
// given separator), as an install under a prefix lays it out. `exists` tells
// whether anything of the given name is there.
std::string ChooseProgramFolder(const std::string& executableFolder, char separator,
                                const std::function<bool(const std::string&)>& exists);

// ChooseProgramFolder on this machine's file system with the platform's
// separator. A name counts as there whatever it is (file, folder, pipe,
// dangling link), so a bad picture beside the executable is reported, not
// passed over for the data folder.
std::string ProgramFolderBeside(const std::string& executableFolder);

}  // namespace huevane::platform::core
