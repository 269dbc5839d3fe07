# The Windows side of the binary boundary, generated from host/names.txt as the Linux version
# script is: the module's export .def (quoted GBK names without @N, so the linker numbers them 1
# to 6 in byte order) and one import library per host DLL, made by dlltool from a .def of the
# same names. SVC_core.dll and svc_core.dll are one library, imported as svc_core.dll.
#   vote_windows_boundary(<names.txt> <outdir>) defines the target vote_host_imports.
function(vote_windows_boundary table outdir)
  file(STRINGS "${table}" lines ENCODING UTF-8)
  set(libraries "")
  set(exports "LIBRARY vote077.dll\nEXPORTS\n")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX MATCH "^([^ ]+) (.+)$" _ "${line}")
    string(TOLOWER "${CMAKE_MATCH_1}" lib)
    set(name "${CMAKE_MATCH_2}")
    if(lib STREQUAL "module")
      string(APPEND exports "  \"${name}\"\n")
    else()
      if(NOT lib IN_LIST libraries)
        list(APPEND libraries ${lib})
        set(def_${lib} "LIBRARY ${lib}.dll\nEXPORTS\n")
      endif()
      string(APPEND def_${lib} "  \"${name}\"\n")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${outdir}/windows")
  set(gbk_defs "")
  foreach(entry IN ITEMS vote077 ${libraries})
    if(entry STREQUAL "vote077")
      set(content "${exports}")
    else()
      set(content "${def_${entry}}")
    endif()
    file(WRITE "${outdir}/windows/${entry}.def.utf8" "${content}")
    execute_process(COMMAND iconv -f UTF-8 -t GB18030 INPUT_FILE "${outdir}/windows/${entry}.def.utf8"
                    OUTPUT_FILE "${outdir}/windows/${entry}.def.new" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "iconv could not convert ${entry}.def to GB18030")
    endif()
    file(COPY_FILE "${outdir}/windows/${entry}.def.new" "${outdir}/windows/${entry}.def" ONLY_IF_DIFFERENT)
  endforeach()

  find_program(VOTE_DLLTOOL NAMES i686-w64-mingw32-dlltool REQUIRED)
  add_library(vote_host_imports INTERFACE)
  foreach(lib IN LISTS libraries)
    set(implib "${outdir}/windows/lib${lib}.imports.a")
    add_custom_command(OUTPUT "${implib}"
      COMMAND ${VOTE_DLLTOOL} -d "${outdir}/windows/${lib}.def" -l "${implib}"
      DEPENDS "${outdir}/windows/${lib}.def"
      COMMENT "Import library of ${lib}.dll" VERBATIM)
    list(APPEND implibs "${implib}")
    target_link_libraries(vote_host_imports INTERFACE "${implib}")
  endforeach()
  add_custom_target(vote_host_import_libraries DEPENDS ${implibs})
  add_dependencies(vote_host_imports vote_host_import_libraries)
  set(VOTE_HOST_LIBRARIES ${libraries} PARENT_SCOPE)
  set(VOTE_MODULE_DEF "${outdir}/windows/vote077.def" PARENT_SCOPE)
endfunction()

# The MySQL client library, imported by the DLL name the host ships (VOTE_MYSQL_DLL). Its header
# declares stdcall functions, so the import libraries name the decorated symbols and import the
# plain names (dlltool -k). The module's own import library holds only the calls whose binary
# interface MySQL's and MariaDB's clients share; the reference host and the tests get all of
# the client's exports.
#   vote_windows_client(<client install prefix> <dll name> <outdir>) defines vote_mysql_module
#   and vote_mysql_full.
function(vote_windows_client prefix dll outdir)
  set(shared mysql_num_rows@4 mysql_num_fields@4 mysql_fetch_row@4 mysql_fetch_lengths@4 mysql_free_result@4
             mysql_fetch_field_direct@8)
  string(REPLACE ";" "\n  " listed "${shared}")
  file(WRITE "${outdir}/windows/mysql-module.def" "LIBRARY ${dll}\nEXPORTS\n  ${listed}\n")
  # Every export of the client DLL, with the decoration its static twin shows for it.
  find_program(VOTE_OBJDUMP NAMES i686-w64-mingw32-objdump REQUIRED)
  find_program(VOTE_NM NAMES i686-w64-mingw32-nm REQUIRED)
  execute_process(COMMAND ${VOTE_OBJDUMP} -p "${prefix}/lib/mariadb/libmariadb.dll" OUTPUT_VARIABLE table
                  RESULT_VARIABLE rc)
  execute_process(COMMAND ${VOTE_NM} -g --defined-only "${prefix}/lib/mariadb/libmariadbclient.a"
                  OUTPUT_VARIABLE symbols ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no client library in ${prefix}: build it first (scripts/windows.sh does)")
  endif()
  string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table[^\n]*\n" "" table "${table}")
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_0-9]+" entries "${table}")
  set(full "LIBRARY ${dll}\nEXPORTS\n")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^.*\\] " "" name "${entry}")
    if(symbols MATCHES " T _${name}(@[0-9]+)\n")
      string(APPEND full "  ${name}${CMAKE_MATCH_1}\n")
    else()
      string(APPEND full "  ${name}\n")
    endif()
  endforeach()
  file(WRITE "${outdir}/windows/mysql-full.def" "${full}")
  foreach(kind module full)
    set(implib "${outdir}/windows/libmysql-${kind}.imports.a")
    add_custom_command(OUTPUT "${implib}"
      COMMAND ${VOTE_DLLTOOL} -k -d "${outdir}/windows/mysql-${kind}.def" -l "${implib}"
      DEPENDS "${outdir}/windows/mysql-${kind}.def" VERBATIM)
    add_custom_target(vote_mysql_${kind}_library DEPENDS "${implib}")
    add_library(vote_mysql_${kind} INTERFACE)
    target_include_directories(vote_mysql_${kind} SYSTEM INTERFACE "${prefix}/include/mariadb")
    target_link_libraries(vote_mysql_${kind} INTERFACE "${implib}")
    add_dependencies(vote_mysql_${kind} vote_mysql_${kind}_library)
  endforeach()
endfunction()
