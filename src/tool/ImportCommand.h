#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace crv {

// crvtool import: a price file from elsewhere becomes SYMBOL.stk in folder, as File >
// Import does. The arguments are those after "import". Messages go to err. Returns 0
// when the file was written, 1 when it was refused or could not be read or written,
// 2 for wrong arguments.
int RunImport(const std::vector<std::string>& arguments, const std::string& folder, std::FILE* err);

// The usage lines of the import command, for crvtool --help.
extern const char kImportHelp[];

} // namespace crv
