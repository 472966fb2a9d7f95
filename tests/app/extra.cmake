# The program's command line: --help and --version print and exit, with no display needed.
add_test(NAME callnote_help COMMAND callnote --help)
set_tests_properties(callnote_help PROPERTIES PASS_REGULAR_EXPRESSION "Usage: .*callnote.*--version"
  ENVIRONMENT "QT_QPA_PLATFORM=;DISPLAY=" TIMEOUT 30)
add_test(NAME callnote_version COMMAND callnote --version)
set_tests_properties(callnote_version PROPERTIES PASS_REGULAR_EXPRESSION "^callnote 3\\.0\\.0"
  ENVIRONMENT "QT_QPA_PLATFORM=;DISPLAY=" TIMEOUT 30)
