/*
 * Shows an EDID as text, either the decoded base block or a comparison of a .ddc file with the
 * bytes a monitor holds. Files pass through LoadFile into slot 1 of a local EdidState, while
 * monitor bytes come through the caller's MonitorReader. DumpPort loads the file first, because
 * the file's imageSize decides how many bytes it then asks of the monitor.
 */
#include "tools/orvane-ddc/DecodeCommands.h"

#include <cstdio>
#include <filesystem>

#include "edid/DdcFile.h"
#include "edid/EdidBytes.h"
#include "edid/EdidDecodeText.h"
#include "edid/HexView.h"
#include "tools/orvane-ddc/ImageChecks.h"

namespace orvane::tool {

namespace {

void Print(const EdidImage& image) {
    const auto bytes = ImageBytes(image);
    for (const std::string& line : DecodedBlockText(DecodeBaseBlock(bytes)))
        std::printf("%s\n", line.c_str());
}

// The file into slot 1 as a load leaves it: file image, working image, its name.
bool LoadFile(EdidState& edid, const std::string& path, OperatorSurface& ui) {
    // The text check runs first because it gives an exact reason; ReadDdcFile answers only true or
    // false, so a failure there gets a general message.
    if (const std::string problem = ddc_tool::DdcFileProblem(path); !problem.empty()) {
        std::fprintf(stderr, "orvane-ddc: %s: %s\n", path.c_str(), problem.c_str());
        return false;
    }
    EdidContext ctx{edid, ui};
    if (!ReadDdcFile(ctx, path, 1)) {
        std::fprintf(stderr, "orvane-ddc: %s is not a usable .ddc file\n", path.c_str());
        return false;
    }
    EdidSlot& slot = edid.Slot(1);
    slot.fileName = std::filesystem::path(path).filename().string();
    slot.workingImage = slot.fileImage;
    return true;
}

}  // namespace

int DecodeFile(const std::string& path, OperatorSurface& ui) {
    EdidState edid;
    if (!LoadFile(edid, path, ui)) return ddc_tool::kExitFileUnusable;
    Print(edid.Slot(1).workingImage);
    return 0;
}

int DecodePort(const MonitorReader& read) {
    EdidImage image{};
    if (!read(image, int(kBlockSize))) return 1;
    Print(image);
    return 0;
}

int DumpPort(const std::string& file, const std::string& out, OperatorSurface& ui,
             const MonitorReader& read) {
    EdidState edid;
    if (!LoadFile(edid, file, ui)) return ddc_tool::kExitFileUnusable;
    EdidSlot& slot = edid.Slot(1);
    // The read-back has to be in the slot before TakeHexSnapshot, which copies both sides of the
    // comparison from the state.
    if (!read(slot.readBackImage, slot.imageSize)) return 1;

    const HexSnapshot snapshot = TakeHexSnapshot(edid);
    const HexComparison comparison = FillAndCompare(snapshot, 0);
    std::printf("%s\n", comparison.status.c_str());
    const HexDumpResult saved =
        out.empty() ? SaveHexDump(snapshot, ".") : WriteHexDump(snapshot, out);
    std::printf("%s\n", saved.status.c_str());
    // A dump that could not be saved outranks the comparison: the status is 3 whether or not the
    // bytes differ.
    if (!saved.ok) return ddc_tool::kExitFileUnusable;
    return comparison.differences == 0 ? 0 : 1;
}

}  // namespace orvane::tool
