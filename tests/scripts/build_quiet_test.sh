#!/bin/sh
# build.sh on a small tree of its own: a build that works says little, one
# that fails shows the compiler's error and names the whole log, which holds
# it. Usage: build_quiet_test.sh BUILD_SH
set -u
build_sh=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/out" >&2; exit 1; }
mkdir "$work/scripts" "$work/src"
cp "$build_sh" "$work/scripts/build.sh"
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(small LANGUAGES CXX)
option(BREAK "Build the file that does not compile" OFF)
foreach(i RANGE 1 12)
  file(WRITE ${CMAKE_BINARY_DIR}/part${i}.cpp "int part${i}() { return ${i}; }\n")
  list(APPEND parts ${CMAKE_BINARY_DIR}/part${i}.cpp)
endforeach()
add_library(parts STATIC ${parts})
if(BREAK)
  add_library(broken STATIC src/broken.cpp)
endif()
CMAKE
echo 'int broken() { return undeclared_name; }' >"$work/src/broken.cpp"

sh "$work/scripts/build.sh" "$work/good" >"$work/out" 2>&1 || fail "the good tree did not build"
grep -q "Building CXX object" "$work/out" && fail "the build's own lines were shown"
[ "$(wc -l <"$work/out")" -le 3 ] || fail "more than three lines for a build that works"
grep -q "Building CXX object" "$work/good/build.log" || fail "the log does not hold the build's lines"

sh "$work/scripts/build.sh" "$work/bad" -DBREAK=ON >"$work/out" 2>&1 && fail "a failed build ended with status 0"
grep -q "undeclared_name" "$work/out" || fail "the compiler's error was not shown"
grep -q "$work/bad/build.log" "$work/out" || fail "the whole log was not named"
grep -q "undeclared_name" "$work/bad/build.log" || fail "the log does not hold the error"
echo "ok"
