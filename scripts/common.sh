# Shared by ./demo and ./test: installing what is missing, building.

# Packages to build and run the library, its host and the command line.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libqt6sql6-sqlite
    libqt6sql6-psql libxlsxwriter-dev zlib1g-dev libsqlite3-dev libgtest-dev librapidcheck-dev
    fonts-liberation libcups2-dev qt6-translations-l10n libpq-dev libqpdf-dev)

# Installs the packages given that are not installed yet (apt, as root or through sudo).
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# Builds the targets given (every target without any).
build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" ${1:+--target "$@"}
}
