#pragma once

#include <string>

// One text of the download queue: a symbol (or, in the watch window, a list name).
struct CSymbolEntry {
    std::string m_symbol;
};
