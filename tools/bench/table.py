#!/usr/bin/env python3
"""Turns engine-bench's CSV output into the README's benchmark table.

    build-release/bin/engine-bench --benchmark_format=csv > bench.csv
    python3 tools/bench/table.py bench.csv [before.csv]

Each row is one case: this engine's time and its speed relative to PCRE2's
interpreter and JIT and to RE2 from the same run (above 1 = this engine is
faster), so
the figures stay comparable on a shared, noisy machine. CPU time is used;
with --benchmark_repetitions the median of the repetitions counts. With a
second CSV (a run before a change) a last column gives its two ratios.
"""
import csv
import statistics
import sys


def load(path):
    """case -> engine -> median CPU time in ms."""
    runs = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            if row.get("error_occurred") == "true" or "/" not in row["name"]:
                continue
            name = row["name"]
            if name.endswith(("_mean", "_median", "_stddev", "_cv")):
                continue  # aggregates: the repetitions themselves are used
            case, engine = name.rsplit("/", 1)
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[row["time_unit"]]
            runs.setdefault(case, {}).setdefault(engine, []).append(float(row["cpu_time"]) * scale)
    return {c: {e: statistics.median(v) for e, v in t.items()} for c, t in runs.items()}


PEERS = ("pcre2", "pcre2-jit", "re2")


def ratios(t):
    mine = t.get("matchwright")
    cells = []
    for peer in PEERS:
        cells.append(t[peer] / mine if peer in t and mine else None)
    return cells


def fmt(r):
    return "—" if r is None else f"{r:.2f}"


def main(path, before_path=None):
    times = load(path)
    before = load(before_path) if before_path else None
    head = "| case | ms | vs PCRE2 | vs PCRE2-JIT | vs RE2 |"
    rule = "|---|---|---|---|---|"
    if before is not None:
        head += " before: vs PCRE2 / JIT / RE2 |"
        rule += "---|"
    print(head)
    print(rule)
    # The engine's own kinds and the everyday patterns are summed up apart.
    medians = {kind: {peer: [] for peer in PEERS} for kind in ("search/", "everyday/")}
    for case, t in times.items():
        mine = t.get("matchwright")
        if mine is None:
            continue
        cells = ratios(t)
        for kind, by_peer in medians.items():
            if case.startswith(kind):
                for peer, r in zip(PEERS, cells):
                    if r is not None:
                        by_peer[peer].append(r)
        line = f"| {case} | {mine:.3g} | " + " | ".join(fmt(c) for c in cells) + " |"
        if before is not None:
            old = ratios(before[case]) if case in before and "matchwright" in before[case] else None
            line += " new case |" if old is None else " " + " / ".join(fmt(c) for c in old) + " |"
        print(line)
    for kind, by_peer in medians.items():
        for peer, rs in by_peer.items():
            if rs:
                below = sum(1 for r in rs if r < 1)
                print(f"\nMedian over {len(rs)} {kind} cases vs {peer}: "
                      f"{statistics.median(rs):.2f} ({below} below 1)")


if __name__ == "__main__":
    main(*sys.argv[1:3])
