# Our own targets build with every common warning as an error; third-party headers stay quiet
# because Qt and Connector/C come in as system include directories.
function(vote_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                         -Wno-error=deprecated-declarations)
endfunction()
