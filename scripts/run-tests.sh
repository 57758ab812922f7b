#!/usr/bin/env bash
# Builds the project under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# The test preset's ASAN_OPTIONS turn off the runtime's `__tls_get_addr` interception: this
# compiler's runtime takes a dynamic TLS block that happens to start 16 bytes into a page for an
# old glibc's and reads garbage before it, and the leak check at exit then dies in its tracer
# after a run that passed (which layout meets it is chance); the leak check itself stays on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset test
cmake --build --preset test
ctest --preset test -j "$(nproc)"
