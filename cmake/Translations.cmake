# The program's translations: translations/callnote_<lang>.ts are the sources (tools/update-translations.sh
# collects new texts into them with lupdate); lrelease compiles each into build/translations/, where a
# program run from the build tree finds it, and the install puts them into share/callnote/translations/.
# Debian's qt6-l10n-tools brings lrelease and lupdate for Qt 6 (in Qt's own bin folder, not on PATH).

find_program(CALLNOTE_LRELEASE NAMES lrelease-qt6 lrelease
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin NO_CACHE REQUIRED)

file(GLOB callnote_ts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/translations/callnote_*.ts)
set(callnote_qm)
foreach(ts IN LISTS callnote_ts)
  get_filename_component(stem ${ts} NAME_WE)
  set(qm ${CMAKE_BINARY_DIR}/translations/${stem}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
    COMMAND ${CALLNOTE_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts} VERBATIM)
  list(APPEND callnote_qm ${qm})
endforeach()
add_custom_target(callnote_translations ALL DEPENDS ${callnote_qm})
add_dependencies(callnote_core callnote_translations)
target_compile_definitions(callnote_core PRIVATE
  CALLNOTE_BUILD_TRANSLATIONS="${CMAKE_BINARY_DIR}/translations")
install(FILES ${callnote_qm} DESTINATION ${CMAKE_INSTALL_DATADIR}/callnote/translations)
