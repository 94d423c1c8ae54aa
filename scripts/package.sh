#!/usr/bin/env bash
# Builds the Debian package build/package/vemra_<version>-<revision>_<arch>.deb:
# the programs with Debian's build flags (hardening included), then CPack's DEB
# generator, whose dependencies dpkg-shlibdeps computes from the programs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/deps.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

rm -f build/package/vemra_*.deb
cmake --preset package --fresh
cmake --build --preset package -j "$(nproc)"
cpack --preset package
ls -l build/package/vemra_*.deb
