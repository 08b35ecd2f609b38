#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop finds
# there: both programs, the launcher, the icons, the data file's type (by its
# name and by its magic) and the AppStream description, each checked with its
# validator when that is installed.
#   install_test.sh BUILD_DIR GOLDEN_DATA_FILE
set -euo pipefail
build=$1
golden=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
id=org.quorvane.Quorvane
for file in bin/quorvane bin/qrvtool share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/icons/hicolor/scalable/mimetypes/application-x-quorvane-data.svg share/doc/Quorvane/LICENSE \
    share/doc/Quorvane/file-formats.md; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/quorvane" ] && [ -x "$prefix/bin/qrvtool" ] || fail "the programs are not executable"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/qrvtool" --version | grep -q '^qrvtool ' || fail "qrvtool --version"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/quorvane" --version | grep -q '^quorvane ' || fail "quorvane --version"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$prefix/share/doc/Quorvane/LICENSE" || fail "LICENSE is not the GPL"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo does not give GPL-3.0-or-later"
grep -q '^Icon=org.quorvane.Quorvane$' "$share/applications/$id.desktop" || fail "the launcher's icon"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
    echo "desktop-file-validate: passed"
else
    echo "desktop-file-validate not installed: not run"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
    echo "appstreamcli validate: passed"
else
    echo "appstreamcli not installed: not run"
fi
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
    update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database"
    files=$(mktemp -d -p "$prefix")
    cp "$golden" "$files/RUN1.QRV"      # by its name, in any letter case
    cp "$golden" "$files/no-extension"  # by its first bytes
    printf 'not a data file\n' > "$files/notes.txt"
    type_of() {
        XDG_DATA_DIRS=$share XDG_DATA_HOME=$files/none gio info -a standard::content-type "$1" \
            | sed -n 's/^ *standard::content-type: //p'
    }
    [ "$(type_of "$files/RUN1.QRV")" = application/x-quorvane-data ] || fail "RUN1.QRV: $(type_of "$files/RUN1.QRV")"
    [ "$(type_of "$files/no-extension")" = application/x-quorvane-data ] \
        || fail "the magic: $(type_of "$files/no-extension")"
    [ "$(type_of "$files/notes.txt")" != application/x-quorvane-data ] || fail "notes.txt taken for a data file"
    echo "the data file's type: found by name and by magic"
else
    echo "update-mime-database or gio not installed: the type not checked"
fi
echo "installed and checked"
