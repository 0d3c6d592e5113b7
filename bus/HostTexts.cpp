/*
 * Puts into words why the bus driver could not be opened or how its host was lost. DriverOpenCause
 * works from the errno and status held by the device handle, and looks up the socket's group and
 * mode for its permission advice; HostGoneCause works from the kind of loss. Both return an empty
 * text when there is nothing to report. The two log-line functions wrap that text without testing
 * it, so they belong after a failure.
 */
#include "bus/HostTexts.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/Texts.h"

namespace orvane::bus {

namespace {

constexpr const char* kDevice = "\\\\.\\KESTRIX";

std::string GroupName(gid_t gid) {
    // A group id without an entry is shown as its number.
    if (const group* g = ::getgrgid(gid)) return g->gr_name;
    return std::to_string(gid);
}

// "socket of group orvane, mode 0660" when the socket can be looked at.
std::string SocketOwnership(const std::string& path) {
    struct stat st {};
    // When stat fails the text is empty, and the permission message goes without this part.
    if (::stat(path.c_str(), &st) != 0) return {};
    // The mask drops the file type bits, so a socket's 0140660 is shown as 0660.
    return Format(" (a socket of group %s, mode %.4o)", GroupName(st.st_gid).c_str(),
                  static_cast<unsigned>(st.st_mode & 07777));
}

std::string GroupOf(const std::string& path) {
    struct stat st {};
    // The advice has to name a group even if the socket cannot be looked at, so a fixed name is
    // used then.
    if (::stat(path.c_str(), &st) != 0) return "orvane";
    return GroupName(st.st_gid);
}

}  // namespace

bool DriverOpenDenied(const BusAccess& bus) {
    const int e = bus.Device().OpenErrno();
    return e == EACCES || e == EPERM;
}

std::string DriverOpenCause(const BusAccess& bus) {
    const DeviceHandle& device = bus.Device();
    if (bus.IsOpen()) return {};
    const std::string& path = device.SocketPath();
    const int e = device.OpenErrno();
    // Without a socket path there is nothing to look up, so the status alone is given.
    if (path.empty()) {
        return Format("the bus driver %s could not be opened (status 0x%08X)", kDevice,
                      device.LastStatus());
    }
    if (e == EACCES || e == EPERM) {
        const std::string group = GroupOf(path);
        return Format(
            "permission denied on %s%s: this user may not drive the jig; add the user "
            "to the group %s (usermod -aG %s USER) and log in again",
            path.c_str(), SocketOwnership(path).c_str(), group.c_str(), group.c_str());
    }
    if (e == ENOENT || e == ECONNREFUSED) {
        return Format(
            "no kestrixd is serving %s at %s (%s): start it (systemctl start kestrixd) "
            "or set KESTRIX_DEVICE to the socket it serves",
            kDevice, path.c_str(), std::strerror(e));
    }
    if (e == ENAMETOOLONG) {
        return Format("the socket path %s is too long for a Unix-domain socket", path.c_str());
    }
    // Every other errno is reported here, so the driver statuses below count only when errno is 0.
    if (e != 0) return Format("cannot reach %s at %s: %s", kDevice, path.c_str(), std::strerror(e));
    if (device.LastStatus() == ntstatus::kSharingViolation) {
        return Format(
            "%s at %s is in use by another station (kestrixd serves one client at a "
            "time)",
            kDevice, path.c_str());
    }
    if (device.LastStatus() == ntstatus::kPipeBroken) {
        return Format("kestrixd at %s closed the connection while it was being opened",
                      path.c_str());
    }
    return Format("kestrixd at %s refused to open %s (status 0x%08X)", path.c_str(), kDevice,
                  device.LastStatus());
}

std::string HostGoneCause(const BusAccess& bus) {
    if (!bus.UseDriver()) return {};
    const DeviceHandle& device = bus.Device();
    const char* how = nullptr;
    switch (device.HostLoss()) {
        case DeviceHandle::Loss::None:
            return {};
        case DeviceHandle::Loss::Closed:
            how = "closed the connection (it stopped or crashed)";
            break;
        case DeviceHandle::Loss::Silent:
            // Returns a sentence of its own because it needs the timeout; the other two losses
            // only set the wording for the shared ending.
            return Format(
                "the bus host went away: kestrixd at %s stopped answering (no reply "
                "within %d s)",
                device.SocketPath().c_str(), DeviceHandle::kReplyTimeoutSeconds);
        case DeviceHandle::Loss::Garbled:
            how = "sent a reply that is not one";
            break;
    }
    return Format("the bus host went away: kestrixd at %s %s", device.SocketPath().c_str(), how);
}

std::string DriverOpenLogLine(const BusAccess& bus) {
    return "[ERROR] DDC driver: " + DriverOpenCause(bus);
}

std::string HostGoneLogLine(const BusAccess& bus) {
    return "[DDC Connection] .... ERROR: " + HostGoneCause(bus) +
           "; start it again, then restart the station !!!";
}

}  // namespace orvane::bus
