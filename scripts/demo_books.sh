# The demo's books: a host database with the demo data and, from it, the entry and exit
# registers and the ICMS assessment of November 2026, the terms of the entry book and its
# volume (the terms around the issued copy), as ./demo writes them. The tests of the README's and the guide's examples start from the same.
#   write_demo_books FOLDER PROGRAM
write_demo_books() {
    local folder=$1 cli=$2
    mkdir -p "$folder"
    "$cli" demo-db "$folder/demo.sqlite" --substituir
    "$cli" sessao "$folder/demo.sqlite" >"$folder/sessao.txt"
    "$cli" entrada "$folder/demo.sqlite" --empresa 1 \
        --inicio 01/11/2026 --fim 30/11/2026 --livro 1 --folha 2 --resumos uf,cfop,st \
        --substituir --pdf "$folder/registro-entradas.pdf"
    "$cli" saida "$folder/demo.sqlite" --empresa 1 \
        --inicio 01/11/2026 --fim 30/11/2026 --livro 1 --folha 2 --resumos uf,cfop,st \
        --substituir --pdf "$folder/registro-saidas.pdf"
    "$cli" termos entrada "$folder/demo.sqlite" --empresa 1 --livro 1 \
        --substituir --pdf "$folder/termos-entradas.pdf"
    "$cli" ajustes "$folder/demo.sqlite" --empresa 1 --mes 11/2026 \
        --incluir 006 1.250,00 "Crédito de ICMS do ativo imobilizado (CIAP), parcela 12/48" \
        --codigo MS020001 >/dev/null
    "$cli" ajustes "$folder/demo.sqlite" --empresa 1 --mes 11/2026 \
        --incluir 003 180,40 "Estorno de crédito de mercadoria perecida" >/dev/null
    "$cli" ajustes "$folder/demo.sqlite" --empresa 1 --mes 11/2026 \
        --guia 2026110045 10/12/2026 1.234,56 "Secretaria de Estado de Fazenda de MS" >/dev/null
    "$cli" apuracao "$folder/demo.sqlite" --empresa 1 --mes 11/2026 \
        --livro 1 --folha 2 --saldo-anterior 3.500,00 --substituicao --substituir \
        --pdf "$folder/apuracao-icms.pdf"
    "$cli" volume entrada "$folder/demo.sqlite" --empresa 1 --livro 1 \
        --substituir --pdf "$folder/volume-entradas.pdf"
}
