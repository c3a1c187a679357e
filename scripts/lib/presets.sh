# Sourced by the scripts that build: configures a tree from CMakePresets.json, the one place
# where each tree's generator, compiler and options are written down.

# configure_preset NAME: configures build/NAME quietly; a tree that an older layout configured
# with another compiler is configured afresh, since CMake keeps the compiler a tree was made with.
configure_preset() {
  local name=$1 tree="build/$1"
  if [ "$name" = win32 ] && [ -f "$tree/CMakeCache.txt" ] &&
     ! grep -qs 'CMAKE_CXX_COMPILER ".*-win32"' "$tree"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
    echo "build/$name: made with another compiler, configured afresh"
    rm -rf "$tree/CMakeCache.txt" "$tree/CMakeFiles"
  fi
  cmake --preset "$name" >/dev/null
}
