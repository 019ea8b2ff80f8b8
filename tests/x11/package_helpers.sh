# Sourced by the package tests after start_session x11: build the Debian package, check it,
# unpack it and run the program from it as an unprivileged user.
APP_ID=io.github.pressark.Pressark

build_package() {
    (cd "$BUILD_DIR" && cpack -G DEB -B "$SESSION_DIR/pkg") >"$SESSION_DIR/cpack.log" 2>&1 ||
        fail "cpack failed: $(tail -20 "$SESSION_DIR/cpack.log")"
    DEB=$(ls "$SESSION_DIR"/pkg/pressark_*.deb 2>/dev/null | head -1)
    [ -n "$DEB" ] || fail "cpack made no pressark_*.deb"
}

check_package_contents() {
    local depends
    depends=$(dpkg-deb -f "$DEB" Depends)
    for lib in libqt6widgets6 libqt6gui6 libqt6core6 libx11-6; do
        grep -q "\b$lib\b" <<<"$depends" || fail "the package does not depend on $lib: $depends"
    done

    ROOT="$SESSION_DIR/root"
    dpkg -x "$DEB" "$ROOT" || fail "dpkg -x failed"
    local share="$ROOT/usr/share"
    [ -x "$ROOT/usr/bin/pressark" ] || fail "no usr/bin/pressark"
    desktop-file-validate "$share/applications/$APP_ID.desktop" ||
        fail "the desktop entry does not validate"
    grep -qx "Icon=$APP_ID" "$share/applications/$APP_ID.desktop" || fail "the desktop entry names another icon"
    # KWin gives fake input only to a program whose entry starts it by its absolute path.
    grep -qE '^Exec=/usr/bin/pressark( |$)' "$share/applications/$APP_ID.desktop" ||
        fail "the desktop entry does not start /usr/bin/pressark: $(grep '^Exec' "$share/applications/$APP_ID.desktop")"
    grep -qx 'X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input' "$share/applications/$APP_ID.desktop" ||
        fail "the desktop entry does not ask KWin for fake input"
    check_entry_and_metainfo "$share/applications/$APP_ID.desktop"
    appstreamcli validate --no-net --pedantic "$share/metainfo/$APP_ID.metainfo.xml" >"$SESSION_DIR/appstream.log" 2>&1 ||
        fail "the metainfo does not validate: $(cat "$SESSION_DIR/appstream.log")"
    grep -q "SVG" <<<"$(file "$share/icons/hicolor/scalable/apps/$APP_ID.svg")" || fail "no scalable icon"
    local size
    for size in 16 32 48 64 128 256; do
        file "$share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" | grep -q "PNG image data, $size x $size," ||
            fail "no ${size}x${size} PNG icon"
    done
    grep -q '<project_license>MIT</project_license>' "$share/metainfo/$APP_ID.metainfo.xml" ||
        fail "the metainfo names no MIT licence"
    check_package_docs
}

# Start, Stop and Capture in the launcher's menu of the entry (on Wayland, where the desktop
# keeps the keys, the way to reach them without the window); the metainfo's desktops and notes.
check_entry_and_metainfo() {
    local entry=$1 action
    grep -qx 'Actions=Start;Stop;Capture;' "$entry" || fail "the desktop entry offers no Start, Stop and Capture actions"
    for action in start stop capture; do
        local group=${action^}
        sed -n "/^\[Desktop Action $group\]/,/^\[/p" "$entry" | grep -qE "^Exec=/usr/bin/pressark --$action\$" ||
            fail "the desktop entry's $group action does not run pressark --$action"
    done
    grep -q 'needs an X11 session' "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" &&
        fail "the metainfo still says the program needs an X11 session"
    grep -q '<release version="1.1.0.0"[^>]*>' "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" &&
        grep -q '<description>' <(sed -n '/<release version="1.1.0.0"/,/<\/release>/p' "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml") ||
        fail "the metainfo's release 1.1.0.0 has no notes"
    return 0
}

# The manual page, the licence and the changelog, in the forms Debian's tools read.
check_package_docs() {
    local share="$ROOT/usr/share" doc="$ROOT/usr/share/doc/pressark"
    local man="$share/man/man1/pressark.1.gz"
    [ -f "$man" ] || fail "no manual page at usr/share/man/man1/pressark.1.gz"
    # lintian checks its form (groff's warnings, gzip -n); here, what it tells.
    local text
    text=$(MANWIDTH=100 man -l "$man" 2>&1) || fail "man cannot show the manual page: $text"
    local word
    for word in --help --version --play --repeats --from --start --stop --capture --backend \
        pressark.ini XDG_CONFIG_HOME F7 F8 F9 "Number of repeats;" 130 143; do
        grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
    done
    grep -q 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" &&
        grep -q '^License: Expat' "$doc/copyright" || fail "no machine-readable MIT copyright file"
    gzip -t "$doc/changelog.Debian.gz" || fail "changelog.Debian.gz is not gzip"
    # The changelog's newest entry is this very package's version.
    local top version
    top=$(gzip -dc "$doc/changelog.Debian.gz" | head -1)
    version=$(dpkg-deb -f "$DEB" Version)
    [[ "$top" == "pressark ($version) "* ]] || fail "the changelog starts with \"$top\", not version $version"
    check_package_version "$text"
}

# One version everywhere: the program's, the package's, the manual page's (its text in $1) and
# the metainfo's newest release; and none older than the newest Pressark the click list
# format's document names as reading a feature.
check_package_version() {
    local program newest release
    program=$("$ROOT/usr/bin/pressark" --version | awk '{print $2}')
    [ -n "$program" ] || fail "pressark --version printed no version"
    [ "$(dpkg-deb -f "$DEB" Version)" = "$program-1" ] ||
        fail "the package is version $(dpkg-deb -f "$DEB" Version), the program $program"
    grep -qF "pressark $program" <<<"$1" || fail "the manual page does not name version $program"
    release=$(grep -o '<release version="[^"]*"' "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" | head -1)
    [ "$release" = "<release version=\"$program\"" ] || fail "the metainfo's newest release: $release"
    newest=$(grep -o 'Pressark [0-9][0-9.]*[0-9]' "$SOURCE_DIR/docs/click-list-format.md" |
        awk '{print $2}' | sort -V | tail -1)
    [ "$(printf '%s\n%s\n' "$newest" "$program" | sort -V | tail -1)" = "$program" ] ||
        fail "docs/click-list-format.md names Pressark $newest, but the program is version $program"
    echo "version $program: program, package, manual page, metainfo; the format names up to $newest"
}

# lintian --pedantic with its notes shown: no error and no warning; the notes that remain are
# printed.
check_lintian() {
    command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps installs it)"
    local rc=0
    lintian --pedantic --display-info "$DEB" >"$SESSION_DIR/lintian.log" 2>&1 || rc=$?
    # 1 means tags at the failing level, which the line below shows; more is lintian's own fault.
    [ "$rc" -le 1 ] || fail "lintian failed ($rc): $(tail -5 "$SESSION_DIR/lintian.log")"
    grep -E '^[EW]: ' "$SESSION_DIR/lintian.log" && fail "lintian reports errors or warnings"
    grep -E '^[IP]: ' "$SESSION_DIR/lintian.log" || true
}

# A user who owns a private home but not the unpacked program; RUN_AS runs a command as them.
install_package_as_user() {
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: switching to an unprivileged user needs root"; exit 77; }
    RUN_USER=nobody
    USER_HOME="$SESSION_DIR/home"
    mkdir -p "$USER_HOME/runtime"
    chown -R "$RUN_USER:" "$USER_HOME"
    chmod 700 "$USER_HOME/runtime"
    chmod 755 "$SESSION_DIR"  # let the user reach the root and the home below it
    runuser -u "$RUN_USER" -- test -w "$ROOT/usr/bin" && fail "$RUN_USER may write to the program's folder"
    xhost "+si:localuser:$RUN_USER" >/dev/null
}

start_installed_pressark() {
    runuser -u "$RUN_USER" -- env -i HOME="$USER_HOME" DISPLAY="$DISPLAY" PATH="$ROOT/usr/bin:/usr/bin:/bin" \
        XDG_RUNTIME_DIR="$USER_HOME/runtime" "$ROOT/usr/bin/pressark" >"$SESSION_DIR/installed.log" 2>&1 &
    PRESSARK_PID=$!
    PIDS+=($PRESSARK_PID)
}

# Closes the window the way a user does (Alt+F4 through the window manager).
close_window() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
}
