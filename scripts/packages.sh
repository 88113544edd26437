# Sourced by ./test and ./run: installs the Debian packages Corvane needs, by name,
# only when one of them is missing. python3 runs scripts/check-layers; clang-format
# runs scripts/check-format; lld links (cmake/CompilerSettings.cmake).

CRV_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  nlohmann-json3-dev libsimdjson-dev qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3 clang-format lld
)

# The fuzz targets (fuzz/run) need clang and its libFuzzer and sanitizer runtimes.
CRV_FUZZ_PACKAGES=(clang libclang-rt-dev)

crv_ensure_packages() {
  local missing=()
  local package
  for package in "${CRV_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Build jobs: one per core, so a 2-core machine is not swamped by the Qt compiler.
crv_jobs() {
  nproc 2>/dev/null || echo 2
}
