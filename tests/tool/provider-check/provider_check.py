#!/usr/bin/env python3
"""Runs `crvtool fetch` against stand-in stooq, Alpha Vantage and Yahoo services on
loopback and compares every day of each written .stk with what the stand-in sent.

The stand-ins are written from the services' public answer forms, not from Corvane's
own simulator, so a fault shared by the provider code and crv-quoted still shows.

usage: provider_check.py CRVTOOL [--keep DIR] [--only stooq|alphavantage|yahoo]
Exit status 0 when every check passes; each failure is printed on its own line.
"""

import datetime as dt
import http.server
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zoneinfo

KEY = "K3y-s3cr3t-9f2"
# crvtool runs with TZ=UTC unless a check gives another zone: its today is UTC's.
TODAY = dt.datetime.now(dt.timezone.utc).date()
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
FAILURES = []


def fail(where, what):
    FAILURES.append(f"{where}: {what}")
    print(f"FAIL {where}: {what}", flush=True)


def last_trading_day(day):
    while day.weekday() >= 5:
        day -= dt.timedelta(days=1)
    return day


def trading_days(first, last):
    day = first
    out = []
    while day <= last:
        if day.weekday() < 5:
            out.append(day)
        day += dt.timedelta(days=1)
    return out


def years_back(day, years):
    try:
        return day.replace(year=day.year - years)
    except ValueError:  # 29 February
        return day.replace(year=day.year - years, day=28)


class Day:
    """One trading day as sent: the texts the service wrote and their values."""

    def __init__(self, date, o, h, l, c, v, adj=None):
        self.date, self.o, self.h, self.l, self.c, self.v, self.adj = date, o, h, l, c, v, adj


def make_history(seed, first, last, base, decimals, big_volume=False, zero_volume_every=0):
    rnd = random.Random(seed)
    price = base
    days = []
    for i, date in enumerate(trading_days(first, last)):
        price = max(price * (1 + rnd.uniform(-0.03, 0.031)), 10 ** -decimals * 50)
        o = round(price * (1 + rnd.uniform(-0.01, 0.01)), decimals)
        c = round(price, decimals)
        h = round(max(o, c) * (1 + rnd.uniform(0, 0.02)), decimals)
        l = round(min(o, c) * (1 - rnd.uniform(0, 0.02)), decimals)
        l = max(l, 10 ** -decimals)
        v = rnd.randint(2_200_000_000, 6_000_000_000) if big_volume else rnd.randint(1000, 90_000_000)
        if zero_volume_every and i % zero_volume_every == 0:
            v = 0
        adj = round(c * 0.8, decimals)
        days.append(Day(date, o, h, l, c, v, adj))
    return days


def num(value, decimals):
    """A price as the text services write: fixed decimals, trailing zeros cut."""
    text = f"{value:.{decimals}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def f32(value):
    """A price as Yahoo sends it: a float that went through 32 bits."""
    return struct.unpack("f", struct.pack("f", value))[0]


# ---------------------------------------------------------------- the .stk reader

def parse_stk(path):
    """Returns (days newest first as tuples, problems) read by the cache-file rules."""
    problems = []
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("ascii")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    lines = [line[:-1] if line.endswith("\r") else line for line in lines]
    # A service without volumes leaves the column out (the close stands in for a missing
    # adjusted close); the loader reads the columns its header names, in this order.
    names = ["Date", "Open", "High", "Low", "Close", "Volume", "Adj. Close*"]
    header = lines[0].split(",") if lines else []
    if not header or header[0] != "Date" or "Close" not in header or header != [n for n in names if n in header]:
        problems.append(f"header {lines[0] if lines else '(none)'!r}")
        return [], problems
    columns = len(header)
    days = []
    for number, line in enumerate(lines[1:], start=2):
        fields = line.split(",")
        if len(fields) != columns:
            problems.append(f"line {number} {line!r}: {len(fields)} fields")
            continue
        parts = fields[0].split("-")
        if len(parts) != 3 or parts[1] not in MONTHS or not parts[0].isdigit() or not parts[2].isdigit():
            problems.append(f"line {number} {line!r}: date")
            continue
        year_text = parts[2]
        if len(year_text) == 2:
            year = int(year_text)
            year += 2000 if year < 50 else 1900
        elif len(year_text) == 4:
            year = int(year_text)
            if 1950 <= year <= 2049:
                problems.append(f"line {number} {line!r}: four-digit year where two are right")
        else:
            problems.append(f"line {number} {line!r}: year of {len(year_text)} digits")
            continue
        try:
            date = dt.date(year, MONTHS.index(parts[1]) + 1, int(parts[0]))
        except ValueError:
            problems.append(f"line {number} {line!r}: no such day")
            continue
        value = {}
        for name, field in zip(header[1:], fields[1:]):
            if not field.replace(".", "", 1).isdigit():
                problems.append(f"line {number} {line!r}: field {field!r} is no plain number")
                break
            if name == "Volume" and "." in field:
                problems.append(f"line {number}: volume {field!r} not whole")
            value[name] = float(field)
        else:
            days.append((date, value.get("Open"), value.get("High"), value.get("Low"), value["Close"],
                         value.get("Volume", 0.0), value.get("Adj. Close*")))
    for newer, older in zip(days, days[1:]):
        if not newer[0] > older[0]:
            problems.append(f"days not newest first: {newer[0]} before {older[0]}")
            break
    return days, problems


def close_enough(got, sent, rel):
    return abs(got - sent) <= max(abs(sent) * rel, 1e-12)


def compare(where, path, expected, rel, adj_rule):
    """expected: Day list, any order. adj_rule(day) gives the adjusted close the file
    should hold."""
    if not os.path.exists(path):
        fail(where, f"{os.path.basename(path)} not written")
        return
    days, problems = parse_stk(path)
    for p in problems[:5]:
        fail(where, p)
    want = sorted(expected, key=lambda d: d.date, reverse=True)
    got_dates = [d[0] for d in days]
    want_dates = [d.date for d in want]
    if got_dates != want_dates:
        missing = sorted(set(want_dates) - set(got_dates))
        extra = sorted(set(got_dates) - set(want_dates))
        fail(where, f"{len(got_dates)} days written, {len(want_dates)} sent; "
                    f"missing {missing[:4]}{'...' if len(missing) > 4 else ''}, "
                    f"extra {extra[:4]}{'...' if len(extra) > 4 else ''}")
    by_date = {d.date: d for d in want}
    bad = 0
    for got in days:
        day = by_date.get(got[0])
        if day is None:
            continue
        sent = (day.o, day.h, day.l, day.c, float(day.v), adj_rule(day))
        for name, g, s in zip(("open", "high", "low", "close", "volume", "adj"), got[1:], sent):
            if g is None and s is None:
                continue
            if g is None or s is None or not close_enough(g, s, rel if name != "volume" else 0):
                bad += 1
                if bad <= 6:
                    fail(where, f"{got[0]} {name}: file {g!r}, sent {s!r}")
    if bad > 6:
        fail(where, f"... {bad} values differ in all")


# ---------------------------------------------------------------- the stand-ins

class Scenario:
    """What the stand-in answers for one symbol."""

    def __init__(self, history=None, quote=None, error=None, newline="\n", trailing=True):
        self.history = history or []   # Day list, oldest first
        self.quote = quote             # Day or None (no quote: N/D)
        self.error = error             # 'limit', 'unknown', 'note', None
        self.newline = newline
        self.trailing = trailing


class StandIn(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, provider, scenarios):
        super().__init__(("127.0.0.1", 0), Handler)
        self.provider = provider
        self.scenarios = scenarios
        self.requests = []

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server_address[1]}"


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, body, ctype="text/csv"):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        srv = self.server
        parsed = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(parsed.query, keep_blank_values=True)
        srv.requests.append((parsed.path, query, self.headers.get("User-Agent", ""), self.path))
        getattr(self, "answer_" + srv.provider)(urllib.parse.unquote(parsed.path), query, parsed.query)

    # stooq ------------------------------------------------------------------
    def answer_stooq(self, path, query, raw):
        srv = self.server
        key_ok = query.get("apikey", [""])[0] == KEY
        if path == "/q/d/l/":
            sym = query.get("s", [""])[0]
            sc = srv.scenarios.get(sym)
            if not key_ok:
                return self.send(200, "Get your apikey: https://stooq.com/q/d/?s=" + sym + "&get_apikey")
            if sc is None or sc.error == "unknown":
                return self.send(200, "No data")
            if sc.error == "limit":
                return self.send(200, "Exceeded the daily hits limit")
            if sc.error == "down":
                return self.send(503, "<html><body>Service Temporarily Unavailable</body></html>", "text/html")
            d1 = dt.datetime.strptime(query["d1"][0], "%Y%m%d").date()
            d2 = dt.datetime.strptime(query["d2"][0], "%Y%m%d").date()
            rows = [d for d in sc.history if d1 <= d.date <= d2]
            if not rows:
                return self.send(200, "No data")
            # Currencies come without a volume column.
            volume = not getattr(sc, "no_volume", False)
            lines = ["Date,Open,High,Low,Close" + (",Volume" if volume else "")]
            for d in rows:
                lines.append(f"{d.date.isoformat()},{d.o_t},{d.h_t},{d.l_t},{d.c_t}" + (f",{d.v}" if volume else ""))
            body = sc.newline.join(lines) + (sc.newline if sc.trailing else "") + getattr(sc, "tail", "")
            return self.send(200, body)
        if path == "/q/l/":
            # "s=ibm.us+msft.us": a literal '+' joins the symbols, so split the raw text.
            raw_s = raw.split("&")[0]
            syms = urllib.parse.unquote(raw_s[2:]).split("+") if raw_s.startswith("s=") else []
            lines = ["Symbol,Date,Time,Open,High,Low,Close,Volume"]
            for sym in syms:
                sc = srv.scenarios.get(sym)
                q = sc.quote if sc and not sc.error else None
                if q is None:
                    lines.append(f"{sym.upper()},N/D,N/D,N/D,N/D,N/D,N/D,N/D")
                else:
                    lines.append(f"{sym.upper()},{q.date.isoformat()},22:00:09,{q.o_t},{q.h_t},{q.l_t},"
                                 f"{q.c_t},{q.v}")
            return self.send(200, "\r\n".join(lines) + "\r\n")
        return self.send(404, "Not found", "text/html")

    # Alpha Vantage ----------------------------------------------------------
    def answer_alphavantage(self, path, query, raw):
        srv = self.server
        if path != "/query":
            return self.send(404, "Not found", "text/html")
        fn = query.get("function", [""])[0]
        sym = query.get("symbol", [""])[0]
        sc = srv.scenarios.get(sym)
        if query.get("apikey", [""])[0] != KEY:
            return self.send(200, json.dumps({"Error Message": "the parameter apikey is invalid or missing. "
                                              "Please claim your free API key on "
                                              "(https://www.alphavantage.co/support/#api-key)."},
                                             indent=4), "application/json")
        if sc and sc.error == "limit":
            return self.send(200, '{\n    "Information": "We have detected your API key as ' + KEY +
                             ' and our standard API rate limit is 25 requests per day. Please '
                             'subscribe to any of the premium plans to instantly remove all daily '
                             'rate limits."\n}', "application/json")
        if sc and sc.error == "note":
            return self.send(200, '{\n    "Note": "Thank you for using Alpha Vantage! Our standard API '
                             'call frequency is 5 calls per minute and 500 calls per day."\n}',
                             "application/json")
        if fn == "TIME_SERIES_DAILY":
            if sc is None or sc.error == "unknown" or not sc.history:
                return self.send(200, '{\n    "Error Message": "Invalid API call. Please retry or visit '
                                 'the documentation (https://www.alphavantage.co/documentation/) for '
                                 'TIME_SERIES_DAILY."\n}', "application/json")
            rows = sc.history if query.get("outputsize", [""])[0] == "full" else sc.history[-100:]
            lines = ["timestamp,open,high,low,close,volume"]
            for d in reversed(rows):
                lines.append(f"{d.date.isoformat()},{d.o_t},{d.h_t},{d.l_t},{d.c_t},{d.v}")
            return self.send(200, sc.newline.join(lines) + (sc.newline if sc.trailing else ""))
        if fn == "GLOBAL_QUOTE":
            head = "symbol,open,high,low,price,volume,latestDay,previousClose,change,changePercent"
            q = sc.quote if sc else None
            if q is None:
                return self.send(200, head + "\r\n")
            prev = sc.history[-1].c if sc.history else q.c
            row = (f"{sym},{q.o_t},{q.h_t},{q.l_t},{q.c_t},{q.v},{q.date.isoformat()},{prev:.4f},"
                   f"{q.c - prev:.4f},{(q.c - prev) / prev * 100:.4f}%")
            return self.send(200, head + "\r\n" + row + "\r\n")
        return self.send(200, '{\n    "Error Message": "Invalid API call."\n}', "application/json")

    # Yahoo ------------------------------------------------------------------
    def answer_yahoo(self, path, query, raw):
        srv = self.server
        prefix = "/v8/finance/chart/"
        if not path.startswith(prefix):
            return self.send(404, "Not found", "text/html")
        sym = path[len(prefix):]
        sc = srv.scenarios.get(sym)
        if sc and sc.error == "limit":
            return self.send(429, "Edge: Too Many Requests", "text/html")
        if sc and sc.error == "down":
            return self.send(502, "Bad Gateway", "text/html")
        if sc is None or sc.error == "unknown":
            return self.send(404, json.dumps({"chart": {"result": None, "error": {
                "code": "Not Found", "description": "No data found, symbol may be delisted"}}}),
                "application/json")
        p1 = int(query["period1"][0])
        p2 = int(query["period2"][0])
        rows = [d for d in sc.history if p1 <= d.ts <= p2]
        last = sc.quote or sc.history[-1]
        meta = {"currency": "USD", "symbol": sym, "exchangeName": "NYQ", "instrumentType": "EQUITY",
                "firstTradeDate": sc.history[0].ts, "regularMarketTime": last.ts + 6 * 3600,
                "gmtoffset": sc.gmtoffset, "timezone": sc.tzname, "exchangeTimezoneName": sc.tzlong,
                "regularMarketPrice": f32(last.c), "regularMarketDayHigh": f32(last.h),
                "regularMarketDayLow": f32(last.l), "regularMarketVolume": last.v,
                "chartPreviousClose": f32(rows[0].c) if rows else None, "priceHint": 2,
                "dataGranularity": "1d", "range": ""}
        def val(d, name):
            return None if d.null else f32(getattr(d, name))
        result = {"meta": meta, "timestamp": [d.ts for d in rows], "indicators": {
            "quote": [{"open": [val(d, "o") for d in rows], "high": [val(d, "h") for d in rows],
                       "low": [val(d, "l") for d in rows], "close": [val(d, "c") for d in rows],
                       "volume": [None if d.null else d.v for d in rows]}],
            "adjclose": [{"adjclose": [val(d, "adj") for d in rows]}]}}
        if getattr(sc, "no_adjclose", False):
            del result["indicators"]["adjclose"]
        body = json.dumps({"chart": {"result": [result], "error": None}}, separators=(",", ":"))
        return self.send(200, body, "application/json")


def texts(days, decimals):
    for d in days:
        d.o_t, d.h_t, d.l_t, d.c_t = (num(x, decimals) for x in (d.o, d.h, d.l, d.c))
    return days


# ---------------------------------------------------------------- running crvtool

def run_fetch(tool, folder, provider, url, args, env_tz="UTC"):
    env = dict(os.environ, TZ=env_tz, QT_QPA_PLATFORM="offscreen", HOME=folder,
               XDG_CONFIG_HOME=os.path.join(folder, ".config"))
    cmd = [tool, "fetch", "--provider", provider, "--service", url] + args
    res = subprocess.run(cmd, cwd=folder, env=env, capture_output=True, text=True, timeout=120)
    return res.returncode, res.stdout + res.stderr


def serve(server):
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
    thread.start()
    return thread


def check_refusal(where, rc, out, symbol, words, folder, kept):
    if rc != 1:
        fail(where, f"exit {rc} where a refusal of {symbol} should give 1")
    low = out.lower()
    if symbol.lower() not in low:
        fail(where, f"the message does not name {symbol}: {out.strip()!r}")
    if not any(w.lower() in low for w in words):
        fail(where, f"the message does not say what the service said ({words[0]!r}): {out.strip()!r}")
    path = os.path.join(folder, symbol + ".stk")
    if kept is not None:
        with open(path, "rb") as f:
            if f.read() != kept:
                fail(where, f"{symbol}.stk was changed by a refused download")


def check_no_key(where, out):
    if KEY in out:
        fail(where, "the API key is printed")


OLD_STK = b"Date,Open,High,Low,Close,Volume,Adj. Close*\r\n3-Jan-25,10.00,11.00,9.50,10.50,1000,10.50\r\n"


def quote_day(date, seed, base, decimals):
    rnd = random.Random(seed)
    c = round(base * rnd.uniform(0.98, 1.02), decimals)
    o = round(base, decimals)
    return Day(date, o, round(max(o, c) * 1.01, decimals), round(min(o, c) * 0.99, decimals), c,
               rnd.randint(1000, 9_000_000), c)


# ---------------------------------------------------------------- stooq

def check_stooq(tool, work):
    today = last_trading_day(TODAY)
    prev = last_trading_day(today - dt.timedelta(days=1))
    two = years_back(TODAY, 2)
    ibm = texts(make_history(1, two - dt.timedelta(days=30), prev, 120.0, 2), 2)
    spx = texts(make_history(2, dt.date(1900, 1, 2), today, 6.0, 2, big_volume=True), 2)
    bmw = texts(make_history(3, two, today, 80.0, 3, zero_volume_every=7), 3)
    penny = texts(make_history(4, two, prev, 0.45, 4), 4)
    ibm_q = texts([quote_day(today, 5, ibm[-1].c, 2)], 2)[0]
    bmw_q = texts([quote_day(today, 6, bmw[-1].c, 3)], 3)[0]  # same day as its history
    penny_q = texts([quote_day(prev - dt.timedelta(days=7), 7, 0.45, 4)], 4)[0]  # older
    scen = {
        "ibm.us": Scenario(ibm, ibm_q, newline="\r\n", trailing=True),
        "^spx": Scenario(spx, None, newline="\n", trailing=False),
        "bmw.de": Scenario(bmw, bmw_q, newline="\n", trailing=True),
        "sndl.us": Scenario(penny, penny_q, newline="\r\n", trailing=False),
        "lim.us": Scenario(error="limit"),
        "zzzz.us": Scenario(error="unknown"),
    }
    srv = StandIn("stooq", scen)
    serve(srv)
    try:
        folder = tempfile.mkdtemp(dir=work, prefix="stooq-")
        rc, out = run_fetch(tool, folder, "stooq", srv.url, ["--api-key", KEY, "IBM", "BMW.DE", "SNDL"])
        check_no_key("stooq batch", out)
        if rc != 0:
            fail("stooq IBM BMW.DE SNDL", f"exit {rc}: {out.strip()}")
        hist = [r for r in srv.requests if r[0] == "/q/d/l/"]
        for r in hist:
            q = r[1]
            d1 = dt.datetime.strptime(q["d1"][0], "%Y%m%d").date()
            d2 = dt.datetime.strptime(q["d2"][0], "%Y%m%d").date()
            if abs((d1 - two).days) > 3 or d2 < TODAY - dt.timedelta(days=1) or q.get("i") != ["d"]:
                fail("stooq request", f"{r[3]}: not two years to today by day")
        sent_syms = [r[1]["s"][0] for r in hist]
        if sent_syms != ["ibm.us", "bmw.de", "sndl.us"]:
            fail("stooq request", f"symbols asked {sent_syms}")
        # The stand-in sends what the request's own d1 asks for.
        first = min(dt.datetime.strptime(r[1]["d1"][0], "%Y%m%d").date() for r in hist) if hist else two
        sent = lambda days: [d for d in days if d.date >= first]
        no_adj = lambda d: d.c  # the service has no adjusted close: the close stands in for it
        compare("stooq IBM (CR LF, day's quote newer)", os.path.join(folder, "IBM.stk"),
                sent(ibm) + [ibm_q], 0, no_adj)
        compare("stooq BMW.DE (quote of the same day, volume 0)", os.path.join(folder, "BMW.DE.stk"),
                sent(bmw), 0, no_adj)
        compare("stooq SNDL (four decimals, older quote)", os.path.join(folder, "SNDL.stk"),
                sent(penny), 0, no_adj)

        srv.requests.clear()
        rc, out = run_fetch(tool, folder, "stooq", srv.url, ["--api-key", KEY, "--years", "all", "^SPX"])
        check_no_key("stooq ^SPX", out)
        if rc != 0:
            fail("stooq ^SPX all", f"exit {rc}: {out.strip()}")
        hist = [r for r in srv.requests if r[0] == "/q/d/l/"]
        if [r[1]["s"][0] for r in hist] != ["^spx"]:
            fail("stooq ^SPX all", f"asked {[r[3] for r in hist]}")
        d1 = min(dt.datetime.strptime(r[1]["d1"][0], "%Y%m%d").date() for r in hist) if hist else TODAY
        if d1 > dt.date(1900, 1, 2):
            fail("stooq ^SPX all", f"all asked only from {d1}")
        compare("stooq ^SPX (from 1900, no final newline, volumes past 2^31)",
                os.path.join(folder, "^SPX.stk"), [d for d in spx if d.date >= d1], 0, no_adj)

        # Refusals: exit 1, named, said, the old file kept; the batch goes on.
        for sym, words in (("LIM", ["Exceeded the daily hits limit", "hits limit"]),
                           ("ZZZZ", ["No data"])):
            with open(os.path.join(folder, sym + ".stk"), "wb") as f:
                f.write(OLD_STK)
        rc, out = run_fetch(tool, folder, "stooq", srv.url, ["--api-key", KEY, "LIM", "ZZZZ", "IBM"])
        check_no_key("stooq refusals", out)
        check_refusal("stooq rate limit", rc, out, "LIM", ["Exceeded the daily hits limit", "hits limit"],
                      folder, OLD_STK)
        check_refusal("stooq unknown", rc, out, "ZZZZ", ['said: "No data"'], folder, OLD_STK)
        compare("stooq IBM after two refusals", os.path.join(folder, "IBM.stk"),
                sent(ibm) + [ibm_q], 0, no_adj)

        with open(os.path.join(folder, "IBM.stk"), "rb") as f:
            before = f.read()
        rc, out = run_fetch(tool, folder, "stooq", srv.url, ["--api-key", "wrong-key-77", "IBM"])
        if "wrong-key-77" in out:
            fail("stooq wrong key", "the key is printed")
        check_refusal("stooq wrong key", rc, out, "IBM", ["key"], folder, before)
    finally:
        srv.shutdown()
        srv.server_close()


# ---------------------------------------------------------------- Alpha Vantage

def check_alphavantage(tool, work):
    today = last_trading_day(TODAY)
    prev = last_trading_day(today - dt.timedelta(days=1))
    ibm = texts(make_history(11, dt.date(1999, 11, 1), prev, 90.0, 4), 4)
    msft = texts(make_history(12, dt.date(1999, 11, 1), today, 40.0, 4), 4)
    ibm_q = texts([quote_day(today, 13, ibm[-1].c, 4)], 4)[0]
    msft_q = texts([quote_day(today, 14, msft[-1].c, 4)], 4)[0]
    scen = {
        "IBM": Scenario(ibm, ibm_q, newline="\r\n"),
        "MSFT": Scenario(msft, msft_q, newline="\n", trailing=False),
        "LIM": Scenario(error="limit"),
        "NOTE": Scenario(error="note"),
        "ZZZZ": Scenario(error="unknown"),
        "BRK.B": None,
    }
    srv = StandIn("alphavantage", scen)
    serve(srv)
    try:
        folder = tempfile.mkdtemp(dir=work, prefix="alphavantage-")
        for years, syms in (("2", ["IBM", "MSFT"]), ("all", ["IBM"]), ("5", ["MSFT"])):
            srv.requests.clear()
            rc, out = run_fetch(tool, folder, "alphavantage", srv.url,
                                ["--api-key", KEY, "--years", years] + syms)
            check_no_key("alphavantage", out)
            if rc != 0:
                fail(f"alphavantage --years {years}", f"exit {rc}: {out.strip()}")
            for r in srv.requests:
                q = r[1]
                if q.get("function") == ["TIME_SERIES_DAILY"] and (
                        q.get("outputsize") != ["full"] or q.get("datatype") != ["csv"]):
                    fail("alphavantage request", f"{r[3].replace(KEY, 'KEY')}")
            start = dt.date(1, 1, 1) if years == "all" else years_back(TODAY, int(years))
            for sym in syms:
                sc = scen[sym]
                days = sc.history
                # At the window's edge a day or two either side is sound.
                got, _ = parse_stk(os.path.join(folder, sym + ".stk")) if os.path.exists(
                    os.path.join(folder, sym + ".stk")) else ([], [])
                oldest = got[-1][0] if got else start
                if abs((oldest - max(start, days[0].date)).days) > 4:
                    fail(f"alphavantage {sym} --years {years}", f"oldest day {oldest}, asked from {start}")
                sent = [d for d in days if d.date >= oldest]
                if sc.quote.date > days[-1].date:
                    sent.append(sc.quote)
                compare(f"alphavantage {sym} --years {years}", os.path.join(folder, sym + ".stk"), sent,
                        0, lambda d: d.c)

        for sym in ("LIM", "NOTE", "ZZZZ"):
            with open(os.path.join(folder, sym + ".stk"), "wb") as f:
                f.write(OLD_STK)
        rc, out = run_fetch(tool, folder, "alphavantage", srv.url, ["--api-key", KEY, "LIM", "NOTE", "ZZZZ", "MSFT"])
        check_no_key("alphavantage refusals", out)
        check_refusal("alphavantage Information", rc, out, "LIM", ["rate limit"], folder, OLD_STK)
        check_refusal("alphavantage Note", rc, out, "NOTE", ["call frequency", "5 calls per minute"], folder, OLD_STK)
        check_refusal("alphavantage Error Message", rc, out, "ZZZZ", ["Invalid API call"], folder, OLD_STK)
        if "MSFT" not in "".join(r[1].get("symbol", [""])[0] for r in srv.requests):
            fail("alphavantage batch", "MSFT after three refusals was not fetched")

        with open(os.path.join(folder, "IBM.stk"), "rb") as f:
            before = f.read()
        rc, out = run_fetch(tool, folder, "alphavantage", srv.url, ["--api-key", "wrong-key-77", "IBM"])
        if "wrong-key-77" in out:
            fail("alphavantage wrong key", "the key is printed")
        check_refusal("alphavantage wrong key", rc, out, "IBM", ["apikey is invalid", "key"], folder, before)
    finally:
        srv.shutdown()
        srv.server_close()


# ---------------------------------------------------------------- Yahoo

def yahoo_days(days, open_hour_utc, open_minute_utc, day_shift):
    """Timestamps as Yahoo gives them: the exchange's opening in UTC, which for
    exchanges east of Greenwich can fall on the day before (day_shift -1)."""
    for d in days:
        moment = dt.datetime.combine(d.date + dt.timedelta(days=day_shift),
                                     dt.time(open_hour_utc, open_minute_utc), dt.timezone.utc)
        d.ts = int(moment.timestamp())
        d.null = False
    return days


def check_yahoo(tool, work):
    today = last_trading_day(TODAY)
    prev = last_trading_day(today - dt.timedelta(days=1))
    two = years_back(TODAY, 2)
    ibm = yahoo_days(make_history(21, two - dt.timedelta(days=10), today, 130.0, 2), 14, 30, 0)
    for i in (5, 17, 18, 200):
        ibm[i].null = True
    toyota = yahoo_days(make_history(22, two - dt.timedelta(days=10), today, 2500.0, 1), 0, 0, 0)
    bhp = yahoo_days(make_history(23, two - dt.timedelta(days=10), prev, 45.0, 2), 23, 0, -1)
    gspc = yahoo_days(make_history(24, dt.date(1927, 12, 30), today, 17.66, 2, big_volume=True), 14, 30, 0)
    gspc[3].null = True
    penny = yahoo_days(make_history(25, two, today, 0.4567, 4), 14, 30, 0)
    # Sydney's day's quote of today in meta, its bars end the day before.
    bhp_q = quote_day(today, 26, bhp[-1].c, 2)
    yahoo_days([bhp_q], 23, 0, -1)
    scen = {"IBM": Scenario(ibm), "7203.T": Scenario(toyota), "BHP.AX": Scenario(bhp, bhp_q),
            "^GSPC": Scenario(gspc), "SNDL": Scenario(penny), "LIM": Scenario(error="limit"),
            "ZZZZ": Scenario(error="unknown")}
    for sym, off, tz, tzl in (("IBM", -18000, "EST", "America/New_York"),
                              ("7203.T", 32400, "JST", "Asia/Tokyo"),
                              ("BHP.AX", 39600, "AEDT", "Australia/Sydney"),
                              ("^GSPC", -18000, "EST", "America/New_York"),
                              ("SNDL", -18000, "EST", "America/New_York")):
        scen[sym].gmtoffset, scen[sym].tzname, scen[sym].tzlong = off, tz, tzl
    srv = StandIn("yahoo", scen)
    serve(srv)
    rel = 1e-6  # a float of 32 bits holds about seven digits
    try:
        for tz in ("UTC", "America/Los_Angeles", "Pacific/Kiritimati"):
            folder = tempfile.mkdtemp(dir=work, prefix="yahoo-")
            srv.requests.clear()
            rc, out = run_fetch(tool, folder, "yahoo", srv.url, ["IBM", "7203.T", "BHP.AX", "SNDL"], tz)
            if rc != 0:
                fail(f"yahoo TZ={tz}", f"exit {rc}: {out.strip()}")
            for r in srv.requests:
                if "Mozilla" not in r[2]:
                    fail("yahoo request", f"User-Agent {r[2]!r} is not a browser's")
                    break
            p1 = min((int(r[1]["period1"][0]) for r in srv.requests if "period1" in r[1]), default=0)
            start = dt.datetime.fromtimestamp(p1, dt.timezone.utc).date()
            if abs((start - two).days) > 3:
                fail(f"yahoo TZ={tz}", f"period1 is {start}, two years back is {two}")
            # The history is asked for to the end of today where crvtool runs; a day
            # that starts later there (today in UTC is tomorrow in Los Angeles after
            # midnight UTC) is not sent.
            p2 = max((int(r[1]["period2"][0]) for r in srv.requests if "period2" in r[1]), default=0)
            local_today = dt.datetime.now(zoneinfo.ZoneInfo(tz)).date()
            if p2 < (local_today - dt.date(1970, 1, 1)).days * 86400 + 86400:
                fail(f"yahoo TZ={tz}", f"period2 {p2} ends before the end of {local_today}")
            for sym in ("IBM", "7203.T", "BHP.AX", "SNDL"):
                sc = scen[sym]
                # A day's quote newer than the chart's bars has no open in meta: it
                # cannot stand as a day, and is left out rather than made up.
                sent = [d for d in sc.history if p1 <= d.ts <= p2 and not d.null]
                compare(f"yahoo {sym} TZ={tz}", os.path.join(folder, sym + ".stk"), sent, rel,
                        lambda d: d.adj)
        folder = tempfile.mkdtemp(dir=work, prefix="yahoo-all-")
        srv.requests.clear()
        rc, out = run_fetch(tool, folder, "yahoo", srv.url, ["--years", "all", "^GSPC"])
        if rc != 0:
            fail("yahoo ^GSPC all", f"exit {rc}: {out.strip()}")
        paths = [r[0] for r in srv.requests]
        if not paths or urllib.parse.unquote(paths[0]) != "/v8/finance/chart/^GSPC":
            fail("yahoo ^GSPC all", f"asked {paths}")
        compare("yahoo ^GSPC all (from 1927, before 1970, nulls)", os.path.join(folder, "^GSPC.stk"),
                [d for d in gspc if not d.null], rel, lambda d: d.adj)

        folder = tempfile.mkdtemp(dir=work, prefix="yahoo-10-")
        srv.requests.clear()
        rc, out = run_fetch(tool, folder, "yahoo", srv.url, ["--years", "10", "^GSPC"])
        if rc != 0:
            fail("yahoo ^GSPC 10 years", f"exit {rc}: {out.strip()}")
        p1 = min((int(r[1]["period1"][0]) for r in srv.requests if "period1" in r[1]), default=0)
        start = dt.datetime.fromtimestamp(p1, dt.timezone.utc).date()
        if abs((start - years_back(TODAY, 10)).days) > 3:
            fail("yahoo ^GSPC 10 years", f"period1 is {start}")
        compare("yahoo ^GSPC 10 years", os.path.join(folder, "^GSPC.stk"),
                [d for d in gspc if not d.null and d.ts >= p1], rel, lambda d: d.adj)

        for sym in ("LIM", "ZZZZ"):
            with open(os.path.join(folder, sym + ".stk"), "wb") as f:
                f.write(OLD_STK)
        rc, out = run_fetch(tool, folder, "yahoo", srv.url, ["LIM", "ZZZZ", "IBM"])
        check_refusal("yahoo 429", rc, out, "LIM", ["Too Many Requests", "rate limit", "429", "quota"],
                      folder, OLD_STK)
        check_refusal("yahoo 404", rc, out, "ZZZZ", ["No data found"], folder, OLD_STK)
        if not os.path.exists(os.path.join(folder, "IBM.stk")):
            fail("yahoo batch", "IBM after two refusals was not written")
    finally:
        srv.shutdown()
        srv.server_close()


def check_variants(tool, work):
    """Forms real services also send: no volume column, blank lines after the last
    day, a history without adjusted closes, a service that is down, no key at all."""
    today = last_trading_day(TODAY)
    two = years_back(TODAY, 2)
    fx = texts(make_history(41, two, today, 1.08, 5), 5)
    blank = texts(make_history(42, two, today, 55.0, 2), 2)
    scen = {"^dax": Scenario(fx, None), "ko.us": Scenario(blank, None, newline="\r\n"),
            "down.us": Scenario(error="down")}
    scen["^dax"].no_volume = True
    scen["ko.us"].tail = "\r\n\r\n"
    srv = StandIn("stooq", scen)
    serve(srv)
    try:
        folder = tempfile.mkdtemp(dir=work, prefix="variants-")
        rc, out = run_fetch(tool, folder, "stooq", srv.url, ["--api-key", KEY, "KO", "^DAX"])
        if rc != 0:
            fail("stooq KO ^DAX", f"exit {rc}: {out.strip()}")
        hist = [r for r in srv.requests if r[0] == "/q/d/l/"]
        first = min(dt.datetime.strptime(r[1]["d1"][0], "%Y%m%d").date() for r in hist) if hist else two
        compare("stooq KO (blank lines after the last day)", os.path.join(folder, "KO.stk"),
                [d for d in blank if d.date >= first], 0, lambda d: d.c)
        path = os.path.join(folder, "^DAX.stk")
        if os.path.exists(path):
            days, problems = parse_stk(path)
            sent = {d.date: d for d in fx if d.date >= first}
            if [d[0] for d in days] != sorted(sent, reverse=True):
                fail("stooq ^DAX (no volume)", f"{len(days)} days written, {len(sent)} sent {problems[:2]}")
            for got in days:
                d = sent.get(got[0])
                if d and (got[1], got[2], got[3], got[4], got[5]) != (d.o, d.h, d.l, d.c, 0.0):
                    fail("stooq ^DAX (no volume)", f"{got} for {vars(d)}")
                    break
        else:
            fail("stooq ^DAX (no volume)", "^DAX.stk not written: " + out.strip())
        with open(os.path.join(folder, "DOWN.stk"), "wb") as f:
            f.write(OLD_STK)
        rc, out = run_fetch(tool, folder, "stooq", srv.url, ["--api-key", KEY, "DOWN"])
        check_refusal("stooq 503", rc, out, "DOWN", ["503", "unavailable", "not working"], folder, OLD_STK)
        rc, out = run_fetch(tool, folder, "stooq", srv.url, ["KO"])
        check_refusal("stooq without a key", rc, out, "KO", ["key"], folder, None)
    finally:
        srv.shutdown()
        srv.server_close()

    ibm = yahoo_days(make_history(43, two - dt.timedelta(days=10), today, 130.0, 2), 14, 30, 0)
    scen = {"IBM": Scenario(ibm), "DOWN": Scenario(error="down")}
    scen["IBM"].no_adjclose = True
    scen["IBM"].gmtoffset, scen["IBM"].tzname, scen["IBM"].tzlong = -18000, "EST", "America/New_York"
    srv = StandIn("yahoo", scen)
    serve(srv)
    try:
        folder = tempfile.mkdtemp(dir=work, prefix="variants-yahoo-")
        rc, out = run_fetch(tool, folder, "yahoo", srv.url, ["IBM"])
        if rc != 0:
            fail("yahoo without adjclose", f"exit {rc}: {out.strip()}")
        p1 = min((int(r[1]["period1"][0]) for r in srv.requests if "period1" in r[1]), default=0)
        path = os.path.join(folder, "IBM.stk")
        if os.path.exists(path):
            with open(path, "rb") as f:
                seven = f.readline().strip().endswith(b"Adj. Close*")
            compare("yahoo without adjclose", path, [d for d in ibm if d.ts >= p1], 1e-6,
                    (lambda d: d.c) if seven else (lambda d: None))
        with open(os.path.join(folder, "DOWN.stk"), "wb") as f:
            f.write(OLD_STK)
        rc, out = run_fetch(tool, folder, "yahoo", srv.url, ["DOWN"])
        check_refusal("yahoo 502", rc, out, "DOWN", ["502", "bad gateway", "not working"], folder, OLD_STK)
    finally:
        srv.shutdown()
        srv.server_close()


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    tool = os.path.abspath(args[0])
    keep = args[args.index("--keep") + 1] if "--keep" in args else None
    only = args[args.index("--only") + 1] if "--only" in args else None
    work = keep or tempfile.mkdtemp(prefix="provider-check-")
    os.makedirs(work, exist_ok=True)
    deadline = threading.Timer(600, lambda: os._exit(3))  # a hung run never outlives ten minutes
    deadline.daemon = True
    deadline.start()
    try:
        for name, check in (("stooq", check_stooq), ("alphavantage", check_alphavantage),
                            ("yahoo", check_yahoo), ("variants", check_variants)):
            if only in (None, name):
                check(tool, work)
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    print(f"{len(FAILURES)} failures" if FAILURES else "all checks passed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
