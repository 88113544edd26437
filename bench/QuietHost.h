#pragma once

#include "download/DownloadHost.h"

#include <cstdio>
#include <string>

// The benchmarks' download host: no windows; it counts the charts it is asked to open
// and prints the status lines to stderr.
class QuietHost : public crv::DownloadHost {
public:
    int opened = 0;
    void CreateProgressDialog() override {}
    void SetProgressSymbol(const std::string&) override {}
    void DestroyProgressDialog() override {}
    void CreateWatchProgressDialog() override {}
    void DestroyWatchProgressDialog() override {}
    bool ReloadOpenChart(const std::string&) override { return false; }
    void ActivateOpenChart(const std::string&) override {}
    void OpenChart(const std::string&) override { ++opened; }
    void ShowStatus(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};
