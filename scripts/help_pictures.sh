#!/usr/bin/env bash
# Draws the help's pictures again from the current program: help_pictures.sh [BUILD] [--check].
# With --check nothing is written; the exit code tells whether a picture in the help is stale.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
mode="${2:-}"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
export QT_QPA_PLATFORM=offscreen
for tool in wizard/wizard_shots config/config_shots mail/mail_shots report/report_shots formulas/formulas_shots; do
  name="$(basename "$tool")"
  "$build/src/$tool" "$shots/$name" > /dev/null
done
"$build/tools/help/help_pictures" "$shots" "$root/resources/help" $mode
