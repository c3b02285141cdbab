# shellcheck shell=bash
# Failure reports, clocks and bounded waits for the end-to-end harness.

# e2e_fail MESSAGE: reports the failure with what the program printed, and ends the case.
e2e_fail() {
    echo "FAIL: $E2E_CASE: $*" >&2
    if [[ -n ${E2E_TMP:-} && -s $E2E_TMP/program.log ]]; then
        echo "--- the program printed:" >&2
        tail -n 40 "$E2E_TMP/program.log" >&2
    fi
    if [[ -n ${E2E_CONFIG:-} && -f $E2E_CONFIG ]]; then
        echo "--- $E2E_CONFIG:" >&2
        tr -d '\r' <"$E2E_CONFIG" >&2
    fi
    if [[ -n ${E2E_DISPLAY:-} ]] && e2e_screenshot "$E2E_TMP/failure.png" 2>/dev/null; then
        echo "--- the screen at the failure: $E2E_TMP/failure.png (kept with E2E_KEEP_TMP=1)" >&2
    fi
    exit 1
}

e2e_require() {
    local tool missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    ((${#missing[@]} == 0)) || {
        echo "FAIL: $E2E_CASE: missing tools: ${missing[*]} (run scripts/setup.sh test)" >&2
        exit 1
    }
}

# Milliseconds of the wall clock.
e2e_now_ms() {
    local micros=${EPOCHREALTIME/./}
    echo $((micros / 1000))
}

# e2e_wait_until SECONDS DESCRIPTION COMMAND...: polls COMMAND every 50 ms until it
# succeeds; fails the case naming DESCRIPTION when SECONDS pass first.
e2e_wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$(($(e2e_now_ms) + seconds * 1000))
    until "$@"; do
        (($(e2e_now_ms) < deadline)) || e2e_fail "timed out after ${seconds} s waiting for $what"
        sleep 0.05
    done
}

# e2e_sleep_ms MS: a pause that is part of an action (the gap Qt needs between two separate
# clicks), never a wait for a result.
e2e_sleep_ms() {
    sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"
}
