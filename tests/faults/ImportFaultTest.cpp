#include "FileFaultCases.h"
#include "pricehistory/ImportedHistory.h"
#include "pricehistory/PriceFileImport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The imported history that cannot be written leaves the symbol's old file as it was.
TEST(ImportFaults, EveryFaultKeepsTheOldHistoryAndLeavesNoTemporary)
{
    const crv::PriceFileImport read = crv::ImportPriceFile(ReadFileBytes(FixturePath("import/yahoo-iso.csv")));
    ASSERT_FALSE(read.Refused());
    for (const WriteFault fault : AllWriteFaults()) {
        SCOPED_TRACE(WriteFaultName(fault));
        TempDir dir;
        const std::string path = dir.Write("IBM.stk", "Date,Close\r\n1-Mar-24,5\r\n");
        WriteFaultSetup setup(fault, path);
        if (!setup.SkipReason().empty()) {
            std::printf("[ SKIPPED ] %s: %s\n", WriteFaultName(fault), setup.SkipReason().c_str());
            continue;
        }
        const crv::FileError error = crv::WriteImportedHistory(path, read);
        EXPECT_TRUE(error);
        EXPECT_EQ(error.path, path);
        EXPECT_TRUE(setup.TargetUnchanged());
        EXPECT_TRUE(LeftoverTemporaries(dir.Path()).empty());
    }
}

} // namespace
