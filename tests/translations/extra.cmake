# Every text of the code is translated in every shipped language: strings added since the last
# tools/update-translations.sh are named, language by language.
find_program(CALLNOTE_LUPDATE NAMES lupdate-qt6 lupdate HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin)
if(CALLNOTE_LUPDATE)
  add_test(NAME translations_complete COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/check_translations.py
    ${CMAKE_SOURCE_DIR} ${CALLNOTE_LUPDATE})
  set_tests_properties(translations_complete PROPERTIES TIMEOUT 120)
endif()
