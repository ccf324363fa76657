#!/usr/bin/env bash
# Builds morvane in Release with the benchmarks, makes the benchmark data when it
# is missing or its sources changed, times morvane on every set and checks that
# its output is byte-identical to bench/expected-digests.txt.
#
# Usage: bench/run.sh [options]
#   --build DIR       build directory (default: build-bench in the repository)
#   --baseline PATH   also time this morvane binary, interleaved, and show ratios
#   --runs N          timed runs per set and binary, medians shown (default 3)
#   --sets "A B"      only these sets (en-3k en-30k en-300k rich-30k cliff-30k
#                     apertium-eng apertium-spa; the sets with flag diacritics,
#                     flags-5k flags-5k-plain, run only when named)
#   --update-digests  store this run's digests as the expected ones
#   --lookup          time morvane-fst analyse and generate against foma's
#                     flookup instead (bench/lookup.py; --runs and --sets apply)
#   --jobs "1 2 all"  time morvane -j N on en-300k instead, for these worker
#                     counts ("all": one per core; bench/jobs_curve.py; --runs
#                     applies)
#   --python "1 8"    time the Python module's generate_many on 300,000 words of
#                     en-300k on these thread counts against morvane instead
#                     (bench/python_many.py; --runs applies; builds the module
#                     for /usr/bin/python3)
#   --algebra         time morvane-fst's algebra (negation, difference,
#                     minimisation) against foma's instead (bench/algebra.py;
#                     --runs applies)
#   --lttoolbox       compare morvane with lttoolbox's lt-proc on the Apertium
#                     sets instead: sizes, loading, generation, same forms
#                     (bench/lttoolbox_compare.py; --runs and --sets apply)
# Exits with status 1 when an output or the data differs from the digests.
# Installs the Debian packages it needs (time, libbenchmark-dev, the word list).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=$repo/build-bench
measure_options=()
lookup_options=()
lookup=false
algebra=false
lttoolbox=false
jobs=
python_threads=
while (($#)); do
  case $1 in
    --build) build=$(realpath -m "$2"); shift 2 ;;
    --runs | --sets) measure_options+=("$1" "$2"); lookup_options+=("$1" "$2"); shift 2 ;;
    --baseline) measure_options+=("$1" "$2"); shift 2 ;;
    --lookup) lookup=true; shift ;;
    --algebra) algebra=true; shift ;;
    --lttoolbox) lttoolbox=true; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    --python) python_threads=$2; shift 2 ;;
    --update-digests) measure_options+=("$1"); shift ;;
    -h | --help) sed -n '2,/^[^#]/{/^#/p}' "$0" | cut -c3-; exit 0 ;;
    *) echo "run.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done

# Installs the Debian package $2 unless the file $1 exists.
require() {
  if [[ ! -e $1 ]]; then
    echo "installing $2" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y "$2" >/dev/null 2>&1 || { apt-get update >/dev/null && apt-get install -y "$2" >/dev/null; }
  fi
}
require /usr/bin/time time
require /usr/include/benchmark/benchmark.h libbenchmark-dev

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANE_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target morvane morvane-fst morvane-bench >/dev/null
if [[ -n $python_threads ]]; then
  cmake -S "$repo" -B "$build" -DMORVANE_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
  cmake --build "$build" -j"$(nproc)" --target morvane_python >/dev/null
fi

# The data is made again whenever the script that makes it or the English sources change.
data=$build/bench-data
sources=$(cat "$here/make_data.py" "$here/canonical_form.py" "$here/flag_data.py" "$here/apertium_data.py" "$repo"/examples/english/*.lex "$repo"/examples/english/*/*.lex | sha256sum)
if [[ ! -f $data/sources || $(cat "$data/sources") != "$sources" ]]; then
  rm -rf "$data"
  mkdir -p "$data"
  python3 "$here/make_data.py" --fst "$build/tools/morvane-fst" --out "$data"
  echo "$sources" >"$data/sources"
fi

if $lookup; then
  exec python3 "$here/lookup.py" --data "$data" --fst "$build/tools/morvane-fst" --morvane "$build/morvane" \
    ${lookup_options[@]+"${lookup_options[@]}"}
fi
runs=()
for ((i = 0; i < ${#measure_options[@]}; i++)); do
  [[ ${measure_options[i]} == --runs ]] && runs=(--runs "${measure_options[i + 1]}")
done
if $algebra; then
  exec python3 "$here/algebra.py" --data "$data" --fst "$build/tools/morvane-fst" ${runs[@]+"${runs[@]}"}
fi
if $lttoolbox; then
  exec python3 "$here/lttoolbox_compare.py" --data "$data" --fst "$build/tools/morvane-fst" \
    --morvane "$build/morvane" ${lookup_options[@]+"${lookup_options[@]}"}
fi
if [[ -n $python_threads ]]; then
  exec python3 "$here/python_many.py" --data "$data" --binary "$build/morvane" --module "$build/python" \
    --python /usr/bin/python3 --threads "$python_threads" ${runs[@]+"${runs[@]}"}
fi
if [[ -n $jobs ]]; then
  exec python3 "$here/jobs_curve.py" --data "$data" --binary "$build/morvane" --digests "$here/expected-digests.txt" \
    --workers "$jobs" ${runs[@]+"${runs[@]}"}
fi
exec python3 "$here/measure.py" --data "$data" --binary "$build/morvane" --fst "$build/tools/morvane-fst" \
  --digests "$here/expected-digests.txt" ${measure_options[@]+"${measure_options[@]}"}
