#!/usr/bin/env bash
# Builds everything and runs every test, warnings as errors, each build in a folder of its own:
#   build     the normal build (build-ci/); then, on that build,
#   tests     its fast tests,
#   tidy      clang-tidy over it, and
#   web       the web site (build-web/) in a headless browser, against its headless runs
#   sanitize  the native build again under AddressSanitizer and UndefinedBehaviorSanitizer
#             (build-ci-sanitize/) and its fast tests
#   fuzz      every fuzz target for a few seconds (build-fuzz/)
#   package   with --with-package (CI does this): the Debian package and its checks
#             (scripts/package.sh, build-package/)
# and last, alone on the machine, the rest of both builds' tests: the whole runs (label slow)
# on every core, then those held to the real clock (label timing). With the cores for it the jobs run side by side, each logged to build-logs/JOB.log,
# which is shown when the job fails; on a small machine they run one after another.
#   bash scripts/test.sh [--serial] [--with-package]
set -euo pipefail
cd "$(dirname "$0")/.."
parallel=auto
with_package=no
for arg in "$@"; do
    case $arg in
        --serial) parallel=no ;;
        --with-package) with_package=yes ;;
        *) echo "usage: bash scripts/test.sh [--serial] [--with-package]" >&2; exit 2 ;;
    esac
done
bash scripts/install-deps.sh
cores=$(nproc)
[ "$parallel" = auto ] && { [ "$cores" -ge 6 ] && parallel=yes || parallel=no; }
# Jobs side by side share the cores (and the memory the compilers take).
if [ "$parallel" = yes ]; then
    export KH_JOBS=$(( cores / 2 ))
else
    export KH_JOBS=$cores
fi

build() {
    cmake --preset ci >/dev/null
    cmake --build --preset ci -j "$KH_JOBS"
}
tests() { ctest --preset ci -j "$KH_JOBS" -L fast; }
tidy() { bash scripts/tidy.sh build-ci; }
web() { bash tests/web/run.sh build-ci; }
sanitize() {
    cmake --preset ci-sanitize >/dev/null
    cmake --build --preset ci-sanitize -j "$KH_JOBS"
    sanitized ctest --preset ci-sanitize -j "$KH_JOBS" -L fast
}
sanitized() { ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$@"; }
fuzz() { bash scripts/fuzz.sh --quick 10; }
package() { bash scripts/package.sh; }
# The whole runs in terminals and windows and the tests held to the clock, on every core.
alone() {
    local s=0
    ctest --preset ci -j "$cores" -L slow || s=1
    if [ "${status[sanitize]}" -eq 0 ]; then
        sanitized ctest --preset ci-sanitize -j "$cores" -L slow || s=1
    fi
    ctest --preset ci -L timing || s=1
    if [ "${status[sanitize]}" -eq 0 ]; then
        sanitized ctest --preset ci-sanitize -L timing || s=1
    fi
    return $s
}

logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"
declare -A pid status began took
order=()
start() {
    order+=("$1")
    began[$1]=$SECONDS
    if [ "$parallel" = yes ]; then
        # The job's own end, for its time: it may be waited for long after.
        {
            set +e
            (set -e; "$1")
            s=$?
            echo $(( SECONDS - began[$1] )) >"$logs/$1.took"
            exit $s
        } >"$logs/$1.log" 2>&1 &
        pid[$1]=$!
    else
        echo "== $1"
        # Not under || : that would switch errexit off inside the job.
        set +e
        (set -e; "$1") 2>&1 | tee "$logs/$1.log"
        status[$1]=${PIPESTATUS[0]}
        set -e
        took[$1]=$(( SECONDS - began[$1] ))
        said "$1"
    fi
}
said() { echo "== $1: $([ "${status[$1]}" -eq 0 ] && echo passed || echo FAILED) in ${took[$1]} s"; }
finish() {
    if [ "$parallel" = yes ]; then
        local s=0
        wait "${pid[$1]}" || s=$?
        status[$1]=$s
        took[$1]=$(cat "$logs/$1.took")
        said "$1"
    fi
    return "${status[$1]}"
}
skip() {
    order+=("$1")
    status[$1]=1 took[$1]=0
    echo "$1: not run, as the build it needs failed" >"$logs/$1.log"
}

start sanitize
start fuzz
[ "$with_package" = no ] || start package
start build
if finish build; then
    start tests
    start tidy
    start web
    for job in tests tidy web; do finish "$job" || true; done
else
    for job in tests tidy web; do skip "$job"; done
fi
for job in sanitize fuzz $([ "$with_package" = no ] || echo package); do finish "$job" || true; done

# Nothing else runs now: the whole runs' panes and windows, and what the timing tests measure
# on the clock, are not slowed by the other jobs.
if [ "${status[build]}" -eq 0 ]; then
    start alone
    finish alone || true
fi

failed=()
for job in "${order[@]}"; do
    [ "${status[$job]}" -eq 0 ] || failed+=("$job")
done
if [ "$parallel" = yes ]; then
    for job in "${failed[@]}"; do
        echo "==================== $job ($logs/$job.log)"
        cat "$logs/$job.log"
    done
fi
echo "== jobs: ${order[*]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed: ${failed[*]}"
    exit 1
fi
# The suites' own closing lines last.
grep -h 'tests passed' "$logs/alone.log" "$logs/tests.log"
