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

# Where Postfix would replace the computer's own mail transport, the test servers answer SMTP with
# tools/smtp-test-server.py instead. The IMAP/SMTP service tests run against that set-up too, on
# servers of their own, so that it keeps working on machines that have Postfix.
set(own_smtp_dir ${CMAKE_BINARY_DIR}/test-mailservers-own-smtp)
add_test(NAME own_smtp_servers_start
  COMMAND bash -c "if [ \"$(id -u)\" -ne 0 ]; then echo \"not root: no test mail servers, their tests skip\"; exit 0; fi; bash \"$0\" ensure \"$1\" || { echo \"starting once more\"; bash \"$0\" stop \"$1\"; bash \"$0\" ensure \"$1\"; }"
    ${CMAKE_SOURCE_DIR}/tools/mailservers.sh ${own_smtp_dir})
add_test(NAME own_smtp_servers_stop COMMAND bash ${CMAKE_SOURCE_DIR}/tools/mailservers.sh stop ${own_smtp_dir})
set_tests_properties(own_smtp_servers_start PROPERTIES FIXTURES_SETUP own_smtp_servers TIMEOUT 120
  RESOURCE_LOCK server_ports
  ENVIRONMENT "CALLNOTE_TEST_SMTP=own")
set_tests_properties(own_smtp_servers_stop PROPERTIES FIXTURES_CLEANUP own_smtp_servers TIMEOUT 60)
foreach(t test_imap_service test_imap_faults)
  if(TARGET ${t})
    add_test(NAME ${t}_own_smtp COMMAND ${t})
    set_tests_properties(${t}_own_smtp PROPERTIES
      FIXTURES_REQUIRED own_smtp_servers
      RESOURCE_LOCK test_mailboxes_own_smtp
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_SMTP=own;CALLNOTE_TEST_MAILSERVERS_DEFAULT=${own_smtp_dir};CALLNOTE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      # The servers .ci/run names are the Postfix ones: these tests use their own.
      ENVIRONMENT_MODIFICATION "CALLNOTE_TEST_MAILSERVERS=unset:")
  endif()
endforeach()

# The source package: dpkg-buildpackage from a copy of the sources, lintian on the source and binary
# packages, and the binary package compared with CPack's. It compiles the shipped programs once more
# (about two and a half minutes on two cores), hence the longer time-out. Not in the checked build, whose
# installation differs on purpose (shared libraries) and whose package nobody ships.
if(NOT CALLNOTE_SANITIZE)
  add_test(NAME pkg_source
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_source_package.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(pkg_source PROPERTIES TIMEOUT 900 RESOURCE_LOCK install_manifest SKIP_RETURN_CODE 77)
endif()

# callnote(1) names every file of the README's "Where files live" table; the set-up check fails when
# it cannot list the listening sockets.
add_test(NAME pkg_man_files COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_man_files.sh ${CMAKE_SOURCE_DIR})
add_test(NAME quiet_setup_blind
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_quiet_setup_blind.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(quiet_setup_blind PROPERTIES TIMEOUT 120)
