#pragma once

#include "CivilDate.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// The bodies the quote service sends, made from synthetic prices or from the .stk
// files of a folder.
class QuoteAnswers {
public:
    struct Settings {
        CivilDate today;
        std::string dataFolder;            // empty: synthetic prices only
        std::set<std::string> unknown;     // upper-cased symbols the service does not know
        std::set<std::string> noVolume;    // upper-cased symbols whose history has no Volume column
        std::set<std::string> noDayPrices; // upper-cased symbols whose basic quote has N/A open, high and low
        std::string historyLineEnd = "\n";
        std::string quoteLineEnd = "\r\n";
    };

    explicit QuoteAnswers(Settings settings);

    // Daily prices from..to, newest first, ending one trading day before to, as the
    // service did. An unknown symbol gets a short answer (fewer than 80 bytes).
    std::string History(const std::string& symbol, const CivilDate& from, const CivilDate& to) const;
    // The same, from ten years before to: longer than any buffer the program uses.
    std::string OversizedHistory(const std::string& symbol, const CivilDate& to) const;

    // One answer line per symbol, for the field lists "sl1d1t1c1ohgv" (basic) and
    // "st5l9c6p4b1a3" (real time).
    std::string BasicQuotes(const std::vector<std::string>& symbols) const;
    std::string RealTimeQuotes(const std::vector<std::string>& symbols) const;

    static std::string Upper(const std::string& text);

private:
    struct Quote {
        CivilDate date;
        double last = 0, change = 0, open = 0, high = 0, low = 0;
        long long volume = 0;
    };
    bool Known(const std::string& symbol) const;
    // The symbol's .stk file in the data folder, when there is one.
    std::optional<std::string> DataFile(const std::string& symbol) const;
    std::optional<Quote> QuoteOf(const std::string& symbol) const;

    Settings m_settings;
};
