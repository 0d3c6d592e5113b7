/*
 * Small building blocks shared by dialog views: conversion from dialog units to pixels, creation
 * of registered painted fields, and the closing button row.
 */
#include "gui/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <cmath>

#include "gui/PaintedField.h"
#include "platform/DialogLogic.h"

namespace orvane::gui {

namespace {

constexpr double kDluX = 1.75, kDluY = 1.75;

}  // namespace

// Rounds to the nearest pixel, with halves away from zero: 10 units give 17.5 and so 18 pixels.
int DluX(int dlu) {
    return static_cast<int>(std::lround(dlu * kDluX));
}

int DluY(int dlu) {
    return static_cast<int>(std::lround(dlu * kDluY));
}

// The parent widget owns the field, and the map holds a plain pointer. A second field with the
// same id replaces the first one's map entry, though both widgets remain.
PaintedField* AddPaintedField(int id, QWidget* parent, std::map<int, PaintedField*>* fields) {
    auto* f = new PaintedField(id, parent);
    f->setObjectName(QStringLiteral("control%1").arg(id));
    (*fields)[id] = f;
    return f;
}

// The returned layout has no parent yet; the caller must add it to the dialog's layout, which then
// owns it.
QHBoxLayout* OkCancelRow(QDialog* dialog, const char* okText, const char* cancelText,
                         QPushButton** okButton) {
    auto* ok = new QPushButton(QString::fromUtf8(okText), dialog);
    ok->setObjectName(QStringLiteral("control%1").arg(kIdOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8(cancelText), dialog);
    cancel->setObjectName(QStringLiteral("control%1").arg(kIdCancel));
    // Push buttons in a dialog are auto-default; without this, Cancel would take over Enter from
    // OK when it gets the focus.
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    if (okButton) *okButton = ok;
    return buttons;
}

}  // namespace orvane::gui
