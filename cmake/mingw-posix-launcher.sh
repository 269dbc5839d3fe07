#!/bin/sh
# Compiles or links with the posix thread model of Debian's mingw-w64 in place of the win32 one
# the configuration names: for the targets that need std::mutex and std::thread (the reference
# host, GoogleTest and the tests). The module DLL keeps the win32 compiler.
compiler=$1
shift
case $compiler in
  *-win32) exec "${compiler%-win32}-posix" "$@" ;;
  *) exec "$compiler" "$@" ;;
esac
