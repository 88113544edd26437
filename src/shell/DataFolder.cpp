#include "shell/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace crv {

const char kStartupUsage[] = "usage: crv [--data DIR | --user-data] [FILE.stk ...]\n"
                             "Corvane keeps its charts (SYMBOL.stk), quote files and watch lists (list.wch) in the\n"
                             "folder it works in: the folder it was started in, unless told otherwise.\n"
                             "  --data DIR    work in DIR (made when missing)\n"
                             "  --user-data   work in the folder CORVANE_DATA names, or ~/Corvane (made when missing)\n"
                             "  FILE.stk      open the chart of each file named\n"
                             "Environment: CORVANE_QUOTE_SERVICE=URL serves as the quote service's address for any\n"
                             "of the three addresses that the settings leave at the built-in default.\n";

std::string UserDataFolder(const char* corvaneData, const std::string& home)
{
    if (corvaneData != nullptr && *corvaneData != '\0')
        return corvaneData;
    if (home.empty())
        return {};
    return (std::filesystem::path(home) / "Corvane").string();
}

// Stops at the first problem with the fields filled only so far, so problem has to be looked at
// before the rest. When a folder is given twice the later one wins: "--data a --data b" works in
// b.
StartupArguments ParseStartupArguments(const std::vector<std::string>& arguments, const std::string& userDataFolder)
{
    StartupArguments result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--data") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                result.problem = "--data needs the name of a folder";
                return result;
            }
            // Takes the next argument whatever it looks like, so "--data -x" means a folder named
            // "-x", and steps past it so that it is not read again as a file.
            result.dataFolder = arguments[++i];
        } else if (argument == "--user-data") {
            if (userDataFolder.empty()) {
                result.problem = "--user-data: neither CORVANE_DATA nor a home folder is known";
                return result;
            }
            result.dataFolder = userDataFolder;
        } else if (argument == "--help" || argument == "-h") {
            result.help = true;
        } else if (!argument.empty() && argument[0] != '-') {
            result.files.push_back(argument);
        }
    }
    return result;
}

// The current folder belongs to the whole process, so relative file names used afterwards resolve
// against the new one. A folder that already exists is no error.
std::string EnterDataFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return folder + ": " + error.message();
    std::filesystem::current_path(folder, error);
    if (error)
        return folder + ": " + error.message();
    return {};
}

} // namespace crv
