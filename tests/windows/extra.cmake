# The note field's paste again on a real (virtual) X display, whose never-used clipboard is what the
# offscreen platform cannot show.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET test_note_paste)
  add_test(NAME test_note_paste_x11 COMMAND ${XVFB_RUN} -a $<TARGET_FILE:test_note_paste>)
  set_tests_properties(test_note_paste_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)
endif()

