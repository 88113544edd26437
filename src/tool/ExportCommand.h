#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace crv {

// crvtool export: the export of the chart program from a script. The arguments are
// those after "export"; charts are read from the .stk files of dataFolder. Messages
// go to err. Returns 0 when every file was written, 1 when the export did not
// happen or stopped, 2 for wrong arguments.
int RunExport(const std::vector<std::string>& arguments, const std::string& dataFolder, std::FILE* err);

// The usage lines of the export command, for crvtool --help.
extern const char kExportHelp[];

} // namespace crv
