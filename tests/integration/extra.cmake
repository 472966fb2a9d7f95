# The real program and the launcher, started as processes by the tests of the joined program.
if(TARGET test_real_program)
  add_dependencies(test_real_program callnote callnote-launch)
  target_compile_definitions(test_real_program PRIVATE CALLNOTE_PROGRAM="$<TARGET_FILE:callnote>"
    CALLNOTE_LAUNCH="$<TARGET_FILE:callnote-launch>")
endif()
