# Shared by the set-up scripts: finding the repository and installing Debian packages.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

# ensure_packages PKG...: installs the missing ones as root; otherwise says what to run.
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Run:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

BUILD_PACKAGES=(g++ make cmake pkg-config libsdl2-dev libsdl2-ttf-dev)
# The game's fonts (see assets/Font/fonts.json): a CJK font and a bold Latin one.
FONT_PACKAGES=(fonts-wqy-microhei fonts-dejavu-core)
# desktop-file-utils: the install test validates the menu entry; brotli: the web page's size is
# measured as browsers are sent it.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev emscripten desktop-file-utils brotli)
