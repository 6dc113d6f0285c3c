#!/usr/bin/python3
"""Reads Google Benchmark's JSON output and prints the figures that are held against an anchor:
each figure's median, its anchor's median (both measured interleaved in the same run) and the
ratio of the two; then the figures that have a budget of time of their own, beside it.

usage: benchmarks/ratio_table.py RESULTS.json
"""

import json
import statistics
import sys

# The built-in players of the balance simulator, in the order of its benchmarks' arguments.
SIM_PROFILES = ["commuter", "collector", "every-6h", "once-a-day", "picky"]

# figure, the project's benchmark, the anchor's benchmark, the goal for the ratio: at most this
# (a number), at least this ((">=", number)), or none
PAIRS = [
    ("tank save as in play (31 rows) / raw SQLite, same rows", "BM_TankSave", "BM_RawSqliteTankSave", 1.2),
    ("tank save with changed weights (92 rows) / raw SQLite, same rows", "BM_SaveTankAndWeights",
     "BM_RawSqliteSaveTankAndWeights", 1.2),
    ("tank view draw, 30 fleas / naive full redraw, flat list", "BM_DrawTankViewFrame",
     "BM_DrawTankViewFrameBaseline", 0.15),
    ("tank view draw, 30 fleas / every node drawn, same pixels", "BM_DrawTankViewFrame",
     "BM_DrawTankViewFrameEveryNode", 0.15),
    ("catch-up, 1 day away / 1 hour away", "BM_CreateWFwithTime/86400", "BM_CreateWFwithTime/3600", None),
    ("catch-up, 1 week away / 1 hour away", "BM_CreateWFwithTime/604800", "BM_CreateWFwithTime/3600", None),
    ("catch-up, 1 year away / 1 hour away", "BM_CreateWFwithTime/31536000", "BM_CreateWFwithTime/3600", None),
    ("tank view made, 1 year away / 1 hour away", "BM_CreateGameSceneFullTankAndCatchUp/31536000",
     "BM_CreateGameSceneFullTankAndCatchUp/3600", None),
] + [
    (f"a year of {name}: stepping every frame / jumping between events",
     f"BM_SimulateAYearOfOneProfileEveryFrame/{index}/iterations:1", f"BM_SimulateAYearOfOneProfile/{index}", (">=", 100))
    for index, name in enumerate(SIM_PROFILES)
]

# figure, its benchmark, the most time its median may take, in microseconds
BUDGETS = [
    (f"a year of {name}, one seed, one core", f"BM_SimulateAYearOfOneProfile/{index}", 100_000)
    for index, name in enumerate(SIM_PROFILES)
]

UNITS = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def medians(results):
    """The median CPU time of each benchmark's repetitions, in microseconds, and its counters."""
    times = {}
    counters = {}
    for run in results.get("benchmarks", []):
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        name = run["run_name"]
        times.setdefault(name, []).append(run["cpu_time"] * UNITS.get(run.get("time_unit", "ns"), 1e-3))
        counters[name] = {key: value for key, value in run.items()
                          if key in ("rows", "redrawn_share", "backdrop_nodes")}
    return {name: statistics.median(values) for name, values in times.items()}, counters, times


def shown_goal(goal):
    if goal is None:
        return ""
    if isinstance(goal, tuple):
        return f"{goal[0]} {goal[1]}x"
    return f"<= {goal}x"


def shown(microseconds):
    if microseconds >= 1000:
        return f"{microseconds / 1000:.3f} ms"
    return f"{microseconds:.1f} us"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], encoding="utf-8") as file:
            results = json.load(file)
    except (OSError, ValueError) as error:
        print(f"ratio_table: cannot read {sys.argv[1]}: {error}", file=sys.stderr)
        return 1
    median, counters, times = medians(results)
    rows = []
    for figure, project, anchor, goal in PAIRS:
        if project not in median or anchor not in median:
            continue
        ratio = median[project] / median[anchor]
        extra = ", ".join(f"{key}={value:g}" for key, value in sorted(counters.get(project, {}).items()))
        rows.append((figure, shown(median[project]), shown(median[anchor]), f"{ratio:.2f}x",
                     shown_goal(goal), extra, len(times[project])))
    budgets = [(figure, shown(median[benchmark]), f"<= {shown(most)}", len(times[benchmark]))
               for figure, benchmark, most in BUDGETS if benchmark in median]
    if not rows and not budgets:
        print("no pair of figures in these results")
        return 0
    if rows:
        print()
        print("| figure | project | anchor | ratio | goal | counters | rounds |")
        print("| --- | --- | --- | --- | --- | --- | --- |")
        for row in rows:
            print("| " + " | ".join(str(cell) for cell in row) + " |")
    if budgets:
        print()
        print("| figure | median | goal | rounds |")
        print("| --- | --- | --- | --- |")
        for row in budgets:
            print("| " + " | ".join(str(cell) for cell in row) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
