#include "tool/DateArgument.h"

#include "views/BarPeriod.h"

std::optional<int> ParseDateArgument(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            fields[f] = fields[f] * 10 + (text[i] - '0');
        }
    }
    const int year = fields[0];
    const int month = fields[1];
    const int day = fields[2];
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const int date = year * 10000 + month * 100 + day;
    // The last day of its month bounds the day.
    if (date > crv::PeriodEnd(year * 10000 + month * 100 + 1, crv::BarPeriod::Monthly))
        return std::nullopt;
    return date;
}
