#!/usr/bin/env bash
# Writes COUNT varied project files into FOLDER (p000.KVE …) with the command line's own "new"
# and a fixed pseudo-random sequence, so the same files come out on every machine: fan and
# pump, kW and HP, every currency, the drive model, customer texts in Windows-1252, duty
# cycles that do not add up to 100, values out of range and malformed lines.
#   tests/cli/batch_projects.sh CLI FOLDER COUNT
set -euo pipefail
cli=$1
folder=$2
count=$3
mkdir -p "$folder"
cd "$folder"

templates=(
  "fan"
  "pump"
  "fan --power HP --currency 1"
  "pump --power HP --currency 2"
  "fan --currency 3 --custom-currency CHF"
  "fan --static-head 30 --part-load 1"
  "pump --static-head 60 --curve valve=throttling_valve_necb"
  "fan --part-load 1 --curve damper=outlet_damper_doe2 --curve custom1=vfd_sp_reset"
)
for t in "${!templates[@]}"; do
  # shellcheck disable=SC2086  # the options are words
  "$cli" new ${templates[$t]} -o "t$t.KVE" >/dev/null
done

seed=12345
next() {  # next pseudo-random number in [0, $1)
  seed=$(((seed * 1103515245 + 12345) % 2147483648))
  r=$((seed / 65536 % $1))
}

edits=()
set_line() {  # set_line NUMBER VALUE: the value of parameter NUMBER (1-99), applied by edit_file
  local p
  printf -v p '%03d' "$1"
  edits+=(-e "s/^P$p=A1-${p:1}=[^;]*;/P$p=A1-${p:1}=$2;/")
}

for ((i = 0; i < count; ++i)); do
  printf -v f 'p%03d.KVE' "$i"
  next ${#templates[@]}
  template="t$r.KVE"
  edits=()
  next 24; set_line 1 $((r + 1))
  next 7; set_line 2 $((r + 1))
  next 52; set_line 3 $((r + 1))
  next 10000; set_line 4 "$((r / 100)).$(printf '%02d' $((r % 100)))"
  next 50000; set_line 5 "$((r / 10 + 1)).$((r % 10))"
  next 500; set_line 6 "$((50 + r / 10)).$((r % 10))"
  next 500; set_line 7 "$((50 + r / 10)).$((r % 10))"
  next 200; set_line 8 "$((r / 10)).$((r % 10))"
  next 1000000; set_line 9 "$r"
  # A duty cycle of ten levels adding up to 100, one file in eight not.
  left=100
  for ((k = 10; k < 19; ++k)); do
    next $((left + 1)); v=$((r / 2)); left=$((left - v)); set_line $k $v
  done
  next 8
  if ((r == 0)); then set_line 19 $((left + 3)); else set_line 19 $left; fi
  # Now and then a value out of range, a malformed line, or customer texts to escape.
  next 16
  case $r in
    0) set_line 6 "120.0" ;;
    1) edits+=(-e "s/^P012=.*/P012=A1-12 nine/") ;;
    2) set_line 20 "0.85$((i % 10))" ;;
  esac
  next 4
  if ((r == 0)); then
    # A name with a quote, a backslash, a tab and accents in Windows-1252 (é is E9, € is 80).
    printf 'Soci\xe9t\xe9 "Nord" \\ usine %d\r\n\t%d \x80\r\n' "$i" "$i" > info.txt
    edits+=(-e '/^\[INFO\]/{n;r info.txt
}')
  fi
  sed "${edits[@]}" "$template" > "$f"
done
rm -f t*.KVE info.txt
