#pragma once

namespace crv {

// The program's string table: fixed texts addressed by their resource number.
// Returns an empty text for a number that has no entry.
const char* LoadResourceString(int id);

} // namespace crv
