#!/usr/bin/env bash
# "estimate" over generated projects, compared byte for byte with the recorded output of the
# same files (JSON, CSV, the summary and the messages on standard error).
#   tests/cli/batch_golden.sh CLI EXPECTED.tar.gz [--record]
set -euo pipefail
cli=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" LC_ALL=C.UTF-8
"$(dirname "$0")/batch_projects.sh" "$cli" "$work/projects" 250
mkdir "$work/actual" "$work/expected"
(
  cd "$work/projects"
  "$cli" estimate --json p*.KVE > ../actual/estimate.json 2> ../actual/estimate.err || true
  "$cli" estimate --csv p*.KVE > ../actual/estimate.csv 2>/dev/null || true
  "$cli" estimate --strict p*.KVE > ../actual/estimate.txt 2> ../actual/strict.err || true
)
if [[ ${3:-} == --record ]]; then
  tar -C "$work/actual" -czf "$expected" .
  exit 0
fi
tar -C "$work/expected" -xzf "$expected"
status=0
for f in estimate.json estimate.err estimate.csv estimate.txt strict.err; do
  if ! cmp -s "$work/expected/$f" "$work/actual/$f"; then
    echo "$f differs from the recorded output:"
    diff <(tr ',' '\n' < "$work/expected/$f") <(tr ',' '\n' < "$work/actual/$f") | head -20
    status=1
  fi
done
exit $status
