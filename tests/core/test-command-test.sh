#!/usr/bin/env bash
# The test command stands on a display it started itself: tools/start-display reports the display
# Xvfb picked, and fails with Xvfb's own words when the server ends, hangs or is missing, leaving no
# server behind; tools/test then stops before any test runs (a skipped display test would count as
# passed), and fails on a further check that cannot run. tools/test runs here in a copy of the
# tools folder whose setup and build do nothing and whose ctest only notes how it was called.
# tests/core/test-command-test.sh <source folder>
set -uo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

# Fake servers, each first on the path in a folder of its own.
fake() {
    mkdir -p "$work/$1"
    { echo '#!/usr/bin/env bash'; echo "echo \$\$ > '$work/$1.pid'"; cat; } > "$work/$1/Xvfb"
    chmod +x "$work/$1/Xvfb"
}
fake broken <<'SERVER'
echo "_XSERVTransSocketUNIXCreateListener: ...SocketCreateListener() failed" >&2
echo "(EE) Fatal server error: (EE) Cannot establish any listening sockets - Make sure an X server isn't already running(EE)" >&2
exit 1
SERVER
fake silent <<'SERVER'
echo "waiting for nothing" >&2
exec sleep 60
SERVER
fake working <<'SERVER'
echo 7 >&3
exec sleep 60
SERVER

# Ended: no such process, or one that only waits to be reaped (its parent, the start script, is gone).
# A stopped server takes a moment to go, longer on a busy machine: wait up to 10 s for it.
gone() {
    local pid state tenth
    pid="$(cat "$work/$1.pid" 2>/dev/null || echo 0)"
    for ((tenth = 0; tenth < 100; ++tenth)); do
        state="$(ps -o stat= -p "$pid" 2>/dev/null || true)"
        if [ -z "$state" ] || [[ "$state" == Z* ]]; then return 0; fi
        sleep 0.1
    done
    return 1
}

start="$source_dir/tools/start-display"

if out="$(PATH="$work/broken:$PATH" "$start" 2>"$work/err")"; then
    fail "a server that ends at once gave a display: $out"
elif ! grep -q "Fatal server error" "$work/err"; then
    fail "a server that ends at once: its error is not shown: $(cat "$work/err")"
else
    ok "a server that ends at once fails the start with its own error"
fi

began=$SECONDS
if out="$(PATH="$work/silent:$PATH" VOREL_DISPLAY_TIMEOUT=1 "$start" 2>"$work/err")"; then
    fail "a server that reports nothing gave a display: $out"
elif ! grep -q "no display within 1s" "$work/err" || ! grep -q "waiting for nothing" "$work/err"; then
    fail "a server that reports nothing: unexpected report: $(cat "$work/err")"
elif [ $((SECONDS - began)) -gt 5 ]; then
    fail "a server that reports nothing was waited for $((SECONDS - began))s"
else
    if gone silent; then ok "a server that reports nothing in time fails the start and is stopped"
    else fail "a server that reported nothing was left running"; kill "$(cat "$work/silent.pid")"; fi
fi

mkdir -p "$work/nox"
for tool in bash env mktemp head sed sleep rm cat; do ln -sf "$(command -v "$tool")" "$work/nox/$tool"; done
if out="$(PATH="$work/nox" "$start" 2>"$work/err")"; then
    fail "without Xvfb a display was given: $out"
elif ! grep -q "Xvfb is missing" "$work/err"; then
    fail "without Xvfb: unexpected report: $(cat "$work/err")"
else
    ok "without Xvfb the start fails and says so"
fi

if ! out="$(PATH="$work/working:$PATH" "$start" 2>"$work/err")"; then
    fail "a server that reports display 7 failed: $(cat "$work/err")"
else
    read -r number pid <<<"$out"
    if [ "$number" = 7 ] && [ "$pid" = "$(cat "$work/working.pid")" ] && kill -0 "$pid" 2>/dev/null; then
        ok "a server that reports its display gives its number and process, and runs on"
    else
        fail "a server that reports display 7 gave: $out"
    fi
    kill "$pid" 2>/dev/null
fi

# tools/test in a copy: setup and build do nothing, ctest notes its display.
copy="$work/tree"
mkdir -p "$copy/tools/checks" "$copy/build" "$work/bin"
cp "$source_dir/tools/test" "$source_dir/tools/start-display" "$copy/tools/"
printf '#!/bin/sh\nexit 0\n' > "$copy/tools/setup"; cp "$copy/tools/setup" "$copy/tools/build"
printf '#!/bin/sh\necho "ctest on $DISPLAY" >> "%s/ran"\n' "$work" > "$work/bin/ctest"
printf '#!/bin/sh\necho "check on $DISPLAY" >> "%s/ran"\n' "$work" > "$copy/tools/checks/10-passes"
cp "$source_dir/tools/checks/README" "$copy/tools/checks/"
chmod +x "$copy/tools/setup" "$copy/tools/build" "$work/bin/ctest" "$copy/tools/checks/10-passes"

run_test() { rm -f "$work/ran"; PATH="$work/bin:$1:$PATH" VOREL_BUILD_DIR="$copy/build" "$copy/tools/test" >"$work/out" 2>&1; }

if run_test "$work/broken"; then
    fail "tools/test passed where Xvfb cannot start"
elif [ -e "$work/ran" ]; then
    fail "tools/test ran tests without a display: $(cat "$work/ran")"
elif ! grep -q "Fatal server error" "$work/out"; then
    fail "tools/test does not show Xvfb's error: $(cat "$work/out")"
else
    ok "tools/test fails with Xvfb's error, before any test, where Xvfb cannot start"
fi

if ! run_test "$work/working"; then
    fail "tools/test failed with a display and passing checks: $(cat "$work/out")"
elif [ "$(cat "$work/ran")" != "$(printf 'ctest on :7\ncheck on :7')" ]; then
    fail "tools/test ran: $(cat "$work/ran")"
else
    if gone working; then ok "tools/test runs ctest and the checks on its display, then stops the server"
    else fail "tools/test left its server running"; kill "$(cat "$work/working.pid")"; fi
fi

printf '#!/bin/sh\nexit 0\n' > "$copy/tools/checks/20-not-executable"
if run_test "$work/working"; then
    fail "tools/test passed with a check that cannot run"
elif ! grep -q "20-not-executable is not executable" "$work/out"; then
    fail "tools/test does not name the check that cannot run: $(cat "$work/out")"
else
    ok "tools/test fails on a check that cannot run"
fi
rm "$copy/tools/checks/20-not-executable"

printf '#!/bin/sh\nexit 3\n' > "$copy/tools/checks/05-fails"; chmod +x "$copy/tools/checks/05-fails"
if run_test "$work/working"; then
    fail "tools/test passed with a failing check"
elif ! grep -q "check on :7" "$work/ran"; then
    fail "a failing check kept the later checks from running"
else
    ok "tools/test fails on a failing check and still runs the others"
fi

[ "$failures" -eq 0 ] || exit 1
