#include "QuoteServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

QuoteServerProcess::QuoteServerProcess(const std::vector<std::string>& arguments)
{
    std::random_device seed;
    m_logPath = (std::filesystem::temp_directory_path() / ("crv-quoted-" + std::to_string(seed()) + ".log")).string();
    std::vector<std::string> all{CRV_QUOTED_PROGRAM, "--port", "0", "--log", m_logPath};
    all.insert(all.end(), arguments.begin(), arguments.end());

    int output[2];
    if (pipe(output) != 0)
        return;
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
#ifdef __linux__
        // A test that dies without stopping the simulator takes it along: it would
        // otherwise keep the test's output open, and ctest would wait for it forever.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
#endif
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    // The first line names the port: "crv-quoted listening on http://127.0.0.1:PORT".
    std::string line;
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(output[0]);
    const std::size_t colon = line.rfind(':');
    if (line.rfind("crv-quoted listening on", 0) == 0 && colon != std::string::npos)
        m_port = std::atoi(line.c_str() + colon + 1);
}

QuoteServerProcess::~QuoteServerProcess()
{
    // After a failed fork m_pid is -1, and kill with -1 would signal every process it may reach.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        // Waiting reaps the child and makes sure it has ended before its log is removed.
        waitpid(m_pid, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(m_logPath, ignored);
}

std::string QuoteServerProcess::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::vector<std::string> QuoteServerProcess::Requests() const
{
    std::vector<std::string> lines;
    std::ifstream log(m_logPath);
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

int UnusedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Port 0 in the address lets the system choose a free port, which getsockname then reads back.
    // A failure returns 0.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}
