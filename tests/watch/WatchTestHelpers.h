/*
 * Builds watch lists in memory, reads their symbols back, and composes byte strings with the low
 * byte first, the wider forms resting on U16.
 */
#pragma once

#include "watch/WatchList.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Builders for the lists and bytes the watch tests compare against.
namespace watchtest {

inline std::unique_ptr<CWatchList> MakeList(const std::string& name, std::initializer_list<const char*> symbols)
{
    auto list = std::make_unique<CWatchList>();
    list->m_name = name;
    for (const char* symbol : symbols) {
        auto item = std::make_unique<CWatchItem>();
        item->m_symbol = symbol;
        list->m_items.push_back(std::move(item));
    }
    return list;
}

// Shifts and masks make the result independent of the machine's byte order: 0x1234 gives the bytes
// 34 12.
inline std::string U16(std::uint16_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

inline std::string U32(std::uint32_t v)
{
    return U16(static_cast<std::uint16_t>(v & 0xFFFF)) + U16(static_cast<std::uint16_t>(v >> 16));
}

// A string with a one-byte length prefix.
inline std::string Short(const std::string& text)
{
    return std::string(1, static_cast<char>(text.size())) + text;
}

// The name's length takes two bytes here, not the single byte of Short: "AB" gives FF FF 00 00 02
// 00 41 42.
inline std::string NewClass(const std::string& name)
{
    return U16(0xFFFF) + U16(0) + U16(static_cast<std::uint16_t>(name.size())) + name;
}

inline std::vector<std::string> Symbols(const CWatchList& list)
{
    std::vector<std::string> symbols;
    for (const auto& item : list.m_items)
        symbols.push_back(item->m_symbol);
    return symbols;
}

} // namespace watchtest
