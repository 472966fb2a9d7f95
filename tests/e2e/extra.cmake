# The end-to-end run of the installed program: two copies on one mailroom under Xvfb, worked through
# keyboard and mouse events. It installs the build into a temporary prefix, as the install check does;
# both rewrite the build's install manifest, so they never run at the same time.
add_test(NAME e2e_two_desks
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desk_e2e.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/e2e-artifacts)
set_tests_properties(e2e_two_desks PROPERTIES TIMEOUT 180 RESOURCE_LOCK install_manifest)
