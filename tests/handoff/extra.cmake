# The stand-in copy of the program that the tests between processes start, and where the tests find it
# and the launcher.
add_executable(callnote_testcopy ${CMAKE_CURRENT_LIST_DIR}/callnote_testcopy.cpp)
target_link_libraries(callnote_testcopy PRIVATE callnote_gui)
foreach(t test_copies test_launch)
  if(TARGET ${t})
    add_dependencies(${t} callnote_testcopy callnote-launch)
    target_compile_definitions(${t} PRIVATE CALLNOTE_TESTCOPY="$<TARGET_FILE:callnote_testcopy>"
      CALLNOTE_LAUNCH="$<TARGET_FILE:callnote-launch>")
  endif()
endforeach()
