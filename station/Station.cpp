#include "station/Station.h"

#include <filesystem>

#include "core/Texts.h"
#include "platform/FileLookup.h"
#include "platform/NullSurface.h"
#include "station/SerialSteps.h"
#include "station/StationPorts.h"

namespace orvane {

namespace {
// The working directory as a full path (the log names the settings file by it).
std::string FullDir(const std::string& dir) {
    std::error_code ec;
    auto full = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
    if (ec) return dir;
    auto text = full.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Until a front end attaches, nothing is shown.
NullSurface& Detached() {
    static NullSurface surface;  // stateless
    return surface;
}
}  // namespace

void Station::Detach() {
    logging_.SetFront(Detached());
}

Station::Station(StationOptions options, Clock& clock, Hardware& machine)
    : hardware(machine),
      ddc(typed, [this]() -> OperatorSurface& { return Ui(); }),
      bus(ddc.env.bus),
      edid(ddc.env.edid),
      loadedPortSet(ddc.env.loadedPortSet),
      loadedModel(ddc.env.model),
      serial(ddc.env.serial),
      inputBuffer(ddc.env.inputBuffer),
      appProfile(options.profilePath),
      options_(std::move(options)),
      clock_(clock),
      logging_(Detached(), FullDir(options_.workingDir) + "/" + kLogDirectoryName) {
    dio.SetLibrary(&hardware.Dio());
    // Bare file names of a load are found where the station works until the operator
    // browses elsewhere.
    load.currentFolder = FullDir(options_.workingDir);
    AttachStationLinks(*this);
    ddc.env.weekByBarcode = [this] { RunWeekByBarcode(*this); };
}

Station::~Station() {
    // A station dropped without StopStation (an early exit, a test) still joins its worker.
    worker.reset();
    dio.Close();
    ReleaseStationPorts(*this);  // the infrared channel's watch thread ends here at the latest
}

namespace {
// A file of the working directory as it is on disk: a factory copies its folder over from a
// case-insensitive file system, so "orvane.ini" answers for "Orvane.ini". Not there: the name
// as the station writes it.
std::string WorkingFile(const std::string& dir, const char* name) {
    const std::string full = FullDir(dir);
    const FileLookup found = FindFileNoCase(full, name);
    return found.found() ? found.path : full + "/" + name;
}
}  // namespace

std::string Station::SettingsPath() const {
    return WorkingFile(options_.workingDir, kSettingsFileName);
}

std::string Station::ModelInfoPath() const {
    return WorkingFile(options_.workingDir, kModelInfoFileName);
}

bool Station::WriteSettings() {
    if (settings.WriteAll(SettingsPath())) return true;
    Ui().MessageBox(Format("%s\n\n%s",
                           Tr(Language(), "ERROR!!!\n\n설정 파일을 저장할 수 없습니다.",
                              "ERROR!!!\n\nCan't write the settings file."),
                           SettingsPath().c_str()),
                    kStationBoxTitle, MsgButtons::Ok);
    return false;
}

void Station::SwitchMenu() {
    frameMenu = MenuResource(typed.language);
    if (frontEnd_) frontEnd_->SetMenu(frameMenu);
}

}  // namespace orvane
