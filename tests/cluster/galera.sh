# A throwaway three-node MariaDB Galera cluster on loopback ports, for the tests. Sourced by
# scripts/test after scripts/common.sh; also runs on its own:
#   tests/cluster/galera.sh start <folder>   prints the VOTE_CLUSTER_* lines to export
#   tests/cluster/galera.sh stop <folder>
# Node 1 starts the cluster; nodes 2 and 3 take its state by a full transfer (mariabackup from
# the running donor, streamed by socat). Each node lives in <folder>/nodeN/ with the options every
# private server shares (server.cnf) and the cluster's own on top (cluster.cnf). A user of the
# tests' own, with a password made at start, reaches every node over TCP. The files nodeN.server
# hold each mariadbd's own pid.
#
# The write-set cache: a node that was away (paused) catches up from the others' caches
# (incremental transfer) as long as they still hold every write-set it missed. Each vote
# replicates its ballot's whole voter lists (before and after), so the bytes written grow with
# the square of the votes on one ballot: in the 5-minute run (--long) the other nodes replicated
# 1.3 to 2.2 GiB (9 200 to 11 500 write-sets) while a node was paused for the 60 s from 230 s on,
# 0.1 GiB in a 60 s run paused for 25 s from 15 s on. A ring buffer would be written in full at
# start and recycled before the page files are used, so the cache is page files only (gcache.size=0), made as the write-sets come: each node keeps the newest
# VOTE_CLUSTER_GCACHE (4G, about twice what that pause misses) of them on disk, a short run
# writes little, and a node away longer takes a full transfer.

GALERA_PROVIDER=/usr/lib/galera/libgalera_smm.so

# Whether this machine can run a cluster: the galera-4 provider, mariabackup and socat for the
# full transfer.
galera_available() {
  [ -f "$GALERA_PROVIDER" ] && command -v mariabackup >/dev/null 2>&1 && command -v socat >/dev/null 2>&1
}

# A port nobody listens on, from a random start.
galera_free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

galera_node_config() {  # <folder> <node> <sql port> <galera port> <ist port> <sst port> <cluster address>
  local node=$1/node$2 n=$2
  mkdir -p "$node"
  server_options "$node"
  cat >"$node/cluster.cnf" <<CNF
!include $node/server.cnf
[mysqld]
skip-networking=0
port=$3
bind-address=127.0.0.1
innodb_autoinc_lock_mode=2
binlog_format=ROW
wsrep_on=ON
wsrep_provider=$GALERA_PROVIDER
wsrep_cluster_name=vote_test_$$
wsrep_cluster_address=$7
wsrep_node_address=127.0.0.1:$4
wsrep_node_name=node$n
wsrep_provider_options="gmcast.listen_addr=tcp://127.0.0.1:$4;ist.recv_addr=127.0.0.1:$5;gcache.size=0;gcache.page_size=128M;gcache.keep_pages_size=${VOTE_CLUSTER_GCACHE:-4G}"
wsrep_sst_method=mariabackup
wsrep_sst_receive_address=127.0.0.1:$6
wsrep_retry_autocommit=10
wsrep_slave_threads=4
CNF
  chmod 644 "$node/cluster.cnf"
}

# Starts one node's mariadbd in the background. A node that ends by itself starts again: a
# node that was away too long for an incremental transfer aborts, because a full transfer can
# fill its data folder only before it runs, and takes the full transfer as it starts again. A
# node stopped on purpose (stop_cluster) stays down.
galera_start_node() {  # <folder> <node> [server options...]
  local dir=$1 n=$2
  shift 2
  (
    while :; do
      run_server "$dir/node$n/cluster.cnf" "$@" >>"$dir/node$n/server.out" 2>&1
      [ -e "$dir/stopping" ] && break
      sleep 1
      set --  # it joins the running cluster, whichever node it is
    done
  ) &
  echo $! >"$dir/node$n.server"
}

# Once a node runs: its mariadbd's own pid, in place of the shell's that started it.
galera_record_pid() {  # <folder> <node>
  local pid
  pid=$(cat "$1/node$2/server.pid" 2>/dev/null) && [ -n "$pid" ] && echo "$pid" >"$1/node$2.server"
  return 0
}

galera_wait_synced() {  # <folder> <node> <seconds> <pid>
  local dir=$1 n=$2 i
  for i in $(seq 1 $(($3 * 10))); do
    if [ "$(mariadb --no-defaults --socket="$dir/node$n/mysql.sock" -uroot -N -B \
            -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2)" = Synced ]; then
      return 0
    fi
    kill -0 "$4" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# start_cluster <folder>: exports VOTE_CLUSTER_NODES (the SQL ports, host:port,…), and the
# VOTE_TEST_USER and VOTE_TEST_PASSWORD that the tests use over TCP.
start_cluster() {
  local dir=$1 n address="gcomm://" ports=()
  mkdir -p "$dir"
  for n in 1 2 3; do
    ports[$n]="$(galera_free_port) $(galera_free_port) $(galera_free_port) $(galera_free_port)"
  done
  for n in 1 2 3; do
    set -- ${ports[$n]}
    address+="127.0.0.1:$2"; [ "$n" -lt 3 ] && address+=","
  done
  for n in 1 2 3; do
    set -- ${ports[$n]}
    galera_node_config "$dir" "$n" "$1" "$2" "$3" "$4" "$address"
  done
  install_server "$dir/node1" "$dir/node1/cluster.cnf" || return 1
  galera_start_node "$dir" 1 --wsrep-new-cluster
  galera_wait_synced "$dir" 1 60 "$(cat "$dir/node1.server")" ||
    { echo "galera node 1 did not start" >&2; tail -20 "$dir/node1/server.err" >&2; return 1; }
  galera_record_pid "$dir" 1
  for n in 2 3; do
    mkdir -p "$dir/node$n/data"
    galera_start_node "$dir" "$n"
    galera_wait_synced "$dir" "$n" 120 "$(cat "$dir/node$n.server")" ||
      { echo "galera node $n did not join" >&2; tail -20 "$dir/node$n/server.err" >&2; return 1; }
    galera_record_pid "$dir" "$n"
  done
  VOTE_TEST_USER=vote_test
  VOTE_TEST_PASSWORD=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  mariadb --no-defaults --socket="$dir/node1/mysql.sock" -uroot -e \
    "CREATE USER '$VOTE_TEST_USER'@'127.0.0.1' IDENTIFIED BY '$VOTE_TEST_PASSWORD';
     GRANT ALL ON *.* TO '$VOTE_TEST_USER'@'127.0.0.1';" || return 1
  VOTE_CLUSTER_NODES=
  for n in 1 2 3; do
    set -- ${ports[$n]}
    VOTE_CLUSTER_NODES+="127.0.0.1:$1"; [ "$n" -lt 3 ] && VOTE_CLUSTER_NODES+=","
  done
  export VOTE_CLUSTER_NODES VOTE_TEST_USER VOTE_TEST_PASSWORD
}

# stop_cluster <folder>: the joiners first, then the node that started the cluster.
stop_cluster() {
  local dir=$1 n pid
  touch "$dir/stopping"
  for n in 3 2 1; do
    [ -S "$dir/node$n/mysql.sock" ] && mariadb-admin --no-defaults --socket="$dir/node$n/mysql.sock" -uroot shutdown \
      >/dev/null 2>&1 || true
  done
  for n in 3 2 1; do
    # The server running now: a node started again has a pid of its own.
    pid=$(cat "$dir/node$n/server.pid" 2>/dev/null || cat "$dir/node$n.server" 2>/dev/null) || continue
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  source "$(dirname "$0")/../../scripts/common.sh"
  case "${1:-}" in
    start) start_cluster "$2" && echo "VOTE_CLUSTER_NODES=$VOTE_CLUSTER_NODES VOTE_TEST_USER=$VOTE_TEST_USER VOTE_TEST_PASSWORD=$VOTE_TEST_PASSWORD" ;;
    stop) stop_cluster "$2" ;;
    *) echo "usage: $0 start|stop <folder>" >&2; exit 2 ;;
  esac
fi
