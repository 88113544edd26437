/*
 * Times the loading of a synthetic history of 504 or 12600 days, once from a file and once from
 * bytes already in memory. Both benchmarks generate the same text, so their figures can be
 * subtracted. LoadHistory keeps its file until the loop is over because every iteration opens it
 * again.
 */
#include "platform/ReadWholeFile.h"
#include "pricehistory/StockData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A synthetic history in the service's format: days lines, newest first.
std::string WriteHistory(int days)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string path =
        (std::filesystem::temp_directory_path() / ("crv-bench-" + std::to_string(days) + ".stk")).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs("Date,Open,High,Low,Close,Volume,Adj. Close*\n", file);
    double price = 100.0;
    for (int i = 0; i < days; ++i) {
        const int day = 28 - i % 28, month = (i / 21) % 12, year = 99 - (i / 252) % 100;
        // The seven steps add up to zero, so the price dips to about 97.78 and is back at 100
        // after each seven lines.
        price += (i % 7 - 3) * 0.37;
        if (price < 5)
            price = 50;
        std::fprintf(file, "%d-%s-%02d,%.2f,%.2f,%.2f,%.2f,%d,%.2f\n", day, kMonths[month], year, price, price + 1.25,
                     price - 1.5, price + 0.5, 1000000 + i * 37, price * 0.97);
    }
    std::fclose(file);
    return path;
}

void LoadHistory(benchmark::State& state)
{
    const std::string path = WriteHistory(static_cast<int>(state.range(0)));
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::size_t records = 0, capacity = 0;
    for (auto _ : state) {
        // Made and destroyed inside the loop, so allocating and releasing the records is timed as
        // well.
        CStockData data(path);
        records = data.m_records.size();
        capacity = data.m_records.capacity();
        benchmark::DoNotOptimize(data.m_records.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    // Memory held by the records against their own size (the goal is at most 2).
    state.counters["memory/records"] =
        records == 0 ? 0.0 : static_cast<double>(capacity) / static_cast<double>(records);
    std::filesystem::remove(path);
}

// The parser alone on the bytes in memory: the rest of LoadHistory is the file's read.
void ParseHistory(benchmark::State& state)
{
    const std::string path = WriteHistory(static_cast<int>(state.range(0)));
    std::string bytes;
    crv::ReadWholeFile(path, bytes);
    // The bytes are in memory by now, so the timed loop does not touch the disk.
    std::filesystem::remove(path);
    for (auto _ : state) {
        CStockData data;
        data.ParseBytes(bytes, CStockData::ParseMode::Construct);
        benchmark::DoNotOptimize(data.m_records.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

} // namespace

BENCHMARK(LoadHistory)->Arg(504)->Arg(12600)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseHistory)->Arg(504)->Arg(12600)->Unit(benchmark::kMicrosecond);
