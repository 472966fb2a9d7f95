# The ring tests run callnote-launch ring against the desk of the test program.
if(TARGET test_ring_desk)
  add_dependencies(test_ring_desk callnote-launch)
  target_compile_definitions(test_ring_desk PRIVATE CALLNOTE_LAUNCH="$<TARGET_FILE:callnote-launch>")
endif()
