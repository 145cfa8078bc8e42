// Where the program's own files lie: beside the executable in a build tree,
// in the installed folders otherwise, whatever the prefix it was installed to.
// Nothing is ever looked for through the current directory.
#pragma once

#include <string>
#include <string_view>

namespace ui::display {

enum class ProgramFolder {
    Modules,  // the drivers opened at run time
    Data,     // the help file
};

// The folder of the running executable, with its final slash, or "" when
// it cannot be known (no /proc, as in a sandbox).
std::string ExecutableDir();

// The path of the first of "<executable's folder>/name" and the installed
// folder's "name" that exists, or "" when neither does. Where the
// executable's folder cannot be known, only the installed folder as the
// build configured it is looked in.
std::string FindProgramFile(ProgramFolder folder, std::string_view name);

// The real path (links followed) to load code from, when path may be
// loaded: the file and its folder owned by root or by the program's owner
// and writable by no one else. Otherwise "", with the reason as the end of
// a sentence.
std::string TrustedProgramFile(const std::string& path, std::string& whyNot);

}  // namespace ui::display
