# The IMAP tests run against real Dovecot and Postfix servers on loopback (tools/mailservers.sh). When
# CALLNOTE_TEST_MAILSERVERS names running servers (as .ci/run does), they use those; otherwise a CTest
# fixture starts servers under the build folder before them and stops them afterwards. Only root can
# start them: for an ordinary user the fixture starts nothing and the tests that need them skip.
set(imap_servers_dir ${CMAKE_BINARY_DIR}/test-mailservers)
add_test(NAME imap_servers_start
  COMMAND bash -c "[ -n \"$CALLNOTE_TEST_MAILSERVERS\" ] && exit 0; if [ \"$(id -u)\" -ne 0 ]; then echo \"not root: no test mail servers, their tests skip\"; exit 0; fi; bash \"$0\" ensure \"$1\" || { echo \"starting once more\"; bash \"$0\" stop \"$1\"; bash \"$0\" ensure \"$1\"; }"
    ${CMAKE_SOURCE_DIR}/tools/mailservers.sh ${imap_servers_dir})
add_test(NAME imap_servers_stop
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/mailservers.sh stop ${imap_servers_dir})
# The sets pick free ports and then bind them: started one at a time, two never pick the same ones; a
# port taken meanwhile by another test fails a start, which is tried once more.
set_tests_properties(imap_servers_start PROPERTIES FIXTURES_SETUP mailservers TIMEOUT 120 RESOURCE_LOCK server_ports)
set_tests_properties(imap_servers_stop PROPERTIES FIXTURES_CLEANUP mailservers TIMEOUT 60)

# The desk tests run their journey over these servers too. All of them use the same users' mailboxes and
# empty them as they go, so they take turns.
foreach(t test_imap_service test_imap_resync test_imap_faults test_imap_hostile test_imap_stall test_idle_watch test_desk
    test_service_contract test_mail_service_setup test_mail_service_dialog test_mail_service_switch test_sent_copy_desk
    test_desk_limits)
  set_tests_properties(${t} PROPERTIES
    FIXTURES_REQUIRED mailservers
    RESOURCE_LOCK test_mailboxes
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_MAILSERVERS_DEFAULT=${imap_servers_dir};CALLNOTE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endforeach()

# The IMAP and SMTP tests and the desk's journeys over IMAP once more on each of the other servers of
# tools/mailservers-more.sh (unpacked from Debian's packages, never installed: they conflict with Dovecot
# and Postfix). Where tools/deps.sh could not unpack one, its start writes why into DIR/skip and its tests
# skip saying so.
# Each server's tests: the Dovecot-only ones (a Sent folder locked through Dovecot's Maildir) are left out
# where the mailbox server is another.
set(more_tests_exim test_imap_service test_sent_copy_desk test_desk)
set(more_tests_cyrus test_imap_service test_imap_resync test_desk)
set(more_tests_courier test_imap_service test_imap_resync test_desk)
set(more_filter_exim_test_desk --gtest_filter=*/imap)
set(more_filter_cyrus_test_desk --gtest_filter=*/imap)
set(more_filter_cyrus_test_imap_service --gtest_filter=-*SentCopyTheServerRefuses*)
set(more_filter_courier_test_desk --gtest_filter=*/imap)
set(more_filter_courier_test_imap_service --gtest_filter=-*SentCopyTheServerRefuses*)
foreach(server exim cyrus courier)
  set(more_dir ${CMAKE_BINARY_DIR}/test-mailservers-${server})
  add_test(NAME ${server}_servers_start
    COMMAND bash -c "if [ \"$(id -u)\" -ne 0 ]; then echo \"not root: no test mail servers, their tests skip\"; exit 0; fi; bash \"$0\" ensure \"$1\" \"$2\" || { echo \"starting once more\"; bash \"$0\" stop \"$1\" \"$2\"; bash \"$0\" ensure \"$1\" \"$2\"; }"
      ${CMAKE_SOURCE_DIR}/tools/mailservers-more.sh ${server} ${more_dir})
  add_test(NAME ${server}_servers_stop
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/mailservers-more.sh stop ${server} ${more_dir})
  set_tests_properties(${server}_servers_start PROPERTIES FIXTURES_SETUP ${server}_servers TIMEOUT 120
    RESOURCE_LOCK server_ports)
  set_tests_properties(${server}_servers_stop PROPERTIES FIXTURES_CLEANUP ${server}_servers TIMEOUT 60)
  foreach(t IN LISTS more_tests_${server})
    if(TARGET ${t})
      add_test(NAME ${t}_${server} COMMAND ${t} ${more_filter_${server}_${t}})
      set_tests_properties(${t}_${server} PROPERTIES
        FIXTURES_REQUIRED ${server}_servers
        RESOURCE_LOCK test_mailboxes_${server}
        TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_MAILSERVERS_DEFAULT=${more_dir};CALLNOTE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        # The servers .ci/run names are the Dovecot and Postfix ones: these tests use their own.
        ENVIRONMENT_MODIFICATION "CALLNOTE_TEST_MAILSERVERS=unset:")
    endif()
  endforeach()
endforeach()

# Signing in with OAuth 2.0: the suite's own authorization server and a Dovecot that asks it about each
# bearer token (tools/oauth-servers.sh), started before the test and stopped after it; root only.
set(oauth_servers_dir ${CMAKE_BINARY_DIR}/test-oauthservers)
add_test(NAME oauth_servers_start
  COMMAND bash -c "if [ \"$(id -u)\" -ne 0 ]; then echo \"not root: no OAuth test servers, their tests skip\"; exit 0; fi; bash \"$0\" start \"$1\" || { echo \"starting once more\"; bash \"$0\" stop \"$1\"; bash \"$0\" start \"$1\"; }"
    ${CMAKE_SOURCE_DIR}/tools/oauth-servers.sh ${oauth_servers_dir})
add_test(NAME oauth_servers_stop
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/oauth-servers.sh stop ${oauth_servers_dir})
set_tests_properties(oauth_servers_start PROPERTIES FIXTURES_SETUP oauthservers TIMEOUT 120 RESOURCE_LOCK server_ports)
set_tests_properties(oauth_servers_stop PROPERTIES FIXTURES_CLEANUP oauthservers TIMEOUT 60)
set_tests_properties(test_oauth_signin PROPERTIES
  FIXTURES_REQUIRED oauthservers
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_OAUTHSERVERS_DEFAULT=${oauth_servers_dir}")
