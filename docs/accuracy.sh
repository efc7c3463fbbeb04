#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# Measures the closed-form model against the precise one with tarvello-table
# itself, every day of 0001-9999 at 00:00 UT: prints, per century over
# 1001-3000 and then per millennium, the largest and the RMS error in
# declination and right ascension, over all days and over the equinox days
# shown at 0 h / 12 h, as docs/accuracy.md's table; and draws
# docs/accuracy.png (the errors over 2024, and their yearly largest over
# 1600-2500).
#   docs/accuracy.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
install_missing "${packages[@]}" gnuplot-nox >&2 # the table alone on stdout
build_preset default >&2
table="$root/build/default/table/tarvello-table"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$table" --format tsv --from 0001-01-01 --to 9999-12-31 >"$work/closed.tsv"
"$table" --format tsv --model precise --from 0001-01-01 --to 9999-12-31 >"$work/precise.tsv" 2>/dev/null

# date, ΔDec in degrees, ΔRA in minutes (wrapped to ±12 h), equinox day or not
paste "$work/closed.tsv" "$work/precise.tsv" | awk -F'\t' 'NR > 1 {
  dra = ($3 - $8) * 60
  if (dra > 720) dra -= 1440
  if (dra < -720) dra += 1440
  equinox = ($3 == 0 || $3 == 12) ? 1 : 0
  printf "%s\t%.9f\t%.6f\t%d\n", $1, $2 - $7, dra, equinox
}' >"$work/errors.tsv"

# By century over 1001-3000, then by millennium over the rest of the range.
echo "| years | max \|ΔDec\| | RMS ΔDec | max \|ΔRA\| | RMS ΔRA | max \|ΔRA\|, equinox days at 0 h / 12 h |"
echo "|---|---|---|---|---|---|"
for span in century millennium; do
awk -F'\t' -v span="$span" '
function abs(x) { return x < 0 ? -x : x }
{
  y = substr($1, 1, 4) + 0
  inner = y >= 1001 && y <= 3000
  if ((span == "century") != inner) next
  width = span == "century" ? 100 : 1000
  c = int((y - 1) / width)
  if (!(c in n)) { order[++centuries] = c }
  n[c]++; sd[c] += $2 * $2; sr[c] += $3 * $3
  if (abs($2) > md[c]) md[c] = abs($2)
  if (abs($3) > mr[c]) mr[c] = abs($3)
  if ($4 && abs($3) > me[c]) me[c] = abs($3)
}
END {
  for (i = 1; i <= centuries; i++) {
    c = order[i]
    last = c * width + width; if (last > 9999) last = 9999
    printf "| %04d–%04d | %.3f° | %.3f° | %.1f min | %.1f min | %.1f min |\n", c * width + 1, last,
      md[c], sqrt(sd[c] / n[c]), mr[c], sqrt(sr[c] / n[c]), me[c]
  }
}' "$work/errors.tsv"
done

# The plot: one year day by day, and the yearly largest over 1600-2500.
grep '^2024-' "$work/errors.tsv" | awk -F'\t' '{ print NR - 1, $2, $3, $4 }' >"$work/year.dat"
# Both axes symmetric about zero, so that their zero lines are one line.
read -r dec_range ra_range < <(awk '
  function abs(x) { return x < 0 ? -x : x }
  { if (abs($2) > d) d = abs($2); if (abs($3) > r) r = abs($3) }
  END { print d * 1.15, r * 1.15 }' "$work/year.dat")
# The equinox days, where the closed-form model shows 0 h or 12 h: dashed lines.
equinox_lines=$(awk '$4 == 1 { printf "set arrow from %d, graph 0 to %d, graph 1 nohead dt 2 lc rgb \"#555555\"\n", $1, $1 }' "$work/year.dat")
awk -F'\t' '{
  y = substr($1, 1, 4) + 0
  if (y < 1600 || y > 2500) next
  d = $2 < 0 ? -$2 : $2; r = $3 < 0 ? -$3 : $3
  if (d > md[y]) md[y] = d
  if (r > mr[y]) mr[y] = r
} END { for (y = 1600; y <= 2500; y++) print y, md[y], mr[y] }' "$work/errors.tsv" >"$work/envelope.dat"
gnuplot <<GNUPLOT
set terminal pngcairo size 900,640 font "DejaVu Sans,11"
set output "$root/docs/accuracy.png"
set multiplot layout 2,1 title "The closed-form model minus the apparent place of date (00:00 UT)"
set grid
set xlabel "day of 2024 (dashed: the equinox days the window shows as 0 h or 12 h)"
set ylabel "ΔDec, closed-form − precise (°)"
set y2label "ΔRA, closed-form − precise (min)"
set ytics nomirror
set y2tics
set key top left opaque box
set xrange [0:365]
set yrange [-$dec_range:$dec_range]
set y2range [-$ra_range:$ra_range]
set xzeroaxis lt -1 lw 1
$equinox_lines
plot "$work/year.dat" using 1:2 with lines lw 2 title "declination (°)", \
     "" using 1:3 axes x1y2 with lines lw 2 title "right ascension (min)"
unset arrow
unset xzeroaxis
set xlabel "year"
set xrange [1600:2500]
set key at graph 0.5, 0.62 center opaque box
set ylabel "largest |ΔDec| in the year (°)"
set y2label "largest |ΔRA| in the year (min)"
set yrange [0:*]
set y2range [0:*]
plot "$work/envelope.dat" using 1:2 with lines lw 2 title "declination (°)", \
     "" using 1:3 axes x1y2 with lines lw 2 title "right ascension (min)"
unset multiplot
GNUPLOT
echo >&2 "wrote $root/docs/accuracy.png"
