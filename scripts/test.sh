#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build,
# then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
export QT_QPA_PLATFORM=offscreen
# The print tests' private CUPS server (never the machine's own print
# system), shared by both builds' runs and stopped however the run ends.
eval "$(bash scripts/cups-private.sh start)"
trap 'bash scripts/cups-private.sh stop' EXIT

bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer) =="
bash scripts/build.sh build-sanitize -DKULMION_SANITIZE=ON -DKULMION_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
