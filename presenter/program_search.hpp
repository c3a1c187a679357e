// Which program file a start of a command line would run, found by the system's own search
// and without starting anything.
#pragma once

#include "common/text/text.hpp"

// The program file that the presenter's start of the command line would run; empty when none
// would be found. Windows: WinExec's search (a quoted name, else the shortest run of words up
// to a space that names a file; ".exe" added to a name without an extension; the program's
// folder, the current folder, the system folders and the PATH). POSIX: the first word by the
// Windows rules, a name with "/" as it is, else the first executable file of that name on the
// PATH.
text program_file_for(const text& command_line);
