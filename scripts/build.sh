#!/bin/sh
# Configures and builds build/, the one build that scripts/run and scripts/test share: optimised
# (-O2) without debug information, which neither the program nor the tests need, and which makes
# the build about a third quicker. Because both commands configure build/ alike, the second of
# them finds nothing to build. Extra arguments go to the CMake configure step (a different build
# type belongs in a folder of its own, or the next scripts/run or scripts/test builds everything
# again).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja -DLUMVIA_GUI=ON \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" "$@"
cmake --build "$top/build" -j "$(nproc)"
