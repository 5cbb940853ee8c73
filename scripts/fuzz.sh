#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), then prints per target the executions, the coverage and the
# faults found.
#
#   bash scripts/fuzz.sh [SECONDS]          all targets at once on every core, SECONDS each
#                                           (600), the corpus kept in build-fuzz/run/corpus/
#   bash scripts/fuzz.sh --quick [SECONDS]  one process a target from the seeds alone (10 s),
#                                           as the test run does; fails on any fault
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
if [ "${1:-}" = "--quick" ]; then
    quick=1
    shift
fi
seconds=${1:-$([ $quick -eq 1 ] && echo 10 || echo 600)}

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
if ! cmake --build --preset fuzz -j "$(nproc)" >build-fuzz/build.log 2>&1; then
    tail -40 build-fuzz/build.log >&2
    exit 1
fi
# Absolute: the targets that read files work in a scratch directory of their own.
out=$PWD/build-fuzz/run
rm -rf "$out/seeds" "$out/logs"
mkdir -p "$out/logs" "$out/artifacts"
python3 fuzz/make_seeds.py "$out/seeds"

# The largest input worth trying: beyond it a target only skips or repeats itself.
declare -A max_len=([pzx_decode]=10000 [picture_file]=10000 [pzx_tool]=10000 [pzx_png]=8192
                    [score_file]=400 [key_script]=4096 [command_line]=1024 [pager]=4096)
targets=(pzx_decode picture_file score_file key_script command_line pager pzx_png pzx_tool)
# Every core: as many processes a target as the cores allow, sharing its corpus (each takes
# in what the others found, as libFuzzer reloads the corpus directory).
workers=1
[ $quick -eq 1 ] || workers=$(( $(nproc) / ${#targets[@]} ))
[ "$workers" -ge 1 ] || workers=1

pids=()
for t in "${targets[@]}"; do
    corpus="$out/corpus/$t"
    [ $quick -eq 1 ] && corpus="$out/quick-corpus/$t" && rm -rf "$corpus"
    mkdir -p "$corpus"
    for w in $(seq "$workers"); do
        "$PWD/build-fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -max_len="${max_len[$t]}" \
            -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$out/artifacts/$t-" \
            -print_final_stats=1 "$corpus" "$out/seeds/$t" >"$out/logs/$t.$w.log" 2>&1 &
        pids+=($!)
    done
done
for p in "${pids[@]}"; do wait "$p" || true; done

# A process that met a fault stops there and says so; the others of its target go on.
failed=0
printf '%-14s %12s %9s %7s %6s %7s\n' target executions exec/s cov ft faults
for t in "${targets[@]}"; do
    execs=0 rate=0 cov=0 ft=0 faults=0
    for log in "$out/logs/$t".*.log; do
        n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
        r=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1 || true)
        last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
        c=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$last")
        f=$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<<"$last")
        execs=$(( execs + ${n:-0} ))
        rate=$(( rate + ${r:-0} ))
        [ "${c:-0}" -gt "$cov" ] && cov=$c
        [ "${f:-0}" -gt "$ft" ] && ft=$f
        if grep -qE '^(==[0-9]+==ERROR|SUMMARY: |property broken)' "$log" || [ -z "$n" ]; then
            faults=$(( faults + 1 ))
            echo "  $t: see $log; the input is in $out/artifacts/" >&2
        fi
    done
    printf '%-14s %12s %9s %7s %6s %7s\n' "$t" "$execs" "$rate" "$cov" "$ft" "$faults"
    [ "$faults" -eq 0 ] || failed=1
done
exit $failed
