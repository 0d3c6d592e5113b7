/*
 * Turns a failed transfer's result into log lines for the operator: the result is looked up as a
 * cause, the cause selects a text, and a separator line goes out ahead of it. A lost bus host is
 * tested first and bypasses that lookup.
 */
#include "bus/ConnectionTexts.h"

#include "bus/DdcTransaction.h"
#include "bus/HostTexts.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {

struct ResultRow {
    int result;
    Connection text;
};
constexpr ResultRow kResults[] = {
    {kTransactionFailed, Connection::Jig},
    {kTransactionNoAck, Connection::NoMonitor},
    {kTransactionStartFailed, Connection::Arbitration},
};

}  // namespace

const std::string& ConnectionText(Connection text) {
    // By Connection's number.
    static const std::string texts[] = {
        "[DDC Connection] .... ERROR: Check connection of interface board !!! ......",
        "[DDC Connection] ......... ERROR: No monitor is connected !!! .............",
        "[DDC Connection] .. ERROR: There is somewhat arbitration in DDC bus. !!! ..",
        LogSeparator(),
        "[DDC Connection] .. IR commuication ERROR !!!.......",
    };
    // A number outside 0 to 4 falls back to text 0, so the index stays inside the array.
    const int index = static_cast<int>(text);
    return texts[index >= 0 && index < 5 ? index : 0];
}

Connection ConnectionOfResult(int transactionResult) {
    for (const ResultRow& row : kResults) {
        if (row.result == transactionResult) return row.text;
    }
    // An unlisted result, even the 1 of success, also reads as Jig.
    return Connection::Jig;
}

void LogConnectionError(OperatorSurface& ui, Connection text) {
    ui.AppendLog(ConnectionText(Connection::Separator), true);
    ui.AppendLog(ConnectionText(text), true);
}

void LogTransactionFailure(OperatorSurface& ui, int transactionResult, const BusAccess& bus) {
    // Once the host has gone, requests fail whatever the jig's state, so the result code would
    // name a false cause.
    if (bus.HostGone()) {
        ui.AppendLog(ConnectionText(Connection::Separator), true);
        ui.AppendLog(HostGoneLogLine(bus), true);
        return;
    }
    LogConnectionError(ui, ConnectionOfResult(transactionResult));
}

}  // namespace orvane::bus
