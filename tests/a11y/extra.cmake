# The fit and contrast check once more at 96, 120 and 144 dots per inch, with DejaVu Sans and with Noto
# Sans as the desktop's sans-serif font (each through a fontconfig file of its own that prefers it).
foreach(font IN ITEMS DejaVu Noto)
  set(fontconf ${CMAKE_CURRENT_BINARY_DIR}/fonts-${font}.conf)
  file(WRITE ${fontconf} "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
    "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
    "  <match target=\"pattern\"><test name=\"family\"><string>sans-serif</string></test>"
    "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>${font} Sans</string></edit></match>\n"
    "  <match target=\"pattern\"><test name=\"family\"><string>Sans Serif</string></test>"
    "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>${font} Sans</string></edit></match>\n"
    "</fontconfig>\n")
  foreach(dpi IN ITEMS 96 120 144)
    add_test(NAME fit_and_contrast_${font}_${dpi} COMMAND test_fit_and_contrast)
    set_tests_properties(fit_and_contrast_${font}_${dpi} PROPERTIES TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=${dpi};FONTCONFIG_FILE=${fontconf}")
  endforeach()
endforeach()

# Every focusable control of every window has a name a screen reader can say, read over AT-SPI.
add_executable(a11y_windows ${CMAKE_CURRENT_LIST_DIR}/a11y_windows.cpp)
target_link_libraries(a11y_windows PRIVATE callnote_gui)
add_test(NAME atspi_names COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/atspi_names.sh $<TARGET_FILE:a11y_windows>)
set_tests_properties(atspi_names PROPERTIES TIMEOUT 120)
