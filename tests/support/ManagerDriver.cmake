# The window driver the tests, the load program and the benchmark share; it needs the toolkit
# and the host's test hooks (no GoogleTest), so that the benchmark's build without the tests
# has it too.
if(NOT TARGET vote_window_driver)
  add_library(vote_window_driver STATIC ${CMAKE_SOURCE_DIR}/tests/support/ManagerDriver.cpp)
  target_include_directories(vote_window_driver PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(vote_window_driver PUBLIC vote_toolkit oahost_testing)
  vote_warnings(vote_window_driver)
endif()
