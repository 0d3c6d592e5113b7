# orvane_buildinfo: the generated header "BuildInfo.h" (the version, where the documents are).
file(RELATIVE_PATH ORVANE_DOC_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h
               @ONLY)
add_library(orvane_buildinfo INTERFACE)
target_include_directories(orvane_buildinfo INTERFACE ${CMAKE_BINARY_DIR}/generated)
