# The mail-call test feeds keys and clicks as a display does (queued by the window system), through Qt's
# platform interface headers (qt6-base-private-dev); without them that one test is left out.
if(EXISTS "${Qt6Gui_DIR}/../../../../include/${CMAKE_LIBRARY_ARCHITECTURE}/qt6/QtGui/${Qt6Gui_VERSION}/QtGui/qpa/qwindowsysteminterface.h")
  target_link_libraries(test_mail_calls PRIVATE Qt6::GuiPrivate)
  target_compile_definitions(test_mail_calls PRIVATE CALLNOTE_QPA_EVENTS=1)
endif()
