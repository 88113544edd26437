/*
 * Keeps at most one fault in g_installed, behind a mutex: installing another replaces it, and the
 * destructor of either clears it. FileFaultFor matches a path against it, counts the hit and
 * returns a copy to act out.
 */
#include "platform/FileFaults.h"

#include <mutex>

namespace crv {

namespace {

struct InstalledFault {
    FileFault fault;
    int hits = 0;
    int failures = 0;
};

// Workers write files too, so the hook is guarded.
std::mutex g_faultMutex;
std::optional<InstalledFault> g_installed;

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

ScopedFileFault::ScopedFileFault(FileFault fault)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_installed = InstalledFault{std::move(fault)};
}

ScopedFileFault::~ScopedFileFault()
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_installed.reset();
}

int ScopedFileFault::Failures() const
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    return g_installed ? g_installed->failures : 0;
}

std::optional<FileFault> FileFaultFor(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    if (!g_installed || !EndsWith(path, g_installed->fault.pathSuffix))
        return std::nullopt;
    // With passFirst 2, the first two matching writes pass and the third is the first to fail.
    if (g_installed->hits++ < g_installed->fault.passFirst)
        return std::nullopt;
    ++g_installed->failures;
    return g_installed->fault;
}

} // namespace crv
