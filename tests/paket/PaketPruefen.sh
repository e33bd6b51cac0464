#!/usr/bin/env bash
# The Debian package of the desktop program: made by CPack from a finished build's install
# rules (into a scratch folder, the build folder stays as it is), then read back with
# dpkg-deb: its file name, control fields and file list, lintian's verdict, the
# software-centre entry, the manual pages and the completion, --help and --version of both
# programs without a display, and one start of the unpacked program through its launcher,
# which must find its data.
#   PaketPruefen.sh CPACK BUILD-FOLDER SOURCE-FOLDER VERSION [HOMEPAGE]
set -euo pipefail
cpack=$1 bau=$2 quelle=$3 version=$4 homepage=${5:-}

# What the package holds below /usr. A new installed file goes into one of these lists.
# The programs (executable):
programme=(games/orvandel games/orvandel-cli libexec/orvandel/orvandel)
# The desktop program's data folder share/games/orvandel, each file when data/ holds it:
daten=(Book.dat Patterns.dat html/homepage.htm)
# Everything else:
dateien=(
  share/applications/orvandel.desktop
  share/metainfo/org.example.orvandel.metainfo.xml
  share/man/man6/orvandel.6.gz
  share/man/man6/orvandel-cli.6.gz
  share/bash-completion/completions/orvandel-cli
  share/doc/orvandel/copyright
  share/doc/orvandel/changelog.gz
)
for groesse in 16 24 32 48 64 128 256; do dateien+=("share/icons/hicolor/${groesse}x${groesse}/apps/orvandel.png"); done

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
# The home page is the build's (none unless one is set), never a made-up one.
feld Homepage "^${homepage//./\\.}$"
feld Description '^Othello .+'$'\n'' .+'
if dpkg-deb -f "$paket" Description | awk 'length > 80 { exit 1 }'; then :; else
  falsch "a line of the description is longer than 80 columns"
fi
# The runtime libraries, each with the lowest version it needs.
for bibliothek in 'libc6' 'libstdc\+\+6' 'libqt6core6' 'libqt6gui6' 'libqt6widgets6' 'libqt6printsupport6'; do
  feld Depends "(^|, )${bibliothek} \(>= [0-9][^)]*\)"
done

# The copy over the engine for x86-64-v3, where the build makes one.
kopie=0
[ -x "$bau/ui/orvandel-x86-64-v3" ] && kopie=1 &&
  programme+=(libexec/orvandel/orvandel-x86-64-v3 libexec/orvandel/orvandel-cli-x86-64-v3)
# The files, exactly these, the programs executable.
erwartet=()
for p in "${programme[@]}"; do erwartet+=("./usr/$p x"); done
for d in "${daten[@]}"; do
  if [ -f "$quelle/data/$d" ]; then erwartet+=("./usr/share/games/orvandel/$d -"); fi
done
for d in "${dateien[@]}"; do erwartet+=("./usr/$d -"); done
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

# lintian, where it is installed: no error and no warning.
if command -v lintian >/dev/null; then
  if ! lintian --fail-on error,warning "$paket" >"$arbeit/lintian.log" 2>&1; then
    falsch "lintian:"
    grep -v 'running with root privileges' "$arbeit/lintian.log" >&2 || true
  fi
fi

# Unpacked: the entries validate, and the launcher starts the program in its data folder.
dpkg-deb -x "$paket" "$arbeit/wurzel"
wurzel=$arbeit/wurzel/usr
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$arbeit/wurzel" >"$arbeit/appstream.log" 2>&1 ||
    { falsch "appstreamcli validate-tree"; cat "$arbeit/appstream.log" >&2; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$wurzel/share/applications/orvandel.desktop" ||
    falsch "desktop-file-validate"
fi

# Both programs answer --help and --version without a display.
for programm in orvandel orvandel-cli; do
  for option in --help --version; do
    if ! env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$wurzel/games/$programm" "$option" \
         >"$arbeit/antwort" 2>"$arbeit/antwort.fehler"; then
      falsch "$programm $option failed"
      cat "$arbeit/antwort.fehler" >&2
    fi
  done
  head -n 1 "$arbeit/antwort" | grep -qx "$programm (Orvandel) ${version//./\\.}" ||
    falsch "$programm --version says '$(head -n 1 "$arbeit/antwort")'"
done
# Started in any folder, orvandel-cli finds the installed pattern weights (and its copy does).
mitte='---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X'
for kopie_wahl in "" basis; do
  (cd "$arbeit" && ORVANDEL_KOPIE=$kopie_wahl "$wurzel/games/orvandel-cli" eval "$mitte" 2>&1) |
    grep -q '^pattern evaluation (side to move): ' ||
    falsch "orvandel-cli${kopie_wahl:+ (ORVANDEL_KOPIE=$kopie_wahl)} does not find the installed Patterns.dat"
done
# orvandel-cli hands its run to its copy where the processor allows: the same answer
# either way (the copy is run, and the program itself when told to keep the run).
if [ "$kopie" -eq 1 ]; then
  stellung='O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X'
  kuerzen() { sed -E 's/  time:.*$//'; }
  a=$("$wurzel/games/orvandel-cli" solve "$stellung" --analysis --quiet | kuerzen)
  b=$(ORVANDEL_KOPIE=basis "$wurzel/games/orvandel-cli" solve "$stellung" --analysis --quiet | kuerzen)
  [ -n "$a" ] && [ "$a" = "$b" ] || falsch "orvandel-cli and its copy answer differently: '$a' / '$b'"
fi
# The manual page and the completion of orvandel-cli are those its command table makes;
# both pages render without a warning.
zcat "$wurzel/share/man/man6/orvandel-cli.6.gz" | cmp -s - <("$wurzel/games/orvandel-cli" help --man) ||
  falsch "the shipped orvandel-cli.6 is not the program's own page"
cmp -s "$wurzel/share/bash-completion/completions/orvandel-cli" <("$wurzel/games/orvandel-cli" help --bash-completion) ||
  falsch "the shipped completion is not the program's own"
bash -n "$wurzel/share/bash-completion/completions/orvandel-cli" || falsch "the completion is no bash script"
if command -v man >/dev/null; then
  for seite in orvandel orvandel-cli; do
    warnungen=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
                "$wurzel/share/man/man6/$seite.6.gz" 2>&1 >/dev/null)
    [ -z "$warnungen" ] || falsch "man $seite: $warnungen"
  done
fi
head -n 1 "$wurzel/share/doc/orvandel/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  falsch "the copyright file is not machine-readable"
zcat "$wurzel/share/doc/orvandel/changelog.gz" | head -n 1 | grep -q "^orvandel (${version//./\\.}) " ||
  falsch "the changelog's first entry is not version $version"
mkdir -p "$arbeit/einstellungen"
if ! (cd / && ORVANDEL_STARTZEIT=1 QT_QPA_PLATFORM=offscreen ORVANDEL_SETTINGS_DIR="$arbeit/einstellungen" \
      "$wurzel/games/orvandel" >"$arbeit/start.log" 2>&1); then
  falsch "the unpacked program did not start"
  cat "$arbeit/start.log" >&2
fi
# The program for every x86-64 starts too when the launcher is told to take it.
if [ "$kopie" -eq 1 ] &&
   ! (cd / && ORVANDEL_KOPIE=basis ORVANDEL_STARTZEIT=1 QT_QPA_PLATFORM=offscreen \
      ORVANDEL_SETTINGS_DIR="$arbeit/einstellungen" "$wurzel/games/orvandel" >"$arbeit/start.log" 2>&1); then
  falsch "the unpacked program for every x86-64 did not start"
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
