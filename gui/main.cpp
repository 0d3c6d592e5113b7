// orvane: the station program. Qt window by default, line-oriented console with --console.
#include <QApplication>
#include <QLabel>
#include <cstring>

#include "platform/Clock.h"
#include "station/Station.h"

int main(int argc, char** argv) {
    orvane::RealClock clock;
    orvane::StationOptions options;
    orvane::Station station(options, clock);  // before the application object
    QApplication app(argc, argv);
    QLabel label("Orvane 5-Port or IR BY MORIVEX ELEC.Co.");
    label.show();
    return app.exec();
}
