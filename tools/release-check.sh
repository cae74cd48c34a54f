#!/usr/bin/env bash
# The release build holds no developer tools: built apart (the game alone), it refuses `dev overlay`
# as an unknown command (exit 2), shows no overlay with the developer marker file in its data
# folder, and its executable holds none of the overlay's texts (which the developer build's game
# library does hold, so the check is not empty).
# Usage: release-check.sh SOURCE_DIR BUILD_DIR DEV_GAME_LIBRARY
set -euo pipefail
src=$1
build=$2
devlib=$3
jobs=${RELEASE_CHECK_JOBS:-4}

texts=("Enable by default" "Dev Logs" "Add coins 50" "Mediation Debugger" "Activate DevUI" "Apply progress"
       "GUI/DebugSkin" "dev overlay")
for t in "${texts[@]}"; do
  grep -qaF -- "$t" "$devlib" || { echo "the developer build lacks '$t': the check would prove nothing"; exit 1; }
done

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEMOOR_SANITIZERS=OFF \
  -DBRINDLEMOOR_DEV_TOOLS=OFF -DBRINDLEMOOR_SHARED_LAYERS=OFF -DBRINDLEMOOR_HEADER_CHECK=OFF \
  -DBRINDLEMOOR_TESTS=OFF -DBRINDLEMOOR_BENCH=OFF -DBRINDLEMOOR_FUZZ=OFF >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target brindlemoor -j "$jobs" >"$build.build.log" 2>&1 || { tail -50 "$build.build.log"; exit 1; }
game="$build/brindlemoor"

failed=0
for t in "${texts[@]}"; do
  if grep -qaF -- "$t" "$game"; then echo "the release executable holds '$t'"; failed=1; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'dev overlay on\n' >"$work/overlay.txt"
set +e
"$game" --headless --data-dir "$work/data" --script "$work/overlay.txt" >"$work/out.txt" 2>"$work/err.txt"
code=$?
set -e
if [ "$code" -ne 2 ]; then echo "'dev overlay on' gave exit $code, not 2"; cat "$work/err.txt"; failed=1; fi

# The marker file changes nothing.
mkdir -p "$work/marked"
: >"$work/marked/devUIbyDefault.bin"
printf 'wait 4\ndump %s\n' "$work/dump.json" >"$work/marked.txt"
"$game" --headless --data-dir "$work/marked" --script "$work/marked.txt" >"$work/out2.txt" 2>"$work/err2.txt" || true
if [ ! -s "$work/dump.json" ]; then echo "no dump from the marked run"; tail -20 "$work/err2.txt"; failed=1
elif grep -qF '"dev"' "$work/dump.json"; then echo "the release dump has a dev member"; failed=1
fi

if [ "$failed" -ne 0 ]; then echo "release check failed"; exit 1; fi
echo "release check passed"
