#!/usr/bin/env bash
# The Debian package as an administrator installs it: built from this build, unpacked into a
# scratch root (as dpkg would install it), checked by lintian, and run from the installed files:
# the version, a demo database, the three books and the terms, the stand-in host loading the
# installed plug-in it finds beside itself, the manual pages and the shell completion.
#   installed_package_test.sh BUILD_FOLDER VERSION
set -euo pipefail
build=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 5 "$scratch/cpack.log")"
package=$scratch/package/livros-fiscais_${version}_amd64.deb
[ -f "$package" ] || fail "no package $package: $(ls "$scratch/package")"
echo "package: $(basename "$package"), $(dpkg-deb -f "$package" Depends)"

errors=$(lintian "$package" 2>&1 | grep -E '^E:' || true)
[ -z "$errors" ] || fail "lintian: $errors"

root=$scratch/root
dpkg -x "$package" "$root"
bin=$root/usr/bin
plugin=$root/usr/lib/x86_64-linux-gnu/livrosfiscais/liblivrosfiscais.so
[ -f "$plugin" ] || fail "no plug-in at $plugin"
[ -f "$root/usr/include/livrosfiscais/livrosfiscais.h" ] || fail "no header"
[ -f "$root/usr/share/doc/livros-fiscais/copyright" ] || fail "no copyright"
[ -f "$root/usr/share/doc/livros-fiscais/guia.md" ] || fail "no user guide"

[ "$("$bin/livros-fiscais" --version)" = "livros-fiscais $version" ] ||
    fail "--version: $("$bin/livros-fiscais" --version)"

run() {
    "$bin/livros-fiscais" "$@" >"$scratch/out.log" 2>&1 || fail "livros-fiscais $*: $(cat "$scratch/out.log")"
}
cd "$scratch"
run demo-db demo.sqlite
run entrada demo.sqlite --empresa 1 --inicio 01/11/2026 --fim 30/11/2026 --livro 1 --folha 2 \
    --resumos uf,cfop,st --pdf entradas.pdf
run saida demo.sqlite --empresa 1 --inicio 01/11/2026 --fim 30/11/2026 --livro 1 --folha 2 \
    --pdf saidas.pdf
run apuracao demo.sqlite --empresa 1 --mes 11/2026 --livro 1 --folha 2 --saldo-anterior 3.500,00 \
    --pdf apuracao.pdf
run termos entrada demo.sqlite --empresa 1 --livro 1 --pdf termos.pdf
for book in entradas saidas apuracao termos; do
    creator=$(pdfinfo "$book.pdf" | sed -n 's/^Creator: *//p')
    [ "$creator" = "livros-fiscais $version" ] || fail "$book.pdf: Creator \"$creator\""
done

# The host finds the plug-in installed beside it, loads it and binds it to the database.
"$bin/livros-host" --verificar demo.sqlite >"$scratch/host.log" 2>&1 ||
    fail "livros-host --verificar: $(cat "$scratch/host.log")"
grep -qF "plug-in $plugin, versão $version," "$scratch/host.log" ||
    fail "livros-host --verificar: $(cat "$scratch/host.log")"

for page in livros-fiscais livros-host; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l \
        "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || fail "man $page: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null |
        grep -q "NOME" || fail "man $page shows no NOME"
done

completion=$(bash -c "source '$root/usr/share/bash-completion/completions/livros-fiscais'
    COMP_WORDS=(livros-fiscais ent); COMP_CWORD=1; _livros_fiscais; echo \${COMPREPLY[*]}
    COMP_WORDS=(livros-fiscais apuracao --sal); COMP_CWORD=2; _livros_fiscais; echo \${COMPREPLY[*]}")
[ "$completion" = $'entrada\n--saldo-anterior' ] || fail "completion: $completion"

echo "1 passed, 0 failed"
