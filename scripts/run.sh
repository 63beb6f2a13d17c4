#!/usr/bin/env bash
# Sets everything up, then starts ledgerdesk on the active set (the standard set on a new
# installation under ${KOLBRIX_HOME:-~/Kolbrix}).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec ./build/bin/ledgerdesk "$@"
