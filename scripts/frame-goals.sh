#!/usr/bin/env bash
# Measures the frame and memory goals in one go and prints them beside their goals:
#   compose p95 / max over the in-loop memcpy of the 1920x1080 frame for every scene's autoplay,
#   frames over 16.7 ms, the scenes' builds, fog's step, the signal sheet's refresh frame,
#   capture + JPEG and LoadImage against the bare libjpeg-turbo calls, and the peak RSS of the
#   autoplay of every scene at 1920x1080.
#
#   scripts/frame-goals.sh              # five repetitions, pinned to the least busy core
#   QUILLOW_BENCH_CORE=3 scripts/frame-goals.sh
#   QUILLOW_BENCH_REPETITIONS=3 scripts/frame-goals.sh
#
# Uses build/default (built here if a benchmark is missing). The figures are medians over the
# repetitions; the machine's load is printed first, since a shared machine shows in the highs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/default"
reps="${QUILLOW_BENCH_REPETITIONS:-5}"
benches=(autoplay_frames_bench signal_bench render_bench)

for b in "${benches[@]}" quillow; do
  [ -x "$build/bench/$b" ] || [ -x "$build/$b" ] || {
    cmake --build "$build" -j "$(nproc)" --target "${benches[@]}" quillow
    break
  }
done

# The core that has been least busy over the last second (the first if all are alike).
least_busy_core() {
  local a b
  a="$(grep '^cpu[0-9]' /proc/stat)"
  sleep 1
  b="$(grep '^cpu[0-9]' /proc/stat)"
  paste <(echo "$a") <(echo "$b") | awk '{
    n = (NF - 2) / 2; busy1 = 0; busy2 = 0
    for (i = 2; i <= n + 1; i++) if (i != 5 && i != 6) busy1 += $i
    for (i = n + 3; i <= NF; i++) if (i != n + 6 && i != n + 7) busy2 += $i
    print substr($1, 4), busy2 - busy1 }' | sort -k2 -n | head -1 | cut -d' ' -f1
}
core="${QUILLOW_BENCH_CORE:-$(least_busy_core)}"
out="$(mktemp -d /tmp/quillow-frame-goals.XXXXXX)"
trap 'rm -rf "$out"' EXIT

echo "load: $(cut -d' ' -f1-3 /proc/loadavg); core $core; $reps repetitions; $(git -C "$root" log -1 --format='%h %cd' --date=format:'%F %R')"
run() {  # run NAME FILTER: one benchmark program's JSON into $out/NAME.json
  taskset -c "$core" "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_out="$out/$1.json" --benchmark_out_format=json \
    >"$out/$1.txt" 2>&1
}
run autoplay_frames_bench 'BM_AutoplayFrames/'
run signal_bench 'InMotion_refresh'
run render_bench 'AgainstBare'
rss_kb="$(cd "$out" && { /usr/bin/time -f '%M' taskset -c "$core" "$build/quillow" autoplay --screen 1920x1080 \
  --data-dir "$out/data" >/dev/null 2>"$out/time.txt" || true; } && tail -1 "$out/time.txt")"
[[ "$rss_kb" =~ ^[0-9]+$ ]] || { echo "the autoplay's peak RSS was not measured: $rss_kb" >&2; rss_kb=0; }

python3 - "$out" "$rss_kb" <<'EOF'
import json, sys, os
out, rss_kb = sys.argv[1], float(sys.argv[2])

def medians(name):
    rows = {}
    for b in json.load(open(os.path.join(out, name + ".json")))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            rows[b["run_name"]] = b
    return rows

def mark(ok):
    return "met" if ok else "NOT met"

frames = medians("autoplay_frames_bench")
print("\nEvery scene in motion at 1920x1080 (autoplay_frames_bench; ratios over the run's in-loop memcpy)")
print(f"{'scene':14}{'p50':>6}{'p95':>7}{'max':>7}{'max>=10':>9}{'>16.7ms':>9}{'build ms':>10}{'step p95':>10}{'cache MB':>10}")
worst95 = worstmax = 0; over = 0; slowest_build = 0
for run, b in frames.items():
    scene = run.split("/")[1]
    worst95 = max(worst95, b["compose_p95_ratio"]); worstmax = max(worstmax, b["compose_max_ratio"])
    over += b["frames_over_16ms"]; slowest_build = max(slowest_build, b["build_ms"])
    print(f"{scene:14}{b['compose_p50_ratio']:6.1f}{b['compose_p95_ratio']:7.1f}{b['compose_max_ratio']:7.1f}"
          f"{b['compose_max_ratio_after_10']:9.1f}{b['frames_over_16ms']:9.0f}{b['build_ms']:10.2f}"
          f"{b['step_p95_us']:9.1f}u{b['cache_mb_peak']:10.1f}")
fog = next((b for r, b in frames.items() if r.split("/")[1] == "fog"), None)
signal = medians("signal_bench")
render = medians("render_bench")
refresh = next(iter(signal.values()), None)
capture = next((b for r, b in render.items() if "Capture" in r), None)
load = next((b for r, b in render.items() if "LoadImage" in r), None)
print("\nGoals")
print(f"  compose p95 within 4x, every scene:     worst {worst95:.1f}x  {mark(worst95 <= 4)}")
print(f"  compose max within 8x, every scene:     worst {worstmax:.1f}x  {mark(worstmax <= 8)}")
print(f"  no frame over 16.7 ms (step+compose):   {over:.0f} over  {mark(over == 0)}")
print(f"  every scene built in under 5 ms:        slowest {slowest_build:.2f} ms (median)  {mark(slowest_build < 5)}")
if fog: print(f"  fog's step p95 under 20 us:             {fog['step_p95_us']:.1f} us  {mark(fog['step_p95_us'] < 20)}")
if refresh:
    p95 = refresh.get("frame_p95_ms", 0)
    print(f"  signal refresh frame under 4 ms:        p95 {p95:.2f} ms  {mark(p95 < 4)}")
if capture: print(f"  capture + JPEG within 1.3x bare encode: {capture['capture_ratio']:.2f}x  {mark(capture['capture_ratio'] <= 1.3)}")
if load: print(f"  LoadImage within 1.1x bare decode:      {load['load_ratio']:.2f}x  {mark(load['load_ratio'] <= 1.1)}")
rss = rss_kb / 1024
print(f"  peak RSS, autoplay of all scenes:       {rss:.1f} MB (goal under 48)  {mark(rss < 48)}")
EOF
