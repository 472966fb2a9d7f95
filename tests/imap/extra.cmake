# The IMAP tests run against real Dovecot and Postfix servers on loopback (tools/mailservers.sh). When
# CALLNOTE_TEST_MAILSERVERS names running servers (as .ci/run does), they use those; otherwise a CTest
# fixture starts servers under the build folder before them and stops them afterwards. Only root can
# start them: for an ordinary user the fixture starts nothing and the tests that need them skip.
set(imap_servers_dir ${CMAKE_BINARY_DIR}/test-mailservers)
add_test(NAME imap_servers_start
  COMMAND bash -c "[ -n \"$CALLNOTE_TEST_MAILSERVERS\" ] && exit 0; if [ \"$(id -u)\" -ne 0 ]; then echo \"not root: no test mail servers, their tests skip\"; exit 0; fi; exec bash \"$0\" ensure \"$1\""
    ${CMAKE_SOURCE_DIR}/tools/mailservers.sh ${imap_servers_dir})
add_test(NAME imap_servers_stop
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/mailservers.sh stop ${imap_servers_dir})
set_tests_properties(imap_servers_start PROPERTIES FIXTURES_SETUP mailservers TIMEOUT 60)
set_tests_properties(imap_servers_stop PROPERTIES FIXTURES_CLEANUP mailservers TIMEOUT 60)

# The desk tests run their journey over these servers too. All of them use the same users' mailboxes and
# empty them as they go, so they take turns.
foreach(t test_imap_service test_imap_faults test_imap_hostile test_imap_stall test_idle_watch test_desk
    test_service_contract test_mail_service_setup test_mail_service_dialog test_mail_service_switch test_sent_copy_desk)
  set_tests_properties(${t} PROPERTIES
    FIXTURES_REQUIRED mailservers
    RESOURCE_LOCK test_mailboxes
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_MAILSERVERS_DEFAULT=${imap_servers_dir};CALLNOTE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endforeach()

# Signing in with OAuth 2.0: the suite's own authorization server and a Dovecot that asks it about each
# bearer token (tools/oauth-servers.sh), started before the test and stopped after it; root only.
set(oauth_servers_dir ${CMAKE_BINARY_DIR}/test-oauthservers)
add_test(NAME oauth_servers_start
  COMMAND bash -c "if [ \"$(id -u)\" -ne 0 ]; then echo \"not root: no OAuth test servers, their tests skip\"; exit 0; fi; exec bash \"$0\" start \"$1\""
    ${CMAKE_SOURCE_DIR}/tools/oauth-servers.sh ${oauth_servers_dir})
add_test(NAME oauth_servers_stop
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/oauth-servers.sh stop ${oauth_servers_dir})
set_tests_properties(oauth_servers_start PROPERTIES FIXTURES_SETUP oauthservers TIMEOUT 60)
set_tests_properties(oauth_servers_stop PROPERTIES FIXTURES_CLEANUP oauthservers TIMEOUT 60)
set_tests_properties(test_oauth_signin PROPERTIES
  FIXTURES_REQUIRED oauthservers
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CALLNOTE_TEST_OAUTHSERVERS_DEFAULT=${oauth_servers_dir}")
