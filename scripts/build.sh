#!/bin/sh
# Configures and builds into build/ (extra arguments go to the CMake configure step).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMVIA_GUI=ON "$@"
cmake --build "$top/build" -j "$(nproc)"
