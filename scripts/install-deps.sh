#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Stratana need.
# Only packages that are missing are installed; apt-get runs as root or through sudo.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsqlite3-dev sqlite3
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
    fonts-liberation2 poppler-utils xvfb xauth locales
    # workbook export, and the independent reader its test reads the workbook back with
    libxlsxwriter-dev python3-openpyxl
    # the Debian package (cpack -G DEB with dpkg-shlibdeps) and the check of the .desktop file
    dpkg-dev desktop-file-utils
    # scripts/fuzz.sh only: clang with its libFuzzer and sanitizer runtimes
    clang libclang-rt-14-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
    SUDO="sudo"
fi

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# German number formats are tested against the real German locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
fi
