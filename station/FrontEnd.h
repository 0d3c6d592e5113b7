#pragma once
// What only a front end does for the station: the frame around the main screen. The window
// (gui/MainWindow.h) and the console (console/ConsoleSession.h) implement it and attach it with
// Station::SetFrontEnd; a station with none attached (a test, the detached station) goes on
// without a frame. Everything else the station does for itself, by plain calls.
namespace orvane {

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // Menu resource 128 (English) or 129 (Korean), switched at once.
    virtual void SetMenu(int menuResource) = 0;
};

}  // namespace orvane
