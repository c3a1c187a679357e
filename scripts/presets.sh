# Sourced by the scripts that build: configures a tree from CMakePresets.json, the one place
# where each tree's generator, compiler and options are written down.

# configure_preset NAME: configures build/NAME quietly; a tree that an older layout configured
# with another compiler is configured afresh, since CMake keeps the compiler a tree was made with.
configure_preset() {
  local name=$1 cache="build/$1/CMakeCache.txt"
  if [ -f "$cache" ] && [ "$name" = win32 ] && ! grep -q '^CMAKE_CXX_COMPILER:.*-win32$' "$cache"; then
    echo "build/$name: made with another compiler, configured afresh"
    rm -rf "build/$name/CMakeCache.txt" "build/$name/CMakeFiles"
  fi
  cmake --preset "$name" >/dev/null
}
