# What `cmake --install` puts where, and the Debian package made from it (cpack -G DEB, which
# `./run package` runs). Paths are relative to the prefix (/usr for the package).
set(ORVANE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The programs. The station and the service tool are for every user of the station; the bus
# driver host is started by the system (its unit), so it lives in sbin.
foreach(program orvane orvane-ddc)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
if(TARGET kestrixd)
  install(TARGETS kestrixd RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})
endif()

# The unit, made at install time for the prefix installed to (the package's is /usr): the
# installed kestrixd in place of the one the installer copies.
install(CODE "
  set(ORVANE_UNIT_SOURCE \"${PROJECT_SOURCE_DIR}/ddc/kestrix/kestrixd.service\")
  set(ORVANE_SBINDIR \"${CMAKE_INSTALL_SBINDIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallUnit.cmake)

# The driver's package as the station's installer expects it in the station's working
# directory: fastinst.exe beside kestrix.inf, kestrixd and kestrixd.service. A line PC links
# these four into its working directory (ln -s /usr/lib/orvane/* .).
set(driver_package lib/orvane)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/fastinst/fastinst DESTINATION ${driver_package}
        RENAME fastinst.exe)
install(FILES ${PROJECT_SOURCE_DIR}/tools/fastinst/kestrix.inf DESTINATION ${driver_package})
file(RELATIVE_PATH kestrixd_from_package ${CMAKE_INSTALL_PREFIX}/${driver_package}
     ${CMAKE_INSTALL_FULL_SBINDIR}/kestrixd)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${driver_package}/kestrixd\")
  file(CREATE_LINK \"${kestrixd_from_package}\" \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link} -> ${kestrixd_from_package}\")")

# The group of the station's users (the bus socket and the parallel port are theirs) and the
# udev rule that gives it the parallel port.
install(FILES ${ORVANE_PACKAGING}/orvane.sysusers DESTINATION lib/sysusers.d RENAME orvane.conf)
install(FILES ${ORVANE_PACKAGING}/60-orvane-parport.rules DESTINATION lib/udev/rules.d)

# The window in the desktop's menu, and .ddc files opening in it.
if(TARGET orvane AND ORVANE_WITH_GUI)
  install(FILES ${ORVANE_PACKAGING}/orvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ORVANE_PACKAGING}/orvane.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${ORVANE_PACKAGING}/orvane-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME orvane.xml)
endif()

# Manual pages (with this version) and the changelog, compressed as Debian wants them
# (gzip -9n: no name, no time stamp).
set(compressed)
foreach(page orvane.1 orvane-ddc.1 kestrixd.8 changelog)
  if(page STREQUAL changelog)
    set(source ${ORVANE_PACKAGING}/changelog)
  else()
    set(source ${CMAKE_BINARY_DIR}/packaging/man/${page})
    configure_file(${ORVANE_PACKAGING}/man/${page} ${source} @ONLY)
  endif()
  set(gz ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${gz} COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${gz}
                     DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${gz})
  if(page MATCHES "\\.([18])$")
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1})
  endif()
endforeach()
add_custom_target(orvane_packaging_files ALL DEPENDS ${compressed})

# The documents the programs' hints point to (DocPath in BuildInfo.h), the README and the
# package's own papers.
file(GLOB docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
list(FILTER docs EXCLUDE REGEX "/ARCHITECTURE\\.md$")  # the developers' map stays in the tree
install(FILES ${docs} ${PROJECT_SOURCE_DIR}/README.md ${ORVANE_PACKAGING}/copyright
              ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@orvane.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "EDID programming and checking station for monitor lines
Orvane drives a DDC jig on the parallel port: it writes each monitor's EDID
with its serial number and week of manufacture, reads it back, verifies it,
shows the verdict and lights the line's lamps.
.
The package holds the station (orvane, a Qt window, or orvane --console), the
bus driver host kestrixd with its systemd unit, the service tool orvane-ddc,
and the driver installer the station runs (/usr/lib/orvane/fastinst.exe).
Every part runs on a simulated jig when no hardware is attached.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${ORVANE_PACKAGING}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
