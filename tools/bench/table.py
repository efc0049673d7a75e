#!/usr/bin/env python3
"""Turns engine-bench's CSV output into the README's benchmark table.

    build-release/bin/engine-bench --benchmark_format=csv > bench.csv
    python3 tools/bench/table.py bench.csv

Each row is one case: this engine's time and its speed relative to PCRE2's
interpreter and JIT from the same run (above 1 = this engine is faster), so
the figures stay comparable on a shared, noisy machine. CPU time is used.
"""
import csv
import statistics
import sys


def main(path):
    times = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            if row.get("error_occurred") == "true" or "/" not in row["name"]:
                continue
            case, engine = row["name"].rsplit("/", 1)
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[row["time_unit"]]
            times.setdefault(case, {})[engine] = float(row["cpu_time"]) * scale
    print("| case | matchwright ms | vs PCRE2 | vs PCRE2-JIT |")
    print("|---|---|---|---|")
    ratios = {"pcre2": [], "pcre2-jit": []}
    for case, t in times.items():
        mine = t.get("matchwright")
        if mine is None:
            continue
        cells = []
        for peer in ("pcre2", "pcre2-jit"):
            if peer in t and mine > 0:
                r = t[peer] / mine
                if case.startswith("search/"):
                    ratios[peer].append(r)
                cells.append(f"{r:.2f}")
            else:
                cells.append("—")
        print(f"| {case} | {mine:.3g} | {cells[0]} | {cells[1]} |")
    for peer, rs in ratios.items():
        if rs:
            print(f"\nMedian over {len(rs)} search cases vs {peer}: {statistics.median(rs):.2f}")


if __name__ == "__main__":
    main(sys.argv[1])
