#pragma once
// The log's connection texts: what a failed transfer tells the operator about its cause.
#include <string>

#include "bus/BusAccess.h"
#include "platform/OperatorSurface.h"

namespace orvane::bus {

enum class Connection : int {
    Jig = 0,          // the interface board (or a cause the bus cannot tell)
    NoMonitor = 1,    // nothing acknowledges
    Arbitration = 2,  // the bus is held: START impossible
    Separator = 3,    // the separator line that comes first
    Infrared = 4,     // the infrared adapter did not get through
};

const std::string& ConnectionText(Connection text);

// The cause a failed transaction's result names (DdcTransaction: 0, -1, -2).
Connection ConnectionOfResult(int transactionResult);

// The separator, then the text, each as a line.
void LogConnectionError(OperatorSurface& ui, Connection text);
// That, for the cause of a failed transaction: the bus host's going away where it went (no
// jig fault), else the cause its result names.
void LogTransactionFailure(OperatorSurface& ui, int transactionResult, const BusAccess& bus);

}  // namespace orvane::bus
