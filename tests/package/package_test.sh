#!/usr/bin/env bash
# package_test.sh BUILD_DIR VERSION WITH_GUI: makes the package of BUILD_DIR with cpack,
# unpacks it into a scratch root and runs what it installed from there.
set -uo pipefail
build=$1 version=$2 with_gui=$3

skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (./run installs dpkg-dev)"
done

scratch=$(mktemp -d)
work=$scratch/work
# The bus host the installer starts below is ours to stop (its pid is in its pid file).
cleanup() {
    local host n=0
    host=$(cat "$work/kestrix.sock.pid" 2>/dev/null)
    if [ -n "$host" ] && kill -TERM "$host" 2>/dev/null; then
        while kill -0 "$host" 2>/dev/null && [ $n -lt 50 ]; do sleep 0.1; n=$((n + 1)); done
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# expect WHAT EXPECTED ACTUAL
expect() {
    [ "$2" = "$3" ] || fail "$1: expected \"$2\", got \"$3\""
}

echo "== cpack"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAILED: cpack could not make the package"
    exit 1
fi
deb=$(ls "$scratch"/out/orvane_*.deb)
echo "$deb"
expect "package name" orvane "$(dpkg-deb -f "$deb" Package)"
expect "package version" "$version" "$(dpkg-deb -f "$deb" Version)"
expect "changelog version" "orvane ($version)" \
    "$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/orvane/changelog.gz | zcat | head -n 1 | cut -d' ' -f1-2)"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

echo "== files"
files=(usr/bin/orvane-ddc usr/sbin/kestrixd
       usr/lib/orvane/fastinst.exe usr/lib/orvane/kestrix.inf usr/lib/orvane/kestrixd
       usr/lib/orvane/kestrixd.service usr/lib/systemd/system/kestrixd.service
       usr/lib/sysusers.d/orvane.conf usr/lib/udev/rules.d/60-orvane-parport.rules
       usr/share/man/man1/orvane-ddc.1.gz usr/share/man/man8/kestrixd.8.gz
       usr/share/doc/orvane/copyright usr/share/doc/orvane/kestrix-protocol.md)
if [ "$with_gui" = 1 ]; then
    files+=(usr/bin/orvane usr/share/man/man1/orvane.1.gz usr/share/applications/orvane.desktop
            usr/share/icons/hicolor/scalable/apps/orvane.svg)
fi
for f in "${files[@]}"; do
    [ -e "$root/$f" ] || fail "$f is not in the package"
done
grep -qx 'ExecStart=/usr/sbin/kestrixd --dev-port --socket /run/kestrix.sock' \
    "$root/usr/lib/systemd/system/kestrixd.service" || fail "the unit does not start /usr/sbin/kestrixd"
grep -qx 'Group=orvane' "$root/usr/lib/systemd/system/kestrixd.service" || fail "the unit's group"
grep -q '^g orvane ' "$root/usr/lib/sysusers.d/orvane.conf" || fail "sysusers does not create orvane"
expect "the driver package's kestrixd" "$root/usr/sbin/kestrixd" "$(readlink -f "$root/usr/lib/orvane/kestrixd")"

echo "== programs"
# Every program answers --help or --version from the scratch root.
if [ "$with_gui" = 1 ]; then
    "$root/usr/bin/orvane" --help >"$scratch/out.txt" 2>&1 || fail "orvane --help exited $?"
    grep -q '^usage: orvane' "$scratch/out.txt" || fail "orvane --help: $(cat "$scratch/out.txt")"
    # A station that answers --version names the package's version.
    if "$root/usr/bin/orvane" --version >"$scratch/out.txt" 2>&1; then
        grep -qF "$version" "$scratch/out.txt" || fail "orvane --version: $(cat "$scratch/out.txt")"
    fi
fi
"$root/usr/bin/orvane-ddc" --help >"$scratch/out.txt" 2>&1 || fail "orvane-ddc --help exited $?"
grep -q '^usage: orvane-ddc' "$scratch/out.txt" || fail "orvane-ddc --help: $(cat "$scratch/out.txt")"
expect "orvane-ddc --version" "orvane-ddc $version" "$("$root/usr/bin/orvane-ddc" --version)"
expect "fastinst.exe --version" "fastinst $version" "$("$root/usr/lib/orvane/fastinst.exe" --version)"
driver=$("$root/usr/sbin/kestrixd" --version) || fail "kestrixd --version exited $?"
expect "kestrixd --version" "$("$build/bin/kestrixd" --version)" "$driver"

# kestrixd's hint names the installed document, which is there; the build tree's names the
# source tree's.
"$root/usr/sbin/kestrixd" --ppdev "$scratch/no-such-port" --socket "$scratch/hint.sock" \
    >"$scratch/out.txt" 2>&1 && fail "kestrixd started without a port"
grep -qF "(see $root/usr/share/doc/orvane/kestrix-protocol.md)" "$scratch/out.txt" ||
    fail "kestrixd's hint does not name the installed document: $(cat "$scratch/out.txt")"
"$build/bin/kestrixd" --ppdev "$scratch/no-such-port" --socket "$scratch/hint.sock" \
    >"$scratch/out.txt" 2>&1 && fail "kestrixd started without a port"
hinted=$(sed -n 's/.*(see \(.*\)) or use.*/\1/p' "$scratch/out.txt")
[ -f "$hinted" ] || fail "the build tree's kestrixd names a document that is not there: $(cat "$scratch/out.txt")"

echo "== the driver package in a working directory"
# As a line PC sets it up: the four files linked in, the information file on a simulated jig.
mkdir "$work"
ln -s "$root"/usr/lib/orvane/{fastinst.exe,kestrixd,kestrixd.service} "$work/"
sed 's/^Backend=.*/Backend=simulate:sim/' "$root/usr/lib/orvane/kestrix.inf" >"$work/kestrix.inf"
if (cd "$work" && KESTRIX_DEVICE=$work/kestrix.sock ORVANE_PROFILE=$work/profile.ini \
    ./fastinst.exe kestrix.inf 0) >"$scratch/out.txt" 2>&1; then
    "$root/usr/bin/orvane-ddc" --device "$work/kestrix.sock" probe 1 >"$scratch/probe.txt" 2>&1 ||
        fail "orvane-ddc probe through the installed kestrixd: $(cat "$scratch/probe.txt")"
    grep -q "DriverVersion=$driver" "$work/profile.ini" || fail "the installer recorded no version"
else
    fail "fastinst.exe from the package: $(cat "$scratch/out.txt")"
fi

echo "== lintian"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$scratch/lintian.txt"
    [ "${PIPESTATUS[0]}" = 0 ] || fail "lintian reports errors"
else
    echo "lintian is not installed: the package was not checked (./run package installs it)"
fi

[ "$failures" = 0 ] || exit 1
echo "package test passed"
