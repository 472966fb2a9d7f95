# Where `cmake --install` (make install) puts Callnote, and the Debian package CPack builds from it
# (make package).
#
#   bin/                                   callnote, callnote-launch, callnote-mailroom
#   share/callnote/cnote.html, images/     the manual, which the program finds beside ../bin
#   share/callnote/translations/           callnote_<lang>.qm (cmake/Translations.cmake)
#   share/applications/                    org.callnote.Callnote.desktop
#   share/icons/hicolor/*/apps/            org.callnote.Callnote.png (and .svg in scalable/)
#   share/metainfo/                        org.callnote.Callnote.metainfo.xml
#   share/man/man1/                        a manual page for each program
#   share/doc/callnote/                    copyright (the MIT licence) and changelog

include(GNUInstallDirs)

set(CALLNOTE_APP_ID org.callnote.Callnote)
set(CALLNOTE_ICON_SIZES 16 22 24 32 48 64 128 256)

# Hardening of everything built here (the shipped programs and the libraries they are made of), as
# Debian asks of a package: position-independent executables, read-only relocations bound at start,
# stack protector, and checked string and memory functions (these need optimisation, so not in Debug).
get_directory_property(callnote_targets BUILDSYSTEM_TARGETS)
include(CheckPIESupported)
check_pie_supported()
foreach(target IN LISTS callnote_targets)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type MATCHES "^(STATIC|SHARED)_LIBRARY$")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE -fstack-protector-strong
      $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
    endif()
  endif()
endforeach()

# Programs land at different times; install those that exist in this tree.
foreach(program IN ITEMS callnote callnote-launch callnote-mailroom)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Where the libraries are shared (the checked build), they are installed in a folder of the program's
# own, which the programs find from where they stand; it is not one the system's linker cache looks in
# (under lib/, the package would have to run ldconfig for libraries no other program uses).
if(CALLNOTE_LIBRARY_KIND STREQUAL "SHARED")
  set(callnote_private_libdir ${CMAKE_INSTALL_LIBEXECDIR}/callnote)
  install(TARGETS callnote_core callnote_gui LIBRARY DESTINATION ${callnote_private_libdir})
  file(RELATIVE_PATH callnote_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${callnote_private_libdir})
  foreach(target IN LISTS callnote_targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${callnote_bin_to_lib}")
    endif()
  endforeach()
endif()

# The manual and the screenshots it shows; files added or removed later are noticed by the next build.
file(GLOB manual CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/cnote.html)
if(manual)
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_DATADIR}/callnote)
endif()
file(GLOB manual_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/images/*.png)
if(manual_pictures)
  install(FILES ${manual_pictures} DESTINATION ${CMAKE_INSTALL_DATADIR}/callnote/images)
endif()

install(FILES resources/${CALLNOTE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${CALLNOTE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS CALLNOTE_ICON_SIZES)
  install(FILES resources/icons/hicolor/${size}x${size}/apps/${CALLNOTE_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES resources/icons/${CALLNOTE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A manual page for each program, compressed as Debian keeps them (no time stamp, so the same
# sources give the same package).
set(callnote_manpages)
foreach(program IN ITEMS callnote callnote-launch callnote-mailroom)
  set(page ${CMAKE_CURRENT_SOURCE_DIR}/doc/man/${program}.1)
  if(TARGET ${program} AND EXISTS ${page})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${program}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND gzip -9nc ${page} > ${CMAKE_BINARY_DIR}/man/${program}.1.gz
      DEPENDS ${page} VERBATIM)
    list(APPEND callnote_manpages ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  endif()
endforeach()
add_custom_target(callnote_manpages ALL DEPENDS ${callnote_manpages})
install(FILES ${callnote_manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence in Debian's machine-readable copyright format (each line of the text indented, blank
# lines as " ."), and the changelog, both made from the files in the sources.
set(CALLNOTE_MAINTAINER "Callnote developers <maintainers@callnote.org>")
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" license_copyright "${license_text}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" license_copyright "${license_copyright}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_body "${license_text}")
string(REPLACE "\n\n" "\n.\n" license_body "${license_body}")
string(REPLACE "\n" "\n " license_body "${license_body}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/doc/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Callnote
Upstream-Contact: ${CALLNOTE_MAINTAINER}

Files: *
Copyright: ${license_copyright}
License: Expat

License: Expat
 ${license_body}
" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/changelog)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/cmake/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/changelog VERBATIM)
add_custom_target(callnote_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/callnote)

# The Debian package. dpkg-shlibdeps finds the libraries the programs link; the plug-ins Qt loads
# at run time (the SQLite driver for the caller database, the platform plug-ins) are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME callnote)
set(CPACK_PACKAGE_VENDOR "The Callnote developers")
set(CPACK_PACKAGE_CONTACT "${CALLNOTE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Take telephone messages for colleagues and send them by mail")
set(CPACK_PACKAGE_DESCRIPTION
  "Whoever answers the phone fills in a \"While You Were Out\" slip on screen\n\
and sends it to a colleague as a mail message. The colleague's Callnote lists\n\
the pending phone messages, announces new ones, and lets them read, follow up,\n\
forward, print, dial back through a modem or delete them. It runs at once on\n\
its own folder-based mail store, or against an office IMAP and SMTP server.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins")
# Help › Contents opens the manual through xdg-open.
# Qt's own translations put its standard dialogs (files, printing) in the desktop's language too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
