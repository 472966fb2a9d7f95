# Where `cmake --install` (make install) puts Callnote, and the Debian package CPack builds from it
# (make package). dpkg-buildpackage (debian/) packages the same installation.
#
#   bin/                                   callnote, callnote-launch, callnote-mailroom
#   share/callnote/cnote.html, images/     the manual, which the program finds beside ../bin
#   share/callnote/translations/           callnote_<lang>.qm (cmake/Translations.cmake)
#   share/applications/                    org.callnote.Callnote.desktop
#   share/icons/hicolor/*/apps/            org.callnote.Callnote.png (and .svg in scalable/)
#   share/metainfo/                        org.callnote.Callnote.metainfo.xml
#   share/man/man1/                        a manual page for each program
#   share/doc/callnote/                    copyright (the MIT licence) and changelog, from debian/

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

# The licence and the changelog are debian/copyright and debian/changelog, the files the source
# package installs too, so both ways of packaging ship the same. debian/copyright must carry LICENSE
# (in the machine-readable format: each line indented, blank lines as " ."), and the changelog's newest
# entry must be this version.
set(callnote_debian ${CMAKE_CURRENT_SOURCE_DIR}/debian)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" license_copyright "${license_text}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" license_copyright "${license_copyright}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_body "${license_text}")
string(REPLACE "\n\n" "\n.\n" license_body "${license_body}")
string(REPLACE "\n" "\n " license_body "${license_body}")
file(READ ${callnote_debian}/copyright debian_copyright)
string(FIND "${debian_copyright}" "Copyright: ${license_copyright}\n" copyright_at)
string(FIND "${debian_copyright}" "License: Expat\n ${license_body}\n" license_at)
if(copyright_at EQUAL -1 OR license_at EQUAL -1)
  message(FATAL_ERROR "debian/copyright does not carry the copyright line and text of LICENSE as its Expat licence")
endif()
file(STRINGS ${callnote_debian}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^callnote \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog does not begin with a \"callnote (VERSION)\" entry: ${changelog_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is ${CMAKE_MATCH_1}, the project's VERSION is "
    "${PROJECT_VERSION}: they must agree (a release adds its changelog entry with dch -v VERSION)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
  ${callnote_debian}/copyright ${callnote_debian}/changelog ${callnote_debian}/control)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND gzip -9nc ${callnote_debian}/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${callnote_debian}/changelog VERBATIM)
add_custom_target(callnote_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${callnote_debian}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/callnote)

# The binary package's fields as debian/control gives them (a field's continuation lines begin with
# a space; a lone " ." is an empty line of the description).
function(callnote_control_field stanza field out)
  string(REGEX MATCH "(^|\n)${field}:[^\n]*(\n [^\n]*)*" value "${stanza}")
  string(REGEX REPLACE "^\n?${field}: *" "" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
file(READ ${callnote_debian}/control debian_control)
string(REGEX REPLACE "^.*\nPackage: callnote\n" "" binary_stanza "${debian_control}")
string(REGEX REPLACE "\n\n.*$" "" source_stanza "${debian_control}")
callnote_control_field("${source_stanza}" Maintainer CALLNOTE_MAINTAINER)
callnote_control_field("${source_stanza}" Section control_section)
callnote_control_field("${source_stanza}" Priority control_priority)
foreach(field Depends Recommends Suggests Description)
  callnote_control_field("${binary_stanza}" ${field} control_value)
  string(REGEX REPLACE "\n " "\n" control_value "${control_value}")
  set(control_${field} "${control_value}")
endforeach()
# debhelper's substitutions: ${shlibs:Depends} is what dpkg-shlibdeps finds (CPack runs it too),
# ${misc:Depends} is empty for this package.
string(REGEX REPLACE ", *\\$\\{[a-z]+:Depends\\}" "" control_Depends "${control_Depends}")
string(FIND "${control_Description}" "\n" summary_end)
string(SUBSTRING "${control_Description}" 0 ${summary_end} control_summary)
math(EXPR long_start "${summary_end} + 1")
string(SUBSTRING "${control_Description}" ${long_start} -1 control_long)
string(REGEX REPLACE "(^|\n)\\.(\n|$)" "\\1\\2" control_long "${control_long}")

# The Debian package. dpkg-shlibdeps finds the libraries the programs link; the plug-ins Qt loads
# at run time (the SQLite driver for the caller database, the platform plug-ins) are named in
# debian/control's Depends.
set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME callnote)
set(CPACK_PACKAGE_VENDOR "The Callnote developers")
set(CPACK_PACKAGE_CONTACT "${CALLNOTE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${control_summary}")
set(CPACK_PACKAGE_DESCRIPTION "${control_long}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION ${control_section})
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${control_priority})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${control_Depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${control_Recommends}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "${control_Suggests}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
