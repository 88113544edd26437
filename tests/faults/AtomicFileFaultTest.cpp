/*
 * Runs WriteFileAtomically() against failing disks and folders and checks that the old file
 * survives whole, with no temporary file beside it. The first test goes through the shared list of
 * faults and repeats the write after lifting each one. The second sets the fault hook directly to
 * pin down which writes it hits.
 */
#include "FileFaultCases.h"
#include "platform/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(AtomicFileFaults, EveryFaultKeepsTheOldFileAndLeavesNoTemporary)
{
    for (const WriteFault fault : AllWriteFaults()) {
        SCOPED_TRACE(WriteFaultName(fault));
        TempDir dir;
        const std::string path = dir.Write("ibm.stk", "the old history\r\n");
        WriteFaultSetup setup(fault, path);
        if (!setup.SkipReason().empty()) {
            // GTEST_SKIP() would leave the whole test, so a fault that cannot be set up here is
            // reported and the loop moves on.
            std::printf("[ SKIPPED ] %s: %s\n", WriteFaultName(fault), setup.SkipReason().c_str());
            continue;
        }
        const crv::FileError error = crv::WriteFileAtomically(path, "a new history that is longer\r\n");
        EXPECT_TRUE(error);
        EXPECT_EQ(error.path, path);
        EXPECT_FALSE(error.message.empty());
        EXPECT_TRUE(setup.TargetUnchanged());
        EXPECT_TRUE(LeftoverTemporaries(dir.Path()).empty());

        // Once the fault is gone the same write goes through.
        setup.Lift();
        // Lift() does not remove the folder that took the target's place, so this write would
        // still fail.
        if (fault != WriteFault::TargetIsFolder) {
            EXPECT_FALSE(crv::WriteFileAtomically(path, "a new history that is longer\r\n"));
            EXPECT_EQ(ReadFileBytes(path), "a new history that is longer\r\n");
        }
    }
}

TEST(AtomicFileFaults, TheHookHitsOnlyItsTargetAndCanLetTheFirstWritesThrough)
{
    TempDir dir;
    const std::string hit = dir.Write("cquotes.csv", "old");
    const std::string other = dir.Write("quotes3.csv", "old");
    crv::FileFault fault;
    fault.kind = crv::FileFaultKind::NoSpace;
    fault.failAfterBytes = 2;
    fault.pathSuffix = "cquotes.csv";
    fault.passFirst = 1;
    crv::ScopedFileFault hook(fault);

    // A FileError is true on failure. This path does not match the suffix, so it does not use up
    // the one write let through, and "first" still succeeds.
    EXPECT_FALSE(crv::WriteFileAtomically(other, "new"));
    EXPECT_FALSE(crv::WriteFileAtomically(hit, "first"));
    const crv::FileError second = crv::WriteFileAtomically(hit, "second");
    EXPECT_TRUE(second);
    // A full disk stays full.
    EXPECT_TRUE(crv::WriteFileAtomically(hit, "third"));
    EXPECT_EQ(hook.Failures(), 2);
    EXPECT_EQ(ReadFileBytes(other), "new");
    EXPECT_EQ(ReadFileBytes(hit), "first");
    EXPECT_NE(second.message.find("space"), std::string::npos) << second.message;
    EXPECT_TRUE(LeftoverTemporaries(dir.Path()).empty());
}

} // namespace
