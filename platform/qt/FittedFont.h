#pragma once

#include <QFont>
#include <QString>

// The font a one-line text is drawn in where a control gives it width pixels:
// the font itself when the text fits, and for Chinese text, which keeps its
// look; otherwise the same font set narrower, just enough for the text to fit.
// A text is never cut or elided.
QFont FittedFont(const QFont& font, const QString& text, int width);
