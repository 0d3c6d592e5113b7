# Installs kestrixd.service for the prefix being installed to, into the system's units and
# beside the installer (lib/orvane). Set before: ORVANE_UNIT_SOURCE, ORVANE_SBINDIR.
file(READ ${ORVANE_UNIT_SOURCE} unit)
string(REPLACE "/usr/local/sbin/kestrixd" "${CMAKE_INSTALL_PREFIX}/${ORVANE_SBINDIR}/kestrixd"
       unit "${unit}")
string(REPLACE "[Unit]\n" "[Unit]\nDocumentation=man:kestrixd(8)\n" unit "${unit}")
foreach(dir lib/systemd/system lib/orvane)
  set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${dir}/kestrixd.service")
  message(STATUS "Installing: ${path}")
  file(WRITE ${path} "${unit}")
  file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
