#pragma once

#include "platform/FileFaults.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The ways a file write can go wrong that every writer is tried with.
enum class WriteFault {
    DiskFullHalfway, // the disk fills up after part of the new content is written
    SyncFails,       // the content cannot be flushed to disk
    RenameFails,     // the finished file cannot replace the old one
    TargetIsFolder,  // a folder stands where the file should be
    ReadOnlyFolder,  // the folder does not let new files be made
};

const char* WriteFaultName(WriteFault fault);
inline void PrintTo(WriteFault fault, std::ostream* out)
{
    *out << WriteFaultName(fault);
}

// Every fault, for table-driven tests.
const std::vector<WriteFault>& AllWriteFaults();

// Makes one fault happen to the writes of one target file in a folder, for as long
// as the object lives, and puts things back afterwards.
//
// The first three act through the test hook of the platform layer; the last two are
// made for real on the file system. A folder made read-only does not stop root, so
// under root that case reports a reason to skip instead.
class WriteFaultSetup {
public:
    // target: the path of the file the writer replaces. It must exist already, except
    // for TargetIsFolder, which puts a folder with one file "keep" in its place.
    WriteFaultSetup(WriteFault fault, const std::string& target);
    ~WriteFaultSetup();
    WriteFaultSetup(const WriteFaultSetup&) = delete;
    WriteFaultSetup& operator=(const WriteFaultSetup&) = delete;

    // Why this fault cannot be made here, or "" when it is in place.
    const std::string& SkipReason() const { return m_skipReason; }

    // Whether what stood at the target before (the old bytes, or the folder with its
    // file) is still exactly there.
    bool TargetUnchanged() const;

    // Ends the fault early (the folder writable again, the hook removed).
    void Lift();

private:
    WriteFault m_fault;
    std::string m_target;
    std::string m_oldBytes;
    std::string m_skipReason;
    std::optional<std::filesystem::perms> m_folderPermissions;
    std::unique_ptr<crv::ScopedFileFault> m_hook;
};

// Why a read-only folder cannot be made to refuse files here (we run as root), or
// "" when it can. Lets a test skip before it starts anything it would have to stop.
const std::string& ReadOnlyFolderSkipReason();

// Files of the folder whose names say they are temporary files of a write.
std::vector<std::string> LeftoverTemporaries(const std::filesystem::path& folder);

// The number of texts that contain the part.
int CountContaining(const std::vector<std::string>& texts, const std::string& part);
