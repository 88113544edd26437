#pragma once

#include <string>
#include <vector>

namespace crv {

// The environment variable that names the user's data folder.
inline constexpr char kDataFolderVariable[] = "CORVANE_DATA";

// The folder Corvane keeps its files in when asked to use the user's own: the one
// CORVANE_DATA names when it is set and not empty, else "Corvane" in the home folder.
// Empty when neither is known.
std::string UserDataFolder(const char* corvaneData, const std::string& home);

// crv's command line once Qt has taken its own options out.
struct StartupArguments {
    // Where to work: empty for the folder crv was started in.
    std::string dataFolder;
    // The chart files named, in order.
    std::vector<std::string> files;
    bool help = false;
    // Why the arguments were refused; empty when they are fine.
    std::string problem;
};

// Reads "--data DIR" (work in DIR), "--user-data" (work in userDataFolder), "--help"
// and file names. Other arguments beginning with '-' are left alone, as before.
StartupArguments ParseStartupArguments(const std::vector<std::string>& arguments, const std::string& userDataFolder);

// Creates the folder when it is missing (with its parents) and makes it the current
// folder. Returns "" on success, else what went wrong.
std::string EnterDataFolder(const std::string& folder);

// The text of crv --help.
extern const char kStartupUsage[];

} // namespace crv
