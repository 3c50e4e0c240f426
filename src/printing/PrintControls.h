#pragma once
// The controls of the print dialogs: bold Arial captions, labels centred at
// the top of their box in plain text, placed in twips.

#include "forms/FormHelpers.h"

#include <QLabel>
#include <QPushButton>

namespace PrintControls {

inline QLabel* Label(QWidget* parent, int left, int top, int width, int height)
{
    auto* l = new QLabel(parent);
    l->setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 9.75, true));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    FormHelpers::PlaceControl(*l, left, top, width, height);
    return l;
}

inline QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                           const QString& tip = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 9.75, true));
    FormHelpers::PlaceControl(*b, left, top, width, height);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace PrintControls
