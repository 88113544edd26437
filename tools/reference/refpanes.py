#!/usr/bin/env python3
"""An independent reference for the numbers of every chart pane.

Written from the rules of the panes alone, in plain Python, to check what
`crvtool indicators` and `crvtool dump --period` print. It parses a .stk file,
makes weekly or monthly bars, picks the window, runs each pane's computation in
32-bit floats and prints the result in crvtool's format:

  refpanes.py indicators FILE.stk [--span N | --from YYYY-MM-DD --to YYYY-MM-DD]
                         [--period daily|weekly|monthly] [--compare SYMBOL] [--set KEY=VALUE]
  refpanes.py dump FILE.stk [--period weekly|monthly]
"""

import argparse
import datetime
import math
import os
import struct
import sys
from fractions import Fraction

MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec"
_F = struct.Struct("<f")


def f32(x):
    """x rounded to the nearest 32-bit float (IEEE, ties to even)."""
    try:
        return _F.unpack(_F.pack(x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


_SCALE = 149  # every float is a whole multiple of 2^-149


def to_scaled(x):
    """A float as an exact integer count of 2^-149."""
    n, d = float(x).as_integer_ratio()
    return n * ((1 << _SCALE) // d)


def round_int(x, bits, sticky=False):
    """Integer x rounded to `bits` significant bits, ties to even (sticky: x was
    cut from a larger value, so an exact half is more than a half)."""
    if x < 0:
        return -round_int(-x, bits, sticky)
    n = x.bit_length()
    if n <= bits:
        return x
    shift = n - bits
    q, rest = divmod(x, 1 << shift)
    half = 1 << (shift - 1)
    if rest > half or (rest == half and (sticky or q & 1)):
        q += 1
    return q << shift


def extended_quotient_to_float(x, n):
    """float(long double(x * 2^-149) / n): the quotient rounded to 64 bits, then 24."""
    q, rest = divmod(abs(x) << 80, n)
    q = round_int(q, 64, sticky=rest != 0)
    q = round_int(q, 24)
    value = q / (1 << (_SCALE + 80)) if q.bit_length() < 1000 else float(Fraction(q, 1 << (_SCALE + 80)))
    return -value if x < 0 else value


def trunc(x):
    """Towards zero, as a C cast to an integer."""
    return int(x)


# ---------------------------------------------------------------- the .stk file


def is_number(t):
    return (t.count(".") <= 1 and any(ch.isdigit() for ch in t)
            and all(ch in "0123456789." for ch in t))


def next_token(text, pos, sep):
    """The field from pos up to sep: (field, new position, 1 if a separator ended it)."""
    if sep is None:
        return text[pos:], len(text), 0
    i = text.find(sep, pos)
    if i < 0:
        return text[pos:], len(text), 0
    return text[pos:i], i + 1, 1


def c_atol(t):
    digits = ""
    for ch in t:
        if not ch.isdigit():
            break
        digits += ch
    return int(digits) if digits else 0


class Record:
    __slots__ = ("month", "day", "year", "open", "high", "low", "close", "volume",
                 "adj_close", "adj_ratio", "date")

    def __init__(self):
        self.month = self.day = self.year = 0
        self.open = self.high = self.low = self.close = self.adj_close = 0.0
        self.volume = 0
        self.adj_ratio = 1.0
        self.date = None

    def set_ratio(self):
        if self.close != 0 and self.adj_close != 0:
            self.adj_ratio = self.adj_close / self.close
        else:
            self.adj_ratio = 1.0


class History:
    """Newest first, as the file: records[0] is the latest day."""

    NAMES = ("Date", "Open", "High", "Low", "Close", "Volume", "Adj. Close*")

    def __init__(self, path):
        self.path = path
        self.records = []
        self.flags = dict.fromkeys(self.NAMES, False)
        self.loaded = False
        name = os.path.basename(path).upper()
        self.symbol = name[:name.find(".STK")] if ".STK" in name else name
        try:
            with open(path, "rb") as f:
                data = f.read().decode("latin-1")
        except OSError:
            return
        lines = data.replace("\r\n", "\n").replace("\r", "\n").split("\n")
        if data == "":
            return
        if lines and lines[-1] == "":
            lines.pop()
        for field in lines[0].split(","):
            if field in self.flags:
                self.flags[field] = True
        for line in lines[1:]:
            rec = self.parse_line(line)
            if rec is not None:
                self.records.append(rec)
        self.loaded = True
        self.has_volume_data = any(r.volume != 0 for r in self.records)

    def has(self, name):
        return self.flags[name]

    def parse_line(self, line):
        f = self.flags
        rec = Record()
        pos = 0
        more = 1
        if f["Date"]:
            tok, pos, more = next_token(line, pos, "-")
            if not is_number(tok):
                return None
            rec.day = c_atol(tok)
            tok, pos, _ = next_token(line, pos, "-")
            if is_number(tok):
                return None
            p = MONTHS.find(tok)
            if p < 0:
                return None
            rec.month = p // 3 + 1
            tok, pos, _ = next_token(line, pos, ",")
            if not is_number(tok):
                return None
            rec.year = c_atol(tok)
        for name, attr in (("Open", "open"), ("High", "high"), ("Low", "low")):
            if f[name]:
                tok, pos, more = next_token(line, pos, ",")
                if not is_number(tok):
                    return None
                value = float(tok)
                if value == 0 or more == 0:
                    return None
                setattr(rec, attr, value)
        if f["Close"]:
            tok, pos, more = next_token(line, pos, ",")
            if not is_number(tok):
                return None
            rec.close = float(tok)
            if rec.close == 0:
                return None
        if f["Volume"]:
            if more == 0:
                return None
            tok, pos, more = next_token(line, pos, ",")
            if not is_number(tok):
                return None
            rec.volume = c_atol(tok)
        if f["Adj. Close*"]:
            if more == 0:
                return None
            tok, pos, _ = next_token(line, pos, None)
            if not is_number(tok):
                return None
            rec.adj_close = float(tok)
            if rec.adj_close == 0:
                return None
        rec.set_ratio()
        return rec


def full_years(records):
    """Calendar dates of records read with two-digit years (newest first).

    The file holds no century. Read as a person would: the newest record lies in
    the century that puts it nearest to today's date (never in the future
    by more than a year), and walking back through the file, a two-digit
    year that goes up instead of down means the previous century was entered."""
    if not records:
        return
    today = datetime.date.today().year
    y0 = records[0].year % 100
    century = (today // 100) * 100
    if century + y0 > today + 1:
        century -= 100
    prev = y0
    for rec in records:
        y = rec.year % 100
        if y > prev:
            century -= 100
        prev = y
        try:
            rec.date = datetime.date(century + y, rec.month, rec.day)
        except ValueError:
            rec.date = None


# ---------------------------------------------------------------- bars


def make_bars(hist, period):
    """The history's records, or its weekly or monthly bars, newest first."""
    if period == "daily":
        return list(hist.records)
    full_years(hist.records)
    bars = []
    group = []
    key = None

    def close_group():
        # group is newest first
        last, first = group[0], group[-1]
        bar = Record()
        bar.month, bar.day, bar.year, bar.date = last.month, last.day, last.year, last.date
        bar.open = first.open
        bar.high = max(r.high for r in group)
        bar.low = min(r.low for r in group)
        bar.close = last.close
        bar.volume = sum(r.volume for r in group)
        bar.adj_close = last.adj_close
        bar.set_ratio()
        bars.append(bar)

    for rec in hist.records:
        d = rec.date
        if d is None:
            k = None
        elif period == "weekly":
            k = d - datetime.timedelta(days=d.weekday())
        else:
            k = (d.year, d.month)
        if group and k != key:
            close_group()
            group = []
        key = k
        group.append(rec)
    if group:
        close_group()
    return bars


class Series:
    """A history's prices through the accessors (newest first, index r)."""

    def __init__(self, hist, bars):
        self.has_high = hist.has("High")
        self.has_low = hist.has("Low")
        self.has_adj = hist.has("Adj. Close*")
        self.bars = bars

    def close(self, r):
        b = self.bars[r]
        return b.adj_close if self.has_adj else b.close

    def open(self, r):
        return self.bars[r].open * self.bars[r].adj_ratio

    def high(self, r):
        return self.bars[r].high * self.bars[r].adj_ratio

    def low(self, r):
        return self.bars[r].low * self.bars[r].adj_ratio

    def month(self, r):
        return self.bars[r].month

    def day(self, r):
        return self.bars[r].day

    def volume(self, r):
        return self.bars[r].volume


# ---------------------------------------------------------------- the graph


class Graph:
    def __init__(self, positions):
        self.positions = positions
        self.vmin = 0
        self.vmax = 0
        self.labels = []
        self.date_labels = []
        self.series = {}  # s -> [first, shown, values list (None = not set)]
        self.title = ""

    def clear_labels(self):
        self.labels = []
        self.date_labels = []

    def add_label(self, d, text):
        if self.vmax == 0:
            return
        self.labels.append((d, text))

    def add_date_label(self, i, text):
        if self.positions == 0:
            return
        self.date_labels.append((i, text))

    def set_value(self, s, p, value):
        entry = self.series.setdefault(s, [0, True, [None] * self.positions])
        entry[2][p] = value

    def set_first(self, s, first):
        self.series.setdefault(s, [0, True, [None] * self.positions])[0] = first

    def auto_scale(self, lo, hi):
        # The Parts' arithmetic is unsigned and their lo never negative; a lower
        # Bollinger band below zero must not wrap it: the axis stops at zero.
        lo = max(lo, 0)
        hi = max(hi, lo)
        self.clear_labels()
        r = hi - lo
        if r < 5:
            step = f32(0.1) if r < 1 else 0.5
            self.vmax = hi + 1
            self.vmin = lo
            n = trunc((hi + 1 - lo) / step)
            for i in range(n + 1):
                d = f32(i * step)
                self.add_label(d, "%.2f" % f32(lo + d))
            return
        for limit, c in ((15, 1), (30, 2), (60, 5), (100, 10), (200, 20), (400, 25),
                         (600, 50), (1000, 100), (5000, 250), (10000, 1000), (100000, 10000)):
            if r <= limit:
                step = c
                break
        else:
            step = -(-r // 100000) * 100000 // 2
        self.vmax = step * (hi // step + 1)
        self.vmin = step * (lo // step)
        k = (self.vmax - self.vmin) // step
        for i in range(k + 1):
            self.add_label(i * step, "%u" % (self.vmin + i * step))

    def scale_around_zero(self, series_ids, v):
        lo = hi = 0
        low = high = 0.0
        for s in series_ids:
            for p in range(v):
                value = self.series[s][2][p]
                if value is None:
                    continue
                t = trunc(value)
                lo = min(lo, t)
                hi = max(hi, t)
                low = min(low, value)
                high = max(high, value)
        self.clear_labels()
        if DECIMAL_AXIS and 0.0001 <= high - low < 1:
            self.scale_decimal(low, high)
            return
        self.vmax = hi + 1
        self.vmin = lo - 1
        self.add_label(1 - lo, "0")

    def scale_decimal(self, low, high):
        """The project's own axis for indicator values within one unit (the Parts
        would give -1 .. 1 with the one label 0): steps of 1, 2, 5 ... 5000
        ten-thousandths, the finest with at most five steps and the ends strictly
        outside the values; labels from 0 up, then below 0."""
        for step in (1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000):
            first = math.ceil(low * 10000 / step) - 1
            last = math.floor(high * 10000 / step) + 1
            if last - first <= 5:
                break
        decimals = 4 if step < 10 else 3 if step < 100 else 2 if step < 1000 else 1

        def value_of(k):
            return k * step / 10000

        self.vmax = value_of(last)
        self.vmin = value_of(first)
        for k in list(range(0, last + 1)) + list(range(-1, first - 1, -1)):
            text = "0" if k == 0 else "%.*f" % (decimals, value_of(k))
            self.add_label(f32(value_of(k) - value_of(first)), text)

    def fixed_axis(self, labels):
        self.clear_labels()
        self.vmax, self.vmin = 100, 0
        for d, text in labels:
            self.add_label(d, text)

    def lines(self, name):
        out = ["pane " + name, "title " + self.title, "axis %.9g %.9g" % (self.vmin, self.vmax)]
        out += ["label %.9g %s" % (f32(d), t) for d, t in self.labels]
        out += ["datelabel %d %s" % (i, t) for i, t in self.date_labels]
        for s in sorted(self.series):
            first, shown, values = self.series[s]
            if all(v is None for v in values):
                continue
            # Positions given no value hold the graph's 0.
            out.append("series %d first %d shown %d values %s"
                       % (s, first, 1 if shown else 0, " ".join(fmt(0.0 if v is None else v) for v in values)))
        return out


def fmt(x):
    if isinstance(x, int):
        return "%d" % x
    return "%.9g" % x


# The project gives indicator values within one unit a decimal axis of their own.
DECIMAL_AXIS = True


# ---------------------------------------------------------------- shared computations


def exponential_average(x, n):
    alpha = f32(2.0 / (n + 1))
    beta = f32(1 - alpha)
    out = [0.0] * len(x)
    if not x:
        return out
    e = f32(beta * x[0])
    out[0] = e
    for k in range(1, len(x)):
        e = f32(f32(alpha * x[k]) + f32(beta * e))
        out[k] = e
    return out


def simple_average(x, n, extended=False):
    """Running-sum average; zeros before n - 1; None when the series is too short."""
    N = len(x)
    if n < 1 or N < n:
        return None
    s = [0.0] * N
    if extended:
        xs = [to_scaled(value) for value in x]
        acc = 0
        for j in range(n - 1):
            acc = round_int(acc + xs[j], 64)
        for k in range(n - 1, N):
            acc = round_int(acc + xs[k], 64)
            s[k] = extended_quotient_to_float(acc, n)
            acc = round_int(acc - xs[k - n + 1], 64)
        return s
    acc = 0.0
    for j in range(n - 1):
        acc = f32(acc + x[j])
    for k in range(n - 1, N):
        acc = f32(acc + x[k])
        s[k] = f32(acc / n)
        acc = f32(acc - x[k - n + 1])
    return s


def first_drawn_position(f, N, v):
    return max(0, f - (N - v))


MONTH_NAMES = [MONTHS[3 * i:3 * i + 3] for i in range(12)]


# Windows with more month changes than this are labelled by years (the issue asks
# for years where month names would crowd and leaves the rule open; these are the
# constants the program chose: at most about 12 year labels, a step of 1, 2, 5, 10
# ... years, and the quarters' first months on windows of at most 5 years).
MOST_MONTH_LABELS = 40
MOST_YEAR_LABELS = 12
MOST_QUARTER_YEARS = 5


def labels_by_year(h, v):
    changes = sum(1 for r in range(v - 1) if h.month(r) != h.month(r + 1))
    return changes > MOST_MONTH_LABELS


def year_labels(g, h, v):
    def year_of(r):
        return h.bars[r].date.year

    years = year_of(0) - year_of(v - 1)
    step = 1
    scale = 1
    while years // step > MOST_YEAR_LABELS:
        for factor in (1, 2, 5):
            step = factor * scale
            if years // step <= MOST_YEAR_LABELS:
                break
        scale *= 10
    quarters = years <= MOST_QUARTER_YEARS
    previous = year_of(v - 1)
    previous_month = h.month(v - 1)
    for i in range(1, v + 1):
        year = year_of(v - i)
        month = h.month(v - i)
        if year != previous and year % step == 0:
            g.add_date_label(i, str(year))
        elif quarters and year == previous and month != previous_month and month % 3 == 1:
            g.add_date_label(i, MONTH_NAMES[month - 1])
        previous = year
        previous_month = month


def month_labels(g, h, v):
    if labels_by_year(h, v):
        year_labels(g, h, v)
        return
    previous = h.month(v - 1)
    for i in range(1, v + 1):
        r = v - i
        if h.month(r) != previous:
            g.add_date_label(i, MONTH_NAMES[h.month(r) - 1])
            previous = h.month(r)


def price_date_labels(g, h, v):
    if labels_by_year(h, v):
        year_labels(g, h, v)
        return
    previous = h.month(v - 1)
    last = 0
    for i in range(1, v + 1):
        r = v - i
        d = h.day(r)
        nxt = h.day(r - 1) if r > 0 else d
        if h.month(r) != previous:
            previous = h.month(r)
            g.add_date_label(i, MONTH_NAMES[h.month(r) - 1])
            last = i
        elif (v < 80 and nxt != 1 and nxt != d + 1
              and (r < 3 or (h.month(r - 3) == previous and d > 3)) and i - last >= 3):
            g.add_date_label(i, "%d" % d)
            last = i


# ---------------------------------------------------------------- panes

DEFAULTS = {
    "MACD Short": 12, "MACD Long": 26, "MACD Smoothing": 9, "RSI": 14, "Momentum": 12,
    "Stochastic %K": 5, "Stochastic %D": 3, "Stochastic %D Smoothing": 3,
    "Bollinger Period": 20, "Bollinger Std Dev": 2, "EMA Line 1": 13, "EMA Line 2": 50,
    "SMA Line 1": 50, "SMA Line 2": 200, "Volume": 50,
}


# The ranges of the Preferences pages; a value set outside them (an edited profile)
# is held inside, the safe choice the rules offer.
RANGES = {
    "MACD Short": (0, 255), "MACD Long": (0, 255), "MACD Smoothing": (0, 255), "RSI": (0, 255),
    "Momentum": (0, 255), "Stochastic %K": (0, 255), "Stochastic %D": (0, 255),
    "Stochastic %D Smoothing": (0, 255), "Bollinger Period": (1, 10000), "Bollinger Std Dev": (1, 5),
    "EMA Line 1": (0, 10000), "EMA Line 2": (0, 10000), "SMA Line 1": (0, 10000),
    "SMA Line 2": (0, 10000), "Volume": (1, 10000),
}


class Chart:
    """One window of a history: h holds the history up to the window's last bar."""

    def __init__(self, h, N, v, settings, compare=None, compare_offset=0):
        self.h, self.N, self.v, self.s = h, N, v, settings
        self.compare = compare
        self.compare_offset = compare_offset
        self.x = [f32(h.close(N - 1 - k)) for k in range(N)]

    def store(self, g, s, values):
        N, v = self.N, self.v
        for p in range(v):
            g.set_value(s, p, values[N - v + p])

    # price pane ----------------------------------------------------------
    def price(self, symbol):
        h, N, v = self.h, self.N, self.v
        g = Graph(v)
        b = h.bars[0]
        g.title = "%s %02d/%02d/%02d" % (symbol, b.month, b.day, b.year)
        hi = h.high(v - 1) if h.has_high else h.close(v - 1)
        lo = h.low(v - 1) if h.has_low else h.close(v - 1)
        for p in range(v):
            r = v - 1 - p
            g.set_value(0, p, f32(h.close(r)))
            g.set_value(1, p, f32(h.high(r)))
            g.set_value(2, p, f32(h.low(r)))
            g.set_value(3, p, f32(h.open(r)))
            hi = max(hi, h.high(r) if h.has_high else h.close(r))
            lo = min(lo, h.low(r) if h.has_low else h.close(r))
        g.auto_scale(trunc(lo), trunc(hi))
        price_date_labels(g, h, v)
        s = self.s
        if s["SMA Line 1"]:
            self.sma(g, s["SMA Line 1"], 4)
        if s["SMA Line 2"]:
            self.sma(g, s["SMA Line 2"], 5)
        if s["EMA Line 1"]:
            self.ema(g, s["EMA Line 1"], 6)
        if s["EMA Line 2"]:
            self.ema(g, s["EMA Line 2"], 7)
        if self.compare is not None:
            self.compare_line(g, 8)
        if s["Bollinger Period"] and s["Bollinger Std Dev"]:
            self.bollinger(g, s["Bollinger Period"], s["Bollinger Std Dev"], 9, 10)
        return g

    def widen(self, g, high, low):
        new_high = max(g.vmax, trunc(high + 1))
        new_low = min(g.vmin, trunc(low))
        if new_high != g.vmax or new_low != g.vmin:
            g.auto_scale(new_low, new_high)
            price_date_labels(g, self.h, self.v)

    def sma(self, g, n, s):
        N, v = self.N, self.v
        if N < n:
            return
        m = simple_average(self.x, n)
        self.store(g, s, m)
        hi = lo = m[N - 1]
        for k in range(max(N - v, n - 1), N):
            hi = max(hi, m[k])
            lo = min(lo, m[k])
        g.set_first(s, first_drawn_position(n - 1, N, v))
        self.widen(g, hi, lo)

    def ema(self, g, n, s):
        N, v = self.N, self.v
        if N < n:
            return
        e = exponential_average(self.x, n)
        self.store(g, s, e)
        hi = lo = e[N - 1]
        for k in range(N - v, N):
            hi = max(hi, e[k])
            lo = min(lo, e[k])
        self.widen(g, hi, lo)

    def compare_line(self, g, s):
        """Matched by record index counted from the window's last bar. A compare
        history with fewer than v bars there starts the line where it ends,
        anchored on this chart's close of that bar (the Parts leave it open:
        the literal reading would draw a single point)."""
        h, v = self.h, self.v
        c_hist, off = self.compare, self.compare_offset
        m = len(c_hist.bars) - off
        if m <= 0:
            return
        first = max(0, v - m)
        values = [f32(h.close(v - 1 - first))]
        for p in range(first + 1, v):
            r = v - 1 - p
            cr = f32(c_hist.close(r + off))
            cr1 = f32(c_hist.close(r + 1 + off))
            t = f32(f32(f32(cr - cr1) / cr1) + 1)
            values.append(f32(values[-1] * t))
        for i, value in enumerate(values):
            g.set_value(s, first + i, value)
        g.set_first(s, first)
        hi = lo = values[-1]
        for value in values:
            hi = max(hi, value)
            lo = min(lo, value)
        self.widen(g, hi, lo)

    def bollinger(self, g, n, w, su, sl):
        N, v, x = self.N, self.v, self.x
        if N < n or n < 2:
            return
        m = simple_average(x, n)
        upper = [None] * N
        lower = [None] * N
        for k in range(max(n - 1, N - v), N):  # only the shown ones are stored or ranged
            q = 0.0
            for j in range(k - n + 1, k + 1):
                dev = f32(x[j] - m[k])
                q = f32(q + f32(dev * dev))
            d = f32(math.sqrt(f32(q / (n - 1))))
            upper[k] = f32(m[k] + f32(w * d))
            lower[k] = f32(m[k] - f32(w * d))
        for p in range(v):
            k = N - v + p
            if upper[k] is not None:
                g.set_value(su, p, upper[k])
                g.set_value(sl, p, lower[k])
        hi = lo = m[N - 1]
        for k in range(max(N - v, n - 1), N):
            hi = max(hi, upper[k])
            lo = min(lo, lower[k])
        first = first_drawn_position(n - 1, N, v)
        g.set_first(su, first)
        g.set_first(sl, first)
        self.widen(g, hi, lo)

    # indicator panes -----------------------------------------------------
    def _pane(self, title):
        g = Graph(self.v)
        g.title = title
        return g

    def macd_lines(self):
        s = self.s
        # A period of 0 has no meaning: the pane has nothing to show.
        if min(s["MACD Short"], s["MACD Long"], s["MACD Smoothing"]) < 1 or self.N < s["MACD Short"]:
            return None
        es = exponential_average(self.x, s["MACD Short"])
        el = exponential_average(self.x, s["MACD Long"])
        macd = [f32(a - b) for a, b in zip(es, el)]
        signal = exponential_average(macd, s["MACD Smoothing"])
        return macd, signal

    def macd(self):
        g = self._pane("MACD")
        lines = self.macd_lines()
        if lines:
            self.store(g, 0, lines[0])
            self.store(g, 4, lines[1])
            g.scale_around_zero([0, 4], self.v)
        month_labels(g, self.h, self.v)
        return g

    def macdhist(self):
        g = self._pane("MACD Histogram")
        lines = self.macd_lines()
        if lines:
            hist = [f32(f32(a - b) * 10) for a, b in zip(*lines)]
            self.store(g, 0, hist)
            g.scale_around_zero([0], self.v)
        month_labels(g, self.h, self.v)
        return g

    def momentum(self):
        g = self._pane("Momentum")
        n, N, x = self.s["Momentum"], self.N, self.x
        if 1 <= n <= N:  # a period of 0 has nothing to show
            mom = [0.0] * n + [f32(x[k] - x[k - n]) for k in range(n, N)]
            self.store(g, 0, mom[:N])
            g.scale_around_zero([0], self.v)
        month_labels(g, self.h, self.v)
        return g

    def rsi(self):
        g = self._pane("RSI")
        n, N, x = self.s["RSI"], self.N, self.x
        if N > n and n > 0:
            out = [50.0] * N
            gain = loss = 0.0
            previous = x[0]
            for k in range(1, n + 1):
                d = f32(x[k] - previous)
                previous = x[k]
                if d >= 0:
                    gain = f32(gain + d)
                else:
                    loss = f32(loss - d)
            avg_gain = f32(gain / n)
            avg_loss = f32(loss / n)
            nm1 = f32(n - 1)
            for k in range(n + 1, N):
                gain = f32(avg_gain * nm1)
                loss = f32(avg_loss * nm1)
                d = f32(x[k] - previous)
                previous = x[k]
                if d >= 0:
                    gain = f32(gain + d)
                else:
                    loss = f32(loss - d)
                avg_gain = f32(gain / n)
                avg_loss = f32(loss / n)
                if avg_loss == 0:
                    out[k] = 100.0 if avg_gain > 0 else 50.0
                else:
                    ratio = f32(avg_gain / avg_loss)
                    out[k] = f32(100 - f32(100 / f32(ratio + 1)))
            self.store(g, 0, out)
            g.fixed_axis([(20, "20"), (50, "50"), (80, "80"), (100, "")])
        month_labels(g, self.h, self.v)
        return g

    def stochastic_values(self):
        a, b = self.s["Stochastic %K"], self.s["Stochastic %D"]
        h, N = self.h, self.N
        if a < 1 or b < 1 or N < a + b:
            return None
        c = [f32(h.close(N - 1 - k)) for k in range(N)]
        if h.has_high:
            hh = [f32(h.high(N - 1 - k)) for k in range(N)]
            ll = [f32(h.low(N - 1 - k)) for k in range(N)]
        else:
            hh = ll = c
        K = [50.0] * N
        D = [50.0] * N
        num = [0.0] * N
        den = [0.0] * N
        for k in range(a, N):
            HH = max(hh[k - a + 1:k + 1])
            LL = min(ll[k - a + 1:k + 1])
            num[k] = f32(c[k] - LL)
            den[k] = f32(HH - LL)
            K[k] = 0.0 if den[k] == 0 else f32(f32(100 * num[k]) / den[k])
            if k >= a + b:
                sn = sd = 0.0
                for j in range(k - b + 1, k + 1):
                    sn = f32(sn + num[j])
                    sd = f32(sd + den[j])
                D[k] = 0.0 if sd == 0 else f32(f32(100 * sn) / sd)
        return K, D, a + b

    def stochastic(self):
        g = self._pane("Stochastic")
        res = self.stochastic_values()
        if res:
            K, D, f = res
            self.store(g, 0, K)
            self.store(g, 4, D)
            first = first_drawn_position(f, self.N, self.v)
            g.set_first(0, first)
            g.set_first(4, first)
            g.fixed_axis([(80, "80"), (20, "20")])
        month_labels(g, self.h, self.v)
        return g

    def slowstochastic(self):
        g = self._pane("Slow Stochastic")
        res = self.stochastic_values() if self.s["Stochastic %D Smoothing"] >= 1 else None
        if res:
            K, D, f = res
            S = simple_average(D, self.s["Stochastic %D Smoothing"], extended=True)
            self.store(g, 0, D)
            if S is not None:
                self.store(g, 4, S)
                g.set_first(4, first_drawn_position(f, self.N, self.v))
            g.fixed_axis([(80, "80"), (20, "20")])
        month_labels(g, self.h, self.v)
        return g

    def volume(self):
        h, N, v = self.h, self.N, self.v
        g = self._pane("Volume")
        top = f32(h.volume(v - 1))
        for p in range(v):
            r = v - 1 - p
            vol = f32(h.volume(r))
            up = p == 0 or h.close(r) >= h.close(r + 1)
            g.set_value(1, p, vol if up else 0.0)
            g.set_value(0, p, 0.0 if up else vol)
            top = max(top, vol)
        g.auto_scale(0, trunc(top))
        month_labels(g, h, v)
        n = self.s["Volume"]
        if n and N >= n:
            xv = [f32(h.volume(N - 1 - k)) for k in range(N)]
            m = simple_average(xv, n)
            self.store(g, 2, m)
            g.set_first(2, first_drawn_position(n - 1, N, v))
        return g


# ---------------------------------------------------------------- windows


def parse_date(text):
    return datetime.date.fromisoformat(text)


def window(records, bars, span, first, last, period):
    """(index of the newest shown bar in `bars` (newest first), shown count) or None.

    A span shows the newest `span` trading days (as many as there are): as days,
    or as the weekly or monthly bars that hold them."""
    if first is None and last is None:
        if not bars:
            return None
        days = min(len(records), span)
        if period == "daily":
            return 0, days
        first = records[days - 1].date
    shown = [i for i, b in enumerate(bars)
             if b.date is not None and (first is None or b.date >= first)
             and (last is None or b.date <= last)]
    if not shown:
        return None
    return shown[0], shown[-1] - shown[0] + 1


_loaded = {}


def load(path, period):
    """The history and its bars, read once per file (check.py runs many windows)."""
    key = (os.path.abspath(path), os.path.getmtime(path) if os.path.exists(path) else 0)
    if key not in _loaded:
        hist = History(path)
        full_years(hist.records)
        _loaded[key] = (hist, {})
    hist, bars = _loaded[key]
    if period not in bars:
        bars[period] = make_bars(hist, period)
    return hist, bars[period]


def indicators(args):
    hist, bars = load(args.file, args.period)
    if not hist.records:
        return None
    w = window(hist.records, bars, args.span, args.first, args.last, args.period)
    if w is None:
        return None
    newest, v = w
    h = Series(hist, bars[newest:])
    N = len(bars) - newest
    settings = dict(DEFAULTS)
    for kv in args.set:
        key, _, value = kv.partition("=")
        key = key.split("/")[-1]
        lo, hi = RANGES.get(key, (-2 ** 31, 2 ** 31 - 1))
        settings[key] = min(max(int(value), lo), hi)
    compare = None
    if args.compare:
        ch, cbars = load(os.path.join(os.path.dirname(args.file) or ".", args.compare + ".stk"), args.period)
        if ch.records:
            compare = Series(ch, cbars)
    chart = Chart(h, N, v, settings, compare, newest)
    out = []
    out += chart.price(hist.symbol).lines("price")
    for name in ("macd", "macdhist", "momentum", "rsi", "stochastic", "slowstochastic", "volume"):
        out += getattr(chart, name)().lines(name)
    return out


def g17(x):
    return "%.17g" % x


def dump(args):
    hist, bars = load(args.file, args.period)
    f = hist.flags
    out = ["symbol: " + hist.symbol]
    for key, name in (("hasDate", "Date"), ("hasOpen", "Open"), ("hasHigh", "High"),
                      ("hasLow", "Low"), ("hasClose", "Close"), ("hasVolume", "Volume")):
        out.append("%s: %d" % (key, f[name]))
    out.append("loaded: %d" % hist.loaded)
    out.append("hasAdjClose: %d" % f["Adj. Close*"])
    out.append("hasVolumeData: %d" % any(r.volume for r in hist.records))
    out.append("records: %d" % len(bars))
    out.append("index,month,day,year,open,high,low,close,volume,adjClose,adjRatio,"
               "GetClose,GetOpen,GetHigh,GetLow")
    s = Series(hist, bars)
    for i, b in enumerate(bars):
        out.append(",".join([str(i), str(b.month), str(b.day), str(b.year), g17(b.open),
                             g17(b.high), g17(b.low), g17(b.close), str(b.volume),
                             g17(b.adj_close), g17(b.adj_ratio), g17(s.close(i)),
                             g17(s.open(i)), g17(s.high(i)), g17(s.low(i))]))
    return out


def run(argv):
    """(exit status, printed lines) for crvtool-style arguments."""
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("command", choices=("indicators", "dump"))
    ap.add_argument("file")
    ap.add_argument("--span", type=int, default=252)
    ap.add_argument("--from", dest="first", type=parse_date)
    ap.add_argument("--to", dest="last", type=parse_date)
    ap.add_argument("--period", default="daily", choices=("daily", "weekly", "monthly"))
    ap.add_argument("--compare")
    ap.add_argument("--stale-compare", action="store_true")
    ap.add_argument("--set", action="append", default=[])
    a = ap.parse_args(argv)
    out = indicators(a) if a.command == "indicators" else dump(a)
    return (1, []) if out is None else (0, out)


def main(argv=None):
    status, out = run(sys.argv[1:] if argv is None else argv)
    if out:
        sys.stdout.write("\n".join(out) + "\n")
    return status


if __name__ == "__main__":
    sys.exit(main())
