/*
 * Finds a model's files on disk and builds the callback that tells the port assignment what each
 * file is. For each name the callback loads the file into slot 1 of a private scratch state, looks
 * its IDs up in the model information table, and settles digital and HDMI from the image or from
 * the list file, depending on the jig.
 */
#include "models/ModelChangeFiles.h"

#include <memory>

#include "edid/DdcFile.h"
#include "edid/EdidContext.h"
#include "edid/EdidIdentity.h"
#include "models/ModelInfoTable.h"
#include "models/TableFiles.h"
#include "platform/FileLookup.h"

namespace orvane {

std::string ModelFilePath(const std::string& directory, const std::string& name) {
    std::string file = name;
    // A name with ".DDC" anywhere in it, in either letter case, stays as it is; "abc" becomes
    // "abc.DDC".
    if (UpperAscii(file).find(".DDC") == std::string::npos) file += ".DDC";
    const FileLookup found = FindFileNoCase(directory, file);
    return found.found() ? found.path : JoinPath(directory, file);
}

FileTester MakeModelChangeTester(OperatorSurface& ui, MenuLanguage language,
                                 const ModelInfoTable& models, StationType station,
                                 InterfaceType interface, const std::string& directory) {
    // std::function needs a copyable target, so the state sits behind a shared pointer and copies
    // of the tester load into the same slot.
    auto scratch = std::make_shared<EdidState>();
    return
        [scratch, &ui, language, &models, station, interface, directory](const std::string& name) {
            FileTests tests;
            EdidContext ctx(*scratch, ui, language);
            // The test for an empty name comes first, so an unused name is reported as unreadable
            // without touching the disk.
            tests.readOk = !name.empty() && ReadDdcFile(ctx, ModelFilePath(directory, name), 1);
            if (!tests.readOk) return tests;
            const bool service = station == StationType::Service;
            const EdidImage& image = scratch->Slot(1).fileImage;
            if (!service) {
                // Both IDs are read high byte first: bytes 0x36 0xD8 look up 0x36D8.
                const ModelInfoRecord* record =
                    FindModelInfo(models, image[8] * 256 + image[9], image[10] * 256 + image[11]);
                tests.twoDvi = record && record->remark.find("2DVI_I") != std::string::npos;
            }
            if (interface == InterfaceType::RAD2059) {
                tests.hdmi = !service && IsHdmiImage(*scratch, 1);
                tests.digital = !service && IsDigitalImage(*scratch, 1);
            } else {
                const TableLookup listed = LookupDigitalFile(directory, name);
                if (listed.status == LookupStatus::FileMissing)
                    ui.AppendLog(TableNotFoundText(TableKind::DigitalList), true);
                tests.digital = listed.found();
            }
            return tests;
        };
}

}  // namespace orvane
