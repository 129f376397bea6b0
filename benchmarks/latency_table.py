#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Turns handler_latency's JSON output into a Markdown table of medians and
99th percentiles of the wall time (checked against the targets) and of the
thread's processor time."""
import json
import sys

P99_TARGET_US = 5000.0


def median_target(name):
    """The median target of a case in microseconds, or None."""
    if name.startswith("出题") and "hint pictures" in name:
        return 1000.0
    if name.startswith("keystroke:"):
        # A right answer that also makes the next question runs "出题" inside
        # the keystroke: both budgets.
        return 1300.0 if "next question" in name else 300.0
    return None


def main(path):
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    cases = {}
    order = []
    for b in report["benchmarks"]:
        if b.get("run_type") != "aggregate":
            continue
        name = b["run_name"].split("/")[0]
        if name not in cases:
            cases[name] = {}
            order.append(name)
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        cases[name][b["aggregate_name"]] = b["real_time"] * scale
        cases[name]["cpu_" + b["aggregate_name"]] = b.get("cpu_us", float("nan"))
        cases[name]["calls"] = b["repetitions"]
    print("| Handler call | Calls | Median (µs) | p99 (µs) | CPU median (µs) | CPU p99 (µs) "
          "| Median target | p99 < 5 ms |")
    print("|---|---:|---:|---:|---:|---:|---|---|")
    for name in order:
        c = cases[name]
        target = median_target(name)
        if target is None:
            median_verdict = "–"
        else:
            ok = c["median"] < target
            median_verdict = f"< {target / 1000:g} ms: {'met' if ok else 'missed'}"
        p99_ok = c["p99"] < P99_TARGET_US
        print(f"| {name} | {c['calls']} | {c['median']:.1f} | {c['p99']:.1f} | "
              f"{c['cpu_median']:.1f} | {c['cpu_p99']:.1f} | "
              f"{median_verdict} | {'met' if p99_ok else 'missed'} |")


if __name__ == "__main__":
    # Targets are reported, never enforced: a missed one shows in the table.
    main(sys.argv[1])
