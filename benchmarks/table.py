#!/usr/bin/env python3
"""Prints the figures of a ./bench run as one table: each benchmark's median beside its goal
(from its label: "what; goal ...", or "goal ..." alone) and its counters (sizes, the anchor's
figures). Arguments: the output files of the benchmarks; Google Benchmark's JSON (the load run
writes its figures so too), or plain text (a script's run), of which the lines that name a goal
or an anchor are kept."""
import json
import sys

COUNTER_SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                "iterations", "real_time", "cpu_time", "time_unit", "aggregate_name",
                "aggregate_unit", "label", "family_index", "per_family_instance_index",
                "error_occurred", "error_message"}


def figure(value):
    if abs(value) >= 1000:
        return f"{value:,.0f}"
    return f"{value:.3g}"


def json_rows(runs):
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    for r in medians or [r for r in runs if r.get("run_type") == "iteration"]:
        label = r.get("label", "")
        what, _, goal = label.partition("; ")
        if what.startswith("goal"):
            what, goal = "", what
        counters = ", ".join(f"{k} {figure(v)}" for k, v in r.items()
                             if k not in COUNTER_SKIP and isinstance(v, (int, float)))
        name = r["run_name"] + (f" ({what})" if what else "")
        yield name, f"{figure(r['real_time'])} {r['time_unit']}", goal, counters


def text_rows(lines):
    for line in lines:
        if "goal" in line.lower() or "anchor" in line.lower():
            yield line.strip(), "", "", ""


def main():
    print("| benchmark | median | goal | beside it |")
    print("|---|---|---|---|")
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            rows = json_rows(json.loads(text)["benchmarks"])
        except (ValueError, KeyError):
            rows = text_rows(text.splitlines())
        for row in rows:
            print("| " + " | ".join(cell.replace("|", "/") for cell in row) + " |")


if __name__ == "__main__":
    main()
