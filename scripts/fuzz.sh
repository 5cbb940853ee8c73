#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), then prints per target the executions, the coverage and the
# faults found.
#
#   bash scripts/fuzz.sh [--cores N] [SECONDS]  all targets on every core (or on N), SECONDS
#                                           each (600), the corpus kept in build-fuzz/run/corpus/
#   bash scripts/fuzz.sh --quick [SECONDS]  one process a target from the seeds alone (10 s),
#                                           as the test run does; fails on any fault
# The options come in any order. Never more than N processes run at once: with fewer cores
# than targets, a target starts when another has ended.
# The table: processes, executions and their rate by the clock (all processes of a target),
# processor seconds they got, executions a processor second (what one core gives).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: fuzz.sh [--quick] [--cores N] [SECONDS]" >&2; exit 2; }
quick=0
cores=$(nproc)
seconds=
while [ $# -gt 0 ]; do
    case $1 in
        --quick) quick=1 ;;
        --cores) [ $# -ge 2 ] || usage; cores=$2; shift ;;
        -*) usage ;;
        *) [ -z "$seconds" ] || usage; seconds=$1 ;;
    esac
    shift
done
seconds=${seconds:-$([ $quick -eq 1 ] && echo 10 || echo 600)}
case $seconds$cores in
    *[!0-9]*) usage ;;
esac
[ "$cores" -ge 1 ] || usage

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
if ! cmake --build --preset fuzz -j "${KH_JOBS:-$(nproc)}" >build-fuzz/build.log 2>&1; then
    tail -40 build-fuzz/build.log >&2
    exit 1
fi
# Absolute: the targets that read files work in a scratch directory of their own.
out=$PWD/build-fuzz/run
rm -rf "$out/seeds" "$out/logs"
mkdir -p "$out/logs" "$out/artifacts"
python3 fuzz/make_seeds.py "$out/seeds"

# The largest input worth trying: beyond it a target only skips or repeats itself (the
# pager's page bounds lie at 24 line ends, far below it).
declare -A max_len=([pzx_decode]=10000 [picture_file]=10000 [pzx_tool]=10000 [pzx_png]=8192
                    [score_file]=400 [key_script]=4096 [command_line]=1024 [pager]=1024)
targets=(pzx_decode picture_file score_file key_script command_line pager pzx_png pzx_tool)
# Every core: one process a target, and the cores left over to the slowest targets first
# (the pager draws every line it reads, the score target a whole screen); the processes of a
# target share its corpus, as libFuzzer reloads the corpus directory.
declare -A workers
for t in "${targets[@]}"; do workers[$t]=1; done
if [ $quick -eq 0 ]; then
    slowest=(pager score_file pager pzx_tool picture_file score_file pager)
    extra=$(( cores - ${#targets[@]} ))
    for (( k = 0; k < extra; ++k )); do
        if [ $k -lt ${#slowest[@]} ]; then
            t=${slowest[$k]}
        else
            t=${targets[$(( (k - ${#slowest[@]}) % ${#targets[@]} ))]}
        fi
        workers[$t]=$(( workers[$t] + 1 ))
    done
fi

TIMEFORMAT='%U %S'
# A process that met a fault leaves its scratch directory behind; these are removed after.
export KH_FUZZ_RUN=$$
pids=()
for t in "${targets[@]}"; do
    corpus="$out/corpus/$t"
    [ $quick -eq 1 ] && corpus="$out/quick-corpus/$t" && rm -rf "$corpus"
    mkdir -p "$corpus"
    # Stderr closed: the game's own messages for refused files would fill the logs; the
    # fuzzer's lines and the sanitizers' reports go on. The processor time each process got
    # goes beside its log: on a shared machine it, not the clock, tells the rate a core gives.
    for w in $(seq "${workers[$t]}"); do
        while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
        log="$out/logs/$t.$w.log"
        { time "$PWD/build-fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" \
            -max_len="${max_len[$t]}" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$out/artifacts/$t-" -close_fd_mask=2 -print_final_stats=1 \
            "$corpus" "$out/seeds/$t" </dev/null >"$log" 2>&1; } 2>"$log.cpu" &
        pids+=($!)
    done
done
for p in "${pids[@]}"; do wait "$p" || true; done
rm -rf /dev/shm/kh-fuzz-"$KH_FUZZ_RUN"-* "${TMPDIR:-/tmp}"/kh-fuzz-"$KH_FUZZ_RUN"-*

# A process that met a fault stops there and says so; the others of its target go on.
failed=0
printf '%-14s %5s %12s %9s %8s %10s %7s %6s %7s\n' target procs executions exec/s cpu-s \
    exec/cpu-s cov ft faults
for t in "${targets[@]}"; do
    execs=0 rate=0 cov=0 ft=0 faults=0 cpu=0
    for log in "$out/logs/$t".*.log; do
        read -r user system <"$log.cpu" 2>/dev/null || user=0 system=0
        cpu=$(awk -v c="$cpu" -v u="${user:-0}" -v s="${system:-0}" 'BEGIN { print c + u + s }')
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
    per=$(awk -v n="$execs" -v c="$cpu" 'BEGIN { printf "%d", (c > 0 ? n / c : 0) }')
    printf '%-14s %5s %12s %9s %8.0f %10s %7s %6s %7s\n' "$t" "${workers[$t]}" "$execs" \
        "$rate" "$cpu" "$per" "$cov" "$ft" "$faults"
    [ "$faults" -eq 0 ] || failed=1
done
exit $failed
