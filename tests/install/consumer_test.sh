#!/bin/sh
# Installs the build tree into a scratch prefix, then builds the consumer project
# against it twice, through find_package(morvane) and through pkg-config, and runs
# both programs on the installed English example.
# When the Python module is built, it is imported from the install too.
# Usage: consumer_test.sh BUILD_DIR SOURCE_DIR CXX "CXXFLAGS" [PYTHON MODULE_DIR]
set -eu
command -v pkg-config >/dev/null || { echo "skipped: pkg-config is not installed (Debian: pkg-config)"; exit 77; }
build=$1 consumer=$2/tests/install/consumer compiler=$3 flags=$4 python=${5:-} module_dir=${6:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
english=$prefix/share/morvane/examples/english
for installed in bin/morvane bin/morvane-fst share/man/man1/morvane.1 share/man/man1/morvane-fst.1 \
  share/doc/morvane/LICENSE include/morvane/generator/generator.h; do
  [ -f "$prefix/$installed" ] || { echo "not installed: $installed"; exit 1; }
done
# Only the public headers, each whole with what it includes: all of them compile
# together with include/ as the only include directory.
for internal in generator/main_loop.h storage/binary_io.h operations/sort_few.h; do
  [ ! -e "$prefix/include/morvane/$internal" ] || { echo "installed, but internal: $internal"; exit 1; }
done
(cd "$prefix/include" && find morvane -name '*.h' | sort | sed 's/.*/#include <&>/') >"$scratch/all_headers.cpp"
# shellcheck disable=SC2086
"$compiler" -std=c++20 $flags -fsyntax-only -I"$prefix/include" "$scratch/all_headers.cpp" ||
  { echo "the installed headers do not compile on their own"; exit 1; }
expected=$(printf 'mouse\tmouse<N><Sg>\nmice\tmouse<N><Pl>')

cmake -S "$consumer" -B "$scratch/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$scratch/cmake" >/dev/null
found=$("$scratch/cmake/generate_word" "$english/morphology.fst" "$english/suffixes.fst" mouse)
[ "$found" = "$expected" ] || { echo "through CMake: $found"; exit 1; }

libdir=$(find "$prefix" -name morvane.pc -exec dirname {} \;)
pkg=$(PKG_CONFIG_PATH=$libdir pkg-config --cflags --libs morvane)
# shellcheck disable=SC2086
"$compiler" $flags "$consumer/generate_word.cpp" $pkg -o "$scratch/pkg-config-word"
found=$("$scratch/pkg-config-word" "$english/morphology.fst" "$english/suffixes.fst" mouse)
[ "$found" = "$expected" ] || { echo "through pkg-config: $found"; exit 1; }

if [ -n "$python" ]; then
  case $module_dir in /*) ;; *) module_dir=$prefix/$module_dir ;; esac
  found=$(PYTHONPATH=$module_dir PYTHONDONTWRITEBYTECODE=1 "$python" -c "import morvane, sys
for form, analysis in morvane.Generator(sys.argv[1], sys.argv[2]).generate('mouse'): print(form + '\t' + analysis)" \
    "$english/morphology.fst" "$english/suffixes.fst")
  [ "$found" = "$expected" ] || { echo "through Python: $found"; exit 1; }
fi
echo "the installed package built and ran its consumers"
