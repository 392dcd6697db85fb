#!/usr/bin/env bash
# Checks with clang (syntax and semantics, no code generated) the files that
# use computed gotos, where GCC accepts jumps that clang refuses (a jump out of
# the scope of a value with a destructor). The fuzz build compiles with clang,
# so this keeps it compiling without a whole clang build. Reads the flags of
# each file from <build>/compile_commands.json.
# Usage: scripts/clang_check.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-${VOREL_BUILD_DIR:-build}}
if ! command -v clang++ >/dev/null; then
	echo "clang++ is missing (scripts/install_deps.sh installs it)." >&2
	exit 1
fi
mapfile -t files < <(grep -rlE 'goto \*' --include='*.cpp' core drivers servers scene modules main platform editor 2>/dev/null || true)
[ ${#files[@]} -gt 0 ] || exit 0

python3 - "$build_dir/compile_commands.json" "${files[@]}" <<'PY'
import json, os, shlex, subprocess, sys
db, wanted = sys.argv[1], [os.path.abspath(f) for f in sys.argv[2:]]
entries = {os.path.abspath(os.path.join(e["directory"], e["file"])): e for e in json.load(open(db))}
failed = 0
for path in wanted:
    e = entries.get(path)
    if e is None:
        print(f"clang check: {path} is not in {db}", file=sys.stderr)
        failed += 1
        continue
    args = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
    # Skip the launchers (time recorder, ccache) up to the compiler itself.
    i = next(k for k, a in enumerate(args) if os.path.basename(a) in ("c++", "g++", "cc", "gcc"))
    args = args[i + 1:]
    out, keep, skip = [], [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-include", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-Winvalid-pch") or a.startswith("-fsanitize") or a.startswith("-fno-sanitize"):
            continue
        out.append(a)
    cmd = ["clang++", "-fsyntax-only", "-Wno-unknown-warning-option"] + out
    print(f"clang check: {os.path.relpath(path)}")
    if subprocess.call(cmd, cwd=e["directory"]) != 0:
        failed += 1
sys.exit(1 if failed else 0)
PY
