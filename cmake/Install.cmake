# Where `cmake --install` (make install) puts Callnote, and the Debian package CPack builds from it
# (make package).
#
#   bin/                                   callnote, callnote-launch, callnote-mailroom
#   share/callnote/cnote.html, images/     the manual, which the program finds beside ../bin
#   share/applications/                    org.callnote.Callnote.desktop
#   share/icons/hicolor/*/apps/            org.callnote.Callnote.png (and .svg in scalable/)
#   share/metainfo/                        org.callnote.Callnote.metainfo.xml

include(GNUInstallDirs)

set(CALLNOTE_APP_ID org.callnote.Callnote)
set(CALLNOTE_ICON_SIZES 16 22 24 32 48 64 128 256)

# Programs land at different times; install those that exist in this tree.
foreach(program IN ITEMS callnote callnote-launch callnote-mailroom)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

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

# The Debian package. dpkg-shlibdeps finds the libraries the programs link; the plug-ins Qt loads
# at run time (the SQLite driver for the caller database, the platform plug-ins) are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME callnote)
set(CPACK_PACKAGE_VENDOR "The Callnote developers")
set(CPACK_PACKAGE_CONTACT "The Callnote developers <callnote@localhost>")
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
