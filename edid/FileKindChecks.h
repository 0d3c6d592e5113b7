#pragma once
// The tests that decide which jig port a file may go to: digital (DVI), HDMI and "a file of a
// 2 DVI-I model". The load dialog runs them on every file it reads; automatic model change
// runs them on slot 1. Where a test assigns a port, it sets the taken flag and the name of that
// port in the selection it is given.
#include <string>

#include "edid/LoadContext.h"

namespace orvane {

// The names the current selection has put on the five ports.
struct PortNames {
    std::string analog;  // port 1
    std::string dvi1;    // port 2
    std::string dvi2;    // port 3
    std::string hdmi1;   // port 4
    std::string hdmi2;   // port 5
};

// The 5-port jig is the only one with HDMI ports; elsewhere an HDMI image counts as digital.
inline bool FivePortJig(InterfaceType jig) {
    return jig == InterfaceType::RAD2059;
}
inline bool FivePortJig(const LoadContext& ctx) {
    return FivePortJig(ctx.interfaceType);
}

// What a file image is, by the station's kind tests, before any port is chosen: the load
// dialog's checks below and automatic model change's file tester both decide on these. A
// Service station tests nothing, so every answer there is no.
struct FileKinds {
    bool twoDviModel = false;  // the model information table marks its model "2DVI_I"
    bool hdmi = false;         // an HDMI image, which only the 5-port jig tells apart
    bool digital = false;      // a digital input (an HDMI image is one too)
};
// Of the file image in a slot.
FileKinds TestFileKinds(const ModelInfoTable& models, StationType station, InterfaceType jig,
                        const EdidState& state, int slot);

// A digital image: 1. Without assignAlways at a jig without HDMI ports the caller decides
// what that means ("is Digital File!"); otherwise the file takes port 2, or port 3 when port 2
// is taken (2 when it is the port-2 file again). An analog image: 0, with the not-digital
// message except at the 5-port jig. A Service station tests nothing: 0.
int CheckDigitalFile(LoadContext& ctx, PortNames& names, int slot, const std::string& name,
                     std::string* message, bool assignAlways);

// An HDMI image: with reportOnly 1 and the "is HDMI File" message; otherwise the file takes
// port 4, or port 5 when port 4 is taken (2 when it is the port-4 file again). Anything else:
// 0. Without reportOnly only the 5-port jig tests; a Service station never does.
int CheckHdmiFile(LoadContext& ctx, PortNames& names, int slot, const std::string& name,
                  std::string* message, bool reportOnly);

// Whether the slot's file belongs to a model the model information table marks "2DVI_I";
// sets model.twoDviModel. Mode 0 only answers (1 or 0). Mode 1 refuses such a file: the
// "Select 2 DVI-I button" box and log line, -1. Mode 2 accepts it with the "selected for
// 2 DVI-I model" box and log line, 1. A Service station tests nothing: 0.
int CheckTwoDviFile(LoadContext& ctx, int slot, int mode);

// The model information record of a file image (bytes 8..11), or null.
const ModelInfoRecord* FindFileModel(const ModelInfoTable& models, const EdidImage& image);
inline const ModelInfoRecord* FindFileModel(const LoadContext& ctx, const EdidImage& image) {
    return FindFileModel(ctx.modelInfo, image);
}

}  // namespace orvane
