# Shared by scripts/run and scripts/test: the Debian packages the project needs, and the build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libmariadb-dev mariadb-server
          mariadb-client libgtest-dev libgmock-dev fonts-wqy-microhei qt6-translations-l10n xvfb xauth
          clang libclang-rt-dev clang-format libsodium-dev)

# Wanted, not needed: without them the tests on a three-node Galera cluster are skipped.
OPTIONAL_PACKAGES=(galera-4 rsync)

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
  for d in /usr/sbin /usr/bin /usr/local/bin; do [ -x "$d/$1" ] && { echo "$d/$1"; return; }; done
  command -v "$1"
}

# The only variables a database server started here gets: never a password or other secret of
# the session that starts it (OA_HOST_PASSWORD).
server_env() {
  local keep=() name
  for name in PATH HOME USER LOGNAME LANG LC_ALL TZ TMPDIR; do
    [ -n "${!name+x}" ] && keep+=("$name=${!name}")
  done
  env -i "${keep[@]}" "$@"
}

# start_private_server <datadir> <socket> [server options...]: a server on a unix socket only, utf8mb4.
start_private_server() {
  local data=$1 sock=$2 user_opt=() tmp=${1%/}.tmp
  shift 2
  [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
  # A temporary folder of its own: servers sharing /tmp collide on their files' names.
  mkdir -p "$tmp"
  if [ ! -d "$data/mysql" ]; then
    mkdir -p "$data"
    server_env "$(mariadb_bin mariadb-install-db)" --no-defaults --datadir="$data" --tmpdir="$tmp" "${user_opt[@]}" \
      --auth-root-authentication-method=socket --skip-test-db >"$data.install.log" 2>&1
  fi
  server_env "$(mariadb_bin mariadbd)" --no-defaults --datadir="$data" --tmpdir="$tmp" --socket="$sock" --skip-networking \
    --pid-file="$data/server.pid" --log-error="$data/server.err" "${user_opt[@]}" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=2 --max-connections=500 "$@" &
  SERVER_PID=$!
  for _ in $(seq 1 200); do
    if [ -S "$sock" ] && mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then
      # The server's own pid (the job's is the shell that started it), for a kill that reaches it.
      SERVER_PID=$(cat "$data/server.pid" 2>/dev/null || echo "$SERVER_PID")
      return 0
    fi
    kill -0 "$SERVER_PID" 2>/dev/null || { cat "$data/server.err" >&2; return 1; }
    sleep 0.05
  done
  echo "the database server did not start" >&2; cat "$data/server.err" >&2; return 1
}

stop_private_server() {
  local sock=$1
  [ -n "${SERVER_PID:-}" ] || return 0
  mariadb-admin --no-defaults --socket="$sock" -uroot shutdown >/dev/null 2>&1 || kill "$SERVER_PID" 2>/dev/null || true
  # Not a child of this shell: wait for it to go.
  for _ in $(seq 1 200); do kill -0 "$SERVER_PID" 2>/dev/null || break; sleep 0.05; done
  SERVER_PID=
}
