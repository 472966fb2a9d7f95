# The mail tests need the fixtures folder, a helper program that works a mailroom from another process,
# and the administrator's tool; the round trip through Python's own mail modules runs as a script.
set(mail_dir ${CMAKE_CURRENT_SOURCE_DIR}/mail)

add_executable(mailroom_helper ${mail_dir}/mailroom_helper.cpp)
target_link_libraries(mailroom_helper PRIVATE callnote_core)

foreach(t IN ITEMS test_mailroom_service test_mailroom_dialogs test_mailroom_concurrency test_mailroom_tool
    test_header_envelope test_mailbox_index)
  if(TARGET ${t})
    target_compile_definitions(${t} PRIVATE
      CALLNOTE_MAIL_TESTDATA="${mail_dir}/data"
      CALLNOTE_MAILROOM_HELPER="$<TARGET_FILE:mailroom_helper>"
      CALLNOTE_MAILROOM_TOOL="$<TARGET_FILE:callnote-mailroom>")
    add_dependencies(${t} mailroom_helper callnote-mailroom)
  endif()
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME mail_python_roundtrip
  COMMAND ${Python3_EXECUTABLE} ${mail_dir}/roundtrip.py $<TARGET_FILE:callnote-mailroom> $<TARGET_FILE:mailroom_helper>)
set_tests_properties(mail_python_roundtrip PROPERTIES TIMEOUT 120)
