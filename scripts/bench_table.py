#!/usr/bin/env python3
"""Prints the benchmark results written by scripts/bench.sh as one table.

A row's ratio compares it with its reference, when it has one:
  - <Name>Floor... is the least work that draws the same pixels: <Name>...
    is shown as a multiple of it;
  - <Name>_CacheOff... against <Name>_CacheOn... (the same with the cache);
  - rows of one benchmark that differ in one argument (cache:0 / cache:1,
    way:0 / way:1 ...) against the first one listed.
"""
import json
import re
import sys
from pathlib import Path

UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def rows_of(path):
    data = json.loads(path.read_text())
    rows = []
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        scale = UNITS.get(b.get("time_unit", "ns"), 1e-6)
        counters = {k: v for k, v in b.items()
                    if isinstance(v, (int, float)) and k not in (
                        "real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
                        "threads", "family_index", "per_family_instance_index")}
        rows.append({"name": name, "real": b["real_time"] * scale, "cpu": b["cpu_time"] * scale,
                     "counters": counters})
    return rows


def reference(name, names):
    base, _, rest = name.partition("/")
    if "Floor" not in base:
        for candidate in (base + "Floor" + ("/" + rest if rest else ""), base + "Floor"):
            if candidate in names:
                return candidate
    if "_CacheOff" in base:
        candidate = name.replace("_CacheOff", "_CacheOn", 1)
        if candidate in names:
            return candidate
    if rest:
        parts = re.sub(r"/(repeats|iterations):\d+|/real_time", "", "/" + rest).strip("/").split("/")
        family = [n for n in names if n.partition("/")[0] == base and n != name]
        for other in family:
            oparts = re.sub(r"/(repeats|iterations):\d+|/real_time", "", "/" + other.partition("/")[2]).strip("/").split("/")
            if len(oparts) == len(parts) and sum(a != b for a, b in zip(parts, oparts)) == 1:
                # the first listed of the rows that differ in one argument
                if names.index(other) < names.index(name):
                    return other
    return None


def fmt_ms(v):
    return f"{v:.4f}" if v < 0.1 else f"{v:.2f}"


def main():
    out = Path(sys.argv[1])
    print(f"{'program':<28} {'benchmark':<62} {'wall ms':>10} {'cpu ms':>10} {'ratio':>16}  counters")
    for program in sys.argv[2:]:
        path = out / f"{program}.json"
        if not path.exists() or path.stat().st_size == 0:
            print(f"{program:<28} (no results)")
            continue
        try:
            rows = rows_of(path)
        except (ValueError, KeyError):
            print(f"{program:<28} (unreadable results)")
            continue
        names = [r["name"] for r in rows]
        by_name = {r["name"]: r for r in rows}
        for r in rows:
            ref = reference(r["name"], names)
            ratio = ""
            if ref and by_name[ref]["real"] > 0:
                ratio = f"{r['real'] / by_name[ref]['real']:.2f}x"
                ratio += " floor" if "Floor" in ref and "Floor" not in r["name"] else ""
            counters = " ".join(f"{k}={v:.3g}" for k, v in r["counters"].items())
            print(f"{program:<28} {r['name']:<62} {fmt_ms(r['real']):>10} {fmt_ms(r['cpu']):>10} {ratio:>16}  {counters}")


if __name__ == "__main__":
    main()
