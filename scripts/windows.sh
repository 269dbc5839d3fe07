#!/usr/bin/env bash
# The Windows stage of scripts/test: cross-builds the module DLL, the reference host's libraries
# and the tests with Debian's mingw-w64, and runs the tests under Wine against a throwaway
# MariaDB server on a loopback TCP port. Sourced after scripts/common.sh (entry: windows_stage), or
# run on its own: scripts/windows.sh [ctest arguments] (the same as scripts/test windows ...).
# As root it installs what it needs; not root and without Wine or mingw it is skipped with a line.
# Kept in WINDOWS_BUILD (build/windows): the client's source (downloaded once), the cross-built
# client, the locale and the CMake build.

# fonts-wine: Wine's own fonts, Marlett among them (windows_prefix), which draws the title bar's buttons.
WINDOWS_PACKAGES=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 fonts-wine locales xvfb xauth)

windows_apt() {
  local try
  for try in 1 2 3 4 5; do
    DEBIAN_FRONTEND=noninteractive timeout 900 "$@" && return 0
    echo "apt failed (try $try), again in $((try * 10)) s" >&2
    sleep $((try * 10))
  done
  return 1
}

windows_have_tools() {
  command -v i686-w64-mingw32-g++-posix >/dev/null &&
    command -v wine >/dev/null && command -v Xvfb >/dev/null && command -v localedef >/dev/null &&
    [ -f /usr/share/i18n/locales/zh_CN ] && [ -d /usr/src/googletest/googletest ]
}

# Installs the cross compiler, Wine and its 32-bit part, and the source entries for the client.
windows_install() {
  local missing=() p
  dpkg --print-foreign-architectures | grep -qx i386 || { dpkg --add-architecture i386 && WINDOWS_APT_UPDATE=1; }
  if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/vote-deb-src.sources
    WINDOWS_APT_UPDATE=1
  fi
  for p in "${WINDOWS_PACKAGES[@]}"; do installed "$p" || missing+=("$p"); done
  if [ ${#missing[@]} -ne 0 ] || [ -n "${WINDOWS_APT_UPDATE:-}" ]; then
    windows_apt apt-get update -qq || return 1
  fi
  if [ ${#missing[@]} -ne 0 ]; then
    echo "installing for the Windows stage: ${missing[*]}"
    windows_apt apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || return 1
  fi
}

# The client library's source from Debian's mariadb source package, downloaded once.
windows_client_source() {
  local dir=$WINDOWS_BUILD/client-source tarball version
  mkdir -p "$dir"
  tarball=$(ls "$dir"/mariadb_*.orig.tar.gz 2>/dev/null | head -1)
  if [ -z "$tarball" ]; then
    # The newest version first; a mirror may lack the newest one's source (404), so each
    # version is tried once a round, and the rounds are repeated for a network that fails.
    local round
    for round in 1 2 3; do
      for version in $(apt-cache showsrc mariadb | sed -n 's/^Version: //p' | sort -rV); do
        (cd "$dir" && timeout 900 apt-get source -qq --download-only "mariadb=$version") >/dev/null 2>&1 && break 2
      done
      sleep $((round * 10))
    done
    tarball=$(ls "$dir"/mariadb_*.orig.tar.gz 2>/dev/null | head -1)
    [ -n "$tarball" ] || { echo "the mariadb source package could not be downloaded" >&2; return 1; }
  fi
  if [ ! -f "$dir/libmariadb/CMakeLists.txt" ]; then
    rm -rf "$dir/libmariadb" "$dir/unpack" && mkdir -p "$dir/unpack"
    tar -xzf "$tarball" -C "$dir/unpack" --wildcards '*/libmariadb/*' || return 1
    mv "$dir"/unpack/*/libmariadb "$dir/libmariadb" && rm -rf "$dir/unpack"
    # The one fix the cross build needs: the variadic mysql_load_plugin cannot be stdcall.
    sed -i '/^struct st_mysql_client_plugin \* STDCALL$/{N;s/^struct st_mysql_client_plugin \* STDCALL\nmysql_load_plugin(/struct st_mysql_client_plugin *\nmysql_load_plugin(/}' \
      "$dir/libmariadb/libmariadb/ma_client_plugin.c.in"
  fi
}

# MariaDB Connector/C for i686, libgcc linked in; installed under WINDOWS_BUILD/client.
windows_client() {
  local prefix=$WINDOWS_BUILD/client
  [ -f "$prefix/lib/mariadb/libmariadb.dll" ] && return 0
  windows_client_source || return 1
  cmake -S "$WINDOWS_BUILD/client-source/libmariadb" -B "$WINDOWS_BUILD/client-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DWITH_SSL=OFF -DWITH_CURL=OFF -DWITH_UNIT_TESTS=OFF -DWITH_EXTERNAL_ZLIB=OFF \
    -DCMAKE_C_FLAGS="-static-libgcc" -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc" \
    -DCMAKE_INSTALL_PREFIX="$prefix" >"$WINDOWS_BUILD/client-build.log" 2>&1 &&
    cmake --build "$WINDOWS_BUILD/client-build" -j "$(nproc)" >>"$WINDOWS_BUILD/client-build.log" 2>&1 &&
    cmake --install "$WINDOWS_BUILD/client-build" >>"$WINDOWS_BUILD/client-build.log" 2>&1 ||
    { tail -30 "$WINDOWS_BUILD/client-build.log" >&2; return 1; }
}

# windows_build [build folder [cmake options...]]: the stage's build in WINDOWS_BUILD/project.
windows_build() {
  local project=${1:-$WINDOWS_BUILD/project}
  [ $# -eq 0 ] || shift
  cmake -S "$ROOT" -B "$project" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-i686.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/windows/wine-run" \
    -DVOTE_CLIENT_DIR="$WINDOWS_BUILD/client" -DVOTE_MYSQL_DLL=libmysql.dll "$@" >/dev/null || return 1
  cmake --build "$project" -j "${WINDOWS_JOBS:-$(nproc)}" || return 1
  # The host ships the client under the configured name, beside the module.
  cp -f "$WINDOWS_BUILD/client/lib/mariadb/libmariadb.dll" "$project/bin/libmysql.dll"
}

# Code page 936 under Wine needs a zh_CN.UTF-8 locale: made once in a folder of our own.
windows_locale() {
  local dir=$WINDOWS_BUILD/locale
  if [ ! -d "$dir/zh_CN.UTF-8" ]; then
    mkdir -p "$dir"
    localedef -i zh_CN -f UTF-8 "$dir/zh_CN.UTF-8" >/dev/null 2>&1 || [ -d "$dir/zh_CN.UTF-8" ] || return 1
  fi
  WINDOWS_LOCALE=(LOCPATH="$dir" LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8)
}

# A server of the stage's own on a loopback port, reached with a generated password; arguments
# are further server options.
windows_server() {
  local folder=$WINDOWS_TMP/server try port
  mkdir -p "$folder"
  server_options "$folder"
  install_server "$folder" || return 1
  for try in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    run_server "$folder/server.cnf" --skip-networking=0 --bind-address=127.0.0.1 --port="$port" --max-connections=200 "$@" &
    WINDOWS_SERVER_PID=$!
    for _ in $(seq 1 200); do
      if mariadb-admin --no-defaults --socket="$folder/mysql.sock" -uroot ping >/dev/null 2>&1; then
        # The account of a running test cluster (VOTE_CLUSTER_NODES) is taken over, so that the
        # programs under Wine reach the cluster's nodes as well as this server with one account.
        if [ -n "${VOTE_CLUSTER_NODES:-}" ] && [ -n "${VOTE_TEST_USER:-}" ] && [ -n "${VOTE_TEST_PASSWORD:-}" ]; then
          WINDOWS_USER=$VOTE_TEST_USER WINDOWS_PASSWORD=$VOTE_TEST_PASSWORD
        else
          unset VOTE_CLUSTER_NODES
          WINDOWS_USER=vote WINDOWS_PASSWORD=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
        fi
        mariadb --no-defaults --socket="$folder/mysql.sock" -uroot -e "CREATE USER '$WINDOWS_USER'@'127.0.0.1' IDENTIFIED BY '$WINDOWS_PASSWORD';
          GRANT ALL ON *.* TO '$WINDOWS_USER'@'127.0.0.1';" || return 1
        export VOTE_TEST_SERVER=127.0.0.1:$port VOTE_TEST_USER=$WINDOWS_USER VOTE_TEST_PASSWORD=$WINDOWS_PASSWORD
        WINDOWS_SOCK=$folder/mysql.sock
        return 0
      fi
      kill -0 "$WINDOWS_SERVER_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$WINDOWS_SERVER_PID" 2>/dev/null; wait "$WINDOWS_SERVER_PID" 2>/dev/null
    WINDOWS_SERVER_PID=
  done
  echo "the Windows stage's database server did not start" >&2; cat "$folder/server.err" >&2; return 1
}

windows_cleanup() {
  if [ -n "${WINDOWS_SERVER_PID:-}" ]; then
    mariadb-admin --no-defaults --socket="$WINDOWS_SOCK" -uroot shutdown >/dev/null 2>&1 ||
      kill "$WINDOWS_SERVER_PID" 2>/dev/null || true
    wait "$WINDOWS_SERVER_PID" 2>/dev/null || true
    WINDOWS_SERVER_PID=
  fi
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then timeout 30 wineserver -k 2>/dev/null || true; fi
  if [ -n "${WINDOWS_XVFB_PID:-}" ]; then kill "$WINDOWS_XVFB_PID" 2>/dev/null; wait "$WINDOWS_XVFB_PID" 2>/dev/null; fi
  WINDOWS_XVFB_PID=
  [ -z "${WINDOWS_TMP:-}" ] || rm -rf "$WINDOWS_TMP"
}

# One display for the stage's message boxes.
windows_display() {
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$WINDOWS_TMP/xvfb.log" 2>&1 &
    WINDOWS_XVFB_PID=$!
    sleep 0.5
    if kill -0 "$WINDOWS_XVFB_PID" 2>/dev/null; then export DISPLAY=:$n; return 0; fi
  done
  echo "no display for the Windows stage" >&2; return 1
}

# A fresh Wine prefix in the stage's temporary folder; Mono and Gecko are off (they cannot be
# downloaded here, and wineboot would wait for them).
windows_prefix() {
  export WINEPREFIX=$WINDOWS_TMP/wine WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
  local try
  for try in 1 2; do
    if timeout -k 10 300 wineboot -i >"$WINDOWS_TMP/wineboot.log" 2>&1; then
      # The display has no window manager: a managed window that is hidden or destroyed would
      # wait two seconds for one to withdraw it.
      timeout -k 10 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
      # Wine draws the title bar's and the scroll bars' buttons with Marlett, which it does not
      # find in its own folder here: without it they show the letters "0", "1", "r".
      [ ! -f /usr/share/wine/fonts/marlett.ttf ] || cp -f /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
      timeout -k 10 120 wineserver -w || true
      return 0
    fi
    timeout 30 wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  done
  tail -20 "$WINDOWS_TMP/wineboot.log" >&2
  return 1
}

# Wine's server and its system processes (services, the desktop) started before the tests, with
# their output elsewhere: started by the first test program, they would hold its output pipe open,
# and ctest would wait for that program until the last one ends.
windows_session() {
  wineserver -p
  env "${WINDOWS_LOCALE[@]}" timeout -k 10 120 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# Runs the whole stage in a subshell of its own; its status is the stage's. Arguments go to the
# stage's ctest.
windows_stage() (
  set -euo pipefail
  WINDOWS_BUILD=${VOTE_WINDOWS_BUILD:-$ROOT/build/windows}
  local start=$SECONDS status=0
  if [ "$(id -u)" -eq 0 ]; then
    windows_install || { echo "the Windows stage could not install its packages" >&2; exit 1; }
  elif ! windows_have_tools; then
    echo "Wine or mingw-w64 is not installed and this is not root: the Windows stage is skipped"
    exit 0
  fi
  mkdir -p "$WINDOWS_BUILD"
  windows_client || { echo "the client library did not build for Windows" >&2; exit 1; }
  windows_build || { echo "the Windows build failed" >&2; exit 1; }
  WINDOWS_TMP=$(mktemp -d /tmp/vote-windows.XXXXXX)
  trap windows_cleanup EXIT
  trap 'exit 1' INT TERM
  windows_locale || { echo "no zh_CN.UTF-8 locale for Wine" >&2; exit 1; }
  windows_display
  windows_prefix
  windows_server
  windows_session
  cd "$WINDOWS_BUILD/project"
  env "${WINDOWS_LOCALE[@]}" ctest --output-on-failure -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --timeout 600 "$@" || status=$?
  echo "the Windows stage took $((SECONDS - start)) s"
  exit $status
)

# scripts/run --windows: the Windows build, a Wine prefix of its own in WINDOWS_BUILD/run, and
# oa-host.exe against the Linux host's private server, which a windowless Linux oa-host (--serve)
# keeps running on a loopback port while oa-host.exe runs. Needs BUILD (the Linux build).
run_windows() (
  set -euo pipefail
  WINDOWS_BUILD=${VOTE_WINDOWS_BUILD:-$ROOT/build/windows}
  WINDOWS_TMP=$WINDOWS_BUILD/run WINDOWS_JOBS=${VOTE_RUN_JOBS:-$(nproc)}
  if [ "$(id -u)" -eq 0 ]; then
    windows_install || { echo "oa-host.exe: Wine and mingw-w64 could not be installed" >&2; exit 1; }
  elif ! windows_have_tools; then
    echo "oa-host.exe: Wine or mingw-w64 is missing; as root: apt-get install ${WINDOWS_PACKAGES[*]}" >&2
    exit 1
  fi
  [ -n "${DISPLAY:-}" ] || { echo "oa-host.exe: no display (DISPLAY is not set)" >&2; exit 1; }
  mkdir -p "$WINDOWS_TMP"
  local log=$WINDOWS_TMP/build.log
  printf 'oa-host.exe: building '
  if ! { windows_client && windows_build; } >"$log" 2>&1; then
    echo; echo "oa-host.exe: the Windows build failed:" >&2; grep -E 'error|FAILED' "$log" | head -n 20 >&2
    echo "the whole log: $log" >&2; exit 1
  fi
  printf '\r%60s\roa-host.exe: built\n' ''
  windows_locale || { echo "oa-host.exe: no zh_CN.UTF-8 locale for Wine" >&2; exit 1; }
  export WINEPREFIX=$WINDOWS_TMP/wine WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "oa-host.exe: making the Wine prefix $WINEPREFIX"
    windows_prefix
  fi

  # The private server on a loopback port: a few random ports, in case one is taken.
  local serve_pid= port= line= password_file= try
  stop_serving() {
    if [ -n "$serve_pid" ]; then kill "$serve_pid" 2>/dev/null || true; wait "$serve_pid" 2>/dev/null || true; fi
    serve_pid=
  }
  trap stop_serving EXIT
  trap 'exit 1' INT TERM
  for try in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 30000))
    "$BUILD/bin/oa-host" --serve --tcp-port "$port" >"$WINDOWS_TMP/serve.log" 2>&1 &
    serve_pid=$!
    for _ in $(seq 1 600); do
      line=$(grep -m1 'the private server answers on' "$WINDOWS_TMP/serve.log" || true)
      [ -n "$line" ] && break 2
      kill -0 "$serve_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop_serving
    # A server that some other oa-host started without TCP will not change: no use retrying.
    grep -q 'runs without TCP' "$WINDOWS_TMP/serve.log" && break
  done
  if [ -z "$line" ]; then
    echo "oa-host.exe: the private server did not start for TCP:" >&2; cat "$WINDOWS_TMP/serve.log" >&2; exit 1
  fi
  password_file=${line##*password in }
  echo "oa-host.exe: private server on 127.0.0.1:$port"
  # The password travels in its owner-only file, never on a command line; Wine sees / as Z:.
  cd "$WINDOWS_BUILD/project/bin"
  env "${WINDOWS_LOCALE[@]}" wine oa-host.exe --host 127.0.0.1 --port "$port" --user oa_tcp \
    --password-file "Z:${password_file//\//\\}" --employee "${VOTE_EMPLOYEE:-1002}" "$@"
)

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  source "$(dirname "$0")/common.sh"
  windows_stage "$@"
fi
