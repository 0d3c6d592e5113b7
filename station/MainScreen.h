#pragma once
// The main screen (form 111) as a Qt-free model: the state of what is not a painted field (the
// TOLVA panel, the mismatch caption, the mirrored digital I/O boxes, the recent-file grid, the
// last verdict) and the station routines that paint the screen. The front ends draw what this
// holds. The verdict codes are in station/Verdicts.h, the log box in station/LogBox.h, the
// painted fields and their repaint table in station/RepaintTable.h.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "station/RepaintTable.h"

namespace orvane {

class Station;

// ---- Screen state ------------------------------------------------------------------------

struct CheckBoxState {
    int id;
    std::string label;
    bool visible;
    bool enabled;
    bool checked;
};

class MainScreen {
  public:
    static constexpr int kGridRows = 16;  // heading row and rows 1..15
    static constexpr int kGridColumns = 2;
    static constexpr int kGridColumn0Twips = 270;
    static constexpr int kGridColumn1Twips = 5100;

    MainScreen();

    // TOLVA panel.
    bool TolvaPanelVisible() const { return tolvaVisible_; }
    const std::string& TolvaTitle() const { return tolvaTitle_; }
    const std::string& TolvaCounter() const { return tolvaCounter_; }
    bool TolvaHighlight() const { return tolvaHighlight_; }
    void SetTolvaPanel(bool inUse);
    void SetTolvaCounter(const std::string& text);  // the TOLVA link writes 1134
    void SetTolvaHighlight(bool on) { tolvaHighlight_ = on; }

    // Mismatch caption (shown at the next repaint).
    const std::string& MismatchCaption() const { return mismatchCaption_; }
    void SetMismatchCaption(std::string text) { mismatchCaption_ = std::move(text); }

    // Digital I/O boxes: inputs 1021..1028, outputs 1029..1036.
    const std::vector<CheckBoxState>& InputBoxes() const { return inputs_; }
    const std::vector<CheckBoxState>& OutputBoxes() const { return outputs_; }
    // Puts signal names on the boxes (the board's names are there from the start).
    void LabelDioBoxes(std::span<const char* const> inputLabels,
                       std::span<const char* const> outputLabels);
    // Sets the boxes from the inputs (and outputs); returns true when a box changed.
    bool MirrorInputs(unsigned inputs);
    bool MirrorOutputs(unsigned outputs);

    // Recent-file grid: row 0 is the heading row; rows 1..15 carry the entries.
    const std::string& GridCell(int row, int column) const;
    void SetRecentRow(int row, const std::string& text);  // row 1..15
    void ClearRecentRows();

    // The verdict last drawn (the box shows it until another is drawn).
    int LastVerdict() const { return lastVerdict_; }
    void SetLastVerdict(int code) { lastVerdict_ = code; }

    // The front end's listener: something on the screen changed (redraw soon); a repaint of
    // the fields is wanted (the front end calls RepaintMainScreen).
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void Invalidate() {
        if (listener_) listener_();
    }

  private:
    bool tolvaVisible_ = false;
    std::string tolvaTitle_;
    std::string tolvaCounter_ = "0 / 0";
    bool tolvaHighlight_ = true;
    std::string mismatchCaption_;
    std::vector<CheckBoxState> inputs_, outputs_;
    std::array<std::array<std::string, kGridColumns>, kGridRows> grid_;
    int lastVerdict_ = 0;
    std::function<void()> listener_;
};

// ---- Station routines (user-interface thread) --------------------------------------------

// What the repaint reads, gathered from the station's members. Not const: the serial display
// text of an HP model tells the HP variant, which becomes the station's buyer.
ScreenSources GatherScreenSources(Station& station);
// Every paint message: the repaint table, then the TOLVA values (highlight on) and the
// mismatch caption refresh.
void RepaintMainScreen(Station& station);
// The repaint table and the caption refresh without the TOLVA values, whose highlight stays as
// last painted: the front end's periodic refresh, so that no field lags behind its source.
void RefreshMainScreenFields(Station& station);
// Paints 1094 and 1095 only.
void RefreshSerialFields(Station& station);
// TOLVA panel show/hide by tolvaInUse, and its values.
void ShowTolvaPanel(Station& station);
void PaintTolvaValues(Station& station, bool highlight);
void RefreshMismatchCaption(Station& station);
// Mirrors the board's inputs and outputs on the check boxes (start method not 0). May run on
// the worker: the boxes are set on the user-interface thread (through PostToUi).
void MirrorDio(Station& station);

}  // namespace orvane
