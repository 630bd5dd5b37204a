#!/usr/bin/env bash
# Lists the functions defined under src/ that nothing under src/ calls or
# takes the address of (tests do not count). Each name left is a seam that a
# later piece of work reaches. Names are matched as words, so an overload or a
# namesake that is called hides the one that is not.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import collections, json, os, re, subprocess, sys

tags = subprocess.run(
    ["ctags", "-R", "--languages=C++", "--kinds-C++=fp", "--fields=+nK", "--output-format=json",
     "-f", "-", "src"],
    capture_output=True, text=True, check=True).stdout
defs = collections.defaultdict(list)   # name -> [(file, line)]
decls = collections.Counter()          # name -> prototype count
for row in tags.splitlines():
    t = json.loads(row)
    if t.get("_type") != "tag":
        continue
    name = t["name"]
    if t.get("kind") == "function":
        if "scope" in t and t.get("scopeKind") in ("class", "struct"):
            continue  # members: called through their record
        defs[name].append((t["path"], t.get("line", 0)))
    elif t.get("kind") == "prototype":
        decls[name] += 1

skip = {"main"}
words = collections.Counter()
word = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
comment = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
strings = re.compile(r'"(?:\\.|[^"\\])*"')
for root, _, files in os.walk("src"):
    for f in files:
        if f.endswith((".cpp", ".hpp", ".h")):
            text = open(os.path.join(root, f), encoding="utf-8", errors="replace").read()
            text = strings.sub('""', comment.sub("", text))
            words.update(word.findall(text))

unreached = []
for name, places in defs.items():
    if name in skip or name.startswith(("operator", "__anon")):
        continue
    if words[name] - len(places) - decls[name] <= 0:
        unreached.extend((p, l, name) for p, l in places)
for path, line, name in sorted(unreached):
    print(f"{path}:{line}: {name}")
print(f"{len(unreached)} unreached", file=sys.stderr)
PY
