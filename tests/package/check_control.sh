#!/usr/bin/env bash
# The package's name, version and dependencies, and the version every
# document states, against the project's version:
#   check_control.sh OUT_DIR VERSION
set -uo pipefail
out=$1
version=$2
failed=0
fail() { echo "check_control.sh: $*" >&2; failed=1; }

deb=$out/deb/huevane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "no $deb; found: $(ls "$out/deb")"; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
# From the libraries the program links, not a list kept by hand.
depends=$(field Depends)
for library in libc6 libsdl2-2.0-0 libstdc++6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

# The newest entry of each history names this version.
root=$out/root/usr/share
changelog=$(zcat "$root/doc/huevane/changelog.gz" | head -n 1)
[[ $changelog == "huevane ($version) "* ]] || fail "the changelog starts with: $changelog"
release=$(grep -m 1 -o '<release version="[^"]*"' "$root/metainfo/example.huevane.huevane.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || fail "the metainfo's newest release: $release"
manual=$(zcat "$root/man/man6/huevane.6.gz" | head -n 1)
[[ $manual == *"\"Huevane $version\""* ]] || fail "the manual's title line: $manual"
[ $failed -eq 0 ] && echo "huevane $version: $depends"
exit $failed
