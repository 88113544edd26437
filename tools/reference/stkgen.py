#!/usr/bin/env python3
"""Writes synthetic .stk histories that stress the chart's numbers.

Deterministic (seeded): the same arguments always give the same bytes, so a
difference found once can be found again.

  stkgen.py OUTDIR [--years 50] [--end 2026-12-31]

Files written (newest line first, two-digit years, as the quote service sends):
  LONG.stk    daily for --years years: weekends, fixed holidays, random closed days,
              a closed fortnight and a closed calendar month, splits and dividends
              (adjusted close differs from close), a few zero volumes
  CMP.stk     a second long history of the same days, for the compare line
  NOVOL.stk   no Volume column
  NOADJ.stk   no Adj. Close* column
  BIGVOL.stk  volumes near the 32-bit limit, so month sums overflow 32 bits
  FLAT.stk    a price that never changes (zero ranges, zero gains and losses)
  SHORT3.stk, SHORT8.stk, SHORT13.stk, SHORT40.stk
              shorter than the indicator periods (3, 8, 13 and 40 days)
"""

import argparse
import datetime
import os
import random

MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec"
HEADER = "Date,Open,High,Low,Close,Volume,Adj. Close*"


def trading_days(first, last, rng, closed_ranges=()):
    days = []
    d = first
    while d <= last:
        closed = d.weekday() >= 5
        closed = closed or (d.month, d.day) in ((1, 1), (7, 4), (12, 25))
        closed = closed or rng.random() < 0.01
        closed = closed or any(a <= d <= b for a, b in closed_ranges)
        if not closed:
            days.append(d)
        d += datetime.timedelta(days=1)
    return days


def date_text(d):
    return "%d-%s-%02d" % (d.day, MONTHS[3 * (d.month - 1):3 * d.month], d.year % 100)


def price_walk(days, rng, start, drift=0.0004, vol=0.015, floor=2.0):
    """One (open, high, low, close) per day, oldest first, two decimals."""
    out = []
    close = start
    for _ in days:
        open_ = max(floor, close * (1 + rng.gauss(0, vol / 3)))
        close = max(floor, close * (1 + drift + rng.gauss(0, vol)))
        high = max(open_, close) * (1 + abs(rng.gauss(0, vol / 2)))
        low = max(floor / 2, min(open_, close) * (1 - abs(rng.gauss(0, vol / 2))))
        out.append((round(open_, 2), round(high, 2), round(low, 2), round(close, 2)))
    return out


def adjustment_factors(days, rng):
    """Factor by which each day's close is adjusted, oldest first: the newest
    days are 1, each split or dividend further back multiplies by its ratio."""
    factors = [1.0] * len(days)
    f = 1.0
    for i in range(len(days) - 1, -1, -1):
        factors[i] = f
        r = rng.random()
        if r < 0.0004:
            f *= 0.5  # a 2:1 split
        elif r < 0.008:
            f *= 0.995  # a dividend
        f = max(f, 0.02)
    return factors


def write_stk(path, header, lines):
    with open(path, "w", newline="") as out:
        out.write(header + "\n")
        for line in reversed(lines):
            out.write(line + "\n")


def history_lines(days, prices, volumes=None, factors=None):
    lines = []
    for i, d in enumerate(days):
        o, h, l, c = prices[i]
        fields = [date_text(d), "%.2f" % o, "%.2f" % h, "%.2f" % l, "%.2f" % c]
        if volumes is not None:
            fields.append("%d" % volumes[i])
        if factors is not None:
            fields.append("%.2f" % max(0.01, round(c * factors[i], 2)))
        lines.append(",".join(fields))
    return lines


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir")
    ap.add_argument("--years", type=int, default=50)
    ap.add_argument("--end", default="2026-12-31")
    a = ap.parse_args(argv)
    os.makedirs(a.outdir, exist_ok=True)
    end = datetime.date.fromisoformat(a.end)
    first = datetime.date(end.year - a.years, 1, 2)
    rng = random.Random(20)

    mid = first.year + a.years // 3
    closed = [
        (datetime.date(mid, 9, 10), datetime.date(mid, 9, 24)),  # a closed fortnight
        (datetime.date(mid + 5, 8, 1), datetime.date(mid + 5, 8, 31)),  # a closed month
    ]
    days = trading_days(first, end, rng, closed)
    prices = price_walk(days, rng, 20.0, drift=0.0005)
    volumes = [0 if rng.random() < 0.003 else int(rng.lognormvariate(15, 0.8)) for _ in days]
    factors = adjustment_factors(days, rng)
    write_stk(os.path.join(a.outdir, "LONG.stk"), HEADER, history_lines(days, prices, volumes, factors))

    cmp_prices = price_walk(days, rng, 90.0, drift=0.0003, vol=0.012)
    cmp_vol = [int(rng.lognormvariate(17, 0.5)) for _ in days]
    write_stk(os.path.join(a.outdir, "CMP.stk"), HEADER,
              history_lines(days, cmp_prices, cmp_vol, [1.0] * len(days)))

    # Ten years are enough for the files whose point is a missing column.
    recent = [d for d in days if d.year > end.year - 10]
    rp = price_walk(recent, rng, 40.0)
    rv = [int(rng.lognormvariate(14, 1.0)) for _ in recent]
    rf = adjustment_factors(recent, rng)
    write_stk(os.path.join(a.outdir, "NOVOL.stk"), "Date,Open,High,Low,Close,Adj. Close*",
              history_lines(recent, rp, None, rf))
    write_stk(os.path.join(a.outdir, "NOADJ.stk"), "Date,Open,High,Low,Close,Volume",
              history_lines(recent, rp, rv, None))
    big = [2147483647 - rng.randrange(0, 200000000) for _ in recent]
    write_stk(os.path.join(a.outdir, "BIGVOL.stk"), HEADER, history_lines(recent, rp, big, rf))
    flat = [(25.0, 25.0, 25.0, 25.0)] * len(recent)
    write_stk(os.path.join(a.outdir, "FLAT.stk"), HEADER,
              history_lines(recent, flat, [1000] * len(recent), [1.0] * len(recent)))

    for n in (3, 8, 13, 40):
        d = days[-n:]
        write_stk(os.path.join(a.outdir, "SHORT%d.stk" % n), HEADER,
                  history_lines(d, prices[-n:], volumes[-n:], factors[-n:]))


if __name__ == "__main__":
    main()
