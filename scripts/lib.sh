# Shared by the set-up scripts: finding the repository, installing Debian packages, the build
# folders and how they are configured, and the progress lines of long steps.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"
# The -j option of the builds: one job per core, but none under a make that hands out job slots
# (scripts/test builds side by side under one), where a build takes its jobs from those slots.
BUILD_JOBS=(-j "$JOBS")
if [[ " ${MAKEFLAGS:-}" == *" --jobserver-"* || " ${MAKEFLAGS:-}" == *" -j"* ]]; then
    BUILD_JOBS=()
fi

# ensure_packages PKG...: installs the missing ones as root; otherwise says what to run.
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Run, as root (or with sudo):" >&2
        echo "  apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

BUILD_PACKAGES=(g++ make cmake pkg-config libsdl2-dev libsdl2-ttf-dev)
# The web build: the compiler, its wasm optimiser, the JS parser its JS optimiser needs and the
# minifier of the page's scripts.
WEB_PACKAGES=(emscripten binaryen node-acorn terser python3)
# The game's fonts (see assets/Font/fonts.json): a CJK font and a bold Latin one.
FONT_PACKAGES=(fonts-wqy-microhei fonts-dejavu-core)
# desktop-file-utils: the install test validates the menu entry; brotli: the web page's size is
# measured as browsers are sent it.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev emscripten desktop-file-utils brotli)

# The shared release folder: scripts/play, scripts/test, the package, the reliability suite's
# release programs and the web build's icon tool all build here, configured with no options (the
# default configuration: a release build of every target), so that cmake's cache never flips
# between them and nothing is compiled twice.
RELEASE="$ROOT/build-release"

# configure_release: configures the shared release folder (quietly; the output when it fails).
# A folder that older scripts configured with the tests or the benchmarks off has those two
# settings cleared, so that it goes back to the defaults.
configure_release() {
    local log="$RELEASE/configure.log" reset=()
    mkdir -p "$RELEASE"
    if grep -Eqs '^CONCENTRIC_(TESTS|BENCHMARKS):BOOL=OFF$' "$RELEASE/CMakeCache.txt"; then
        reset=(-U CONCENTRIC_TESTS -U CONCENTRIC_BENCHMARKS)
    fi
    cmake -S "$ROOT" -B "$RELEASE" "${reset[@]}" >"$log" 2>&1 || { cat "$log" >&2; return 1; }
}

# configure_asan: configures build-asan, scripts/test's sanitized build (AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors), which the reliability suite shares. Two
# choices make it quicker without checking less:
# - the debug information is the line tables alone (-g1): the sanitizers' reports still name
#   every frame's file and line, and the build takes an eighth less time than with -g;
# - the programs are linked at a fixed address (-no-pie): a sanitized test program is mostly
#   instrumented data, whose millions of relocations a position-independent one applies at each
#   start, and ctest starts one for every test (0.07 s instead of 0.14 s each).
# The benchmarks are left to the release folder.
ASAN="$ROOT/build-asan"
configure_asan() {
    local log="$ASAN/configure.log"
    mkdir -p "$ASAN"
    cmake -S "$ROOT" -B "$ASAN" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
          -DCMAKE_EXE_LINKER_FLAGS=-no-pie -DCONCENTRIC_WERROR=ON -DCONCENTRIC_SANITIZE=ON \
          -DCONCENTRIC_TESTS=ON -DCONCENTRIC_BENCHMARKS=OFF >"$log" 2>&1 ||
        { cat "$log" >&2; return 1; }
}

# duration SECONDS: "1m05s".
duration() {
    printf '%dm%02ds' $(( $1 / 60 )) $(( $1 % 60 ))
}

# run_watched LABEL LOG COMMAND...: runs COMMAND with its output in LOG; says what it is doing
# when it starts, every HEARTBEAT seconds (30 by default) how long it has been at it and the last
# build step in its log, and at the end how long it took. When COMMAND fails the last 60 lines of
# the log (where a compiler's errors are) are printed and its status is returned.
run_watched() {
    local label=$1 log=$2 status=0
    shift 2
    local started=$SECONDS every=${HEARTBEAT:-30}
    local next=$(( SECONDS + every ))
    mkdir -p "$(dirname "$log")"
    echo "$label (log: $log)"
    "$@" >"$log" 2>&1 &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        if [ "$SECONDS" -ge "$next" ]; then
            local at
            at=$(grep -E '^\[ *[0-9]+%\] ' "$log" | tail -n 1 |
                 sed -E 's/^\[ *([0-9]+%)\] /\1: /; s/CMakeFiles\/[^/]+\.dir\///' || true)
            echo "  ... $label: $(duration $(( SECONDS - started )))${at:+, at $at}"
            next=$(( next + every ))
        fi
    done
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAILED: $label, after $(duration $(( SECONDS - started ))); the end of $log:"
        tail -n 60 "$log"
        return "$status"
    fi
    echo "  done: $label, in $(duration $(( SECONDS - started )))"
}

# Lanes: commands run side by side, each with its output in a log of its own, printed in one piece
# when the command ends, so that their lines never mix.
#   lanes_begin                          a new set of lanes
#   lane LABEL LOG COMMAND...            starts COMMAND in the background
#   lane_slot LABEL LOG                  a lane that something else starts: a make rule whose
#                                        recipe is $(lane_command K COMMAND) for the Kth lane
#   lanes_end [PID]                      waits for every lane (and PID, the process that starts
#                                        the lane_slot ones), with a line every HEARTBEAT seconds
#                                        (30 by default) on each lane still running; returns 1
#                                        when any lane failed
# After lanes_end, lane_times[k] holds lane k's seconds and lane_labels[k] its label.
lanes_begin() {
    LANES_DIR="$(mktemp -d)"
    lane_labels=()
    lane_logs=()
    lane_times=()
}
lane_slot() {
    lane_labels+=("$1")
    lane_logs+=("$2")
    mkdir -p "$(dirname "$2")"
    rm -f "$2"
}
# lane_command K COMMAND...: the shell line a make rule runs for lane K.
lane_command() {
    local k=$1
    shift
    printf 'date +%%s >%q/%s.start; (%s) >%q 2>&1; s=$$?; echo $$s $$(date +%%s) >%q/%s; exit $$s' \
        "$LANES_DIR" "$k" "$*" "${lane_logs[$k]}" "$LANES_DIR" "$k"
}
lane() {
    local k=${#lane_labels[@]} label=$1 log=$2
    shift 2
    lane_slot "$label" "$log"
    (
        set +e
        date +%s >"$LANES_DIR/$k.start"
        "$@" >"$log" 2>&1
        echo "$? $(date +%s)" >"$LANES_DIR/$k"
    ) &
}
lanes_end() {
    local driver=${1:-} failed=0 every=${HEARTBEAT:-30} began=$SECONDS k
    local next=$(( SECONDS + every )) shown=() left=${#lane_labels[@]}
    while [ "$left" -gt 0 ]; do
        for k in "${!lane_labels[@]}"; do
            [ -n "${shown[$k]:-}" ] && continue
            if [ -f "$LANES_DIR/$k" ]; then
                lane_report "$k" || failed=1
                shown[$k]=1
                left=$(( left - 1 ))
            fi
        done
        [ "$left" -gt 0 ] || break
        # A driver that has ended starts no more lanes (make stops at the first failure).
        if [ -n "$driver" ] && ! kill -0 "$driver" 2>/dev/null; then
            wait "$driver" || failed=1
            driver=""
            sleep 1
            for k in "${!lane_labels[@]}"; do
                [ -n "${shown[$k]:-}" ] && continue
                if [ -f "$LANES_DIR/$k" ]; then
                    lane_report "$k" || failed=1
                else
                    echo "== ${lane_labels[$k]}: not run, a lane before it failed"
                    lane_times[$k]=0
                fi
                shown[$k]=1
            done
            break
        fi
        sleep 1
        if [ "$SECONDS" -ge "$next" ]; then
            echo "  ... $(duration $(( SECONDS - began ))):"
            for k in "${!lane_labels[@]}"; do
                [ -n "${shown[$k]:-}" ] && continue
                if [ -f "$LANES_DIR/$k.start" ]; then
                    echo "      ${lane_labels[$k]%%:*}: $(lane_last_line "${lane_logs[$k]}")"
                else
                    echo "      ${lane_labels[$k]%%:*}: waiting"
                fi
            done
            next=$(( next + every ))
        fi
    done
    [ -z "$driver" ] || wait "$driver" || failed=1
    wait
    rm -rf "$LANES_DIR"
    return "$failed"
}
# The last line a lane wrote, shortened (a build's object files without their CMakeFiles path).
lane_last_line() {
    local line
    line=$(grep -v '^[[:space:]]*$' "$1" 2>/dev/null | tail -n 1 || true)
    line=$(sed -E 's/CMakeFiles\/[^/]+\.dir\///; s/^[[:space:]]+//' <<<"$line")
    [ ${#line} -le 110 ] || line="${line:0:107}..."
    echo "${line:-started}"
}
lane_report() {
    local k=$1 status end start
    read -r status end <"$LANES_DIR/$k"
    start=$(cat "$LANES_DIR/$k.start")
    lane_times[$k]=$(( end - start ))
    echo "== ${lane_labels[$k]} ($(duration "${lane_times[$k]}"), log: ${lane_logs[$k]})"
    cat "${lane_logs[$k]}"
    if [ "$status" -ne 0 ]; then
        echo "FAILED: ${lane_labels[$k]} (status $status)"
        return 1
    fi
}
