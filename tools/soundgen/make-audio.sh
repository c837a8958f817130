#!/usr/bin/env bash
# Regenerates content/audio: renders every clip with pawlish-soundgen, encodes each to Ogg
# Vorbis with sox (keeping the WAV when it is the smaller file), checks the peaks and rewrites
# content/audio/README.md with each file's duration and peak as sox measures them.
#   tools/soundgen/make-audio.sh            builds pawlish-soundgen (scripts/build release)
#   SOUNDGEN=path/to/pawlish-soundgen tools/soundgen/make-audio.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/content/audio"
if [[ -z "${SOUNDGEN:-}" ]]; then
  "$root/scripts/build" release pawlish-soundgen >/dev/null
  SOUNDGEN="$root/build/release/tools/soundgen/pawlish-soundgen"
fi
command -v sox >/dev/null || { echo "make-audio: sox is missing (scripts/setup installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$SOUNDGEN" "$work" >/dev/null
"$SOUNDGEN" --list >"$work/list.tsv"

# sox stat prints "Maximum amplitude:  0.79"; the peak is the larger of max and -min.
stat_of() { sox "$1" -n stat 2>&1; }
field() { awk -F: -v k="$2" '$1 ~ k { gsub(/ /, "", $2); print $2 }' <<<"$1"; }
peak_db() {
  awk -v a="$1" -v b="$2" 'BEGIN { p = (a > -b ? a : -b); printf "%.1f", (p > 0 ? 20 * log(p) / log(10) : -120) }'
}

mkdir -p "$out"
rm -f "$out"/*.ogg "$out"/*.wav
rows=()
total=0
while IFS=$'\t' read -r name kind description; do
  wav="$work/$name.wav"
  ogg="$work/$name.ogg"
  sox "$wav" -C 4 "$ogg"
  file="$ogg"
  if [[ "$kind" != music && $(stat -c %s "$wav") -lt $(stat -c %s "$ogg") ]]; then file="$wav"; fi
  base=$(basename "$file")
  cp "$file" "$out/$base"

  s=$(stat_of "$out/$base")
  seconds=$(field "$s" "Length")
  peak=$(peak_db "$(field "$s" "Maximum amplitude")" "$(field "$s" "Minimum amplitude")")
  rms=$(awk -v r="$(field "$s" "RMS *amplitude")" 'BEGIN { printf "%.1f", 20 * log(r) / log(10) }')
  # Lossy encoding can push a peak up; the game's limit is -1 dBFS.
  if awk -v p="$peak" 'BEGIN { exit !(p > -1.0) }'; then
    echo "make-audio: $base peaks at $peak dBFS, above -1 dBFS" >&2
    exit 1
  fi
  bytes=$(stat -c %s "$out/$base")
  total=$((total + bytes))
  rows+=("| \`$base\` | $description | $(printf '%.3f' "$seconds") | $peak | $rms | $((bytes / 1024)) |")
done <"$work/list.tsv"

{
  echo "# Audio"
  echo
  echo "Every clip here is synthesised by \`tools/soundgen\` (no recorded or third-party sound)."
  echo "Effects are named after their sound key; \`loop_*\` are the stations' working sounds and"
  echo "\`music_*\` the two music tracks, all three kinds looping seamlessly where they loop."
  echo
  echo "Regenerate with \`tools/soundgen/make-audio.sh\`: it runs \`pawlish-soundgen OUTDIR\` (16-bit"
  echo "44.1 kHz WAV), encodes each clip to Ogg Vorbis with \`sox FILE.wav -C 4 FILE.ogg\` (keeping the"
  echo "WAV where it is smaller), refuses a peak above -1 dBFS and rewrites this file."
  echo
  echo "Duration, peak and RMS are measured on the shipped files with \`sox FILE -n stat\`."
  echo
  echo "| File | Sound | Seconds | Peak dBFS | RMS dBFS | KiB |"
  echo "|---|---|---:|---:|---:|---:|"
  printf '%s\n' "${rows[@]}"
  echo
  echo "Total: $((total / 1024)) KiB."
} >"$out/README.md"
echo "make-audio: wrote ${#rows[@]} clips, $((total / 1024)) KiB, to $out"
