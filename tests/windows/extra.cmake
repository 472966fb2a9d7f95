# The note field's paste again on a real (virtual) X display, whose never-used clipboard is what the
# offscreen platform cannot show.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET test_note_paste)
  add_test(NAME test_note_paste_x11 COMMAND ${XVFB_RUN} -a $<TARGET_FILE:test_note_paste>)
  set_tests_properties(test_note_paste_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)
endif()


# The windows in the desktop's language, as the locale of a German, a French and a Spanish desktop picks
# it (Qt reads LANG itself: no glibc locale needs to be generated), and under C.
if(TARGET test_languages)
  target_compile_definitions(test_languages PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  foreach(locale IN ITEMS de_DE fr_FR es_ES C)
    add_test(NAME test_languages_${locale} COMMAND test_languages)
    set_tests_properties(test_languages_${locale} PROPERTIES TIMEOUT 120 ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LANG=${locale}.UTF-8;LC_ALL=;LC_MESSAGES=;LANGUAGE=")
  endforeach()
endif()
