# The 32-bit Windows configuration (cmake/toolchain-mingw-i686.cmake), without Qt: the module
# DLL with the toolkit's Win32 side linked in statically, the reference host's window-free
# libraries, and the tests that run under Wine. scripts/windows.sh drives it.
set(VOTE_MYSQL_DLL "libmysql.dll" CACHE STRING "The MySQL client DLL the host ships, which the module imports")
set(VOTE_CLIENT_DIR "" CACHE PATH "Install prefix of the cross-built MariaDB Connector/C")
if(NOT VOTE_CLIENT_DIR)
  message(FATAL_ERROR "VOTE_CLIENT_DIR is not set: scripts/windows.sh builds the client and sets it")
endif()

include(cmake/WindowsBoundary.cmake)
vote_windows_boundary(${CMAKE_SOURCE_DIR}/host/names.txt ${VOTE_GENERATED_DIR})
vote_windows_client(${VOTE_CLIENT_DIR} ${VOTE_MYSQL_DLL} ${VOTE_GENERATED_DIR})
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
# libgcc, libstdc++ and winpthreads go into every binary: nothing depends on a mingw runtime DLL.
add_link_options(-static-libgcc -static-libstdc++ -static)

# What goes into the DLL.
add_subdirectory(text)
add_subdirectory(toolkit)
add_library(vote_host STATIC host/Host.cpp host/Skin.cpp host/FileStamp_win32.cpp)
target_link_libraries(vote_host PUBLIC vote_boundary vote_text vote_host_imports)
vote_warnings(vote_host)
add_library(vote_store STATIC store/EscapeSqlText.cpp store/OptionRows.cpp store/RecordSet.cpp store/Statements.cpp)
target_link_libraries(vote_store PUBLIC vote_host vote_text vote_mysql_module)
vote_warnings(vote_store)
# The module's windows on the toolkit's Win32 side, the same sources as on Linux.
add_library(vote_ui STATIC
  ui/CallContext.cpp ui/CloseGuard.cpp
  ui/editor/BallotTexts.cpp ui/editor/EditorForm.cpp ui/editor/OptionsGrid.cpp ui/editor/PublishCommand.cpp
  ui/editor/RecipientChoosers.cpp ui/editor/RecipientLists.cpp ui/editor/SaveCommand.cpp
  ui/editor/VoteEditorWindow.cpp
  ui/manager/BallotDetails.cpp ui/manager/BallotList.cpp ui/manager/LatestVoteTable.cpp
  ui/manager/ConfigurationReader.cpp ui/manager/ManagerChrome.cpp ui/manager/ManagerLayout.cpp
  ui/manager/VoteCommand.cpp ui/manager/ToolBarCommands.cpp ui/manager/VoteManagerWindow.cpp
  ui/tally/ViewCommand.cpp ui/tally/VoteTallyWindow.cpp)
target_link_libraries(vote_ui PUBLIC vote_store vote_host vote_toolkit vote_text)
vote_warnings(vote_ui)
# The exports' objects: the DLL and the tests link these same objects.
add_library(vote_module OBJECT module/StartUp.cpp module/Exports.cpp module/ModuleTexts.cpp
            module/ManagerWindow.cpp)
target_link_libraries(vote_module PUBLIC vote_ui vote_store vote_host vote_toolkit vote_text)
vote_warnings(vote_module)

# Linking the object library puts its objects into the DLL and brings the libraries behind them.
add_library(vote077 SHARED ${VOTE_MODULE_DEF})
set_target_properties(vote077 PROPERTIES PREFIX "" OUTPUT_NAME vote077)
target_link_libraries(vote077 PRIVATE vote_module)
target_link_options(vote077 PRIVATE LINKER:--no-undefined)
vote_warnings(vote077)

add_subdirectory(oahost/windows)
if(VOTE_BENCH)
  add_subdirectory(bench/windows)
endif()
if(VOTE_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
