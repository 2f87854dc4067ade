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
    enable_test_ssl "$port" "${as_postgres[@]}"
    # Templates of earlier runs may hold an older demo; they are made again once per run.
    "${as_postgres[@]}" "psql -q -p $port -At -c \"SELECT datname FROM pg_database WHERE datname LIKE 'livros\\_%'\"" |
        while read -r database; do
            "${as_postgres[@]}" "psql -q -p $port -c 'DROP DATABASE IF EXISTS \"$database\" WITH (FORCE)'"
        done
    export LIVROS_TEST_PG="postgresql://livros_teste:$password@localhost:$port/postgres"
}

# The tests connect with sslmode=require and verify-full too: the server takes encrypted
# sessions, with a certificate made for this machine when the configured one is missing
# (Debian's ssl-cert package makes one at installation). ssl is changed by a reload; the
# server keeps running.
enable_test_ssl() {
    local port=$1
    shift
    local as_postgres=("$@")
    local psql="psql -q -p $port -At -v ON_ERROR_STOP=1"
    [ "$("${as_postgres[@]}" "$psql -c 'SHOW ssl'")" = on ] && return
    local certificate key
    certificate=$("${as_postgres[@]}" "$psql -c 'SHOW ssl_cert_file'")
    key=$("${as_postgres[@]}" "$psql -c 'SHOW ssl_key_file'")
    if ! "${as_postgres[@]}" "test -r '$certificate' && test -r '$key'"; then
        local folder
        folder=$("${as_postgres[@]}" "$psql -c 'SHOW data_directory'")
        certificate=$folder/livros-servidor.crt
        key=$folder/livros-servidor.key
        "${as_postgres[@]}" "openssl req -x509 -newkey rsa:2048 -nodes -days 3650 \
            -subj /CN=localhost -keyout '$key' -out '$certificate' 2>/dev/null && chmod 600 '$key'"
    fi
    "${as_postgres[@]}" "$psql" <<SQL
ALTER SYSTEM SET ssl_cert_file = '$certificate';
ALTER SYSTEM SET ssl_key_file = '$key';
ALTER SYSTEM SET ssl = on;
SELECT pg_reload_conf() AS reloaded \gset
SQL
}
