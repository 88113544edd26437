#pragma once

namespace crv::setup {

// Installs the shipped "stdole2.tlb" into the system directory when the installed copy
// is missing or older, registers it through "_regtlb.dll", then starts "SETUP2.EXE"
// from the current folder without waiting. Reports nothing; always returns 0.
int RunSetup();

} // namespace crv::setup
