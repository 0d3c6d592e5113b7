/*
 * Answers, for one file name at a time, whether the file can be read and which kinds it belongs
 * to. The returned callable keeps one scratch EDID state; each call resolves the name to a path,
 * reads it into that state and runs the kind tests only if the read succeeded.
 */
#include "edid/ModelChangeFiles.h"

#include <memory>

#include "edid/DdcFile.h"
#include "edid/EdidContext.h"
#include "edid/FileKindChecks.h"
#include "models/ModelInfoTable.h"
#include "models/TableFiles.h"
#include "platform/FileLookup.h"

namespace orvane {

std::string ModelFilePath(const std::string& directory, const std::string& name) {
    std::string file = name;
    // The match may sit anywhere in the name, so "a.ddc.bak" stays as it is while "a" becomes
    // "a.DDC".
    if (UpperAscii(file).find(".DDC") == std::string::npos) file += ".DDC";
    const FileLookup found = FindFileNoCase(directory, file);
    return found.found() ? found.path : JoinPath(directory, file);
}

FileTester MakeModelChangeTester(OperatorSurface& ui, MenuLanguage language,
                                 const ModelInfoTable& models, StationType station,
                                 InterfaceType interface, const std::string& directory) {
    auto scratch = std::make_shared<EdidState>();
    return
        [scratch, &ui, language, &models, station, interface, directory](const std::string& name) {
            FileTests tests;
            EdidContext ctx(*scratch, ui, language);
            // An empty name is refused before the path is built, since ModelFilePath would turn it
            // into ".DDC".
            tests.readOk = !name.empty() && ReadDdcFile(ctx, ModelFilePath(directory, name), 1);
            if (!tests.readOk) return tests;
            // The load dialog's kind tests; only the 5-port jig tells digital by the image.
            const FileKinds kinds = TestFileKinds(models, station, interface, *scratch, 1);
            tests.twoDvi = kinds.twoDviModel;
            if (FivePortJig(interface)) {
                tests.hdmi = kinds.hdmi;
                tests.digital = kinds.digital;
            } else {
                // The list is asked for the name as passed in, without any ".DDC" the path gained.
                const TableLookup listed = LookupDigitalFile(directory, name);
                if (listed.status == LookupStatus::FileMissing)
                    ui.AppendLog(TableNotFoundText(TableKind::DigitalList), true);
                tests.digital = listed.found();
            }
            return tests;
        };
}

}  // namespace orvane
