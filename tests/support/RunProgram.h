#pragma once

// Runs a program as a child process and keeps what it printed. POSIX only.

#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1; // -1 when the program did not end by itself
    std::string out;
    std::string errors;
};

// Runs program with the arguments in the folder, with the environment variables named
// in unset taken out of its environment.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder, const std::vector<std::string>& unset = {})
{
    const TempDir streams;
    const std::string outPath = streams.File("stdout.txt");
    const std::string errorsPath = streams.File("stderr.txt");
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(101);
        for (const std::string& name : unset)
            unsetenv(name.c_str());
        dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        std::vector<std::string> all{program};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadFileBytes(outPath);
    run.errors = ReadFileBytes(errorsPath);
    return run;
}
