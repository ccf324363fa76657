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
  include/morvane/generator/generator.h; do
  [ -f "$prefix/$installed" ] || { echo "not installed: $installed"; exit 1; }
done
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
