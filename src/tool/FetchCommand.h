#pragma once

#include "download/QuoteService.h"

#include <optional>
#include <string>
#include <vector>

// crvtool fetch SYMBOL... and crvtool update: the New Chart and Update All batches of
// the current folder without windows. Reports each symbol on standard error; returns
// 0 when every symbol was fetched and saved, 1 otherwise.
int RunFetch(const std::vector<std::string>& symbols, const crv::QuoteService& service);
int RunUpdate(const crv::QuoteService& service);

// Reads "[--service URL] REST...": the service (all three endpoints at URL, or the
// profile's) and the remaining arguments; nothing when the arguments are malformed.
std::optional<crv::QuoteService> ServiceFromArguments(std::vector<std::string>& arguments);
