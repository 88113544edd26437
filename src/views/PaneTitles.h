#pragma once

// String-table numbers of the indicator pane titles.
namespace crv::pane_title {
constexpr int kVolume = 16398;
constexpr int kMacd = 16399;
constexpr int kMacdHistogram = 16400;
constexpr int kStochastic = 16401;
constexpr int kMomentum = 16402;
constexpr int kRsi = 16403;
constexpr int kSlowStochastic = 16405;
} // namespace crv::pane_title
