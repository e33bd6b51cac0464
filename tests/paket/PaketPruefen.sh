#!/usr/bin/env bash
# The Debian package of the desktop program: made by CPack from a finished build's install
# rules (into a scratch folder, the build folder stays as it is), then read back with
# dpkg-deb: its file name, control fields and file list, the software-centre entry, and one
# start of the unpacked program through its launcher, which must find its data.
#   PaketPruefen.sh CPACK BUILD-FOLDER SOURCE-FOLDER VERSION
set -euo pipefail
cpack=$1 bau=$2 quelle=$3 version=$4

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler=0
falsch() { echo "FAILED: $*" >&2; fehler=1; }

if ! "$cpack" --config "$bau/CPackConfig.cmake" -B "$arbeit" >"$arbeit/cpack.log" 2>&1; then
  cat "$arbeit/cpack.log" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
paket="$arbeit/orvandel_${version}_${arch}.deb"
if [ ! -f "$paket" ]; then
  falsch "no package $(basename "$paket"); CPack made: $(cd "$arbeit" && ls -- *.deb 2>/dev/null)"
  exit 1
fi
dpkg-deb --info "$paket"

# Control fields: each value must match its pattern.
feld() {
  local wert
  wert=$(dpkg-deb -f "$paket" "$1")
  [[ $wert =~ $2 ]] || falsch "field $1 is '$wert', expected /$2/"
}
feld Package '^orvandel$'
feld Version "^${version//./\\.}$"
feld Architecture "^${arch}$"
feld Section '^games$'
feld Priority '^optional$'
feld Maintainer '^[^<]+ <[^@>]+@[^>]+>$'
feld Homepage '^https://'
feld Description '^Othello .+'$'\n'' .+'
# The runtime libraries, each with the lowest version it needs.
for bibliothek in 'libc6' 'libstdc\+\+6' 'libqt6core6' 'libqt6gui6' 'libqt6widgets6' 'libqt6printsupport6'; do
  feld Depends "(^|, )${bibliothek} \(>= [0-9][^)]*\)"
done

# The files, exactly these, with the launcher and the program executable.
erwartet=(
  "./usr/bin/orvandel x"
  "./usr/libexec/orvandel/orvandel x"
  "./usr/share/applications/orvandel.desktop -"
  "./usr/share/metainfo/org.example.orvandel.metainfo.xml -"
  "./usr/share/orvandel/html/homepage.htm -"
)
for groesse in 16 24 32 48 64 128 256; do erwartet+=("./usr/share/icons/hicolor/${groesse}x${groesse}/apps/orvandel.png -"); done
[ -f "$quelle/data/Book.dat" ] && erwartet+=("./usr/share/orvandel/Book.dat -")
[ -f "$quelle/data/Patterns.dat" ] && erwartet+=("./usr/share/orvandel/Patterns.dat -")
gefunden=$(dpkg-deb --contents "$paket" |
  awk '$1 !~ /^d/ { print $6 " " (substr($1, 4, 1) == "x" ? "x" : "-") }' | sort)
soll=$(printf '%s\n' "${erwartet[@]}" | sort)
if [ "$gefunden" != "$soll" ]; then
  falsch "file list differs (< expected, > in the package):"
  diff <(echo "$soll") <(echo "$gefunden") >&2 || true
fi
if dpkg-deb --contents "$paket" | awk '{ print $6 }' | grep -v '^\./usr/' | grep -q .; then
  falsch "files outside /usr"
fi

# Unpacked: the entries validate, and the launcher starts the program in its data folder.
dpkg-deb -x "$paket" "$arbeit/wurzel"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$arbeit/wurzel" >"$arbeit/appstream.log" 2>&1 ||
    { falsch "appstreamcli validate-tree"; cat "$arbeit/appstream.log" >&2; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$arbeit/wurzel/usr/share/applications/orvandel.desktop" ||
    falsch "desktop-file-validate"
fi
mkdir -p "$arbeit/einstellungen"
if ! (cd / && ORVANDEL_STARTZEIT=1 QT_QPA_PLATFORM=offscreen ORVANDEL_SETTINGS_DIR="$arbeit/einstellungen" \
      "$arbeit/wurzel/usr/bin/orvandel" >"$arbeit/start.log" 2>&1); then
  falsch "the unpacked program did not start"
  cat "$arbeit/start.log" >&2
fi
# The opening book was found by its relative name: its size is in the settings.
if [ -f "$quelle/data/Book.dat" ] &&
   ! grep -Eq '^Zahl "BookSize" [1-9]' "$arbeit/einstellungen/Einstellungen.hive" 2>/dev/null; then
  falsch "the unpacked program did not load Book.dat"
fi

dpkg-deb --contents "$paket"
[ "$fehler" -eq 0 ] && echo "package $(basename "$paket"): ok"
exit "$fehler"
