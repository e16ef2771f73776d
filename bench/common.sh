# Shared by the bench scripts (sourced): the build folder (their first argument, the release build by
# default), the repeats (RUNS), a scratch folder removed at exit, and the median of numbers on stdin.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
runs="${RUNS:-5}"
game="$build/wriggle"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
