# Desktop integration and installation: the icon test needs the sources' folder, and the install
# check installs the build into a temporary prefix and inspects what lands there.
target_compile_definitions(test_icons PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

add_test(NAME pkg_install
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(pkg_install PROPERTIES TIMEOUT 120 RESOURCE_LOCK install_manifest)
target_compile_definitions(test_manual PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# The README's office-server profile, read and then used to log on to the test mail servers
# (tests/imap/extra.cmake starts them).
target_compile_definitions(test_readme_profile PRIVATE CALLNOTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_tests_properties(test_readme_profile PROPERTIES
  FIXTURES_REQUIRED mailservers
  RESOURCE_LOCK test_mailboxes
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_MAILSERVERS_DEFAULT=${CMAKE_BINARY_DIR}/test-mailservers;CALLNOTE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

# The Debian package: built as `make package` builds it, then checked with lintian, appstreamcli and
# desktop-file-validate. CPack's staging install writes the install manifest too, hence the lock.
add_test(NAME pkg_debian
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_package.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(pkg_debian PROPERTIES TIMEOUT 300 RESOURCE_LOCK install_manifest SKIP_RETURN_CODE 77)
