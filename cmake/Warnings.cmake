# Our own targets build with every common warning as an error; third-party headers stay quiet
# because Qt and Connector/C come in as system include directories. GCC 12 at -O3 (Release)
# reports overlapping copies inside std::string that cannot happen (its bug 105651): shown,
# but not an error (clang has no such warning).
function(vote_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                         -Wno-error=deprecated-declarations $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
endfunction()

# Test tables written with designated initializers that leave members at their defaults (a
# ballot row, a fault case): GCC 12 warns about every member left out, which is the point.
function(vote_allow_designated_defaults target)
  target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
endfunction()
