#!/usr/bin/env bash
# Runs the properties of the books over more generated months than ./test does, on SQLite and,
# where LIVROS_TEST_PG is set, on PostgreSQL; a failing month is printed shrunk, as rows.
#   tests/propriedades.sh [--casos N] [--semente S] [--formas LISTA] [-- GTEST_OPTIONS...]
# --casos: months per property (25 by default); --semente: the seed (fixed by default, so a
# run is repeated by giving the same seed and cases); --formas: only these of the assessment's
# shapes ("transferencias,cupons,isentas,deducoes"; every one by default).
set -euo pipefail
cd "$(dirname "$0")/.."
casos=""
semente=""
formas=""
while [ $# -gt 0 ]; do
    case "$1" in
    --casos) casos=$2; shift 2 ;;
    --semente) semente=$2; shift 2 ;;
    --formas) formas=$2; shift 2 ;;
    --) shift; break ;;
    -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "propriedades.sh: opção desconhecida: $1" >&2; exit 2 ;;
    esac
done
if [ -n "$casos" ] && ! [[ "$casos" =~ ^[1-9][0-9]*$ ]]; then
    echo "propriedades.sh: --casos leva um número inteiro de 1 em diante: \"$casos\"" >&2
    exit 2
fi
if [ -n "$semente" ] && ! [[ "$semente" =~ ^[0-9]+$ ]]; then
    echo "propriedades.sh: --semente leva um número inteiro não negativo: \"$semente\"" >&2
    exit 2
fi
programa=build/tests/properties/test_propriedades
[ -x "$programa" ] || cmake --build build --target test_propriedades
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
LIVROS_PROPRIEDADES_CASOS="$casos" LIVROS_PROPRIEDADES_SEMENTE="$semente" \
    LIVROS_PROPRIEDADES_FORMAS_APURACAO="$formas" "$programa" "$@"
