# Starts the local PostgreSQL 15 cluster for the tests and exports LIVROS_TEST_PG, the URL of
# its maintenance database for a test role with a password made anew for every run.
start_test_postgresql() {
    local version=15 cluster=main
    pg_lsclusters -h 2>/dev/null | grep -q "^$version $cluster " ||
        pg_createcluster "$version" "$cluster" >/dev/null
    pg_ctlcluster "$version" "$cluster" status >/dev/null 2>&1 ||
        pg_ctlcluster "$version" "$cluster" start
    local port password
    port=$(pg_lsclusters -h | awk -v v="$version" -v c="$cluster" '$1 == v && $2 == c {print $3}')
    password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    local as_postgres=(su postgres -c)
    [ "$(id -u)" -eq 0 ] || as_postgres=(sudo -u postgres sh -c)
    "${as_postgres[@]}" "psql -q -p $port -v ON_ERROR_STOP=1" <<SQL
DO \$\$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'livros_teste') THEN
        CREATE ROLE livros_teste LOGIN SUPERUSER;
    END IF;
END \$\$;
ALTER ROLE livros_teste PASSWORD '$password';
SQL
    # Templates of earlier runs may hold an older demo; they are made again once per run.
    "${as_postgres[@]}" "psql -q -p $port -At -c \"SELECT datname FROM pg_database WHERE datname LIKE 'livros\\_%'\"" |
        while read -r database; do
            "${as_postgres[@]}" "psql -q -p $port -c 'DROP DATABASE IF EXISTS \"$database\" WITH (FORCE)'"
        done
    export LIVROS_TEST_PG="postgresql://livros_teste:$password@localhost:$port/postgres"
}
