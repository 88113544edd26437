#!/usr/bin/env python3
"""Runs `crvtool import` on price files written here in the forms other programs and
services save (delimiters, headers, date forms, decimal commas, $ signs, BOM, CR LF,
either order, null rows) and compares every day of each .stk with the file.

usage: import_check.py CRVTOOL [--keep DIR]
"""

import datetime as dt
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import provider_check as pc  # noqa: E402

MON = pc.MONTHS


def iso(d):
    return d.isoformat()


def ymd(d):
    return d.strftime("%Y%m%d")


def us(d):
    return d.strftime("%m/%d/%Y")


def eu(d):
    return d.strftime("%d.%m.%Y")


def dmy(d):
    return f"{d.day}-{MON[d.month - 1]}-{d.year % 100:02d}"


def run_import(tool, folder, name, args=()):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=folder, TZ="UTC",
               XDG_CONFIG_HOME=os.path.join(folder, ".config"))
    res = subprocess.run([tool, "import", name, *args], cwd=folder, env=env, capture_output=True,
                         text=True, timeout=60)
    return res.returncode, res.stdout + res.stderr


def write(folder, name, text, bom=False, newline="\n"):
    data = text.replace("\n", newline).encode()
    if bom:
        data = b"\xef\xbb\xbf" + data
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    tool = os.path.abspath(args[0])
    keep = args[args.index("--keep") + 1] if "--keep" in args else None
    work = keep or tempfile.mkdtemp(prefix="import-check-")
    os.makedirs(work, exist_ok=True)
    today = pc.last_trading_day(pc.TODAY)
    two = pc.years_back(pc.TODAY, 2)
    days = pc.make_history(31, two, today, 120.0, 2)
    fine = pc.make_history(32, two, today, 0.5, 4)
    long_days = pc.make_history(33, dt.date(1940, 1, 2), dt.date(1990, 12, 31), 10.0, 2)
    recent = [d for d in days if d.date.year >= 2000]

    # name, file text, days, how the file's adjusted close is, file options, --symbol
    cases = []
    n = lambda x: pc.num(x, 2)

    text = "Date,Open,High,Low,Close,Adj Close,Volume\n" + "".join(
        f"{iso(d.date)},{d.o:.6f},{d.h:.6f},{d.l:.6f},{d.c:.6f},{d.adj:.6f},{d.v}\n" for d in days)
    cases.append(("yahoo-style IBM.csv", "IBM.csv", text, days, "adj", {}, None))

    # Yahoo's download writes a day it has no prices for as a row of nulls.
    lines = ["Date,Open,High,Low,Close,Adj Close,Volume"]
    for i, d in enumerate(days):
        if i in (3, 40, len(days) - 1):
            lines.append(f"{iso(d.date)},null,null,null,null,null,null")
        else:
            lines.append(f"{iso(d.date)},{n(d.o)},{n(d.h)},{n(d.l)},{n(d.c)},{n(d.adj)},{d.v}")
    nulls = [d for i, d in enumerate(days) if i not in (3, 40, len(days) - 1)]
    cases.append(("null rows", "NULLS.csv", "\n".join(lines) + "\n", nulls, "adj", {}, None))

    text = "date;open;high;low;close;volume\n" + "".join(
        f"{eu(d.date)};{pc.num(d.o, 4).replace('.', ',')};{pc.num(d.h, 4).replace('.', ',')};"
        f"{pc.num(d.l, 4).replace('.', ',')};{pc.num(d.c, 4).replace('.', ',')};{d.v}\n"
        for d in reversed(fine))
    cases.append(("semicolon, decimal commas, DD.MM.YYYY, BOM, CR LF, newest first", "fine.txt", text,
                  fine, None, {"bom": True, "newline": "\r\n"}, "SAP.DE"))

    text = "DATE\tOPEN\tHIGH\tLOW\tCLOSE\tVOL\n" + "".join(
        f"{ymd(d.date)}\t{n(d.o)}\t{n(d.h)}\t{n(d.l)}\t{n(d.c)}\t{d.v}\n" for d in days)
    cases.append(("tab, YYYYMMDD, VOL", "tabbed.tsv", text, days, None, {}, "TAB"))

    text = "Date,Close/Last,Volume,Open,High,Low\n" + "".join(
        f"{us(d.date)},${d.c:.2f},{d.v},${d.o:.2f},${d.h:.2f},${d.l:.2f}\n" for d in reversed(days))
    cases.append(("Close/Last, $ signs, MM/DD/YYYY, newest first", "HistoricalData_AAPL.csv", text, days,
                  None, {"newline": "\r\n"}, "AAPL"))

    text = "<TICKER>,<PER>,<DATE>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>,<OPENINT>\n" + "".join(
        f"MSFT.US,D,{ymd(d.date)},000000,{n(d.o)},{n(d.h)},{n(d.l)},{n(d.c)},{d.v},0\n" for d in days)
    cases.append(("bracketed bulk header", "msft.us.txt", text, days, None, {}, None))

    text = "Date,Open,High,Low,Close,Volume\n" + "".join(
        f"{dmy(d.date)},{n(d.o)},{n(d.h)},{n(d.l)},{n(d.c)},{d.v}" + "\n" for d in reversed(recent))
    cases.append(("D-Mon-YY", "dmy.csv", text.rstrip("\n"), recent, None, {}, "DMY"))

    text = "timestamp,open,high,low,close,volume\n" + "".join(
        f"{iso(d.date)},{pc.num(d.o, 4)},{pc.num(d.h, 4)},{pc.num(d.l, 4)},{pc.num(d.c, 4)},{d.v}\n"
        for d in reversed(long_days))
    cases.append(("timestamp header, 1940 to 1990", "daily_LONG.csv", text, long_days, None, {}, "LONG"))

    # A leap day is a day: 29 February 2024 in each date form.
    leap = pc.make_history(34, dt.date(2024, 2, 26), dt.date(2024, 3, 1), 50.0, 2)
    for fmt, label in ((iso, "ISO"), (ymd, "YYYYMMDD"), (us, "MM/DD/YYYY"), (eu, "DD.MM.YYYY"), (dmy, "D-Mon-YY")):
        sep = ";" if fmt is eu else ","
        text = sep.join(["Date", "Open", "High", "Low", "Close", "Volume"]) + "\n" + "".join(
            sep.join([fmt(d.date), n(d.o), n(d.h), n(d.l), n(d.c), str(d.v)]) + "\n" for d in leap)
        cases.append((f"leap day {label}", "LEAP.csv", text, leap, None, {}, None))

    failures_before = len(pc.FAILURES)
    try:
        for title, name, text, expected, adj, opts, symbol in cases:
            folder = tempfile.mkdtemp(dir=work, prefix="import-")
            write(folder, name, text, **opts)
            rc, out = run_import(tool, folder, name, ["--symbol", symbol] if symbol else [])
            sym = symbol or os.path.splitext(name)[0].upper()
            if rc != 0:
                pc.fail(title, f"exit {rc}: {out.strip()}")
                continue
            if adj == "adj":
                rule = lambda d: d.adj
            else:
                # No adjusted close in the file: the .stk may leave the column out.
                path = os.path.join(folder, sym + ".stk")
                with open(path, "rb") as f:
                    has_adj = f.readline().strip().endswith(b"Adj. Close*")
                rule = (lambda d: d.c) if has_adj else (lambda d: None)
            pc.compare(title, os.path.join(folder, sym + ".stk"), expected, 0, rule)

        # An impossible date: refused naming its line, nothing written, the old file kept.
        for title, bad, line_no, fmt in (("30 February", "2025-02-30", 5, iso),
                                         ("29 February of 2025", "2025-02-29", 9, iso),
                                         ("month 13", "13/01/2025", 4, us),
                                         ("32.01.2025", "32.01.2025", 6, eu),
                                         ("YYYYMMDD day 31 of April", "20250431", 3, ymd),
                                         ("D-Mon-YY 30-Feb-25", "30-Feb-25", 2, dmy)):
            folder = tempfile.mkdtemp(dir=work, prefix="bad-")
            good = days[:8]
            lines = ["Date,Open,High,Low,Close,Volume"] + [
                f"{fmt(d.date)},{n(d.o)},{n(d.h)},{n(d.l)},{n(d.c)},{d.v}" for d in good]
            lines[line_no - 1] = f"{bad},{n(good[0].o)},{n(good[0].h)},{n(good[0].l)},{n(good[0].c)},100"
            write(folder, "BAD.csv", "\n".join(lines) + "\n")
            with open(os.path.join(folder, "BAD.stk"), "wb") as f:
                f.write(pc.OLD_STK)
            rc, out = run_import(tool, folder, "BAD.csv")
            if rc != 1:
                pc.fail(f"impossible date {title}", f"exit {rc}: {out.strip()}")
            if f"line {line_no}" not in out.lower():
                pc.fail(f"impossible date {title}", f"the message does not name line {line_no}: {out.strip()!r}")
            with open(os.path.join(folder, "BAD.stk"), "rb") as f:
                if f.read() != pc.OLD_STK:
                    pc.fail(f"impossible date {title}", "BAD.stk was changed")
            if sorted(os.listdir(folder)) != ["BAD.csv", "BAD.stk"]:
                pc.fail(f"impossible date {title}", f"files left: {sorted(os.listdir(folder))}")
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    count = len(pc.FAILURES) - failures_before
    print(f"{count} failures" if count else "all checks passed")
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main())
