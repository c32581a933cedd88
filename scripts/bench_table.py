#!/usr/bin/env python3
"""Prints the benchmark figures that have a base beside that base, from Google Benchmark's JSON output."""
import json
import sys

# (figure, base, goal as a ratio of the base or None)
PAIRS = [
    ("BM_FrameWithBehaviours/1000", "BM_PlainVirtualLoop/1000", 1.5),
    ("BM_FrameWithBehaviours/10000", "BM_PlainVirtualLoop/10000", 1.5),
    ("BM_SendMessage", "BM_DirectCall", 20),
    ("BM_SendMessageByString", "BM_DirectCall", 20),
    ("BM_SceneStepPlayerAmongTriggers/2000", "BM_StepPlayerAmongTriggers/triggers:2000/kinematic:1", 2),
    ("BM_SceneStepBesideSleepingCrates/1000", "BM_StepBesideSleepingCrates/1000", 1.2),
    ("BM_FrameWithSleepingRoutines/10000", "BM_FrameWithSleepingRoutines/0", 1.10),
    ("BM_StartAndFinishRoutine", "BM_FrameWithSleepingRoutines/0", None),
]


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    median = {}
    for r in runs:
        if r.get("aggregate_name", "median") == "median" and r.get("run_type") in ("aggregate", "iteration"):
            name = r["run_name"] if "run_name" in r else r["name"]
            median.setdefault(name, r)
    unit = {"ns": 1.0, "us": 1e3, "ms": 1e6}
    ns = {n: r["real_time"] * unit[r["time_unit"]] for n, r in median.items()}
    print(f"{'figure':44} {'ns':>12} {'base':52} {'ns':>12} {'ratio':>7} goal")
    for fig, base, goal in PAIRS:
        if fig in ns and base in ns:
            ratio = ns[fig] / ns[base]
            g = f"<= {goal}x" if goal else ""
            print(f"{fig:44} {ns[fig]:12.1f} {base:52} {ns[base]:12.1f} {ratio:7.2f} {g}")
    game = real = 0.0
    for n, r in median.items():
        extra = {k: v for k, v in r.items() if k in ("peak_rss_MB", "game_s_per_real_s")}
        if n.startswith(("BM_Building", "BM_Scenario")):
            print(f"{n:44} {ns[n]:12.1f} " + " ".join(f"{k}={v:.1f}" for k, v in extra.items()))
        if n.startswith("BM_Scenario/") and "game_s" in r:
            game += r["game_s"]
            real += ns[n] / 1e9
    # Every scenario played once after another: the game time of all over the real time of all.
    if real > 0:
        print(f"{'all scenarios, one after another':44} {real * 1e9:12.1f} game_s_per_real_s={game / real:.1f}"
              f" (goal >= 1000)")


if __name__ == "__main__":
    main(sys.argv[1])
