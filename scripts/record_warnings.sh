#!/usr/bin/env bash
# The compiler launcher of every build folder (CMakeLists.txt puts it before
# ccache): runs the compile and, for a file of the repository, keeps what the
# compiler said beside the object as <object>.warnings; a quiet compile
# leaves no such file. The compile's output and exit status pass through
# unchanged, so a build never fails on a warning; the test command does
# (scripts/check_warnings.sh). ccache replays a cached compile's messages, so
# an object taken from the cache gets its record too.
root="$(cd -P "$(dirname "$0")/.." && pwd)"
object=""
source=""
previous=""
for arg in "$@"; do
  case "$previous" in
    -o) object="$arg" ;;
    -c) source="$arg" ;;
  esac
  previous="$arg"
done
# Files of the build folder itself (generated or fetched) are not the project's.
own=0
if [ -n "$object" ] && [ -n "$source" ]; then
  source="$(realpath -m -- "$source")"
  here="$(pwd -P)"
  if [[ "$source" == "$root/"* && "$source" != "$here/"* ]]; then own=1; fi
fi
if [ "$own" -eq 0 ]; then
  exec "$@"
fi
said="$(mktemp "${object}.said.XXXXXX" 2>/dev/null || mktemp)"
"$@" 2>"$said"
status=$?
cat "$said" >&2
if [ "$status" -eq 0 ]; then
  if [ -s "$said" ]; then
    mv -f -- "$said" "$object.warnings"
  else
    rm -f -- "$said" "$object.warnings"
  fi
else
  rm -f -- "$said"
fi
exit "$status"
