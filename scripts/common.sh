# Shared by scripts/run and scripts/test: the Debian packages the project needs, and the build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libmariadb-dev mariadb-server
          mariadb-client libgtest-dev libgmock-dev fonts-wqy-microhei qt6-translations-l10n xvfb xauth
          clang libclang-rt-dev clang-format libsodium-dev)

# Wanted, not needed: without them the tests on a three-node Galera cluster are skipped.
OPTIONAL_PACKAGES=(galera-4 mariadb-backup socat)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

ensure_packages() {
  local missing=() optional=()
  for p in "${PACKAGES[@]}"; do installed "$p" || missing+=("$p"); done
  for p in "${OPTIONAL_PACKAGES[@]}"; do installed "$p" || optional+=("$p"); done
  if [ ${#optional[@]} -ne 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
      missing+=("${optional[@]}")
    else
      echo "optional Debian packages missing (the cluster tests are skipped without them); as root:"
      echo "  apt-get install -y --no-install-recommends ${optional[*]}"
    fi
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "missing Debian packages; run as root:"
    echo "  apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
}

# build <dir> [cmake options...]
build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# The MariaDB server programs; Debian names them mariadbd and mariadb-install-db.
mariadb_bin() {
  for d in /usr/sbin /usr/bin /usr/local/sbin /usr/local/bin; do [ -x "$d/$1" ] && { echo "$d/$1"; return; }; done
  command -v "$1"
}

# The options every server started here shares, with its environment (scripts/private-server.cnf).
SERVER_OPTIONS=$ROOT/scripts/private-server.cnf

# Runs a command with only the variables the options file names: never a password or other
# secret of the session that starts the server (OA_HOST_PASSWORD).
server_env() {
  local keep=() name
  for name in $(sed -n 's/^# environment: //p' "$SERVER_OPTIONS"); do
    [ -n "${!name+x}" ] && keep+=("$name=${!name}")
  done
  env -i "${keep[@]}" "$@"
}

# server_options <folder>: writes <folder>/server.cnf, the shared options with every file of
# the server under <folder> (data/, tmp/, mysql.sock, server.pid, server.err).
server_options() {
  local folder=$1 line
  mkdir -p "$folder/tmp"
  while IFS= read -r line; do printf '%s\n' "${line//@FOLDER@/$folder}"; done <"$SERVER_OPTIONS" >"$folder/server.cnf"
  # The server ignores an options file that others may write, whatever the umask.
  chmod 644 "$folder/server.cnf"
}

# install_server <folder> [options file]: the system tables in <folder>/data, unless there.
install_server() {
  local folder=$1 options=${2:-$1/server.cnf} user_opt=()
  [ -d "$folder/data/mysql" ] && return 0
  [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
  server_env "$(mariadb_bin mariadb-install-db)" --defaults-file="$options" "${user_opt[@]}" \
    --auth-root-authentication-method=socket --skip-test-db >"$folder/install.log" 2>&1 ||
    { cat "$folder/install.log" >&2; return 1; }
}

# run_server <options file> [server options...]: mariadbd in the foreground, clean environment.
run_server() {
  local options=$1 user_opt=()
  shift
  [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
  server_env "$(mariadb_bin mariadbd)" --defaults-file="$options" "${user_opt[@]}" "$@"
}

# start_private_server <folder> [server options...]: a server on <folder>/mysql.sock only.
# SERVER_PID is mariadbd's own pid once it answers.
start_private_server() {
  local folder=$1 sock=$1/mysql.sock
  shift
  mkdir -p "$folder"
  server_options "$folder"
  install_server "$folder" || return 1
  run_server "$folder/server.cnf" "$@" &
  SERVER_PID=$!
  for _ in $(seq 1 200); do
    if [ -S "$sock" ] && mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then
      # The server's own pid (the job's is the shell that started it), for a kill that reaches it.
      SERVER_PID=$(cat "$folder/server.pid" 2>/dev/null || echo "$SERVER_PID")
      return 0
    fi
    kill -0 "$SERVER_PID" 2>/dev/null || { cat "$folder/server.err" >&2; return 1; }
    sleep 0.05
  done
  echo "the database server did not start" >&2; cat "$folder/server.err" >&2; return 1
}

stop_private_server() {  # <folder>
  [ -n "${SERVER_PID:-}" ] || return 0
  mariadb-admin --no-defaults --socket="$1/mysql.sock" -uroot shutdown >/dev/null 2>&1 || kill "$SERVER_PID" 2>/dev/null || true
  # Not a child of this shell: wait for it to go.
  for _ in $(seq 1 200); do kill -0 "$SERVER_PID" 2>/dev/null || break; sleep 0.05; done
  SERVER_PID=
}
