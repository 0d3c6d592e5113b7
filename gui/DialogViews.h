#pragma once
// The views of the station's modal dialogs. The Qt operator surface calls CreateDialogView
// from RunDialog and runs the returned dialog with exec(); each view renders its logic's state
// and forwards the operator's clicks and keys to it. A dialog whose template has no view of
// its own gets the generic one (its fields, OK and Cancel); the result is never null.
//
// To add a view: one row in the table in DialogViews.cpp (template id -> factory).
#include <QDialog>
#include <memory>

#include "platform/OperatorSurface.h"

class QWidget;

namespace orvane {

std::unique_ptr<QDialog> CreateDialogView(DialogLogic& logic, QWidget* parent);

}  // namespace orvane
