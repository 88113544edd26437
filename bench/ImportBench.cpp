#include "pricehistory/ImportedHistory.h"
#include "pricehistory/PriceFileImport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A price file as a data site sends it: ISO dates, oldest first, an adjusted close,
// one line per calendar day from 1975 on.
std::string PriceFile(int lines, bool semicolons)
{
    const char d = semicolons ? ';' : ',';
    std::string text =
        semicolons ? "Date;Open;High;Low;Close;Adj Close;Volume\r\n" : "Date,Open,High,Low,Close,Adj Close,Volume\r\n";
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 1975, month = 1, day = 1;
    double price = 40.0;
    char line[160];
    for (int i = 0; i < lines; ++i) {
        price += (i % 7 - 3) * 0.37;
        if (price < 5)
            price = 50;
        std::snprintf(line, sizeof line, "%04d-%02d-%02d%c%.4f%c%.4f%c%.4f%c%.4f%c%.6f%c%d\r\n", year, month, day, d,
                      price, d, price + 1.25, d, price - 1.5, d, price + 0.5, d, price * 0.9731, d, 1000000 + i * 37);
        std::string row = line;
        if (semicolons)
            for (std::size_t c = 10; c < row.size(); ++c)
                if (row[c] == '.')
                    row[c] = ',';
        text += row;
        if (++day > kDays[month - 1]) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return text;
}

// The import as File > Import and crvtool import do it: the file's bytes read into
// days, then the .stk text written from them.
void ImportPriceFile(benchmark::State& state)
{
    const std::string bytes = PriceFile(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::size_t days = 0;
    for (auto _ : state) {
        const crv::PriceFileImport read = crv::ImportPriceFile(bytes);
        const std::string text = crv::ImportedCacheText(read);
        days = read.days.size();
        benchmark::DoNotOptimize(text.data());
    }
    if (days != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the file was not read whole");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// 12,600 lines: fifty years of trading days. Comma with decimal points, and semicolon
// with decimal commas.
BENCHMARK(ImportPriceFile)->Args({12600, 0})->Args({12600, 1})->Unit(benchmark::kMillisecond);

} // namespace
