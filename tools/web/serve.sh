#!/usr/bin/env bash
# Serves the browser build on 127.0.0.1 and prints the address (bash tools/web/build.sh makes it):
#   bash tools/web/serve.sh [--port N]   (8080 by default; 0 takes any free port)
set -euo pipefail
cd "$(dirname "$0")/../.."
exec /usr/bin/python3 tools/web/serve.py "$@"
