#!/usr/bin/env bash
# The export and import tables of the module DLL, as objdump -p reads them: exactly the six GBK
# names at ordinals 1 to 6 in their specified order; imports only from the nine host DLLs, the
# MySQL client DLL and Windows system DLLs; no mingw runtime DLL.
#   dll-tables.sh <vote077.dll> <client dll name>
set -euo pipefail
# Byte-wise: the names are GBK.
export LC_ALL=C
dll=$1 client=$2
fail() { echo "FAILED: $*"; exit 1; }
dump=$(i686-w64-mingw32-objdump -p "$dll") || fail "objdump cannot read $dll"

# "Ordinal Base 1", then the name table in name order: "[ n] name", n + base being the ordinal.
base=$(printf '%s\n' "$dump" | sed -n 's/^Ordinal Base\s*\([0-9]*\)$/\1/p')
[ "$base" = 1 ] || fail "ordinal base is '$base', not 1"
exports=$(printf '%s\n' "$dump" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^\s*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p' | while read -r n name; do echo "$((n + base)) $name"; done)
addresses=$(printf '%s\n' "$dump" | sed -n 's/^\s*Export Address Table\s*\([0-9a-f]*\)$/\1/p' | head -1)
[ "$((16#$addresses))" -eq 6 ] || fail "the export address table holds $((16#$addresses)) entries, not 6"
expected=$(printf '%s\n' 1 外部接口_调用dll 2 外部接口_刷新最新投票 3 外部接口_投票管理 4 外部接口_最新投票 \
  5 系统接口_取版本信息 6 系统接口_取接口信息 | paste -d' ' - - | iconv -f UTF-8 -t GB18030)
[ "$exports" = "$expected" ] || fail "exports differ: $(printf '%s\n' "$exports" | iconv -f GB18030 -t UTF-8 -c)"
echo "exports: 6 names at ordinals 1 to 6 in byte order"

allowed=" svc_core.dll svc_shared.dll svc_misc.dll svc_notify.dll svc_about.dll svc_help.dll svc_scheme.dll"
allowed+=" svc_layout.dll svc_skin.dll $(printf '%s' "$client" | tr 'A-Z' 'a-z') kernel32.dll user32.dll msvcrt.dll"
# What the toolkit's windows draw and read pictures with.
allowed+=" gdi32.dll comctl32.dll ole32.dll windowscodecs.dll "
imports=$(printf '%s\n' "$dump" | sed -n 's/^\s*DLL Name: \(.*\)$/\1/p')
[ -n "$imports" ] || fail "no import table"
for name in $imports; do
  lower=$(printf '%s' "$name" | tr 'A-Z' 'a-z')
  case $lower in
    libgcc*|libstdc*|libwinpthread*|*mingw*) fail "imports the mingw runtime DLL $name" ;;
  esac
  case $allowed in
    *" $lower "*) ;;
    *) fail "imports $name, which is neither a host DLL, the client library nor a Windows system DLL" ;;
  esac
done
# The start-up report and the permission gate bind these two at least.
for host in svc_core svc_shared; do
  printf '%s\n' "$imports" | grep -qix "$host.dll" || fail "does not import $host.dll"
done
echo "imports: $(printf '%s ' $imports)"

# From the client only the calls whose binary interface MySQL's and MariaDB's clients share.
client_calls=$(printf '%s\n' "$dump" | awk -v dll="$client" '
  /DLL Name:/ { inside = (tolower($3) == tolower(dll)); next }
  inside && /^\s*[0-9a-f]+\s+[0-9]+\s+[A-Za-z_]/ { print $3 }
  inside && /^$/ { inside = 0 }' | sort | tr '\n' ' ')
for call in $client_calls; do
  case " mysql_fetch_field_direct mysql_fetch_lengths mysql_fetch_row mysql_free_result mysql_num_fields mysql_num_rows " in
    *" $call "*) ;;
    *) fail "imports $call from the client, whose binary interface may differ between clients" ;;
  esac
done
echo "client calls: $client_calls"
echo "the DLL tables are as specified"
