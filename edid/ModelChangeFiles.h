#pragma once
// The file-kind tests of the automatic model change on real files: each of a model's files is
// read into slot 1 and tested there, as the load dialog tests a file, before its port is known.
#include <string>

#include "core/Enums.h"
#include "models/ModelChange.h"
#include "platform/OperatorSurface.h"

namespace orvane {

class ModelInfoTable;

// The name a table gives, as the loader will open it: ".DDC" appended when the name does not
// hold it, looked up in directory without regard to case. Not found: the joined name.
std::string ModelFilePath(const std::string& directory, const std::string& name);

// A tester for AssignModelPorts. For each name it reads the file into slot 1 (ReadDdcFile,
// with its log lines on ui) and answers:
//   twoDvi   the model information record of bytes 8..11 has "2DVI_I" in its remark
//   hdmi     5-port jig: an HDMI image
//   digital  5-port jig: a digital image; other jigs: listed in "Isdigitalfile.txt" (a missing
//            list logs "[Error]: Not Found Isdigitalfile.txt File" and lists nothing)
// At a Service station the image tests answer no, as they do in the load dialog.
//
// The slot is the tester's own, not the station's: a change that stops at a duplicate or a
// missing file leaves the loaded model exactly as it was (its file images, fileValid, and the
// mcuMarker and whiteLowBits that every read of a 128-byte file replaces). CommitLoad reads
// the files into the station's slots when the change goes on.
// ui and models must outlive the tester.
FileTester MakeModelChangeTester(OperatorSurface& ui, MenuLanguage language,
                                 const ModelInfoTable& models, StationType station,
                                 InterfaceType interface, const std::string& directory);

}  // namespace orvane
