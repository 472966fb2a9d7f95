# The fit and contrast check once more at 96, 120 and 144 dots per inch, with DejaVu Sans and with Noto
# Sans as the desktop's sans-serif font (each through a fontconfig file of its own that prefers it), in
# English and every shipped language.
# Then with the common desktop fonts (DejaVu Sans, Noto Sans, and GNOME's Cantarell where it is
# installed) handed to the program as the desktop's font at 10, 11 and 12 points, at 96 and 144 dots per
# inch, in English and every shipped language; each run prints its row ("fit: ...") of the table.
set(fit_languages)
file(GLOB fit_ts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/callnote_*.ts)
foreach(ts IN LISTS fit_ts)
  get_filename_component(stem ${ts} NAME_WE)
  string(REPLACE "callnote_" "" lang ${stem})
  list(APPEND fit_languages ${lang})
endforeach()
string(REPLACE ";" "," fit_languages "${fit_languages}")
set(desktop_fonts DejaVu Noto)
find_program(FC_LIST fc-list)
if(FC_LIST)
  execute_process(COMMAND ${FC_LIST} Cantarell family OUTPUT_VARIABLE cantarell OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(cantarell)
    list(APPEND desktop_fonts Cantarell)
  endif()
endif()
# Every window and dialog fits every one of these fonts in every language: the fixed-look windows by
# their own 8.25-point font, the dialogs in fixed places by growing wider to their texts.
foreach(font IN LISTS desktop_fonts)
  if(font STREQUAL "Cantarell")
    set(family Cantarell)
  else()
    set(family "${font} Sans")
  endif()
  set(fontconf ${CMAKE_CURRENT_BINARY_DIR}/fonts-${font}.conf)
  file(WRITE ${fontconf} "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
    "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
    "  <match target=\"pattern\"><test name=\"family\"><string>sans-serif</string></test>"
    "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>${family}</string></edit></match>\n"
    "  <match target=\"pattern\"><test name=\"family\"><string>Sans Serif</string></test>"
    "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>${family}</string></edit></match>\n"
    "</fontconfig>\n")
  if(NOT font STREQUAL "Cantarell")
    foreach(dpi IN ITEMS 96 120 144)
      add_test(NAME fit_and_contrast_${font}_${dpi} COMMAND test_fit_and_contrast)
      set_tests_properties(fit_and_contrast_${font}_${dpi} PROPERTIES TIMEOUT 120
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=${dpi};FONTCONFIG_FILE=${fontconf};CALLNOTE_FIT_LANGUAGES=${fit_languages}")
    endforeach()
  endif()
  foreach(points IN ITEMS 10 11 12)
    foreach(dpi IN ITEMS 96 144)
      add_test(NAME fit_desktop_font_${font}_${points}pt_${dpi} COMMAND test_fit_and_contrast)
      set_tests_properties(fit_desktop_font_${font}_${points}pt_${dpi} PROPERTIES TIMEOUT 120
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=${dpi};FONTCONFIG_FILE=${fontconf};CALLNOTE_FIT_FONT=${family},${points};CALLNOTE_FIT_LANGUAGES=${fit_languages}")
    endforeach()
  endforeach()
endforeach()

# Every focusable control of every window has a name a screen reader can say, read over AT-SPI.
add_executable(a11y_windows ${CMAKE_CURRENT_LIST_DIR}/a11y_windows.cpp)
target_link_libraries(a11y_windows PRIVATE callnote_gui)
add_test(NAME atspi_names COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/atspi_names.sh $<TARGET_FILE:a11y_windows>)
set_tests_properties(atspi_names PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)

# The same windows heard in each shipped language: walked under C and under the language's locale, no
# name or description may stay English but the texts its translation keeps and the data on the form.
foreach(locale IN ITEMS de_DE fr_FR es_ES)
  add_test(NAME atspi_languages_${locale}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/atspi_names.sh $<TARGET_FILE:a11y_windows> --language ${locale}.UTF-8)
  set_tests_properties(atspi_languages_${locale} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
    ENVIRONMENT "CALLNOTE_VERSION=${PROJECT_VERSION}")
endforeach()
