// The main screen's routines over the station's state: gathering what the fields show,
// the repaint, the TOLVA panel, the mismatch caption and the digital I/O mirror.
#include <algorithm>

#include "edid/EdidBytes.h"
#include "edid/EdidIdentity.h"
#include "station/MainScreen.h"
#include "station/Station.h"
#include "station/ViewerDialogs.h"

namespace orvane {

ScreenSources GatherScreenSources(Station& station) {
    ScreenSources s;
    s.stationType = station.typed.stationType;
    s.tolvaInUse = station.typed.tolvaInUse;
    s.tolvaReply1 = station.links.tolva.replyField1;
    s.tolvaReply2 = station.links.tolva.replyField2;
    const EdidState& edid = station.edid;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        s.fileNames[slot - 1] = edid.Slot(slot).fileName;
    }
    const EdidSlot& first = edid.Slot(1);
    s.workingImage = ImageBytes(first.workingImage, first.imageSize);
    // The identity fields are set by a load; before one they stay empty (a load in progress
    // shows them with the rest of the loaded model).
    const LoadedModelTexts& loaded = station.load.texts;
    if (edid.fileLoaded) {
        s.manufacturerText = ManufacturerText(edid, 1);
        s.productCodeText = ProductCodeText(edid, 1);
    } else {
        s.manufacturerText = loaded.manufacturerText;
        s.productCodeText = loaded.productCodeText;
    }
    s.lastInput = station.lastInput;
    s.weekText = edid.weekFieldText;
    // Before the buyer's name: for the HP buyers the text decides which HP label it is.
    s.upperSerialText = MainScreenSerialText(station);  // slot 1, which the held slot becomes
    s.buyerName = loaded.buyerName;
    s.saveKindText = loaded.saveKindText;
    s.portText = loaded.portText;
    s.osdSerialText = loaded.osdSerialText;
    s.modelCodeText = station.load.modelCodeText;
    s.versionText = station.modelInfo.versionText;
    return s;
}

namespace {

void Paint(OperatorSurface& ui, const FieldPaint& p) {
    ui.PaintField(p.fieldId, p.text, p.height, p.textColour, p.background);
}

void PaintTolva(Station& station, const ScreenSources& s, bool highlight) {
    if (!s.tolvaInUse) return;
    station.screen.SetTolvaHighlight(highlight);
    const Rgb text = highlight ? colour::kWhite : colour::kYellow;
    station.Ui().PaintField(field::kTolvaValue1, s.tolvaReply1, 24, text, colour::kBlack);
    station.Ui().PaintField(field::kTolvaValue2, s.tolvaReply2, 24, text, colour::kBlack);
}

std::string CaptionFor(const Station& station, const ScreenSources& s) {
    return MismatchCaptionText(station.typed.mismatchMode, s.buyerName);
}

// The repaint table, with the caption as it stands, then the caption for the next repaint.
void PaintFields(Station& station, const ScreenSources& s) {
    for (FieldPaint& p : RepaintTable(s)) {
        if (p.fieldId == field::kMismatchCaption) p.text = station.screen.MismatchCaption();
        Paint(station.Ui(), p);
    }
    station.screen.SetMismatchCaption(CaptionFor(station, s));
}

}  // namespace

void RepaintMainScreen(Station& station) {
    const ScreenSources s = GatherScreenSources(station);
    PaintFields(station, s);
    PaintTolva(station, s, true);
}

void RefreshMainScreenFields(Station& station) {
    PaintFields(station, GatherScreenSources(station));
}

void RefreshSerialFields(Station& station) {
    const ScreenSources s = GatherScreenSources(station);
    for (const FieldPaint& p : RepaintTable(s)) {
        if (p.fieldId == field::kUpperSn || p.fieldId == field::kSn) Paint(station.Ui(), p);
    }
}

void ShowTolvaPanel(Station& station) {
    station.screen.SetTolvaPanel(station.typed.tolvaInUse);
}

void PaintTolvaValues(Station& station, bool highlight) {
    PaintTolva(station, GatherScreenSources(station), highlight);
}

void RefreshMismatchCaption(Station& station) {
    station.screen.SetMismatchCaption(CaptionFor(station, GatherScreenSources(station)));
}

void MirrorDio(Station& station) {
    const unsigned inputs = station.dio.ReadInputs();
    const unsigned outputs = station.dio.Outputs();
    // The boxes belong to the user-interface thread; the worker mirrors too. The start method
    // is a typed setting, which only the user-interface thread reads.
    station.Ui().PostToUi([&station, inputs, outputs] {
        if (station.typed.startMethod == StartMethod::None) return;
        const bool in = station.screen.MirrorInputs(inputs);
        const bool out = station.screen.MirrorOutputs(outputs);
        if (in || out) station.screen.Invalidate();
    });
}

}  // namespace orvane
