/*
 * Loads a chart file and reduces the resulting history to two flags.
 */
#include "shell/ChartFileTest.h"

#include "pricehistory/StockData.h"

namespace crv {

ChartFileTest TestChartFile(const std::string& path)
{
    const CStockData test(path);
    return {test.m_loaded != 0, test.m_hasVolumeData != 0};
}

} // namespace crv
