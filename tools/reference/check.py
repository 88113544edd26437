#!/usr/bin/env python3
"""Runs crvtool and the reference over histories and windows and reports differences.

  check.py --crvtool PATH DIR [--years N] [--quick] [--only FILE] [--verbose]

DIR holds the histories of stkgen.py (made there when LONG.stk is missing). Each
case runs `crvtool indicators` (or `crvtool dump --period`) and refpanes.py with
the same arguments and compares the printed lines exactly. Exit status 1 when any
case differs.
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import refpanes  # noqa: E402
import stkgen  # noqa: E402


def cases(quick, y0):
    """(file, arguments) pairs for histories whose LONG.stk starts in year y0."""
    out = []
    for period in ("weekly", "monthly"):
        for f in ("LONG", "NOVOL", "NOADJ", "BIGVOL", "SHORT3", "SHORT13"):
            out.append((f, ["dump", "--period", period]))

    def d(years, rest):
        return "%d-%s" % (y0 + years, rest)

    mid = y0 + (2026 - y0) // 3
    windows = [
        [],  # the default span
        ["--span", "63"], ["--span", "126"], ["--span", "504"],
        ["--from", d(19, "03-01"), "--to", d(19, "05-31")],  # the middle, short: day numbers
        ["--from", d(14, "01-01"), "--to", d(18, "12-31")],  # five years: quarters
        ["--from", d(0, "01-01"), "--to", d(0, "02-28")],  # before the warm-up
        ["--from", d(0, "01-01"), "--to", d(0, "01-02")],  # one bar, the oldest
        ["--from", d(35, "06-15"), "--to", d(35, "06-15")],  # one bar in the middle
        ["--to", d(23, "12-31")],
        ["--from", d(44, "01-01")],
        ["--from", "%d-08-20" % mid, "--to", "%d-10-15" % mid],  # over the closed fortnight
        ["--from", "%d-07-15" % (mid + 5), "--to", "%d-09-15" % (mid + 5)],  # over the closed month
    ]
    periods = [["--period", "weekly"], ["--period", "monthly"], []]
    for w in windows:
        for p in periods:
            out.append(("LONG", ["indicators"] + w + p))
    for y in range(y0 + 1, 2027, 1 if not quick else 5):  # year ends on every weekday
        for p in periods:
            out.append(("LONG", ["indicators", "--from", "%d-11-20" % (y - 1), "--to", "%d-01-20" % y] + p))
    out.append(("LONG", ["indicators", "--from", d(0, "01-01"), "--to", "2026-12-31", "--period", "monthly"]))
    out.append(("LONG", ["indicators", "--from", d(24, "01-01"), "--period", "weekly"]))
    out.append(("LONG", ["indicators", "--compare", "CMP"]))
    out.append(("LONG", ["indicators", "--compare", "CMP", "--period", "weekly"]))
    out.append(("LONG", ["indicators", "--compare", "CMP", "--from", d(25, "01-01"), "--to", d(25, "06-30")]))
    out.append(("LONG", ["indicators", "--compare", "CMP", "--from", d(0, "01-01"), "--to", d(0, "06-30"),
                         "--period", "weekly"]))
    out.append(("LONG", ["indicators", "--compare", "SHORT40", "--span", "126"]))
    out.append(("LONG", ["indicators", "--set", "RSI=9", "--set", "Momentum=1", "--set",
                         "Stochastic %D Smoothing=1", "--from", d(29, "01-01"), "--to", d(29, "12-31")]))
    # Periods of 0 (nothing to show) and beyond the Preferences' ranges (held inside).
    for sets in (["MACD Short=0"], ["MACD Smoothing=0"], ["Momentum=0"], ["Stochastic %D Smoothing=0"],
                 ["Stochastic %D Smoothing=300"], ["Bollinger Period=1"], ["Bollinger Std Dev=9"],
                 ["Volume=0"], ["RSI=1", "Stochastic %K=1", "Stochastic %D=1"]):
        for f in ("LONG", "SHORT13"):
            out.append((f, ["indicators", "--period", "weekly"] + [a for kv in sets for a in ("--set", kv)]))
    for f in ("NOVOL", "NOADJ", "BIGVOL", "FLAT", "SHORT3", "SHORT8", "SHORT13", "SHORT40"):
        for w in ([], ["--span", "63"], ["--from", "2020-02-01", "--to", "2020-03-31"]):
            for p in periods:
                out.append((f, ["indicators"] + w + p))
    return out


def run_case(crvtool, folder, name, args):
    path = os.path.abspath(os.path.join(folder, name + ".stk"))
    cmd = [crvtool, args[0], path] + args[1:]
    c = subprocess.run(cmd, cwd=folder, capture_output=True, text=True)
    ref_args = [args[0], path] + args[1:]
    if "--compare" in args:
        ref_args.append("--stale-compare")
        cmd.append("--stale-compare")
        c = subprocess.run(cmd, cwd=folder, capture_output=True, text=True)
    try:
        r = refpanes.run(ref_args)
    except Exception as e:  # a fault of the reference is a finding too
        r = (1, ["reference failed: %r" % e])
    return c, r


def differences(c_lines, r_lines):
    out = []
    pane = ""
    for i in range(max(len(c_lines), len(r_lines))):
        cl = c_lines[i] if i < len(c_lines) else "<none>"
        rl = r_lines[i] if i < len(r_lines) else "<none>"
        if cl.startswith("pane "):
            pane = cl[5:]
        if cl != rl:
            out.append((pane, cl, rl))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--crvtool", required=True)
    ap.add_argument("folder")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--only")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--years", type=int, default=50, help="of LONG.stk when it is made")
    a = ap.parse_args()
    if not os.path.exists(os.path.join(a.folder, "LONG.stk")):
        stkgen.main([a.folder, "--years", str(a.years)])
    y0 = refpanes.load(os.path.join(a.folder, "LONG.stk"), "daily")[0].records[-1].date.year
    failed = 0
    total = 0
    for name, args in cases(a.quick, y0):
        if a.only and a.only != name:
            continue
        total += 1
        c, (rstatus, rlines) = run_case(a.crvtool, a.folder, name, args)
        clines = c.stdout.splitlines()
        label = "%s %s" % (name, " ".join(args))
        if c.returncode != rstatus or clines != rlines:
            failed += 1
            print("DIFF %s (crvtool exit %d, reference exit %d)" % (label, c.returncode, rstatus))
            for pane, cl, rl in differences(clines, rlines)[: (50 if a.verbose else 4)]:
                print("  [%s]\n    crvtool:   %s\n    reference: %s" % (pane, cl[:300], rl[:300]))
        elif a.verbose:
            print("same %s" % label)
    print("%d of %d cases differ" % (failed, total))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
