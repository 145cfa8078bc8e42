// Where the program's own files lie: beside the executable in a build tree,
// in the installed folders otherwise, whatever the prefix it was installed to.
#pragma once

#include <string>
#include <string_view>

namespace ui::display {

enum class ProgramFolder {
    Modules,  // the drivers opened at run time
    Data,     // the help file
};

// The folder of the running executable, with its final slash.
std::string ExecutableDir();

// The path of the first of "<executable's folder>/name" and the installed
// folder's "name" that exists, or "" when neither does.
std::string FindProgramFile(ProgramFolder folder, std::string_view name);

}  // namespace ui::display
